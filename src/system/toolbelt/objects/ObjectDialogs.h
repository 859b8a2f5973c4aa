#pragma once
// The object dialogs that headless stored objects show: the read-only object-properties sheet and
// the export file dialog of one object. Logic fills the page records (PropertyPageData.h) or names
// the object, and the process's current ObjectDialogs shows them, the way prompts go through the
// Prompter. toolbelt_ui installs the windowed one; without one nothing is shown and an export is
// answered as cancelled.
#include <string>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/PropertyPageData.h"
#include "system/toolbelt/output/ExportType.h"

class ObjectDialogs {
public:
    virtual ~ObjectDialogs() = default;

    // Shows the pages modally; nothing is written back. generalBarcode: the object kind has a
    // plate barcode on its general page; barcode and subjectId: the system's features are on.
    virtual void ShowProperties(const PropPages& pages, BOOL generalBarcode, BOOL barcode, BOOL subjectId) = 0;

    // The export file dialog for an object of the type with the proposed file name. FALSE when
    // the user cancels; else the chosen export type and path, and whether clashing names are to
    // be resolved.
    struct ExportChoice {
        EEXPORT_TYPE type{};
        std::string path;
        BOOL resolveConflicts = FALSE;
    };
    virtual BOOL ChooseExportFile(LONG objectType, const std::string& proposedName, ExportChoice& choice) = 0;
};

// The installed dialogs, or null.
ObjectDialogs* CurrentObjectDialogs();
// Installs dialogs (null removes them) and returns the ones replaced; the caller keeps them alive.
ObjectDialogs* SetCurrentObjectDialogs(ObjectDialogs* dialogs);

class ScopedObjectDialogs {
public:
    explicit ScopedObjectDialogs(ObjectDialogs& dialogs) : previous_(SetCurrentObjectDialogs(&dialogs)) {}
    ~ScopedObjectDialogs() { SetCurrentObjectDialogs(previous_); }
    ScopedObjectDialogs(const ScopedObjectDialogs&) = delete;
    ScopedObjectDialogs& operator=(const ScopedObjectDialogs&) = delete;

private:
    ObjectDialogs* previous_;
};
