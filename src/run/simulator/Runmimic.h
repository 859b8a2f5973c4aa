#pragma once
// The instrument simulator back-end: answers the eleven back-end operations as an instrument on
// a bus would. One simulator per owner; its timers run on a thread of their own on the clock
// given, and one mutex serialises entry calls and timer callbacks.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "inc/BackEndRequest.h"
#include "platform/base/Clock.h"
#include "run/simulator/SimContext.h"

class CSimBusLink;
class CSimDeviceManager;
class CSimStoredItems;

class CRunmimic {
public:
    static constexpr const char* kVersionFormat = "FSM simulator [%d.%d.%d]";

    // `largeModel`: the system is set up for the larger instrument model; `multiInstrument`:
    // the run program works with several instruments. The simulator's files live in `folder`
    // (default: "simulator" under the writable root).
    CRunmimic(int largeModel, int multiInstrument,
              std::shared_ptr<const platform::Clock> clock = platform::Clock::Process(),
              std::filesystem::path folder = {});
    ~CRunmimic();
    CRunmimic(const CRunmimic&) = delete;
    CRunmimic& operator=(const CRunmimic&) = delete;

    // 0 on success, 1 on failure (the result word then 0).
    std::uint32_t DllDeviceIoControl(tagIoCtrlStruct* request);

    void AdvGetError(std::uint32_t* error) const;

    // For tests on a manual clock: waits until every timer due now has fired.
    void WaitUntilIdle();

protected:
    std::uint32_t AdvGetVersion(void* out, std::uint32_t outSize);
    std::uint32_t AdvInitialize(const void* in, std::uint32_t inSize);
    std::uint32_t AdvUnInitialize();
    std::uint32_t AdvConfigure(const void* in, std::uint32_t inSize);
    std::uint32_t AdvSendCommand(void* in, std::uint32_t inSize);
    std::uint32_t AdvGetDevConfig(void* out, std::uint32_t outSize);
    std::uint32_t AdvGetDevStatus(void* out, std::uint32_t outSize);
    std::uint32_t AdvReadDevList(void* out, std::uint32_t outSize);
    std::uint32_t AdvGetResponse(void* in, std::uint32_t inSize);
    std::uint32_t AdvSetDeviceEvent(const void* in, std::uint32_t inSize);
    int InstallSystemTimer();
    void DeinstallSystemTimer();

private:
    std::uint16_t FirstPresentAddress();

    SimContext context_;
    bool initialised_ = false;
    std::uint32_t lastError_ = 0;
    bool started_ = false;
    std::uint64_t timerId_ = 0;
    std::uint16_t firstPresent_ = 0;
    std::unique_ptr<CSimStoredItems> stored_;
    std::unique_ptr<CSimBusLink> link_;
    std::unique_ptr<CSimDeviceManager> manager_;
};
