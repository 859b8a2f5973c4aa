#pragma once
// Every device item of the simulated instrument as text: the value table (in change-report
// order), the settings that '+' packets write, and the debug items of the fault-injection
// settings; the '+', '\\' and '[' packets; the hour counters. Stored items come from and go back
// to the stored-items file.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "run/simulator/SimDebugSettings.h"
#include "run/simulator/SimStatusBits.h"
#include "run/simulator/SimStoredItems.h"

// The activity state the item model holds for the activity time line (SimActivities.h).
struct SimActivityState {
    long activity = 0;
    long remaining = 0;
    long preDelayLeft = 0;
    bool preDelayActive = false;
    long reportedRemaining = 0;
    bool methodActive = false;
    bool activityDone = false;
    long opticalDelay = 0;
    bool arrayFlag = false;
    bool paused = false;
    long rememberedRunCount = 0;
    long lastReported = 22;
    long purgeNumber = 0;
    long waitPhase = 0;
    bool temperatureWaitArmed = false;
    bool temperatureRamping = false;
    long temperatureTarget = 35;
    long savedPlatePosition = 0;
    bool barcodePending = false;
    // The time program's elapsed ticks, reported as item 135 while a program is loaded.
    bool programLoaded = false;
    long programElapsed = 0;
};

class CSimItemModel {
public:
    // `stored` may be null (no stored-items file at all).
    CSimItemModel(SimStatusBits& status, CSimStoredItems* stored, CSimDebugSettings& debug,
                  bool multiInstrument);
    // The final hour-counter step, then the stored items are written.
    ~CSimItemModel();
    CSimItemModel(const CSimItemModel&) = delete;
    CSimItemModel& operator=(const CSimItemModel&) = delete;

    // A '+' packet's bytes after the opcode: four digits, the separator, the value.
    void Set(std::span<const std::uint8_t> bytes);
    // The simulator's own writes go through the same path as a '+' packet.
    void SetItem(int item, std::string_view text);
    // The answer to '\\' for one item; false when the item is not in the value table.
    bool Query(int item, std::string& answer) const;
    // '\\' with a list: TAB-separated item numbers to report.
    void Mark(std::span<const std::uint8_t> list);
    // The '[' report text without its terminator; marks are cleared.
    std::string Report();

    void SetValueAndMark(int item, std::string_view text);
    std::string Text(int item) const;
    long IntegerOf(int item) const;
    long IntegerOfSetting(int item) const;
    bool AnyMarked() const;

    // Writes a setting's value item and mirror without the side effects of a '+' packet.
    void SetSettingDirect(int item, std::string_view text);

    // The start of every activity tick: the lost-date countdown and the hour counters.
    void CountTick();
    // Status bit 6: set while any item waits to be reported.
    void UpdateChangeBit();

    SimActivityState& Activity() { return activity_; }
    void SetCapillaryDateLost(bool lost) { capillaryDateLost_ = lost; }

private:
    struct ValueItem {
        int item;
        std::string text;
        bool changed = false;
        bool stored = false;
    };
    struct Setting {
        int item;
        long value;
        int valueItem;
        int mirror;
        bool stored;
        bool text;
    };

    ValueItem* FindValue(int item);
    const ValueItem* FindValue(int item) const;
    Setting* FindSetting(int item);
    const Setting* FindSetting(int item) const;
    std::string Answer(const ValueItem& value) const;
    void WriteSetting(Setting& setting, std::string_view text, bool mark);
    void LoadStored();
    void StepHourCounters();

    SimStatusBits& status_;
    CSimStoredItems* stored_;
    CSimDebugSettings& debug_;
    bool multiInstrument_;
    bool freshStoredFile_ = true;
    bool capillaryDateLost_ = false;
    long hourTicks_ = 0;
    long lostDateCountdown_ = 0;
    SimActivityState activity_;
    std::vector<ValueItem> values_;
    std::vector<Setting> settings_;
};
