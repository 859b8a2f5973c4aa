#include "dbase/storeops/DbOpServer.h"

#include "dbase/storecore/DbBaseObjectMgr.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "dbase/storeops/DatabaseNames.h"
#include "dbase/storeops/DbMap.h"
#include "system/toolbelt/objects/ObSeqID.h"

CDbOpHandler* CDbOpServer::sm_pHandlerChain = nullptr;

namespace {

std::unique_ptr<CDbOpServer>& ServerSlot()
{
    static std::unique_ptr<CDbOpServer> server;
    return server;
}

} // namespace

CDbOpHandler::CDbOpHandler(CDbOpHandler** head, int priority) : head_(head), priority_(priority)
{
    CDbOpHandler* before = *head_;
    CDbOpHandler* after = nullptr;
    while (before != nullptr && before->priority_ > priority_) {
        after = before;
        before = before->next_;
    }
    previous_ = after;
    next_ = before;
    if (before != nullptr)
        before->previous_ = this;
    if (after != nullptr)
        after->next_ = this;
    else
        *head_ = this;
}

CDbOpHandler::~CDbOpHandler()
{
    if (previous_ != nullptr)
        previous_->next_ = next_;
    else if (*head_ == this)
        *head_ = next_;
    if (next_ != nullptr)
        next_->previous_ = previous_;
}

CDbOpHandler* CDbOpHandler::FindHandler(const CDbOpRequest& request)
{
    return next_ != nullptr ? next_->FindHandler(request) : nullptr;
}

CDbOpHandler* CDbOpHandler::ClaimOperator(const CDbOpRequest& request, CDbOpRequest::EDB_OPERATOR op)
{
    return request.GetOperator() == op ? this : CDbOpHandler::FindHandler(request);
}

BOOL CDbOpServer::InitInstance(CDbOpUI* ui)
{
    if (GetDbMap().InitInstance(ui))
        initialised_ = TRUE;
    return GetDbMap().IsInitialised();
}

void CDbOpServer::RefreshDbMap()
{
    GetDbMap().Refresh();
}

void CDbOpServer::ExitInstance()
{
    GetDbMap().ExitInstance();
    ServerSlot().reset();
}

CDbOpHandler* CDbOpServer::Lookup(const CDbOpRequest& request)
{
    return sm_pHandlerChain != nullptr ? sm_pHandlerChain->FindHandler(request) : nullptr;
}

BOOL CDbOpServer::IsOperationValid(const CDbOpRequest& request, std::string* reason)
{
    if (!initialised_ || request.GetOperator() == CDbOpRequest::eDbOpNone)
        return FALSE;
    std::string local;
    std::string& text = reason != nullptr ? *reason : local;
    cachedHandler_ = Lookup(request);
    cachedRequest_ = request;
    if (cachedHandler_ == nullptr) {
        text = "Operation is not valid.";
        return FALSE;
    }
    return cachedHandler_->IsValid(request, text);
}

BOOL CDbOpServer::Execute(const CDbOpRequest& request, CDbOpResult& result, CDbOpUI* ui)
{
    if (!initialised_ || request.GetOperator() == CDbOpRequest::eDbOpNone)
        return FALSE;
    std::unique_ptr<CDbOpUI> own;
    if (ui == nullptr) {
        own = std::make_unique<CDbOpUI>();
        ui = own.get();
    }
    ui->SetResult(&result);
    CDbChangeNotice local;
    const bool attached = result.GetChangeNotice(TRUE) == nullptr;
    if (attached)
        result.SetChangeNotice(&local);

    CDbOpHandler* handler =
        (cachedHandler_ != nullptr && request == cachedRequest_) ? cachedHandler_ : Lookup(request);
    cachedHandler_ = handler;
    cachedRequest_ = request;
    if (handler == nullptr) {
        result.SetStatus(CDbOpResult::eStatusFailed);
        result.SetStatusText("Unsupported operation.", FALSE);
        ui->ShowStatus(0, 0);
        if (attached)
            result.SetChangeNotice(nullptr);
        return FALSE;
    }
    const BOOL rc = handler->Execute(request, result, *ui);
    if (result.GetStatus() == CDbOpResult::eStatusNone)
        result.SetStatus(rc ? CDbOpResult::eStatusSucceeded : CDbOpResult::eStatusFailed);
    if (result.GetStatusText().empty())
        result.SetStatusText(std::string("Operation ") + (rc ? "succeeded." : "failed or was cancelled."), FALSE);
    if (!callbacks_.empty() && local.IsTreeChanged() && result.GetChangeNotice(TRUE) == &local) {
        local.Reduce();
        DoNotifyAll(local);
    }
    if (attached && result.GetChangeNotice(TRUE) == &local)
        result.SetChangeNotice(nullptr);
    return rc;
}

void CDbOpServer::RegisterNotifyCallback(const void* owner, Callback callback)
{
    for (const Registration& registration : callbacks_)
        if (registration.owner == owner)
            return;
    callbacks_.push_back({owner, std::move(callback)});
}

void CDbOpServer::UnregisterNotifyCallback(const void* owner)
{
    std::erase_if(callbacks_, [owner](const Registration& registration) { return registration.owner == owner; });
}

void CDbOpServer::DoNotifyAll(const CDbChangeNotice& notice)
{
    for (const Registration& registration : std::vector<Registration>(callbacks_))
        registration.callback(notice);
}

int CDbOpServer::GetNodeIDList(const std::string& databaseName, const CObSeqIDList& ids, CDbNodeIDArray& out)
{
    CDbMapEntry* entry = GetDbMap().Lookup(UpperCaseName(databaseName));
    if (entry == nullptr || GetDbMap().Open(entry->GetName()) == nullptr)
        return 0;
    CDbNodeID node;
    node.SetDepth(CDbNodeID::eDepthObject);
    node.SetDatabase(entry->GetName(), entry->GetDatabaseID(),
                     (entry->IsWorking() || !entry->IsData()) ? 0 : 1);
    CDbBaseObjectMgr manager(entry->GetDatabaseID(), entry->GetConnection());
    const std::string defaultProject = manager.GetDefaultProject();
    int count = 0;
    for (POSITION position = ids.GetHeadPosition(); position != nullptr;) {
        const CObSeqID* id = ids.GetNext(position);
        std::string project;
        if (!manager.GetProjectName(*id, project))
            continue;
        node.SetProject(project);
        node.SetDefaultProject(project == defaultProject);
        node.SetID(*id);
        node.SetDefaultObject(manager.IsDefaultObject(*id));
        out.Add(node);
        ++count;
    }
    return count;
}

CDbOpServer* GetDbOpServer()
{
    std::unique_ptr<CDbOpServer>& server = ServerSlot();
    if (!server)
        server = std::make_unique<CDbOpServer>();
    return server.get();
}
