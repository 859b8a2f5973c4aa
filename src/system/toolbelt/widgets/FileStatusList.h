#pragma once
// The directory entries whose names match a wildcard mask, one file-status entry each, owned by
// the list (used to list the database files of the database folder). The list does not follow
// later changes of the folder; Refresh reads it again.
#include <string>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/tools/FileStatus.h"
#include "system/toolbelt/tools/OwnedPtrArray.h"

class CFileStatusList : public TOwnedPtrArray<CxFileStatus> {
public:
    // Lists the folder at once when a mask is given.
    explicit CFileStatusList(const char* nameMask = nullptr, UINT attributeMask = 0);
    // Copies of the other list's entries; the masks are not copied.
    CFileStatusList(const CFileStatusList& other);
    CFileStatusList& operator=(const CFileStatusList& other);

    CFileStatusList& SetNameMask(const char* mask);
    // Kept and handed back; no operation filters by it.
    CFileStatusList& SetAttrMask(UINT mask);
    // "*.*" and 0.
    CFileStatusList& SetDefaultValues();

    const std::string& GetNameMask() const { return m_strNameMask; }
    UINT GetAttrMask() const { return m_nAttrMask; }

    // Empties the list, then Append.
    UINT Refresh();
    // Appends the entries that match the mask and whose extension equals the mask's own (ignoring
    // case); returns how many entries matched, appended or not.
    UINT Append();

private:
    std::string m_strNameMask;
    UINT m_nAttrMask = 0;
};
