#include "run/simulator/SimActivities.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "run/simulator/FixedPoint.h"
#include "run/simulator/SimTimeProgram.h"

namespace {

constexpr std::array<std::array<long, 9>, 3> kDurationTables = {{
    {1, 3, 3, 3, 2, 2, 2, 2, 2},
    {5, 30, 30, 30, 10, 2, 2, 2, 15},
    {10, 120, 240, 180, 40, 10, 10, 10, 30},
}};

constexpr long kIdle = 0;
constexpr long kPreDelayActivity = 10;
constexpr long kPurgeActivity = 12;
constexpr long kNoActivity = 22;
constexpr long kOpticalActivity = 8;
constexpr long kOpticalTicks = 20;
constexpr long kBarcodeDelay = 10;

} // namespace

CSimActivities::CSimActivities(SimStatusBits& status, CSimItemModel& items, CSimDataGenerator& data,
                               CSimDebugSettings& debug, bool largeModel)
    : status_(status), items_(items), state_(items.Activity()), data_(data), debug_(debug), largeModel_(largeModel)
{
    const long setting = debug_.Value(1009);
    durations_ = kDurationTables[setting == 1 || setting == 2 ? setting : 0];
}

void CSimActivities::SetItemAsPacket(int item, const std::string& text)
{
    items_.SetItem(item, text);
}

void CSimActivities::Start(long activity, long duration, bool withPreDelay, long preDelay)
{
    state_.remaining = duration;
    state_.activity = activity;
    if (withPreDelay) {
        state_.preDelayLeft = preDelay >= 0 ? preDelay : durations_[kPreDelay];
        state_.preDelayActive = true;
    }
}

void CSimActivities::Finish(long activity, bool withPreDelay)
{
    state_.remaining = 0;
    if (!withPreDelay) {
        state_.preDelayActive = false;
        state_.preDelayLeft = 0;
        status_.Set(15, false);
    } else {
        state_.preDelayLeft = durations_[kPreDelay];
        state_.preDelayActive = true;
    }
    if (activity == 6 || activity == 7 || activity == 17) {
        state_.activity = activity + 100;
    } else {
        state_.activity = activity;
    }
    if (activity == 7) {
        items_.SetValueAndMark(64, "1");
    }
}

void CSimActivities::Report(long activity, long remaining)
{
    items_.SetValueAndMark(50, std::to_string(activity));
    state_.reportedRemaining = remaining < 1 ? 0 : remaining;
    if (remaining < 1) {
        if (activity == 15 || activity == 16) {
            data_.SetDataKind(0);
        }
        if (activity == 7) {
            items_.SetValueAndMark(64, "2");
        }
    }
    if (activity != state_.lastReported && (activity == kPurgeActivity || state_.activity == kPurgeActivity)) {
        state_.lastReported = activity;
        items_.SetValueAndMark(105, std::to_string(state_.purgeNumber));
    } else if (activity != state_.lastReported) {
        state_.purgeNumber = 0;
    }
}

void CSimActivities::TemperatureRampStep()
{
    const long present = items_.IntegerOfSetting(44);
    if (present == state_.temperatureTarget) {
        state_.remaining = 1;
        state_.temperatureWaitArmed = false;
        state_.temperatureRamping = false;
        status_.Set(33, true);
        return;
    }
    const long next = present + (present < state_.temperatureTarget ? 1 : -1);
    items_.SetSettingDirect(44, std::to_string(next) + ".0");
    status_.Set(33, false);
}

void CSimActivities::Tick()
{
    items_.CountTick();
    if (state_.paused) {
        status_.Set(6, false);
        return;
    }
    if (state_.activityDone) {
        state_.activityDone = false;
        Report(state_.activity, 0);
        state_.lastReported = kNoActivity;
        if (state_.activity == 20) {
            state_.activity = 14;
            state_.remaining = items_.IntegerOfSetting(15);
        }
        data_.ResetVoltage();
    }
    if (state_.temperatureRamping) {
        TemperatureRampStep();
    }
    if (state_.waitPhase == 1) {
        state_.waitPhase = 0;
        items_.SetValueAndMark(64, "1");
        items_.UpdateChangeBit();
        return;
    }
    if (state_.preDelayActive) {
        Report(kPreDelayActivity, state_.preDelayLeft);
        if (state_.preDelayLeft != 0) {
            status_.Set(15, true);
            --state_.preDelayLeft;
        } else {
            status_.Set(15, false);
            state_.preDelayActive = false;
            if (state_.activity != kIdle) {
                RunStartActions();
            } else {
                Report(0, 0);
            }
            if (state_.barcodePending) {
                FinishBarcodeRead();
            }
        }
    } else if (state_.remaining != 0) {
        Report(state_.activity, state_.remaining);
        --state_.remaining;
        if (state_.remaining == 0) {
            if (state_.temperatureWaitArmed && items_.IntegerOfSetting(44) != state_.temperatureTarget) {
                ++state_.remaining;
            } else {
                state_.activityDone = true;
            }
        }
        if (state_.activity == kOpticalActivity && state_.opticalDelay > 0 && --state_.opticalDelay == 0) {
            data_.StartOpticalScan(0);
        }
    } else if (state_.activity != kIdle && !state_.methodActive && queue_.empty()) {
        state_.activity = kIdle;
        Report(0, 0);
        items_.SetValueAndMark(55, "0");
        items_.SetValueAndMark(57, "0");
        if (state_.waitPhase > 1) {
            --state_.waitPhase;
            items_.SetValueAndMark(64, "2");
        }
    } else if (!queue_.empty()) {
        const Queued next = queue_.front();
        queue_.pop_front();
        Start(next.activity, next.duration, next.preDelay);
        if (next.activity == kPurgeActivity) {
            ++state_.purgeNumber;
            UseGel(-1);
        }
    }
    items_.UpdateChangeBit();
}

