#pragma once
// The accessory factory's functions, exported by name: the editor, printer, importer or
// exporter of a data object (any interface pointer of it), or of a data interface id. Each
// returns the accessory with one reference the caller owns, or null: for a null argument, for
// an object or id that no route of the kind serves (no error posted), or when the accessory
// class cannot be created (error information posted, see AccessoryRoutes.h). `reserved` is not
// read; callers pass 0.
#include "inc/IStdEdit.h"
#include "inc/IStdExport.h"
#include "inc/IStdImport.h"
#include "inc/IStdPrint.h"
#include "platform/base/WinTypes.h"
#include "platform/com/Guid.h"
#include "platform/com/Unknown.h"

extern "C" {

IStdEdit* GetStdEditor(platform::IUnknown* object, LONG reserved);
IStdPrint* GetStdPrinter(platform::IUnknown* object, LONG reserved);
IStdImport* GetStdImporter(platform::IUnknown* object, LONG reserved);
IStdExport* GetStdExporter(platform::IUnknown* object, LONG reserved);

IStdEdit* GetStdEditor2(const platform::Guid* dataInterface, LONG reserved);
IStdPrint* GetStdPrinter2(const platform::Guid* dataInterface, LONG reserved);
IStdImport* GetStdImporter2(const platform::Guid* dataInterface, LONG reserved);
IStdExport* GetStdExporter2(const platform::Guid* dataInterface, LONG reserved);

} // extern "C"
