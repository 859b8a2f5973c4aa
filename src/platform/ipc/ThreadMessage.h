#pragma once
// Thread messages between the programs of this suite instance, in place of PostThreadMessage:
// a message goes to the queue of one receiving thread (a MessageQueue, see MessageQueue.h),
// named by that thread's id. Only the numbers travel; texts go as atoms (AtomTable.h).
#include <cstdint>
#include <filesystem>

#include "platform/base/WinTypes.h"

// The message parameters with the widths of 64-bit Windows; they travel whole.
using WPARAM = std::uint64_t;
using LPARAM = std::int64_t;

// Ends a message loop: GetMessage answers FALSE for it.
inline constexpr UINT WM_QUIT = 0x0012;

namespace platform {

struct ThreadMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // The sending process, as the kernel vouches for it.
    DWORD senderProcessId = 0;
};

// The calling thread's id: the Linux thread id, unique among the running threads of the machine.
DWORD GetCurrentThreadId();

// Queues the message for thread `threadId` and returns at once, never waiting for the receiver.
// FALSE with the last error set: ERROR_INVALID_THREAD_ID when that thread has no queue;
// ERROR_NOT_ENOUGH_MEMORY when its queue is full (the message is not queued).
BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);

// Posts WM_QUIT with the exit code as wParam to the calling thread's own queue.
BOOL PostQuitMessage(int exitCode);

// The socket of thread `threadId`'s queue in the instance's runtime folder.
std::filesystem::path MessageQueuePath(DWORD threadId);

} // namespace platform
