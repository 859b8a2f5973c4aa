#include "run/simulator/SimTimeProgram.h"

#include <cstring>
#include <string>

#include "run/simulator/FixedPoint.h"

namespace {

constexpr std::uint32_t kSetupBit = 0x80000000u;
constexpr long kPlateMoveDelay = 8;
constexpr std::uint32_t kPlateMoveWait = 9;
constexpr long kOpticalTicks = 20;
constexpr long kOpticalStartDelay = 3;
constexpr std::uint32_t kOpticalWait = 24;
constexpr std::uint32_t kDataStopWait = 2;

bool IsFloatCode(std::uint32_t code)
{
    switch (code) {
    case 5: case 7: case 8: case 14: case 17: case 21: case 44: case 139:
        return true;
    default:
        return false;
    }
}

std::uint32_t Word(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

} // namespace

CSimTimeProgram::CSimTimeProgram(SimStatusBits& status, CSimItemModel& items, CSimActivities& activities,
                                 CSimDataGenerator& data)
    : status_(status), items_(items), activities_(activities), data_(data)
{
}

long CSimTimeProgram::FloatValue(std::uint32_t bits, long scale)
{
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    const double scaled = static_cast<double>(value) * static_cast<double>(scale);
    if (!(scaled > 0)) {
        return 0;
    }
    return scaled >= 2147483647.0 ? 2147483647L : static_cast<long>(scaled);
}

void CSimTimeProgram::Reset()
{
    if (state_ != kReset) {
        Enter(kReset);
    }
    setupMarker_ = false;
}

void CSimTimeProgram::Records(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() % kRecordSize != 0) {
        return;
    }
    for (std::size_t at = 0; at < bytes.size(); at += kRecordSize) {
        AddRecord(Word(bytes, at), Word(bytes, at + 4), Word(bytes, at + 12));
    }
}

void CSimTimeProgram::EndOfDownload()
{
    loaded_ = listA_.size() > indexA_ || listB_.size() > indexB_;
    items_.Activity().programLoaded = loaded_;
}

CSimTimeProgram::Event& CSimTimeProgram::Building(bool setup)
{
    return setup ? buildingA_ : buildingB_;
}

void CSimTimeProgram::Commit(bool setup, std::uint32_t code)
{
    Event& event = Building(setup);
    event.code = code;
    std::vector<Event>& list = setup ? listA_ : listB_;
    if (list.size() < kListLimit) {
        list.push_back(event);
    }
    event = Event{};
}

void CSimTimeProgram::AddRecord(std::uint32_t time, std::uint32_t code, std::uint32_t value)
{
    const bool setup = (time & kSetupBit) != 0;
    Event& event = Building(setup);
    if (!setup) {
        event.time = time;
    }
    const long number = IsFloatCode(code) ? 0 : static_cast<long>(static_cast<std::int32_t>(value));
    const auto markerRule = [this] {
        if (!setupMarker_) {
            if (listA_.size() < kListLimit) {
                listA_.push_back(Event{0, 43, {}});
            }
            setupMarker_ = true;
        }
    };
    switch (code) {
    case 5: case 8:
        event.word[3] = FloatValue(value, 1);
        break;
    case 7: case 44: case 139:
        event.word[2] = FloatValue(value, 1);
        break;
    case 9: case 23: case 138:
        event.word[4] = number;
        break;
    case 13:
        buildingA_.word[4] = number;
        break;
    case 14:
        buildingA_.word[2] = FloatValue(value, 1);
        break;
    case 15:
        buildingA_.word[3] = number;
        break;
    case 11:
        setupMarker_ = true;
        for (std::uint32_t inserted : {43u, 12u}) {
            if (listA_.size() < kListLimit) {
                listA_.push_back(Event{0, inserted, {}});
            }
        }
        break;
    case 16:
        Commit(true, 16);
        break;
    case 17:
        markerRule();
        event.word[2] = FloatValue(value, 1000);
        break;
    case 18:
        markerRule();
        event.word[3] = number;
        break;
    case 19:
        markerRule();
        event.word[4] = number;
        break;
    case 20:
        markerRule();
        Commit(setup, 20);
        break;
    case 21:
        event.word[2] = FloatValue(value, 1000);
        break;
    case 22: case 136:
        event.word[3] = number;
        break;
    case 24:
        event.word[7] = number;
        break;
    case 30:
        event.word[6] = number;
        break;
    case 32:
        event.word[5] = number;
        break;
    case 6: case 10: case 25: case 33: case 61: case 73: case 137: case 141: case 144:
        Commit(setup, code);
        if (code == 61) {
            markerEntry_ = -1;
        }
        break;
    case 45:
        if (markerEntry_ < 0) {
            buildingA_.word[3] = 1;
        }
        markerEntry_ = static_cast<long>(listA_.size());
        Commit(true, 45);
        break;
    case 60:
        if (markerEntry_ >= 0 && static_cast<std::size_t>(markerEntry_) < listA_.size()) {
            listA_[markerEntry_].word[3] = number > 0 ? 240 : 1;
        }
        break;
    case 93:
        purgeRepeatsLeft_ = purgeRepeatsTotal_ = number;
        break;
    case 106:
        fillRepeats_ = number;
        break;
    default:
        break;
    }
}

