#pragma once
// Functions that look at every message the program's main message loop takes from its queue,
// before it is dispatched, registered by any code of the program without deriving from the
// application class. They are asked in the order of registration; the first that claims a
// message ends its processing. Main thread only.
#include <cstddef>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/ipc/ThreadMessage.h"

// A message as the message loop hands it on. Thread messages have no window (hwnd 0).
struct MSG {
    DWORD hwnd = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // The sending process, as the system vouches for it.
    DWORD senderProcessId = 0;
};

// Nonzero claims the message.
using GetMessageHookFunction = BOOL (*)(MSG* message, void* userData);

class CGetMessageHooks {
public:
    // The handles of one process start here and are never given out twice.
    static constexpr DWORD FirstHandle = 4096;

    // The list grows by `growBy` records at a time.
    explicit CGetMessageHooks(std::size_t growBy = 10);

    // Appends a hook (a null function never claims) and returns its handle.
    void* Add(GetMessageHookFunction function, void* userData);
    // Removes the hook with that handle; an unknown handle changes nothing.
    void Remove(void* handle);
    // Offers the message to the hooks in order; TRUE when one claims it. A hook may add or remove
    // hooks, itself included, while it is called.
    BOOL Offer(MSG* message);

    std::size_t GetCount() const { return hooks_.size(); }

private:
    struct Hook {
        GetMessageHookFunction function;
        void* userData;
        DWORD handle;
    };

    std::size_t growBy_;
    std::vector<Hook> hooks_;
};
