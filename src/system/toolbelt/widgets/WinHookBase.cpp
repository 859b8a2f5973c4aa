#include "system/toolbelt/widgets/WinHookBase.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

enum class HookKind { Message, Window };

struct HookEntry {
    HookKind kind;
    UINT message; // 0 for a window hook
    CWinHookBase* object;
    CWinHookBase::HookHandler handler; // never null
    bool removed = false;              // taken out while a dispatch may still hold it
};

// One subclassed window. Dispatches hold the record and its entries by shared pointer, so a
// handler may remove hooks (its own or others') or destroy the window while the dispatch goes on.
struct HookedWindow {
    QWidget* window = nullptr;
    QPointer<QWidget> alive;
    std::map<UINT, std::shared_ptr<HookEntry>> messageHooks;
    std::vector<std::shared_ptr<HookEntry>> windowHooks;
    QMetaObject::Connection destroyedConnection;

    bool Empty() const { return messageHooks.empty() && windowHooks.empty(); }
};

class HookRegistry;

// The one event filter through which the registry subclasses its windows.
class HookFilter final : public QObject {
public:
    explicit HookFilter(HookRegistry& registry) : registry_(registry) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HookRegistry& registry_;
};

class HookRegistry {
public:
    ~HookRegistry()
    {
        // Windows still hooked at the end get their own handling back.
        for (auto& [window, record] : windows_) {
            Unsubclass(*record);
        }
    }

    bool Add(QWidget* window, std::shared_ptr<HookEntry> entry)
    {
        auto& record = windows_[window];
        if (!record) {
            record = std::make_shared<HookedWindow>();
            record->window = window;
            record->alive = window;
            window->installEventFilter(&Filter());
            record->destroyedConnection = QObject::connect(
                window, &QObject::destroyed, &Filter(), [this, window] { OnDestroyed(window); });
        }
        if (entry->kind == HookKind::Window) {
            record->windowHooks.push_back(std::move(entry));
        } else {
            auto& slot = record->messageHooks[entry->message];
            if (slot) {
                slot->removed = true;
            }
            slot = std::move(entry);
        }
        return true;
    }

    void RemoveObject(CWinHookBase* object)
    {
        std::vector<QWidget*> emptied;
        for (auto& [window, record] : windows_) {
            bool removedAny = false;
            auto& list = record->windowHooks;
            for (auto& entry : list) {
                if (entry->object == object) {
                    entry->removed = true;
                    removedAny = true;
                }
            }
            list.erase(std::remove_if(list.begin(), list.end(), [](const auto& entry) { return entry->removed; }),
                       list.end());
            for (auto it = record->messageHooks.begin(); it != record->messageHooks.end();) {
                if (it->second->object == object) {
                    it->second->removed = true;
                    removedAny = true;
                    it = record->messageHooks.erase(it);
                } else {
                    ++it;
                }
            }
            if (removedAny && record->Empty()) {
                emptied.push_back(window);
            }
        }
        for (QWidget* window : emptied) {
            Forget(window);
        }
    }

    bool IsHooked(const QWidget* window) const { return windows_.count(const_cast<QWidget*>(window)) != 0; }

    bool CallOriginal(QWidget* window, QEvent* event)
    {
        if (windows_.count(window) == 0) {
            return false;
        }
        // The window's own handling, past every event filter.
        return static_cast<QObject*>(window)->event(event);
    }

    bool Dispatch(QWidget* window, QEvent* event)
    {
        const auto found = windows_.find(window);
        if (found == windows_.end()) {
            return false;
        }
        const std::shared_ptr<HookedWindow> record = found->second;
        const UINT message = static_cast<UINT>(event->type());
        if (const auto hook = record->messageHooks.find(message); hook != record->messageHooks.end()) {
            const std::shared_ptr<HookEntry> entry = hook->second;
            if (Call(*entry, window, event)) {
                return true;
            }
        }
        const std::vector<std::shared_ptr<HookEntry>> windowHooks = record->windowHooks;
        for (auto it = windowHooks.rbegin(); it != windowHooks.rend(); ++it) {
            if (Call(**it, window, event)) {
                return true;
            }
        }
        return false;
    }

private:
    HookFilter& Filter()
    {
        if (!filter_) {
            filter_ = std::make_unique<HookFilter>(*this);
        }
        return *filter_;
    }

    static bool Call(HookEntry& entry, QWidget* window, QEvent* event)
    {
        return !entry.removed && (entry.object->*entry.handler)(window, event) != FALSE;
    }

