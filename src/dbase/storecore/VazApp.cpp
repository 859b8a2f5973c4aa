#include "dbase/storecore/VazApp.h"

#include <cfenv>

#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#include <xmmintrin.h>
#endif

#include "dbase/schemalift/SchemaliftDb.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/ObSeqDbID.h"
#include "platform/base/Format.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"
#include "system/sysmaster/SystemManager.h"
#include "system/toolbelt/objects/ObSeqID.h"

namespace {

constexpr const char* fatalDatabaseText = "Fatal error initializing database";
constexpr const char* objectGoneText =
    "Object %s was not found in the database, and will be removed from the recent files list.";
constexpr LONG defaultSizeWarningMB = 500;

} // namespace

CVazApp::CVazApp() : CVazBaseApp(APP_ID_NONE, FALSE)
{
}

CVazApp::CVazApp(EWYN_APP_ID appID, BOOL bMultipleInstances) : CVazBaseApp(appID, bMultipleInstances)
{
}

CVazApp::~CVazApp() = default;

BOOL CVazApp::InitInstance()
{
    m_bDatabaseReady = 0;
    const BOOL result = DoVazBaseInitInstance();
    _LoadStdProfileSettings(0);
    m_bDatabaseReady = 1;

    CStorekeeper keeper;
    if (!keeper.InitInstance(1)) {
        platform::CurrentPrompter().MessageBox(fatalDatabaseText, GetAppName(), MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    m_nSysDatabaseID = keeper.GetDefaultDatabaseID(MainDatabaseType, 0);
    m_pSysDBConnection = keeper.GetSysDBConnection();
    m_nDataDatabaseID = keeper.GetDefaultDatabaseID(MainDatabaseType, 1);
    m_pDataDBConnection = keeper.GetDataDBConnection();

    ApplyFloatingPointExceptions();
    return result;
}

int CVazApp::ExitInstance()
{
    CStorekeeper().ExitInstance();
    m_pSysDBConnection = nullptr;
    m_pDataDBConnection = nullptr;
    m_bDatabaseReady = 0;
    return CVazBaseApp::ExitInstance();
}

void CVazApp::_LoadStdProfileSettings(UINT)
{
    GetMRUList();
    CVazBaseApp::_LoadStdProfileSettings(0);
}

BOOL CVazApp::OnCommand(UINT command)
{
    if (command >= ID_FILE_MRU_FIRST && command <= ID_FILE_MRU_LAST)
        return OnOpenRecentFile(command);
    return CVazBaseApp::OnCommand(command);
}

CVazRecentFileList& CVazApp::GetMRUList()
{
    // Recording a recent object may come from a worker thread before start-up made the list.
    const std::lock_guard<std::mutex> lock(m_recentListMutex);
    if (!m_pRecentFileList)
        m_pRecentFileList = std::make_unique<CVazRecentFileList>();
    return *m_pRecentFileList;
}

void CVazApp::AddToRecentFileList(const CObSeqID& id)
{
    GetMRUList().Add(id);
}

int CVazApp::IsDBaseOverSize(unsigned long* limit, int*, const char* databaseName)
{
    // Read through a system manager of its own: the check also serves before start-up.
    CSystemManager system;
    const LONG warningLimit =
        static_cast<LONG>(system.GetVAZSystemProfileInt("Preferences", "MaxMbDBaseSizeWarning", defaultSizeWarningMB));
    if (warningLimit == -1)
        return 0;
    const std::string name = databaseName != nullptr ? std::string(databaseName)
                                                     : system.GetVAZSystemProfileString("DATABASE", "DBD_NAME", "");
    const LONG size = CSchemaliftDb().GetSQLDBSizeMB(name);
    if (size < warningLimit)
        return 0;
    if (limit != nullptr)
        *limit = static_cast<unsigned long>(warningLimit);
    return 1;
}

int CVazApp::OpenDocumentObject(const CObSeqID&)
{
    return 0;
}

void CVazApp::OnUpdateRecentFileMenu(CMruCmdUI* cmdUI)
{
    if (cmdUI != nullptr && cmdUI->m_pMenu != nullptr && m_pRecentFileList)
        m_pRecentFileList->UpdateMenu(cmdUI);
}

BOOL CVazApp::OnOpenRecentFile(UINT id)
{
    if (!m_pRecentFileList || id < ID_FILE_MRU_FIRST)
        return TRUE;
    const UINT index = id - ID_FILE_MRU_FIRST;
    const std::unique_ptr<CObSeqID> object = m_pRecentFileList->GetObjectID(index);
    if (!object)
        return TRUE;
    if (CDbObjectMgr().FindObject(CObSeqDbID(*object), nullptr) == 0) {
        platform::CurrentPrompter().MessageBox(platform::Format(objectGoneText, object->GetObName()), GetAppName(),
                                               MB_OK | MB_ICONINFORMATION);
        m_pRecentFileList->Remove(index);
        return TRUE;
    }
    if (!OpenDocumentObject(*object))
        m_pRecentFileList->Remove(index);
    return TRUE;
}

void CVazApp::ApplyFloatingPointExceptions()
{
    CSystemManager system;
    const bool wanted = system.GetVAZSystemProfileInt("Preferences", "FPExceptions", 0) != 0 ||
                        system.GetSystemOperatingState() >= SYSTEM_OPERATING_STATE_2;
    if (!wanted)
        return;
    // Flags left over from earlier work must not raise as soon as their exception is unmasked.
    std::feclearexcept(FE_ALL_EXCEPT);
#if defined(__x86_64__) || defined(__i386__)
    // The x87 unit: precision to double, the exception masks as asked, rounding untouched.
    fpu_control_t word = 0;
    _FPU_GETCW(word);
    word = static_cast<fpu_control_t>((word & ~_FPU_EXTENDED) | _FPU_DOUBLE);
    word = static_cast<fpu_control_t>(word & ~(_FPU_MASK_IM | _FPU_MASK_ZM));
    word = static_cast<fpu_control_t>(word | _FPU_MASK_DM | _FPU_MASK_OM | _FPU_MASK_UM | _FPU_MASK_PM);
    _FPU_SETCW(word);
    // The vector unit, where double arithmetic runs: the same masks.
    unsigned int status = _mm_getcsr();
    status &= ~static_cast<unsigned int>(_MM_MASK_INVALID | _MM_MASK_DIV_ZERO);
    status |= _MM_MASK_DENORM | _MM_MASK_OVERFLOW | _MM_MASK_UNDERFLOW | _MM_MASK_INEXACT;
    _mm_setcsr(status);
#else
    feenableexcept(FE_INVALID | FE_DIVBYZERO);
    fedisableexcept(FE_OVERFLOW | FE_UNDERFLOW | FE_INEXACT);
#endif
}
