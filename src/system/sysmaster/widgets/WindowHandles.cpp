#include "system/sysmaster/widgets/WindowHandles.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <mutex>

namespace WindowHandles {
namespace {

// Ids look like the window system's: even, never 0.
constexpr DWORD FirstHandle = 0x00010010;
constexpr DWORD HandleStep = 4;

struct Table {
    std::mutex mutex;
    std::map<DWORD, QPointer<QWidget>> windows;
    DWORD next = FirstHandle;
};

Table& Windows()
{
    static Table table;
    return table;
}

const char* const HandleProperty = "vazWindowHandle";

} // namespace

DWORD HandleOf(QWidget* window)
{
    if (window == nullptr) {
        return 0;
    }
    Table& table = Windows();
    std::lock_guard lock(table.mutex);
    const QVariant known = window->property(HandleProperty);
    if (known.isValid()) {
        return known.value<DWORD>();
    }
    // Entries of windows that are gone are dropped as new ones come.
    std::erase_if(table.windows, [](const auto& entry) { return entry.second.isNull(); });
    const DWORD handle = table.next;
    table.next += HandleStep;
    table.windows.emplace(handle, window);
    window->setProperty(HandleProperty, QVariant::fromValue(handle));
    return handle;
}

QWidget* WindowOf(DWORD handle)
{
    Table& table = Windows();
    std::lock_guard lock(table.mutex);
    const auto found = table.windows.find(handle);
    return found != table.windows.end() ? found->second.data() : nullptr;
}

} // namespace WindowHandles