    // The window is going: each of its hook objects hears of it once (window hooks in list
    // order, then message hooks), then its record goes.
    void OnDestroyed(QWidget* window)
    {
        const auto found = windows_.find(window);
        if (found == windows_.end()) {
            return;
        }
        const std::shared_ptr<HookedWindow> record = found->second;
        std::vector<CWinHookBase*> objects;
        auto note = [&objects](const std::shared_ptr<HookEntry>& entry) {
            if (std::find(objects.begin(), objects.end(), entry->object) == objects.end()) {
                objects.push_back(entry->object);
            }
        };
        for (const auto& entry : record->windowHooks) {
            note(entry);
        }
        for (const auto& [message, entry] : record->messageHooks) {
            note(entry);
        }
        for (CWinHookBase* object : objects) {
            // An earlier object's OnRemoveHooks may have destroyed this one; only objects that
            // still hook the window are told.
            if (HasEntryOf(*record, object)) {
                object->OnRemoveHooks(window);
            }
        }
        for (const auto& entry : record->windowHooks) {
            entry->removed = true;
        }
        for (const auto& [message, entry] : record->messageHooks) {
            entry->removed = true;
        }
        Forget(window);
    }

    static bool HasEntryOf(const HookedWindow& record, const CWinHookBase* object)
    {
        for (const auto& entry : record.windowHooks) {
            if (entry->object == object && !entry->removed) {
                return true;
            }
        }
        for (const auto& [message, entry] : record.messageHooks) {
            if (entry->object == object && !entry->removed) {
                return true;
            }
        }
        return false;
    }

    void Forget(QWidget* window)
    {
        const auto found = windows_.find(window);
        if (found == windows_.end()) {
            return;
        }
        const std::shared_ptr<HookedWindow> record = found->second;
        windows_.erase(found);
        Unsubclass(*record);
    }

    void Unsubclass(HookedWindow& record)
    {
        QObject::disconnect(record.destroyedConnection);
        if (record.alive && filter_) {
            record.window->removeEventFilter(filter_.get());
        }
    }

    std::unordered_map<QWidget*, std::shared_ptr<HookedWindow>> windows_;
    std::unique_ptr<HookFilter> filter_;
};

bool HookFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType()) {
        return false;
    }
    return registry_.Dispatch(static_cast<QWidget*>(watched), event);
}

// The registry of the thread that loaded the library; the other threads have none.
thread_local HookRegistry* t_registry = nullptr;

struct LoadingThreadRegistry {
    LoadingThreadRegistry() { t_registry = &registry; }
    ~LoadingThreadRegistry() { t_registry = nullptr; }
    HookRegistry registry;
};

LoadingThreadRegistry loadingThreadRegistry;

} // namespace

CWinHookBase::~CWinHookBase()
{
    RemoveHooks();
}

BOOL CWinHookBase::AddMsgHook(QWidget* window, UINT message, HookHandler handler)
{
    if (t_registry == nullptr || window == nullptr || message == 0) {
        return FALSE;
    }
    return t_registry->Add(window, std::make_shared<HookEntry>(HookEntry{HookKind::Message, message, this, OrDefault(handler)}))
               ? TRUE
               : FALSE;
}

BOOL CWinHookBase::AddHwndHook(QWidget* window, HookHandler handler)
{
    if (t_registry == nullptr || window == nullptr) {
        return FALSE;
    }
    return t_registry->Add(window, std::make_shared<HookEntry>(HookEntry{HookKind::Window, 0, this, OrDefault(handler)})) ? TRUE
                                                                                                               : FALSE;
}

CWinHookBase::HookHandler CWinHookBase::OrDefault(HookHandler handler)
{
    // A pointer to the virtual member, so a derived class's override is reached.
    return handler != nullptr ? handler : &CWinHookBase::defWndProcHook;
}

void CWinHookBase::RemoveHooks()
{
    if (t_registry != nullptr) {
        t_registry->RemoveObject(this);
    }
}

bool CWinHookBase::ThreadHasHookRegistry()
{
    return t_registry != nullptr;
}

bool CWinHookBase::IsHooked(const QWidget* window)
{
    return t_registry != nullptr && window != nullptr && t_registry->IsHooked(window);
}

void CWinHookBase::OnRemoveHooks(QWidget* window)
{
    (void)window;
}

BOOL CWinHookBase::defWndProcHook(QWidget* window, QEvent* event)
{
    (void)window;
    (void)event;
    return FALSE;
}

BOOL CWinHookBase::CallOriginalWndproc(QWidget* window, QEvent* event)
{
    if (t_registry == nullptr || window == nullptr || event == nullptr) {
        return FALSE;
    }
    return t_registry->CallOriginal(window, event) ? TRUE : FALSE;
}
