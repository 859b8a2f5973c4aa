#pragma once
// The manager of the set-up helper library: the one object a database set-up tool makes to find,
// register, create, test and remove the suite's databases, and to browse drives, folders,
// projects and stored objects meanwhile. It loads the database list of vaz.ini (DatabaseList.h)
// with open connections when it is made and writes the list back when it is destroyed.
//
// Lists a tool shows (files, projects, object names) are kept inside the manager and handed out by
// handle, item by item: Build...List, then GetStringlistItem from index 0 until it returns false,
// then CloseHandle.
//
// This class is not the database core's CStorekeeper (storecore/Storekeeper.h). It lives in the
// namespace of its library, so that a process that loads both libraries reaches each class's own
// code.
//
// On this system:
// - the user's data sources are the ones the ODBC driver manager lists for the user;
// - the file database is a SQLite file, listed under its name with a connect string that names
//   the file itself (no data source is written for it: the driver manager would need one in the
//   user's home, and the list alone is what the suite reads);
// - a drive letter of a stored path is a folder under the writable root (WindowsPath.h), so the
//   drives are the letters C: to Z: whose folder exists there.
//
// One thread uses a manager. Every operation reports failure through its result only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbase/storekeeper/DatabaseList.h"

namespace storekeeper {

class CStorekeeper {
public:
    static constexpr int HandleCount = 256;
    // Drive numbers: 3 is C:, 26 is Z:.
    static constexpr std::int32_t FirstDrive = 3;
    static constexpr std::int32_t LastDrive = 26;

    // Loads the list with connections and finds the drives; every handle is free.
    explicit CStorekeeper(HINSTANCE module);
    // Writes the list to vaz.ini; the connections close with it.
    ~CStorekeeper();
    CStorekeeper(const CStorekeeper&) = delete;
    CStorekeeper& operator=(const CStorekeeper&) = delete;

    DbConnection* FindConnection(const char* dsn) { return m_DatabaseList.FindConnection(dsn); }
    // The full path of vaz.ini.
    void GetDefaultDirectory(std::string& path) const;

    // The names of the user's ODBC data sources that hold no blank.
    void BuildODBCDsnList(std::vector<std::string>& names) const;
    // The names of the listed databases whose connection is open, in list order.
    void BuildVazDsnList(std::vector<std::string>& names) const;

    // Creates a new, empty database file at path with the main schema and lists it under dsn.
    // False, with nothing written, for an existing file without overwrite, a name that is one of
    // the user's data sources or already listed, or a path whose connect string would not fit;
    // false afterwards when the file cannot be written, connected or given its schema (a file
    // made by this call is then taken away again).
    bool BuildAccessDatabase(const char* path, const char* dsn, bool overwrite);
    // Lists one of the user's data sources, creating the main schema when asked. Without
    // overwrite a database that has the version table keeps it and is not listed.
    bool AddODBCDatabase(const char* dsn, const char* uid, const char* pwd, bool createSchema, bool overwrite);
    // Closes and unlists a database; with deleteFile a file database's file goes too. vaz.ini is
    // written when the manager is destroyed.
    bool RemoveDatabase(const char* dsn, bool deleteFile);

    bool BuildDriveList();
    // count: in, the capacity of drives; out, the number of drives. False when it is too small.
    bool GetDriveList(std::int32_t* drives, std::int32_t* count) const;

    // Whether a data source can be reached and what it holds; the list ends as it began. A name
    // listed without an open connection reports listed, not opened, no objects and "Unknown".
    void TestConnection(const char* dsn, const char* uid, const char* pwd, std::string& dbms, bool& opened,
                        bool& listed, bool& hasObjects);

    // The lowest free handle, or -1; the slot stays free until a list is stored in it.
    std::int32_t AllocHandle() const;
    bool CloseHandle(std::int32_t handle);
    bool GetStringlistItem(std::int32_t handle, std::int32_t index, std::string& item) const;

    // The names of the files (or of the folders) whose path begins with pathPrefix: a folder path
    // ending in a separator lists that folder, a longer prefix narrows the names. "." and ".."
    // never appear. The prefix may be a stored Windows path (WindowsPath.h).
    bool BuildFileList(const char* pathPrefix, bool directories, std::int32_t* handle);
    bool BuildProjectList(const char* dsn, std::int32_t* handle);
    // The names of the objects of one type; with a project name that exists, only those last
    // edited in that project.
    bool BuildObjectList(const char* dsn, const char* project, std::int32_t objectType, std::int32_t* handle);

private:
    using StringList = std::vector<std::string>;
    bool IsUserDataSource(const char* dsn) const;
    bool IsListed(const char* dsn) const;
    // Stores a new empty list in the lowest free slot; -1 when none is free.
    std::int32_t StoreList();
    // The start of a list read from a listed database: chooses a handle and tells it, finds the
    // connection, and only then stores the new list in the slot. Null when either is missing.
    StringList* StartDatabaseList(const char* dsn, std::int32_t* handle, DbConnection*& connection);

    DATABASELIST m_DatabaseList;
    std::array<std::int32_t, LastDrive> m_lDrives{};
    std::int32_t m_lDriveCount = 0;
    std::array<std::unique_ptr<StringList>, HandleCount> m_pHandleLists;
};

} // namespace storekeeper