void CSimTimeProgram::Enter(State state)
{
    switch (state) {
    case kReset:
        listA_.clear();
        listB_.clear();
        indexA_ = indexB_ = 0;
        loaded_ = paused_ = stopping_ = false;
        wait_ = kNone;
        runningB_ = false;
        break;
    case kStep:
        state_ = kStep;
        StepOnce();
        return;
    case kStarted:
        wait_ = 1;
        break;
    case kAdvance:
        if (!repeatActive_) {
            if (indexA_ >= listA_.size()) {
                if (indexB_ + 1 < listB_.size()) {
                    ++indexB_;
                }
            } else {
                ++indexA_;
            }
        }
        wait_ = kNone;
        break;
    case kPaused:
        paused_ = true;
        if (items_.Activity().methodActive) {
            items_.Activity().paused = true;
            data_.Pause();
        }
        break;
    case kResumed:
        paused_ = false;
        items_.Activity().paused = false;
        data_.Resume();
        state_ = kStep;
        return;
    case kEnded:
        status_.Set(4, false);
        stopping_ = loaded_ = false;
        elapsed_ = clockB_ = 0;
        purgeRepeatsTotal_ = 0;
        listA_.clear();
        listB_.clear();
        runningB_ = false;
        break;
    case kStopping:
        data_.StopCollection();
        stopping_ = true;
        wait_ = 1;
        break;
    }
    state_ = state;
    items_.Activity().programLoaded = loaded_;
}

void CSimTimeProgram::StepOnce()
{
    if (repeatActive_) {
        activities_.Start(12, activities_.DurationOf(CSimActivities::kPurge), false);
        wait_ = static_cast<std::uint32_t>(activities_.DurationOf(CSimActivities::kPurge));
        if (purgeRepeatsLeft_ > 0) {
            --purgeRepeatsLeft_;
        }
        items_.Activity().purgeNumber = purgeRepeatsTotal_ - purgeRepeatsLeft_;
        repeatActive_ = purgeRepeatsLeft_ > 0;
        activities_.UseGel(-1);
        return;
    }
    if (indexA_ >= listA_.size()) {
        if (indexB_ < listB_.size()) {
            runningB_ = true;
            Execute(listB_[indexB_], true);
        }
        return;
    }
    Execute(listA_[indexA_], false);
}

bool CSimTimeProgram::NextBDue() const
{
    if (!runningB_ || listB_.empty()) {
        return false;
    }
    const std::size_t next = indexB_ + 1 < listB_.size() ? indexB_ + 1 : 0;
    const Event& event = listB_[next];
    return event.time <= clockB_ && (event.code == 141 || event.code == 144);
}

void CSimTimeProgram::Tick()
{
    if (runningB_ && !items_.Activity().preDelayActive) {
        ++clockB_;
    }
    if (stopping_) {
        if (wait_ == 0) {
            Enter(kEnded);
        }
    } else if (loaded_ && state_ == kStep && (NextBDue() || wait_ == 0)) {
        if (NextBDue()) {
            indexB_ = indexB_ + 1 < listB_.size() ? indexB_ + 1 : 0;
            Execute(listB_[indexB_], true);
        } else {
            Enter(kAdvance);
        }
    } else if (loaded_ && state_ == kAdvance) {
        Enter(kStep);
        return;
    } else if (loaded_ && state_ == kStarted && wait_ == 0) {
        Enter(kStep);
        return;
    } else if (!loaded_ && state_ != kReset) {
        Enter(kReset);
    }
    if (wait_ != 0 && wait_ != kNone && !paused_) {
        --wait_;
    }
    ++elapsed_;
    items_.Activity().programElapsed = elapsed_;
}

void CSimTimeProgram::Start()
{
    if (!loaded_) {
        return;
    }
    status_.Set(4, true);
    items_.Activity().methodActive = true;
    Enter(kStarted);
    elapsed_ = clockB_ = 0;
}

void CSimTimeProgram::Stop(bool resumeFirst)
{
    if (!loaded_) {
        return;
    }
    if (resumeFirst) {
        if (paused_) {
            Enter(kResumed);
        }
        elapsed_ = clockB_ = 0;
    }
    items_.Activity().methodActive = false;
    items_.Activity().remaining = 0;
    Enter(kStopping);
}

void CSimTimeProgram::Pause()
{
    if (loaded_ && !paused_) {
        Enter(kPaused);
    }
}

void CSimTimeProgram::Resume()
{
    if (loaded_ && paused_) {
        Enter(kResumed);
    }
}

void CSimTimeProgram::Continue()
{
    if (loaded_ && indexA_ < listA_.size() && listA_[indexA_].code == 25) {
        Enter(kAdvance);
    }
}

void CSimTimeProgram::SetItem(int item, long value, bool asFloat)
{
    items_.SetItem(item, std::to_string(value) + (asFloat ? ".0" : ""));
}

