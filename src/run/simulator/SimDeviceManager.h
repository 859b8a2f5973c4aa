#pragma once
// The bus sequencer: scans the four addresses for devices, polls the present device's status
// at the poll period, carries one queued command at a time over the link and signals the
// device's events. Its lock is held by a sequence (configure, poll cycle, command) from start
// to completion; a clock that finds it busy or unconfigured for 11 poll periods resets it.
#include <array>
#include <cstdint>
#include <vector>

#include "inc/BackEndRequest.h"
#include "platform/ipc/WaitableEvent.h"
#include "run/simulator/SimContext.h"
#include "run/simulator/SimDevice.h"

class CSimDeviceManager {
public:
    static constexpr std::size_t kCommandBufferSize = 4096;
    static constexpr std::size_t kResponseBufferSize = 16384;
    static constexpr std::uint16_t kWatchdogLimit = 11;

    CSimDeviceManager(SimContext& context, std::uint16_t pollPeriodMs);
    ~CSimDeviceManager();
    CSimDeviceManager(const CSimDeviceManager&) = delete;
    CSimDeviceManager& operator=(const CSimDeviceManager&) = delete;

    void Configure(platform::WaitableEvent* event);
    // One sequencing step; a caller outside the timers takes the lock first (TryLock).
    void Step();
    bool TryLock();
    void Unlock() { lock_ = false; }
    // Releases the lock unless the step just run started a sequence that holds it.
    void UnlockWhenIdle()
    {
        if (flags_ == 0) {
            lock_ = false;
        }
    }

    void ClockTick();
    void TimerStep();
    void TransferComplete(const std::vector<std::uint8_t>& response, std::uint32_t status);
    void PresenceAnswer(std::uint8_t statusByte, bool present);
    void NextPresenceCheck();

    // Slot of address 1..4, or null.
    CSimDevice* Slot(std::uint16_t address);
    std::uint8_t* CommandBuffer() { return commandBuffer_.data(); }
    std::uint8_t* ResponseBuffer() { return responseBuffer_.data(); }
    bool Configured() const { return configured_; }
    std::uint32_t TicksPerPoll() const { return ticksPerPoll_; }

private:
    enum Flag : std::uint16_t {
        kTransfer = 1 << 0,
        kConfigureRequested = 1 << 1,
        kPollRequested = 1 << 2,
        kPresenceRunning = 1 << 4,
        kPollScanRunning = 1 << 5,
        kCommandRunning = 1 << 6,
    };

    void ScheduleStep();
    void StartTransfer(tagDeviceCommand* request, bool command);
    // False when nothing is left to poll.
    bool ContinuePollScan();
    void CreateSlots(bool withBuffers);
    void ResetForWatchdog();

    SimContext& context_;
    std::uint16_t flags_ = 0;
    std::uint16_t addressIndex_ = 0;
    std::array<bool, 4> present_{};
    std::array<std::uint8_t, 4> pollStatusByte_{4, 4, 4, 4};
    tagDeviceCommand* commandRequest_ = nullptr;
    tagDeviceCommand* pollRequest_ = nullptr;
    bool commandTransfer_ = false;
    std::array<CSimDevice, 4> slots_;
    platform::WaitableEvent* configureEvent_ = nullptr;
    bool lock_ = false;
    std::uint32_t clockTicks_ = 0;
    std::uint32_t ticksPerPoll_ = 1;
    std::uint32_t ticksSinceLastPoll_ = 0;
    bool configured_ = false;
    std::uint16_t watchdog_ = 0;
    bool pollDue_ = false;
    std::vector<std::uint8_t> commandBuffer_;
    std::vector<std::uint8_t> responseBuffer_;
    tagDeviceCommand pollRecord_;
    std::array<std::uint8_t, 16> pollCommand_{};
    std::array<std::uint8_t, 16> pollResponse_{};
};