void CSimActivities::RunStartActions()
{
    switch (state_.activity) {
    case 6:
        state_.savedPlatePosition = items_.IntegerOfSetting(32);
        items_.SetSettingDirect(32, "1");
        items_.SetSettingDirect(78, "-1");
        items_.SetValueAndMark(65, "1");
        status_.Set(25, true);
        status_.Set(state_.arrayFlag ? 32 : 12, false);
        status_.Set(16, false);
        break;
    case 14:
        items_.SetSettingDirect(30, "2");
        items_.SetSettingDirect(32, "2");
        break;
    case 15:
    case 16:
        items_.SetSettingDirect(30, state_.activity == 15 ? "2" : "1");
        items_.SetSettingDirect(32, "2");
        data_.SetDataKind(state_.activity == 15 ? 2 : 1);
        break;
    case 17:
        items_.SetSettingDirect(32, "1");
        items_.SetSettingDirect(78, "-1");
        status_.Set(26, true);
        status_.Set(16, false);
        break;
    case 106:
        items_.SetSettingDirect(32, std::to_string(state_.savedPlatePosition));
        items_.SetSettingDirect(78, "1");
        items_.SetValueAndMark(65, "2");
        status_.Set(25, false);
        status_.Set(16, true);
        if (!state_.arrayFlag && !status_.Test(12)) {
            status_.Set(12, true);
            items_.SetSettingDirect(84, std::to_string(state_.rememberedRunCount));
        } else if (state_.arrayFlag && !status_.Test(32)) {
            status_.Set(32, true);
            items_.SetSettingDirect(84, "0");
        }
        state_.rememberedRunCount = 0;
        break;
    case 117:
        items_.SetSettingDirect(78, "1");
        status_.Set(16, true);
        status_.Set(26, false);
        break;
    default:
        break;
    }
}

void CSimActivities::FinishBarcodeRead()
{
    state_.barcodePending = false;
    const std::string side = items_.Text(158);
    const std::string left = debug_.Text(1011);
    const std::string right = debug_.Text(1012);
    const char which = side.empty() ? '\0' : side[0];
    items_.SetValueAndMark(160, which == '1' || which == '3' ? left : "  ");
    items_.SetValueAndMark(161, which == '2' || which == '3' ? right : "  ");
    SetItemAsPacket(32, "5");
    Finish(17, true);
}

void CSimActivities::Abort()
{
    state_.remaining = 0;
    state_.preDelayActive = false;
    state_.preDelayLeft = 0;
    status_.Set(15, false);
    queue_.clear();
    state_.temperatureWaitArmed = false;
    items_.SetValueAndMark(55, "0");
    items_.SetValueAndMark(57, "0");
}

void CSimActivities::UseGel(int kind)
{
    const long used = items_.IntegerOfSetting(kind < 0 ? 5 : 8);
    const long left = items_.IntegerOf(56) - used;
    items_.SetSettingDirect(108, left < 0 ? "0" : std::to_string(left));
}

void CSimActivities::SetVoltageFromItem(int item, long steps)
{
    data_.SetVoltageTarget(ParseFixedPoint(items_.Text(item), 1000), steps);
}

