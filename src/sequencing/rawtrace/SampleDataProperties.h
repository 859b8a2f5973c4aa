#pragma once
// The properties sheet of a sample data object: the general page, the sample page, the notes and
// the user properties, shown through the process's object dialogs (ObjectDialogs.h).
#include <string>

#include "system/toolbelt/objects/PropertyPageData.h"

class CComSampleData;
struct WYNVIALLOCATION;

struct SampleDataPropertyPages {
    GeneralPage general;
    SampleGeneralPage sample;
    NotesPage notes;
    PropList properties; // the user properties, added in index order
};

// What the sheet shows of the sample: name, database, last edit, "Not Applicable" in the
// serial-number slot, the type name, the read-only bit 0 of the identity's flags in all three
// check marks, barcode and subject ID; the sample page adds the creation time, plate and well,
// operator, instrument and version, firmware version and serial number.
SampleDataPropertyPages SampleDataProperties(CComSampleData& sample);
// Shows the sheet modally; without installed object dialogs nothing is shown.
void ShowSampleDataProperties(CComSampleData& sample);

// The plate is the sample-table-result name before its last "_", the well "<row letter>:<column
// + 1>" of the vial; a name without "_" gives "N/A" for both.
void SamplePlateAndWell(const std::string& resultName, const WYNVIALLOCATION& vial, std::string& plate,
                        std::string& well);
// An instrument name "<name> (Ver. <version>)" (trailing blanks ignored) splits into name and
// version; any other text is the name, with version "N/A".
void InstrumentAndVersion(const std::string& text, std::string& instrument, std::string& version);
