#include "run/simulator/SimDeviceManager.h"

#include <algorithm>
#include <cstring>

#include "inc/InstrumentPacket.h"
#include "platform/base/DebugTrace.h"
#include "run/simulator/SimBusLink.h"

namespace {
constexpr std::uint32_t kWrongStatusSize = 9;
constexpr std::uint32_t kForeignResponse = 14;
constexpr std::uint16_t kPollTimeoutMs = 500;
constexpr std::size_t kStatusBlockSize = 16;
} // namespace

CSimDeviceManager::CSimDeviceManager(SimContext& context, std::uint16_t pollPeriodMs)
    : context_(context), commandBuffer_(kCommandBufferSize),
      responseBuffer_(kResponseBufferSize)
{
    ticksPerPoll_ = pollPeriodMs * 2u / 1000u;
    if (ticksPerPoll_ == 0) {
        // Below 500 ms the clock cannot poll more often than it ticks.
        platform::DebugTraceFormat("Runmimic: poll period %u ms is below the 500 ms clock; polling at every tick\n",
                             static_cast<unsigned>(pollPeriodMs));
        ticksPerPoll_ = 1;
    }
    pollCommand_[0] = opcode::kStatusPoll;
    pollRecord_.command = pollCommand_.data();
    pollRecord_.commandLength = 1;
    pollRecord_.response = pollResponse_.data();
    pollRecord_.responseSize = static_cast<std::uint16_t>(pollResponse_.size());
    pollRecord_.timeoutMs = kPollTimeoutMs;
    CreateSlots(true);
}

CSimDeviceManager::~CSimDeviceManager()
{
    for (CSimDevice& slot : slots_) {
        slot.Reset();
    }
    if (context_.link != nullptr) {
        context_.link->Reset();
    }
}

void CSimDeviceManager::CreateSlots(bool withBuffers)
{
    for (std::uint16_t address = 1; address <= 4; ++address) {
        CSimDevice& slot = slots_[address - 1];
        slot = CSimDevice{};
        slot.address = address;
        if (withBuffers) {
            slot.commandBuffer = commandBuffer_.data();
            slot.responseBuffer = responseBuffer_.data();
        }
    }
}

CSimDevice* CSimDeviceManager::Slot(std::uint16_t address)
{
    return address >= 1 && address <= 4 ? &slots_[address - 1] : nullptr;
}

bool CSimDeviceManager::TryLock()
{
    if (lock_) {
        return false;
    }
    lock_ = true;
    return true;
}

void CSimDeviceManager::ScheduleStep()
{
    SimContext* context = &context_;
    context_.timers->StartOneShot(kSimTransferDelay, [context] {
        std::lock_guard guard(context->mutex);
        if (context->running && context->manager != nullptr) {
            context->manager->TimerStep();
        }
    });
}

void CSimDeviceManager::Configure(platform::WaitableEvent* event)
{
    configured_ = false;
    configureEvent_ = event;
    flags_ |= kConfigureRequested;
    if (!TryLock()) {
        flags_ &= ~kConfigureRequested;
        return;
    }
    Step();
}

void CSimDeviceManager::Step()
{
    if (flags_ & kTransfer) {
        return;
    }
    if (flags_ & kConfigureRequested) {
        flags_ |= kPresenceRunning | kTransfer;
        addressIndex_ = 1;
        context_.link->AskPresence(1);
        flags_ &= ~kConfigureRequested;
        return;
    }
    if (flags_ & kPollRequested) {
        flags_ &= ~kPollRequested;
        if (flags_ & kPollScanRunning) {
            return;
        }
        addressIndex_ = 1;
        flags_ |= kPollScanRunning;
        ContinuePollScan();
        return;
    }
    if (std::none_of(present_.begin(), present_.end(), [](bool p) { return p; })) {
        return;
    }
    for (CSimDevice& slot : slots_) {
        if (slot.present && slot.busy && slot.queued.command != nullptr && slot.queued.response != nullptr) {
            flags_ |= kCommandRunning;
            StartTransfer(&slot.queued, true);
            return;
        }
    }
}

void CSimDeviceManager::StartTransfer(tagDeviceCommand* request, bool command)
{
    commandTransfer_ = command;
    flags_ |= kTransfer;
    (command ? commandRequest_ : pollRequest_) = request;
    context_.link->Send(request);
}

bool CSimDeviceManager::ContinuePollScan()
{
    while (addressIndex_ <= 4) {
        CSimDevice& slot = slots_[addressIndex_ - 1];
        ++addressIndex_;
        if (slot.present) {
            pollRecord_.device = slot.address;
            StartTransfer(&pollRecord_, false);
            return true;
        }
    }
    flags_ &= ~kPollScanRunning;
    return false;
}

