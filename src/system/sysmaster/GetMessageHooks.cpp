#include "system/sysmaster/GetMessageHooks.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace {

// One counter for every application object of the process.
std::atomic<DWORD> nextHandle{CGetMessageHooks::FirstHandle};

void* HandleToPointer(DWORD handle)
{
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(handle));
}

} // namespace

CGetMessageHooks::CGetMessageHooks(std::size_t growBy) : growBy_(growBy == 0 ? 1 : growBy) {}

void* CGetMessageHooks::Add(GetMessageHookFunction function, void* userData)
{
    const DWORD handle = nextHandle.fetch_add(1);
    if (hooks_.size() == hooks_.capacity()) {
        hooks_.reserve(hooks_.size() + growBy_);
    }
    hooks_.push_back({function, userData, handle});
    return HandleToPointer(handle);
}

void CGetMessageHooks::Remove(void* handle)
{
    const auto found = std::find_if(hooks_.begin(), hooks_.end(),
                                    [handle](const Hook& hook) { return HandleToPointer(hook.handle) == handle; });
    if (found != hooks_.end()) {
        hooks_.erase(found);
    }
}

BOOL CGetMessageHooks::Offer(MSG* message)
{
    // The walk follows the handle of the hook last asked, so that hooks added or removed by a
    // hook neither end the walk early nor make a hook be asked twice.
    DWORD lastAsked = 0;
    for (std::size_t i = 0; i < hooks_.size();) {
        const Hook hook = hooks_[i];
        lastAsked = hook.handle;
        if (hook.function != nullptr && hook.function(message, hook.userData)) {
            return TRUE;
        }
        // Continue after the hook just asked, wherever it now stands; when it was removed, with
        // the first hook registered after it.
        i = 0;
        while (i < hooks_.size() && hooks_[i].handle <= lastAsked) {
            ++i;
        }
    }
    return FALSE;
}
