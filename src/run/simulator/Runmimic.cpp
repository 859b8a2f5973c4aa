#include "run/simulator/Runmimic.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "inc/InstrumentPacket.h"
#include "platform/base/Roots.h"
#include "run/simulator/SimBusLink.h"
#include "run/simulator/SimDeviceManager.h"
#include "run/simulator/SimStoredItems.h"

namespace {

constexpr std::uint32_t kErrorNoDevice = 12;
constexpr std::size_t kMaxQueuedCommand = 4092;

std::string CalendarText(const platform::Clock& clock)
{
    const std::time_t now = std::chrono::system_clock::to_time_t(clock.CalendarNow());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y %m %d %H:%M:%S", &local);
    return text;
}

} // namespace

CRunmimic::CRunmimic(int largeModel, int multiInstrument, std::shared_ptr<const platform::Clock> clock,
                     std::filesystem::path folder)
{
    context_.clock = std::move(clock);
    context_.largeModel = largeModel != 0;
    context_.multiInstrument = multiInstrument != 0;
    context_.folder = folder.empty() ? platform::WritableRoot() / "simulator" : std::move(folder);
    context_.timers = std::make_unique<platform::TimerQueue>(context_.clock);
    stored_ = std::make_unique<CSimStoredItems>(context_.folder, context_.largeModel, context_.multiInstrument,
                                                CalendarText(*context_.clock));
    link_ = std::make_unique<CSimBusLink>(context_, stored_.get());
    context_.link = link_.get();
}

CRunmimic::~CRunmimic()
{
    {
        std::lock_guard guard(context_.mutex);
        AdvUnInitialize();
        context_.link = nullptr;
    }
    // The timer thread ends before the parts its callbacks could reach.
    context_.timers.reset();
    link_.reset();
    stored_.reset();
}

void CRunmimic::WaitUntilIdle()
{
    context_.timers->WaitUntilIdle();
}

std::uint32_t CRunmimic::DllDeviceIoControl(tagIoCtrlStruct* request)
{
    if (request == nullptr) {
        return 1;
    }
    std::lock_guard guard(context_.mutex);
    std::uint32_t result = 0;
    switch (request->code) {
    case kIoGetVersion:
        result = AdvGetVersion(request->outBuffer, request->outSize);
        break;
    case kIoInitialize:
        result = AdvInitialize(request->inBuffer, request->inSize);
        context_.running = context_.running || result != 0;
        break;
    case kIoUnInitialize:
        result = AdvUnInitialize();
        context_.running = context_.running && result == 0;
        break;
    case kIoConfigure:
        result = AdvConfigure(request->inBuffer, request->inSize);
        break;
    case kIoReserved:
        return 0;
    case kIoSendCommand:
        result = AdvSendCommand(request->inBuffer, request->inSize);
        break;
    case kIoGetDevConfig:
        result = AdvGetDevConfig(request->outBuffer, request->outSize);
        break;
    case kIoGetDevStatus:
        result = AdvGetDevStatus(request->outBuffer, request->outSize);
        break;
    case kIoReadDevList:
        result = AdvReadDevList(request->outBuffer, request->outSize);
        break;
    case kIoGetResponse:
        result = AdvGetResponse(request->inBuffer, request->inSize);
        break;
    case kIoSetDeviceEvent:
        result = AdvSetDeviceEvent(request->inBuffer, request->inSize);
        break;
    default:
        break;
    }
    return CompleteIoRequest(*request, result);
}

void CRunmimic::AdvGetError(std::uint32_t* error) const
{
    if (error != nullptr) {
        *error = lastError_;
    }
}

std::uint32_t CRunmimic::AdvGetVersion(void* out, std::uint32_t outSize)
{
    lastError_ = 0;
    char text[kVersionBufferSize];
    const int length = std::snprintf(text, sizeof text, kVersionFormat, 1, 0, 8);
    if (out == nullptr || outSize < static_cast<std::uint32_t>(length) + 1) {
        return 0;
    }
    std::memcpy(out, text, static_cast<std::size_t>(length) + 1);
    return static_cast<std::uint32_t>(length) + 1;
}

std::uint32_t CRunmimic::AdvInitialize(const void* in, std::uint32_t inSize)
{
    lastError_ = 0;
    if (in == nullptr || inSize < sizeof(tagGPIBInitParam)) {
        return 0;
    }
    tagGPIBInitParam init;
    std::memcpy(&init, in, sizeof init);
    manager_ = std::make_unique<CSimDeviceManager>(context_, init.pollPeriodMs);
    context_.manager = manager_.get();
    initialised_ = true;
    const int timer = InstallSystemTimer();
    link_->CreateInstrument();
    started_ = true;
    return timer == 0 ? 1 : 0;
}

int CRunmimic::InstallSystemTimer()
{
    if (timerId_ == 0) {
        SimContext* context = &context_;
        timerId_ = context_.timers->StartPeriodic(kSimClockPeriod, [context] {
            std::lock_guard guard(context->mutex);
            if (context->running && context->manager != nullptr) {
                context->manager->ClockTick();
            }
        });
    }
    return timerId_ != 0 ? 0 : 1;
}

void CRunmimic::DeinstallSystemTimer()
{
    if (timerId_ != 0) {
        context_.timers->Cancel(timerId_);
        timerId_ = 0;
    }
}

std::uint32_t CRunmimic::AdvUnInitialize()
{
    if (!started_) {
        return 0;
    }
    DeinstallSystemTimer();
    initialised_ = false;
    lastError_ = 0;
    context_.manager = nullptr;
    manager_.reset();
    firstPresent_ = 0;
    started_ = false;
    return 1;
}

