#pragma once
// What the parts of one simulator share: the clock and the timer thread that drive it, the one
// mutex that serialises entry calls and timer callbacks, and the parts a timer callback may
// look for (null once deleted, so a late callback finds nothing and does nothing).
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>

#include "platform/ipc/TimerQueue.h"

class CSimBusLink;
class CSimDeviceManager;

struct SimContext {
    std::shared_ptr<const platform::Clock> clock;
    std::unique_ptr<platform::TimerQueue> timers;
    std::recursive_mutex mutex;
    bool running = false;
    bool largeModel = false;
    bool multiInstrument = false;
    std::filesystem::path folder;
    CSimBusLink* link = nullptr;
    CSimDeviceManager* manager = nullptr;
};

inline constexpr auto kSimTransferDelay = std::chrono::milliseconds(10);
inline constexpr auto kSimClockPeriod = std::chrono::milliseconds(500);
