#pragma once
// CVazApp: the application base of the programs outside the workstation that work on the
// database. Beside the suite's common start-up (CVazBaseApp) it starts the database registry of
// the process and opens the default system and data databases, keeping their ids and connections
// for the whole program; it replaces the recent-file list by the recent-object list and handles
// its menu commands; and it checks the database size against the configured warning limit.
//
// Headless like its base: messages go through the process's Prompter, the recent-object menu is
// the plain menu data of VazRecentFileList.h.
#include <memory>
#include <mutex>

#include "dbase/storecore/Storekeeper.h"
#include "dbase/storecore/VazRecentFileList.h"
#include "platform/base/WinTypes.h"
#include "system/sysmaster/VazBaseApp.h"

class CObSeqID;

class CVazApp : public CVazBaseApp {
public:
    // The base with no application id and a single instance.
    CVazApp();
    // The second argument goes to the base unchanged.
    CVazApp(EWYN_APP_ID appID, BOOL bMultipleInstances);
    ~CVazApp() override;

    // The common start-up, the recent-object list, then the registry (CStorekeeper::InitInstance
    // (1)); when the registry cannot start, "Fatal error initializing database" and FALSE. The
    // result is otherwise the common start-up's.
    BOOL InitInstance() override;
    // Closes the process's connections, then the base's end.
    int ExitInstance() override;
    // Installs the recent-object list, then lets the base load its settings without a
    // recent-file list of its own.
    void _LoadStdProfileSettings(UINT nMaxMRU) override;
    // The recent-object commands (ID_FILE_MRU_FIRST .. ID_FILE_MRU_LAST), then the base's.
    BOOL OnCommand(UINT command) override;

    // The process defaults of the main database type at start-up and their connections (owned by
    // the registry); they do not follow later changes of the defaults.
    int GetSysDatabaseID() const { return m_nSysDatabaseID; }
    int GetDataDatabaseID() const { return m_nDataDatabaseID; }
    CDbBaseConnection* GetSysDBConnection() const { return m_pSysDBConnection; }
    CDbBaseConnection* GetDataDBConnection() const { return m_pDataDBConnection; }
    // 1 from the end of the common start-up until ExitInstance.
    int IsDatabaseReady() const { return m_bDatabaseReady; }

    // The recent-object list (made now when start-up has not made it yet).
    CVazRecentFileList& GetMRUList();
    void AddToRecentFileList(const CObSeqID& id);

    // 1 when the database is at or above the warning limit ("Preferences" "MaxMbDBaseSizeWarning"
    // of vaz.ini, default 500 MB; -1 switches the check off), and then the limit goes to *limit
    // when given. The database is `databaseName`, or the profile's "DATABASE" "DBD_NAME". The int
    // pointer is not read.
    int IsDBaseOverSize(unsigned long* limit, int* unused, const char* databaseName);

    // Opens the object a recent-object entry names; 0 when nothing was opened (the base opens
    // nothing: each program overrides it).
    virtual int OpenDocumentObject(const CObSeqID& id);

    // The update of the recent-object placeholder: rebuilds the entries when it is for a menu.
    void OnUpdateRecentFileMenu(CMruCmdUI* cmdUI);
    // Opens the object of a recent-object command. An object that is no longer stored is
    // reported and loses its entry; one the program cannot open loses it silently. Always TRUE.
    BOOL OnOpenRecentFile(UINT id);

protected:
    // With "Preferences" "FPExceptions" set, or from system operating state 2 on: invalid
    // operations and divisions by zero raise, every other floating-point exception stays masked,
    // with double (53-bit) precision; the rounding mode is kept.
    void ApplyFloatingPointExceptions();

    int m_bDatabaseReady = 0;
    int m_nSysDatabaseID = 0;
    int m_nDataDatabaseID = 0;
    CDbBaseConnection* m_pSysDBConnection = nullptr;
    CDbBaseConnection* m_pDataDBConnection = nullptr;
    std::unique_ptr<CVazRecentFileList> m_pRecentFileList;
    std::mutex m_recentListMutex;
};