std::uint16_t CRunmimic::FirstPresentAddress()
{
    if (firstPresent_ == 0 && manager_ != nullptr) {
        for (std::uint16_t address = 1; address <= 4; ++address) {
            if (manager_->Slot(address)->present) {
                firstPresent_ = address;
                break;
            }
        }
    }
    return firstPresent_;
}

std::uint32_t CRunmimic::AdvConfigure(const void* in, std::uint32_t inSize)
{
    if (manager_ == nullptr) {
        return 0;
    }
    platform::WaitableEvent* event = nullptr;
    if (in != nullptr && inSize >= sizeof event) {
        std::memcpy(&event, in, sizeof event);
    }
    manager_->Configure(event);
    return 1;
}

std::uint32_t CRunmimic::AdvSendCommand(void* in, std::uint32_t inSize)
{
    if (in == nullptr || inSize < sizeof(tagDeviceCommand) || manager_ == nullptr) {
        return 0;
    }
    auto* record = static_cast<tagDeviceCommand*>(in);
    const std::uint16_t address = FirstPresentAddress();
    CSimDevice* slot = manager_->Slot(address);
    if (slot == nullptr) {
        lastError_ = kErrorNoDevice;
        return 0;
    }
    record->device = address;
    if (slot->busy) {
        return 0; // busy (13): the earlier command still waits for its response
    }
    if (record->commandLength > kMaxQueuedCommand || record->command == nullptr || slot->commandBuffer == nullptr ||
        slot->responseBuffer == nullptr) {
        return 0; // queue error (1): too long, or a slot without buffers
    }
    slot->queued = *record;
    std::memcpy(slot->commandBuffer, record->command, record->commandLength);
    slot->queued.command = slot->commandBuffer;
    slot->queued.response = slot->responseBuffer;
    slot->busy = true;
    if (manager_->TryLock()) {
        manager_->Step();
        manager_->UnlockWhenIdle();
    }
    return 1;
}

std::uint32_t CRunmimic::AdvGetResponse(void* in, std::uint32_t inSize)
{
    if (!initialised_ || in == nullptr || inSize < sizeof(tagDeviceCommand) || manager_ == nullptr) {
        return 0;
    }
    auto* record = static_cast<tagDeviceCommand*>(in);
    const std::uint16_t address = FirstPresentAddress();
    record->device = address;
    CSimDevice* slot = manager_->Slot(address);
    if (slot == nullptr || slot->queued.response == nullptr || slot->busy) {
        return 0;
    }
    std::size_t length = slot->queued.responseLength;
    std::uint32_t status = slot->queued.status;
    if (length > record->responseSize) {
        length = record->responseSize;
        status = kCommandTruncated;
    }
    if (length > 0 && record->response != nullptr) {
        std::memcpy(record->response, slot->queued.response, length);
    } else {
        length = 0;
    }
    record->responseLength = static_cast<std::uint16_t>(length);
    record->status = status;
    slot->ClearQueued();
    return length == 0 ? 1 : static_cast<std::uint32_t>(length);
}

std::uint32_t CRunmimic::AdvGetDevConfig(void* out, std::uint32_t outSize)
{
    const std::uint16_t address = FirstPresentAddress();
    CSimDevice* slot = manager_ == nullptr ? nullptr : manager_->Slot(address);
    if (slot == nullptr) {
        lastError_ = kErrorNoDevice;
        return 0;
    }
    if (out == nullptr || outSize < sizeof(tagDeviceConfig)) {
        return 0;
    }
    tagDeviceConfig config{};
    config.address = address;
    config.serviceFlag = slot->serviceFlag;
    config.type = slot->type;
    std::memcpy(out, &config, sizeof config);
    return sizeof config;
}

std::uint32_t CRunmimic::AdvGetDevStatus(void* out, std::uint32_t outSize)
{
    lastError_ = 0;
    const std::uint16_t address = FirstPresentAddress();
    CSimDevice* slot = manager_ == nullptr ? nullptr : manager_->Slot(address);
    if (slot != nullptr && out != nullptr && outSize >= sizeof(tagDeviceStatus)) {
        tagDeviceStatus status{};
        status.device = address;
        std::memcpy(status.statusWords, slot->statusWords, sizeof status.statusWords);
        status.errorCode = slot->errorCode;
        std::memcpy(out, &status, sizeof status);
    }
    return sizeof(tagDeviceStatus);
}

std::uint32_t CRunmimic::AdvReadDevList(void* out, std::uint32_t outSize)
{
    lastError_ = 0;
    tagDeviceList list{};
    if (manager_ != nullptr) {
        for (std::uint16_t address = 1; address <= 4; ++address) {
            if (manager_->Slot(address)->present) {
                list.addresses[list.count++] = address;
            }
        }
    }
    if (out != nullptr && outSize >= sizeof list) {
        std::memcpy(out, &list, sizeof list);
    }
    return sizeof list;
}

std::uint32_t CRunmimic::AdvSetDeviceEvent(const void* in, std::uint32_t inSize)
{
    if (in == nullptr || inSize < sizeof(tagDeviceEvent) || manager_ == nullptr) {
        return 0;
    }
    const auto* record = static_cast<const tagDeviceEvent*>(in);
    CSimDevice* slot = manager_->Slot(FirstPresentAddress());
    if (slot == nullptr) {
        return 0;
    }
    if (record->statusChange == nullptr || record->deviceLost == nullptr || record->responseReady == nullptr) {
        slot->statusChange = slot->deviceLost = slot->responseReady = nullptr;
        return 0;
    }
    if (slot->statusChange != nullptr) {
        return 0;
    }
    slot->statusChange = record->statusChange;
    slot->deviceLost = record->deviceLost;
    slot->responseReady = record->responseReady;
    return 1;
}
