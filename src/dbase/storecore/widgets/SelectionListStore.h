#pragma once
// CSelectionListStore: the named lists of objects that the batch selection dialog stores and
// loads again, kept in the profile file "ObjectLists.ini". Lists are grouped in sets, one per
// dialog caption, so that each kind of batch selection keeps its own lists.
//
// File layout (profile semantics, names compared without regard to case):
//   [SELECTION_LIST::<set>]          NUMBER_ENTRIES, OBJECT_TYPE=41001, ENTRY_<n>="41001 <list name>"
//   [SELECTION_LIST::<set>:<name>]   NUMBER_ENTRIES, OBJECT_TYPE=<type>, ENTRY_<n>="<type> <object name>"
// Older files may carry OBJTYPE_TYPE in place of OBJECT_TYPE.
//
// The file lives beside the system profile: in the writable root, or in its "bin" folder when
// there is one (the installation folder itself is read-only on this system). When the file is
// first made, the two batch sets are copied into it from the system profile file, which is not
// changed. Every change replaces the file atomically. A file that is not a profile file (a line
// that is neither a section, a key, a comment nor blank, a key before the first section, a NUL
// byte) is reported once through the Prompter and then neither read nor written, so nothing in
// it is lost.
#include <filesystem>
#include <string>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/TypedIDs.h"

class QWidget;

class CSelectionListStore {
public:
    // The object type of the sets' indexes (a project identifier per list name).
    static constexpr LONG IndexObjectType = 41001;
    static constexpr const char* FileName = "ObjectLists.ini";
    static constexpr const char* SectionPrefix = "SELECTION_LIST::";
    static constexpr const char* DialogCaption = "Select Name for Stored List";

    // `folder`: where the file is looked for or made (empty: the writable root, or its "bin");
    // `systemProfile`: the file the batch sets are copied from when the store makes the file
    // (empty: the system manager's vaz.ini).
    explicit CSelectionListStore(std::filesystem::path folder = {}, std::filesystem::path systemProfile = {});

    // Runs the save dialog over the set's index with `listName` proposed. With OK the index and
    // the list (with `objType`) are written and `listName` receives the chosen name. The
    // project is not stored. Returns the dialog's result (1 when the list was stored); 0
    // without showing anything when there is no usable file.
    int SaveList(QWidget* parent, const char* caption, const CObSeqIDList& list, const CProjectID* project,
                 LONG objType, CObSeqID& listName);
    // Empties `list`; runs the load dialog over the set's index with `listName` selected. With
    // OK the chosen list is read into `list`, `objType` receives its type and `listName` its
    // name. Returns the dialog's result, or 3 without showing anything when the set has no
    // stored list. The project is not used.
    int LoadList(QWidget* parent, const char* caption, CObSeqIDList& list, const CProjectID* project,
                 LONG& objType, CObSeqID& listName);
    // The number of lists of the caption's set; 0 without a usable file.
    int CountLists(const char* caption);

    // Reads a section into `list` (emptied first); a positive type found there goes to `type`.
    // Entries that give no identifier are skipped. Null path: the store's file.
    void ReadSection(const std::string& section, CObSeqIDList& list, LONG& type, const char* filePath = nullptr);
    // Writes NUMBER_ENTRIES, OBJECT_TYPE and ENTRY_0.. for the identifiers with a name; other
    // keys of the section stay. Null path: the store's file. FALSE when the file was not written.
    BOOL WriteSection(const std::string& section, const CObSeqIDList& list, LONG type, const char* filePath = nullptr);

    // Finds or makes the file; 1 with its path, 0 when there is none to use.
    int GetFilePath(std::string& path);
    // The caption upper-cased with blanks as '_'; "DEFAULT" for a null or empty caption.
    static void MakeSetName(const char* caption, std::string& setName);

private:
    void MigrateSet(const std::string& setName);
    // TRUE when the file may be read and written; reports a damaged file once.
    BOOL CheckFile(const std::string& path);
    std::string IndexSection() const;
    std::string ListSection(const std::string& name) const;

    std::filesystem::path m_folder;
    std::filesystem::path m_systemProfile;
    BOOL m_bDamageReported = FALSE;

    std::string m_strFilePath;
    std::string m_strSetName;
    CObSeqIDList m_List;
    LONG m_nObjType = 10001;
    CProjectID m_ListName;
    CObSeqIDList m_ListSelections;
};
