#include "dbase/storecore/VazGenstoreApp.h"

CVazGenstoreApp::CVazGenstoreApp() = default;

CVazGenstoreApp::CVazGenstoreApp(EWYN_APP_ID appID, int openGenstore, BOOL bMultipleInstances)
    : CVazApp(appID, bMultipleInstances), m_bOpenGenstore(openGenstore)
{
}

CVazGenstoreApp::~CVazGenstoreApp() = default;

BOOL CVazGenstoreApp::InitInstance()
{
    const BOOL result = CVazApp::InitInstance();
    if (!result)
        return FALSE;
    if (m_bOpenGenstore)
        CStorekeeper().OpenDefaultDatabase(GenstoreDatabaseType, 0);
    // Opening the GA database may have loaded code that set its own floating-point environment.
    ApplyFloatingPointExceptions();
    return result;
}

int CVazGenstoreApp::ExitInstance()
{
    return CVazApp::ExitInstance();
}

int CVazGenstoreApp::OpenDocumentObject(const CObSeqID&)
{
    return 0;
}

int CVazGenstoreApp::IsGenstoreConnectionConfigured()
{
    return CStorekeeper().IsDatabaseTypeAvailable(GenstoreDatabaseType);
}
