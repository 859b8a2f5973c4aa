#pragma once
// The outside database-manager component that the new-database dialog hands all file-system and
// database work to. No part of the suite implements it; the dialog fixes only the calls below,
// their order and the results it uses. Every call answers a status that the dialog does not look
// at; a missing text (the end of an enumeration, no default folder) is an empty optional.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"
#include "platform/base/HResult.h"

class IDStorekeeper {
public:
    virtual ~IDStorekeeper() = default;

    // The index-th database that is already set up; nothing ends the enumeration.
    virtual HRESULT EnumDatabaseName(LONG index, std::optional<std::string>* name) = 0;
    // The index-th drive as a number (1 for A:, 2 for B:, ...); 0 ends the enumeration.
    virtual HRESULT EnumDrive(LONG index, LONG* drive) = 0;
    // The index-th entry of an open list; nothing ends it.
    virtual HRESULT EnumListItem(LONG list, LONG index, std::optional<std::string>* text) = 0;
    virtual HRESULT CloseList(LONG list) = 0;
    // Opens the list of the sub-folders (directoriesOnly TRUE) or of the files of directory;
    // -1 when it cannot be opened.
    virtual HRESULT OpenFileList(std::string_view directory, LONG directoriesOnly, LONG* list) = 0;
    // A default database path, or nothing.
    virtual HRESULT GetDefaultDirectory(std::optional<std::string>* path) = 0;
    // Creates the empty database file path; a non-zero ok is success.
    virtual HRESULT CreateAccessDatabase(std::string_view path, std::string_view name, LONG flag, std::int16_t* ok) = 0;
};
