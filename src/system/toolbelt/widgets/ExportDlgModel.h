#pragma once
// What the object export and import file dialog decides, without its window: which file types
// it offers for the objects at hand, which type it starts with, which objects the list shows for
// a type, whether "Include Raw Data" is offered, and what an accepted choice hands back. The
// last file type and the raw-data choice are kept in the program's profile (section
// "ZovaVuvuvudeZov").
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/ObSeqID.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/output/ExportType.h"

// Whether an object of objectType can be exported as a file of type.
bool CanExportObjectType(LONG type, LONG objectType);
// The list's icon of an object type (0 for types without their own).
int ExportListImage(LONG objectType);

class ExportDlgModel {
public:
    struct ListItem {
        std::string name;
        const CObSeqID* id; // held by the model
        int image;
    };

    // One object, or the objects of a list (copied); exportMode 0 is the import use.
    ExportDlgModel(const CObSeqID& id, BOOL exportMode);
    ExportDlgModel(const CObSeqIDList& list, BOOL exportMode);

    BOOL IsExport() const { return m_bExport; }
    BOOL IsListMode() const { return m_bListMode; }

    void AddFilterType(const FileType& type) { m_FileTypes.push_back(type); }
    void ResetFilterTypes() { m_FileTypes.clear(); }
    const std::vector<FileType>& FileTypes() const { return m_FileTypes; }
    void DisplayRawDataCheckbox(BOOL shown) { m_bShowRawDataCheckbox = shown; }

    // Decides the offered types (bit i of ShownTypes for table entry i) and returns their filter
    // in the '|' form.
    std::string BuildFilter();
    DWORD ShownTypes() const { return m_nShownTypes; }
    // The filter index (from 1) of the type chosen last, or of the next offered type after it.
    int PreselectedFilterIndex() const;
    // The table entry of the filter index'th offered type; entry 0 when there is none.
    int EntryOfFilterIndex(int filterIndex) const;
    std::string ExtensionOf(int filterIndex) const;

    // The objects the list shows for the type at filterIndex, in order, all selected.
    std::vector<ListItem> ListFor(int filterIndex) const;
    bool RawDataCheckboxShown(int filterIndex) const;
    // The last state of "Include Raw Data".
    BOOL LastRawDataChoice() const;

    // Export accepted with the selected objects (in list order) in the folder: false keeps the
    // dialog open (nothing selected, or duplicate names the user does not want).
    bool AcceptExport(const std::vector<const CObSeqID*>& selected, const std::string& folder, BOOL includeRawData,
                      int filterIndex);
    // Import accepted with the chosen files (full paths).
    void AcceptImport(const std::vector<std::string>& paths, int filterIndex);

    CObSeqIDList* GetObSeqIDList() { return &m_IDList; }
    EEXPORT_TYPE GetExportType() const { return m_eExportType; }
    BOOL GetSampleDataCheckBox() const { return m_bIncludeRawData; }
    // Export: the chosen folder; import: the folder of the chosen files. No trailing separator.
    const std::string& GetPathName() const { return m_strDirectory; }

    std::string m_strDirectory;
    std::vector<std::string> m_lstFileNames;

private:
    void FillFileTypes();
    bool Offers(const FileType& type) const;
    void RememberFileType(int filterIndex);

    CObSeqID m_ID;
    CObSeqIDList m_IDList;
    BOOL m_bExport;
    BOOL m_bListMode;
    BOOL m_bShowRawDataCheckbox = TRUE;
    BOOL m_bIncludeRawData = FALSE;
    EEXPORT_TYPE m_eExportType = EXPORT_TYPE_NONE;
    DWORD m_nShownTypes = 0;
    std::vector<FileType> m_FileTypes;
};
