#pragma once
// The simulated instrument's work as activities: a numbered activity with its remaining ticks,
// an optional pre-delay before it, queued activities after it, reported through item 50; the
// duration table, the temperature ramp, the start actions and the device commands ('0').
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "run/simulator/SimDataGenerator.h"
#include "run/simulator/SimDebugSettings.h"
#include "run/simulator/SimItemModel.h"
#include "run/simulator/SimStatusBits.h"

class CSimTimeProgram;

class CSimActivities {
public:
    static constexpr std::size_t kQueueLimit = 50;

    // The duration table entries.
    enum Duration { kPreDelay, kTemperatureRamp, kFill, kPurge, kWait, kLoadCapillaries, kLoadGel, kLoadPlates,
                    kDetectArray };

    CSimActivities(SimStatusBits& status, CSimItemModel& items, CSimDataGenerator& data, CSimDebugSettings& debug,
                   bool largeModel);

    void SetTimeProgram(CSimTimeProgram* program) { timeProgram_ = program; }

    long DurationOf(Duration entry) const { return durations_[entry]; }
    void Start(long activity, long duration, bool withPreDelay, long preDelay = -1);
    void Finish(long activity, bool withPreDelay);
    void Report(long activity, long remaining);
    void Tick();
    void Abort();
    void Command(int number);
    // Purge (-1) or fill (0): the gel it takes from item 56.
    void UseGel(int kind);
    // An abort of everything: set by the instrument (Part of its fault handling).
    void SetAbortAll(std::function<void()> abortAll) { abortAll_ = std::move(abortAll); }
    void SetErrorRaiser(std::function<void(std::uint32_t code, std::uint32_t ticks)> raise) { raiseError_ = std::move(raise); }
    void SetVoltageFromItem(int item, long steps);

private:
    struct Queued {
        long activity;
        long duration;
        bool preDelay;
    };

    void RunStartActions();
    void FinishBarcodeRead();
    void TemperatureRampStep();
    void SetItemAsPacket(int item, const std::string& text);

    SimStatusBits& status_;
    CSimItemModel& items_;
    SimActivityState& state_;
    CSimDataGenerator& data_;
    CSimDebugSettings& debug_;
    bool largeModel_;
    CSimTimeProgram* timeProgram_ = nullptr;
    std::array<long, 9> durations_{};
    std::deque<Queued> queue_;
    std::function<void()> abortAll_;
    std::function<void(std::uint32_t, std::uint32_t)> raiseError_;
    long savedGelVolume_ = 0;
};