void CSimTimeProgram::Execute(const Event& event, bool fromListB)
{
    const auto& w = event.word;
    const long preDelay = activities_.DurationOf(CSimActivities::kPreDelay);
    // Purge and fill work at the parked plate (position 5) or at the row they name.
    const auto pressureVolumeAndRow = [&](int pressureItem, int volumeItem, int rowItem) {
        SetItem(pressureItem, w[2], true);
        SetItem(volumeItem, w[3], true);
        if (w[5] == 5) {
            SetItem(32, 5);
        } else {
            SetItem(rowItem, w[4]);
            SetItem(31, w[4]);
            SetItem(32, 2);
        }
        SetItem(30, 1);
    };
    switch (event.code) {
    case 6:
        pressureVolumeAndRow(139, 5, 138);
        if (purgeRepeatsLeft_ == purgeRepeatsTotal_) {
            SetItem(93, purgeRepeatsTotal_);
        }
        activities_.Start(12, activities_.DurationOf(CSimActivities::kPurge), true);
        if (purgeRepeatsLeft_ > 0) {
            --purgeRepeatsLeft_;
            items_.Activity().purgeNumber = purgeRepeatsTotal_ - purgeRepeatsLeft_;
            repeatActive_ = purgeRepeatsLeft_ > 0;
        }
        activities_.UseGel(-1);
        wait_ = static_cast<std::uint32_t>(activities_.DurationOf(CSimActivities::kPurge) + preDelay);
        break;
    case 10:
        pressureVolumeAndRow(7, 8, 9);
        SetItem(106, fillRepeats_);
        activities_.Start(13, activities_.DurationOf(CSimActivities::kFill), false);
        activities_.UseGel(0);
        wait_ = static_cast<std::uint32_t>(activities_.DurationOf(CSimActivities::kFill));
        break;
    case 12:
        activities_.Start(9, 10, false);
        wait_ = 10;
        break;
    case 16:
        SetItem(30, 2);
        SetItem(32, 2);
        SetItem(13, w[4]);
        SetItem(14, w[2], true);
        SetItem(15, w[3]);
        activities_.Start(20, activities_.DurationOf(CSimActivities::kTemperatureRamp), true);
        wait_ = static_cast<std::uint32_t>(w[3] + activities_.DurationOf(CSimActivities::kTemperatureRamp) + preDelay);
        break;
    case 20:
        SetItem(30, 2);
        SetItem(32, 2);
        SetItem(19, w[4]);
        items_.SetItem(17, FormatFixedPoint(w[2], 1000));
        SetItem(18, w[3]);
        activities_.Start(15, w[3], true);
        activities_.SetVoltageFromItem(17, 1);
        data_.StartCollection(1, static_cast<std::uint32_t>(preDelay));
        data_.SetDataKind(2);
        wait_ = static_cast<std::uint32_t>(w[3] + preDelay);
        break;
    case 25:
        SetItem(30, 1);
        SetItem(32, 2);
        SetItem(23, w[4]);
        items_.SetItem(21, FormatFixedPoint(w[2], 1000));
        SetItem(24, w[7], true);
        SetItem(22, w[3]);
        activities_.Start(16, w[3], true);
        items_.SetSettingDirect(84, std::to_string(items_.IntegerOfSetting(84) + 1));
        activities_.SetVoltageFromItem(21, items_.IntegerOfSetting(24));
        data_.SetDataKind(1);
        wait_ = static_cast<std::uint32_t>(w[3] + preDelay);
        break;
    case 33:
        SetItem(32, w[5]);
        SetItem(30, w[6]);
        items_.Activity().preDelayLeft = kPlateMoveDelay;
        items_.Activity().preDelayActive = true;
        wait_ = kPlateMoveWait;
        break;
    case 43:
        data_.StopCollection();
        activities_.Start(8, kOpticalTicks, false);
        items_.Activity().opticalDelay = kOpticalStartDelay;
        wait_ = kOpticalWait;
        break;
    case 45:
        SetItem(44, w[2], true);
        status_.Set(21, true);
        if (items_.Activity().temperatureWaitArmed) {
            activities_.Command(45);
        } else {
            activities_.Start(2, w[3], false);
        }
        wait_ = static_cast<std::uint32_t>(w[3]);
        break;
    case 61:
        Stop(false);
        data_.ResetVoltage();
        break;
    case 73:
        data_.StopCollection();
        wait_ = kDataStopWait;
        break;
    case 137:
        SetItem(136, w[3]);
        activities_.Start(19, items_.IntegerOfSetting(136), false);
        wait_ = static_cast<std::uint32_t>(w[3]);
        break;
    case 141:
        data_.ResetVoltage();
        break;
    case 144:
        data_.SetVoltageTarget(w[2], w[7]);
        if (!(fromListB && lastEventCode_ == 25)) {
            wait_ = static_cast<std::uint32_t>(w[7]);
        }
        break;
    default:
        lastEventCode_ = 0;
        return;
    }
    if (fromListB) {
        lastEventCode_ = event.code;
    }
}
