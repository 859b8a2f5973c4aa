#include "system/toolbelt/widgets/GetMsgHook.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

class ThreadFilter;

// Shared by all threads: each thread's hooks and its filter, under one lock.
struct HookTables {
    std::mutex lock;
    std::map<std::thread::id, std::vector<GetMsgHook*>> hooks;
    std::map<std::thread::id, ThreadFilter*> filters;
};

HookTables& Tables()
{
    static HookTables tables;
    return tables;
}

bool StillHooked(std::thread::id thread, const GetMsgHook* hook)
{
    HookTables& tables = Tables();
    std::lock_guard guard(tables.lock);
    const auto found = tables.hooks.find(thread);
    return found != tables.hooks.end() && std::find(found->second.begin(), found->second.end(), hook) != found->second.end();
}

// The filter of one thread. It may be asked to go while it is filtering (a hook that destroys
// the last hook); it then goes when the filtering ends.
class ThreadFilter final : public QObject {
public:
    ThreadFilter()
    {
        QCoreApplication* application = QCoreApplication::instance();
        if (application != nullptr && application->thread() == QThread::currentThread()) {
            application->installEventFilter(this);
            installed_ = true;
        }
    }

    void Retire()
    {
        if (installed_ && QCoreApplication::instance() != nullptr) {
            QCoreApplication::instance()->removeEventFilter(this);
        }
        installed_ = false;
        if (depth_ == 0) {
            delete this;
        } else {
            retired_ = true;
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const std::thread::id thread = std::this_thread::get_id();
        std::vector<GetMsgHook*> hooks;
        {
            HookTables& tables = Tables();
            std::lock_guard guard(tables.lock);
            if (const auto found = tables.hooks.find(thread); found != tables.hooks.end()) {
                hooks = found->second;
            }
        }
        ++depth_;
        bool swallowed = false;
        for (GetMsgHook* hook : hooks) {
            // A hook may destroy others while it is asked.
            if (StillHooked(thread, hook) && hook->OnMessage(watched, event) != FALSE) {
                swallowed = true;
                break;
            }
        }
        --depth_;
        if (retired_ && depth_ == 0) {
            delete this;
        }
        return swallowed;
    }

private:
    bool installed_ = false;
    bool retired_ = false;
    int depth_ = 0;
};

} // namespace

GetMsgHook::GetMsgHook()
{
    HookTables& tables = Tables();
    std::lock_guard guard(tables.lock);
    const std::thread::id thread = std::this_thread::get_id();
    auto& list = tables.hooks[thread];
    if (tables.filters.count(thread) == 0) {
        tables.filters[thread] = new ThreadFilter();
    }
    list.push_back(this);
}

GetMsgHook::~GetMsgHook()
{
    ThreadFilter* retiring = nullptr;
    {
        HookTables& tables = Tables();
        std::lock_guard guard(tables.lock);
        const std::thread::id thread = std::this_thread::get_id();
        const auto found = tables.hooks.find(thread);
        if (found == tables.hooks.end()) {
            return;
        }
        auto& list = found->second;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        if (list.empty()) {
            tables.hooks.erase(found);
            if (const auto filter = tables.filters.find(thread); filter != tables.filters.end()) {
                retiring = filter->second;
                tables.filters.erase(filter);
            }
        }
    }
    if (retiring != nullptr) {
        retiring->Retire();
    }
}

BOOL GetMsgHook::OnMessage(QObject* receiver, QEvent* event)
{
    (void)receiver;
    (void)event;
    return FALSE;
}

bool GetMsgHook::IsThreadHookInstalled()
{
    HookTables& tables = Tables();
    std::lock_guard guard(tables.lock);
    return tables.filters.count(std::this_thread::get_id()) != 0;
}
