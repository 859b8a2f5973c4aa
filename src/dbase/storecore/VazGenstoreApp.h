#pragma once
// CVazGenstoreApp: the application base of a database program that also works on the GA
// (laboratory) database, which it may open at start-up.
#include "dbase/storecore/VazApp.h"

class CVazGenstoreApp : public CVazApp {
public:
    // Does not open the GA database.
    CVazGenstoreApp();
    // With openGenstore set, start-up also opens the process default GA database.
    CVazGenstoreApp(EWYN_APP_ID appID, int openGenstore, BOOL bMultipleInstances);
    ~CVazGenstoreApp() override;

    // CVazApp's start-up; then, when asked, the GA database is opened (a failure is not
    // reported) and the floating-point setting is applied again.
    BOOL InitInstance() override;
    int ExitInstance() override;
    int OpenDocumentObject(const CObSeqID& id) override;

    // 1 when the GA database's connect string is configured.
    int IsGenstoreConnectionConfigured();

protected:
    int m_bOpenGenstore = 0;
};
