#pragma once
// The general page of a run method's properties sheet, and showing it through the process's
// object dialogs (ObjectDialogs.h).
#include "system/toolbelt/objects/PropertyPageData.h"

class CComMethod;

// Name, database, last-edit time and project, "Not Applicable" in the serial-number slot, the
// type name of 3001, the read-only state (bit 0 of the id's flags), barcode and subject ID.
GeneralPage MethodGeneralPage(CComMethod& method);
void ShowMethodProperties(CComMethod& method);