void CSimActivities::Command(int number)
{
    switch (number) {
    case 1:
        Start(6, durations_[kLoadCapillaries], true);
        items_.SetSettingDirect(84, "0");
        break;
    case 2:
        Finish(6, true);
        break;
    case 3:
        Start(7, durations_[kLoadGel], false);
        status_.Set(24, true);
        status_.Set(11, false);
        savedGelVolume_ = items_.IntegerOf(56);
        items_.SetValueAndMark(56, "0");
        break;
    case 4: {
        Finish(7, false);
        status_.Set(24, false);
        const bool reset = items_.IntegerOfSetting(110) < 0;
        items_.SetValueAndMark(56, std::to_string(reset ? (largeModel_ ? 20000 : 11800) : savedGelVolume_));
        if (reset) {
            items_.SetSettingDirect(110, "0");
        }
        savedGelVolume_ = 0;
        break;
    }
    case 6: {
        if (items_.IntegerOfSetting(32) != 5) {
            SetItemAsPacket(31, std::to_string(items_.IntegerOfSetting(138)));
        }
        const long purges = std::min<long>(items_.IntegerOfSetting(93), kQueueLimit);
        for (long i = 0; i < purges && queue_.size() < kQueueLimit; ++i) {
            queue_.push_back({kPurgeActivity, durations_[kPurge], i == 0});
        }
        break;
    }
    case 10:
        if (items_.IntegerOfSetting(32) != 5) {
            SetItemAsPacket(31, std::to_string(items_.IntegerOfSetting(9)));
        }
        Start(13, durations_[kFill], false);
        UseGel(0);
        break;
    case 11:
        if (debug_.Value(1005) != 0) {
            if (raiseError_) {
                raiseError_(30, 19);
            }
            Start(kOpticalActivity, kOpticalTicks, false);
        } else {
            data_.StartOpticalScan(0);
            Start(kOpticalActivity, kOpticalTicks, false);
            queue_.push_back({9, 10, false});
        }
        break;
    case 16:
        Start(20, durations_[kTemperatureRamp], true);
        break;
    case 20:
        Start(15, items_.IntegerOfSetting(18), true);
        SetVoltageFromItem(17, 1);
        break;
    case 25:
        Start(16, items_.IntegerOfSetting(22), true);
        items_.SetSettingDirect(84, std::to_string(items_.IntegerOfSetting(84) + 1));
        SetVoltageFromItem(21, items_.IntegerOfSetting(24));
        break;
    case 26:
        if (timeProgram_ != nullptr) {
            timeProgram_->Continue();
        }
        data_.ResetVoltage();
        break;
    case 27:
    case 28:
    case 29:
        state_.preDelayLeft = durations_[kPreDelay];
        state_.preDelayActive = true;
        break;
    case 33: {
        const long position = items_.IntegerOfSetting(32);
        if (position == 1) {
            Start(17, durations_[kLoadPlates], true);
        } else if (position == 2 || position == 5) {
            Finish(17, true);
        } else {
            state_.preDelayLeft = durations_[kPreDelay];
            state_.preDelayActive = true;
        }
        status_.Set(26, false);
        break;
    }
    case 34:
        Start(kPreDelayActivity, durations_[kWait], false);
        state_.waitPhase = 2;
        break;
    case 39:
    case 40:
        status_.Set(18, number == 39);
        break;
    case 41:
    case 42:
        status_.Set(19, number == 41);
        break;
    case 43:
        data_.StartOpticalScan(0);
        Start(kOpticalActivity, kOpticalTicks, false);
        break;
    case 45:
        status_.Set(21, true);
        if (state_.temperatureWaitArmed) {
            if (items_.IntegerOfSetting(44) != state_.temperatureTarget) {
                Start(2, durations_[kTemperatureRamp], false);
            } else {
                state_.temperatureWaitArmed = false;
            }
        }
        break;
    case 46:
        state_.temperatureTarget = 35;
        state_.temperatureRamping = true;
        status_.Set(21, false);
        break;
    case 62:
    case 63:
        status_.Set(2, number == 62);
        break;
    case 66:
    case 67:
        status_.Set(20, number == 66);
        break;
    case 129:
        Start(18, 10000, true);
        break;
    case 130:
        Finish(18, false);
        break;
    case 143:
        state_.arrayFlag = true;
        status_.Set(32, true);
        status_.Set(12, false);
        break;
    case 145:
        status_.Set(11, true);
        status_.Set(34, false);
        break;
    case 147:
        Start(21, durations_[kDetectArray], false);
        break;
    case 159:
        if (largeModel_) {
            SetItemAsPacket(32, "4");
            state_.preDelayLeft = kBarcodeDelay;
            state_.preDelayActive = true;
            state_.barcodePending = true;
            debug_.ReadBarcodes();
        }
        break;
    case 162:
        if (largeModel_) {
            SetItemAsPacket(32, "4");
            state_.preDelayLeft = durations_[kPreDelay];
            state_.preDelayActive = true;
            status_.Set(26, true);
        }
        break;
    default:
        break;
    }
}
