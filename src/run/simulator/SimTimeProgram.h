#pragma once
// The downloaded time program: setup events (list A) run one after another, timed events
// (list B) run at their tick; each event writes items as a '+' packet would and starts
// activities, then waits its ticks before the next step.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "run/simulator/SimActivities.h"
#include "run/simulator/SimDataGenerator.h"
#include "run/simulator/SimItemModel.h"
#include "run/simulator/SimStatusBits.h"

class CSimTimeProgram {
public:
    static constexpr std::size_t kRecordSize = 16;
    static constexpr std::size_t kListLimit = 50;
    static constexpr std::uint32_t kNone = 0x0FFFFFFF;

    struct Event {
        std::uint32_t time = 0;
        std::uint32_t code = 0;
        std::array<long, 8> word{}; // w2..w7 at 2..7
    };

    CSimTimeProgram(SimStatusBits& status, CSimItemModel& items, CSimActivities& activities, CSimDataGenerator& data);

    void Reset();                                       // 'x'
    void Records(std::span<const std::uint8_t> bytes);  // 'y'
    void EndOfDownload();                               // 0x7F
    void Start();
    void Stop(bool resumeFirst);
    void Pause();
    void Resume();
    void Continue();
    void Tick();

    bool Loaded() const { return loaded_; }
    std::uint32_t ElapsedTicks() const { return elapsed_; }
    const std::vector<Event>& ListA() const { return listA_; }
    const std::vector<Event>& ListB() const { return listB_; }

    // A download value as the integer it stands for: float x scale, truncated; negatives give 0.
    static long FloatValue(std::uint32_t bits, long scale);

private:
    enum State { kReset, kStep, kStarted, kAdvance, kPaused, kResumed, kEnded, kStopping };

    void Enter(State state);
    void AddRecord(std::uint32_t time, std::uint32_t code, std::uint32_t value);
    Event& Building(bool setup);
    void Commit(bool setup, std::uint32_t code);
    void StepOnce();
    void Execute(const Event& event, bool fromListB);
    void SetItem(int item, long value, bool asFloat = false);
    bool NextBDue() const;

    SimStatusBits& status_;
    CSimItemModel& items_;
    CSimActivities& activities_;
    CSimDataGenerator& data_;
    State state_ = kReset;
    std::vector<Event> listA_;
    std::vector<Event> listB_;
    Event buildingA_;
    Event buildingB_;
    std::size_t indexA_ = 0;
    std::size_t indexB_ = 0;
    bool loaded_ = false;
    bool paused_ = false;
    bool stopping_ = false;
    std::uint32_t wait_ = kNone;
    bool setupMarker_ = false;
    std::uint32_t elapsed_ = 0;
    std::uint32_t clockB_ = 0;
    std::uint32_t lastEventCode_ = 0;
    long fillRepeats_ = 0;
    long purgeRepeatsLeft_ = 0;
    long purgeRepeatsTotal_ = 0;
    bool repeatActive_ = false;
    long markerEntry_ = -1;
    bool runningB_ = false;
};
