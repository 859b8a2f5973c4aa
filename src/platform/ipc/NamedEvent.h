#pragma once
// A named event shared by the processes of this suite instance, in place of a Windows event
// object, manual- or auto-reset. Like the Windows object it exists while some process has it
// open; its kind and initial state are fixed by the process that creates it.
#include <optional>
#include <string_view>

#include "platform/base/WinTypes.h"
#include "platform/ipc/SharedMemory.h"
#include "platform/ipc/Wait.h"

namespace platform {

class NamedEvent {
public:
    // Creates event `name` with the given kind and state, or opens it as it is when it exists;
    // fails with the last error set.
    static std::optional<NamedEvent> Open(std::string_view name, bool manualReset, bool initiallySet);

    // Signals the event: a manual-reset event releases every waiter and stays set until Reset;
    // an auto-reset event releases one waiter, or stays set until one comes.
    BOOL Set();
    BOOL Reset();
    // Releases the threads waiting at this moment (a manual-reset event: all of them; an
    // auto-reset event: one) and leaves the event reset.
    BOOL Pulse();

    // WAIT_OBJECT_0 when signalled (an auto-reset event is reset by it), WAIT_TIMEOUT, or
    // WAIT_FAILED with the last error set.
    DWORD Wait(DWORD timeoutMs = INFINITE);

private:
    explicit NamedEvent(SharedMemory block);

    SharedMemory block_;
};

} // namespace platform
