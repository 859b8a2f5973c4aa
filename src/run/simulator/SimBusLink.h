#pragma once
// The simulated wire between the device manager and the instrument: every transfer, presence
// question and end-of-scan signal completes on a 10 ms one-shot timer.
#include <cstdint>
#include <memory>
#include <vector>

#include "inc/BackEndRequest.h"
#include "run/simulator/SimContext.h"
#include "run/simulator/SimDebugSettings.h"
#include "run/simulator/SimInstrument.h"
#include "run/simulator/SimStoredItems.h"

class CSimBusLink {
public:
    CSimBusLink(SimContext& context, CSimStoredItems* stored);

    void CreateInstrument();
    // Deletes the instrument, which writes its stored items back.
    void Reset();
    CSimInstrument* Instrument() { return instrument_.get(); }

    void AskPresence(std::uint16_t address);
    void EndScan();
    void Send(tagDeviceCommand* request);

private:
    enum class Pending { None, Presence, EndOfScan, Delivery, Response };

    void Schedule(Pending what);
    void OnTimer();

    SimContext& context_;
    CSimStoredItems* stored_;
    CSimDebugSettings debug_;
    std::unique_ptr<CSimInstrument> instrument_;
    Pending pending_ = Pending::None;
    std::uint16_t presenceAddress_ = 0;
    tagDeviceCommand* request_ = nullptr;
    std::vector<std::uint8_t> response_;
};