void CSimDeviceManager::PresenceAnswer(std::uint8_t statusByte, bool present)
{
    if (addressIndex_ >= 1 && addressIndex_ <= 4) {
        present_[addressIndex_ - 1] = present;
        pollStatusByte_[addressIndex_ - 1] = statusByte;
    }
    ScheduleStep();
}

void CSimDeviceManager::NextPresenceCheck()
{
    if (addressIndex_ < 4) {
        ++addressIndex_;
        context_.link->AskPresence(addressIndex_);
        return;
    }
    if (addressIndex_ == 4) {
        addressIndex_ = 5;
        context_.link->EndScan();
        return;
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        CSimDevice& slot = slots_[i];
        if (present_[i]) {
            slot.present = true;
            slot.pollStatusByte = pollStatusByte_[i];
            slot.serviceFlag = pollStatusByte_[i] & 4u;
        } else if (slot.present) {
            slot.Reset();
            slot.present = false;
        }
    }
    CSimDevice::Signal(configureEvent_);
    Unlock();
    flags_ &= ~(kTransfer | kPresenceRunning);
    configured_ = true;
    ScheduleStep();
}

void CSimDeviceManager::ClockTick()
{
    ++clockTicks_;
    if (clockTicks_ % ticksPerPoll_ != 0) {
        return;
    }
    ticksSinceLastPoll_ = clockTicks_;
    pollDue_ = true;
    if (configured_ && !lock_) {
        ScheduleStep();
        return;
    }
    if (++watchdog_ >= kWatchdogLimit) {
        platform::WaitableEvent* event = configureEvent_;
        ResetForWatchdog();
        Configure(event);
    }
}

void CSimDeviceManager::ResetForWatchdog()
{
    clockTicks_ = 0;
    flags_ = 0;
    addressIndex_ = 0;
    commandRequest_ = pollRequest_ = nullptr;
    commandTransfer_ = false;
    lock_ = false;
    ticksSinceLastPoll_ = 0;
    configured_ = false;
    watchdog_ = 0;
    pollDue_ = false;
    // The slots get their buffers back, so commands work again after the reset.
    CreateSlots(true);
    present_.fill(false);
}

void CSimDeviceManager::TimerStep()
{
    if (configured_ && TryLock()) {
        if (pollDue_) {
            pollDue_ = false;
            watchdog_ = 0;
            if (std::none_of(present_.begin(), present_.end(), [](bool p) { return p; })) {
                return;
            }
            flags_ |= kPollRequested;
            Step();
            return;
        }
        Step();
        if (flags_ == 0) {
            Unlock();
        }
        return;
    }
    if (!(flags_ & kTransfer) && (flags_ & kPollScanRunning)) {
        if (!ContinuePollScan()) {
            Unlock();
            ScheduleStep();
        }
    }
    if (!configured_ && (flags_ & kPresenceRunning)) {
        NextPresenceCheck();
    }
}

void CSimDeviceManager::TransferComplete(const std::vector<std::uint8_t>& response, std::uint32_t status)
{
    if (!commandTransfer_) {
        CSimDevice* slot = pollRequest_ == nullptr ? nullptr : Slot(pollRequest_->device);
        if (slot != nullptr && slot->present) {
            if (status != 0) {
                slot->errorCode = status;
                CSimDevice::Signal(slot->deviceLost);
            } else if (response.size() == kStatusBlockSize) {
                std::memcpy(slot->statusWords, response.data(), kStatusBlockSize);
                slot->errorCode = 0;
                CSimDevice::Signal(slot->statusChange);
            } else {
                slot->errorCode = kWrongStatusSize;
                CSimDevice::Signal(slot->deviceLost);
            }
        }
        flags_ &= ~kTransfer;
        ScheduleStep();
        return;
    }
    CSimDevice* slot = commandRequest_ == nullptr ? nullptr : Slot(commandRequest_->device);
    if (slot != nullptr && slot->present) {
        if (commandRequest_ != &slot->queued) {
            slot->errorCode = kForeignResponse;
            CSimDevice::Signal(slot->deviceLost);
        } else {
            std::size_t length = response.size();
            if (length == 1 && response[0] == kNak0) {
                status = kCommandNak0;
                length = 0;
            } else if (length == 1 && (response[0] == kNak2 || response[0] == kNak3)) {
                status = kCommandNak2;
                length = 0;
            } else if (length == 1 && response[0] == kAcknowledge) {
                length = 0;
            }
            if (length > slot->queued.responseSize) {
                status = kCommandTruncated;
                length = slot->queued.responseSize;
            }
            length = std::min(length, kResponseBufferSize);
            std::copy_n(response.begin(), length, slot->responseBuffer);
            slot->queued.responseLength = static_cast<std::uint16_t>(length);
            slot->queued.status = status;
            CSimDevice::Signal(slot->responseReady);
            slot->busy = false;
        }
    }
    flags_ &= ~(kCommandRunning | kTransfer);
    Unlock();
    ScheduleStep();
}
