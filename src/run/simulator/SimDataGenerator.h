#pragma once
// Data collection of the simulated instrument: the data-ready cadence (status bit 9), the
// answers to 'U' (scan packets, optical scan packets, NAK4, NAK5), synthetic scans or scans
// played back from recorded files, and the high voltage with its current.
#include <cstdint>
#include <memory>
#include <vector>

#include "run/simulator/SimDataFiles.h"
#include "run/simulator/SimItemModel.h"
#include "run/simulator/SimStatusBits.h"

struct SimHighVoltage {
    long level = 0;
    long target = 0;
    long step = 0;
    long current = 0;
    std::uint32_t rampParity = 0;
    bool playbackActive = false;
};

class CSimDataGenerator {
public:
    static constexpr std::uint32_t kNever = 0x0FFFFFFF;
    enum State : std::uint32_t { kIdle = 0, kReady = 1, kAnswered = 2, kEnding = 3 };

    // `files` may be null (no recorded data: synthetic scans only). In multi-instrument mode the
    // recorded scans are read into memory at once and played from there.
    CSimDataGenerator(SimStatusBits& status, CSimItemModel& items, SimHighVoltage& voltage,
                      std::unique_ptr<CSimDataFiles> files, bool multiInstrument = false);

    void StartCollection(std::uint32_t kind, std::uint32_t extraDelay);
    void StopCollection();
    void StartOpticalScan(std::uint32_t kind);
    void SetDataKind(std::uint8_t kind);
    void Pause();
    void Resume();
    void Tick();
    std::vector<std::uint8_t> AnswerDataRequest();

    // High voltage (the instrument's fields).
    void SetVoltageTarget(long volts, long steps);
    void RampTick();
    void ResetVoltage();

    State CurrentState() const { return state_; }

private:
    void Enter(State state);
    std::vector<std::uint8_t> DataPacket();
    std::vector<std::uint8_t> OpticalPacket();

    SimStatusBits& status_;
    CSimItemModel& items_;
    SimHighVoltage& voltage_;
    std::unique_ptr<CSimDataFiles> files_;
    State state_ = kIdle;
    std::uint32_t countdown_ = kNever;
    std::uint32_t collectionKind_ = 0;
    std::uint32_t scanCount_ = 0;
    std::uint32_t opticalPosition_ = 0;
    std::uint32_t recordSequence_ = 0;
    std::uint32_t signalIndex_ = 0;
    bool active_ = false;
    std::uint8_t dataKind_ = 0;
    std::uint8_t rememberedDataKind_ = 0;
    bool opticalMode_ = false;
    bool returnToData_ = false;
    bool endless_ = false;
    bool paused_ = false;
    bool deferredStart_ = false;
    std::uint32_t deferredKind_ = 0;
    std::uint32_t deferredDelay_ = 0;
    bool deferredOptical_ = false;
    bool kindChangeDelay_ = false;
    bool kindChangeDelayWhileReady_ = false;
};
