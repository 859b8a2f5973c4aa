#include "run/simulator/SimItemModel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "run/simulator/FixedPoint.h"

namespace {

constexpr std::size_t kMaxValueLength = 63;
constexpr int kActivityRecord = 0x0FFF0001;
constexpr long kHourTicks = 3600;
constexpr long kNever = 0x0FFFFFFF;
constexpr std::uint8_t kSeparator = 0x08;
constexpr std::uint8_t kTab = 0x09;

std::string Cut(std::string_view text)
{
    return std::string(text.substr(0, std::min(text.size(), kMaxValueLength)));
}

std::string ItemNumber(int item)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", item);
    return digits;
}

std::string PlateSide(const std::string& text)
{
    switch (text.empty() ? '\0' : text[0]) {
    case '1':
        return "Left";
    case '2':
        return "Right";
    case '3':
        return "Both";
    default:
        return " ";
    }
}

} // namespace

CSimItemModel::CSimItemModel(SimStatusBits& status, CSimStoredItems* stored, CSimDebugSettings& debug,
                             bool multiInstrument)
    : status_(status), stored_(stored), debug_(debug), multiInstrument_(multiInstrument)
{
    const auto value = [this](int item, const char* text) { values_.push_back({item, text}); };
    const auto storedValue = [this](int item, const char* text) { values_.push_back({item, text, false, true}); };
    value(44, "35.0");
    value(5, "400.0");
    value(7, "250.0");
    value(8, "150.0");
    value(9, "0");
    value(13, "0");
    value(14, "90.0");
    value(15, "120");
    value(17, "5.0");
    value(18, "30");
    value(19, "0");
    value(21, "10.0");
    value(22, "60");
    value(23, "0");
    value(24, "1");
    value(30, "1");
    value(31, "0");
    value(32, "5");
    value(60, "0");
    value(78, "0");
    value(79, "");
    value(80, "1");
    value(156, "1");
    value(81, "");
    value(82, "");
    value(83, "");
    value(84, "0");
    value(85, "");
    value(86, "");
    value(87, "0");
    value(88, "53.0");
    value(89, "50.0");
    value(90, "100.0");
    value(91, "");
    value(92, "");
    value(93, "1");
    value(94, "");
    value(95, "");
    value(96, "");
    value(97, "");
    value(106, "0");
    value(108, "");
    value(109, "1");
    value(110, "0");
    value(128, "0");
    value(50, "0");
    value(103, "34.99");
    value(37, "0");
    value(38, "0");
    storedValue(35, "1000");
    storedValue(36, "1000");
    value(47, "0");
    value(48, "0");
    value(49, "0");
    value(54, "0");
    value(53, "1");
    value(51, "1");
    value(52, "5");
    value(55, "0.0");
    value(57, "0.0");
    value(58, "Simulate7.0");
    value(59, "250.0");
    storedValue(56, "9800");
    value(64, "1");
    value(65, "1");
    value(98, "1");
    value(99, "1998 06 05 18:00:00");
    storedValue(100, "100");
    storedValue(101, "100");
    for (int item = 112; item <= 127; ++item) {
        value(item, "0");
    }
    value(104, "0");
    value(105, "0");
    value(107, "0");
    value(111, "0");
    value(135, "0");
    value(138, "0");
    value(139, "350");
    value(140, "0");
    value(136, "0");
    value(142, "");
    value(146, "1");
    value(151, "0");
    value(152, "0");
    value(153, "0");
    value(154, "8");
    value(155, "1000.0");
    value(157, "2");
    value(158, "0");
    value(160, " ");
    value(161, " ");

    // item, start value, value item, mirror (0 none), stored, text setting
    settings_ = {
        {44, 35, 44, 50, false, false},   {5, 1000, 5, 0, false, false},    {7, 250, 7, 0, false, false},
        {8, 150, 8, 0, false, false},     {9, 0, 9, 54, false, false},      {13, 0, 13, 54, false, false},
        {14, 90, 14, 104, false, false},  {15, 120, 15, 0, false, false},   {17, 5, 17, 0, false, false},
        {18, 30, 18, 0, false, false},    {19, 0, 19, 54, false, false},    {21, 10, 21, 0, false, false},
        {22, 60, 22, 0, false, false},    {23, 0, 23, 54, false, false},    {24, 1, 24, 0, false, false},
        {30, 1, 30, 53, false, false},    {31, 0, 31, 54, false, false},    {32, 5, 32, 52, false, false},
        {60, 0, 60, 0, false, false},     {78, 1, 78, 51, false, false},    {79, 0, 79, 0, true, true},
        {80, 1, 80, 0, true, false},      {156, 0, 156, 0, true, false},    {81, 0, 81, 0, true, true},
        {82, 0, 82, 0, true, true},       {83, 0, 83, 0, true, true},       {84, 0, 84, 111, true, false},
        {85, 0, 85, 0, true, true},       {86, 0, 86, 0, true, true},       {87, 0, 87, 0, true, false},
        {88, 0, 88, 0, true, false},      {89, 0, 89, 0, true, false},      {90, 0, 90, 0, true, false},
        {91, 0, 91, 0, true, true},       {92, 0, 92, 0, true, true},       {93, 1, 93, 0, false, false},
        {94, 0, 94, 0, false, true},      {95, 0, 95, 0, true, false},      {96, 0, 96, 0, true, true},
        {97, 0, 97, 0, true, true},       {106, 0, 106, 107, false, false}, {108, 11800, 108, 56, true, false},
        {109, 1, 109, 0, false, false},   {110, 0, 110, 98, true, false},   {128, 0, 128, 0, false, false},
        {138, 0, 138, 0, false, false},   {139, 350, 139, 0, false, false}, {140, 0, 140, 0, true, true},
        {136, 0, 136, 0, false, false},   {142, 0, 142, 0, true, true},     {152, 0, 152, 0, true, false},
        {153, 0, 153, 0, true, false},    {157, 2, 157, 0, true, false},    {158, 0, 158, 0, true, false},
        {kActivityRecord, 0, 50, 0, false, false},
    };

    LoadStored();
    debug_.ReadAll();
    const long lostDate = debug_.Value(1010);
    lostDateCountdown_ = lostDate == 0 ? kNever : lostDate;
}

CSimItemModel::~CSimItemModel()
{
    if (hourTicks_ < kHourTicks) {
        StepHourCounters();
    }
    if (stored_ == nullptr) {
        return;
    }
    for (const Setting& setting : settings_) {
        if (setting.stored) {
            stored_->Set(setting.item, Text(setting.valueItem));
        }
    }
    for (const ValueItem& value : values_) {
        if (value.stored) {
            stored_->Set(value.item, value.text);
        }
    }
    stored_->Save();
}

void CSimItemModel::LoadStored()
{
    if (stored_ == nullptr) {
        freshStoredFile_ = false;
    } else {
        freshStoredFile_ = stored_->Load() && !multiInstrument_;
        for (Setting& setting : settings_) {
            if (!setting.stored) {
                continue;
            }
            const std::string text = stored_->Get(setting.item);
            FindValue(setting.valueItem)->text = text;
            if (setting.mirror != 0) {
                FindValue(setting.mirror)->text = text;
                setting.value = std::atol(text.c_str());
            }
        }
        for (ValueItem& value : values_) {
            if (value.stored) {
                value.text = stored_->Get(value.item);
            }
        }
    }
    hourTicks_ = std::atol(Text(35).c_str());
    SetValueAndMark(56, std::to_string(std::atol(Text(56).c_str())));
    FindValue(100)->changed = true;
    FindValue(101)->changed = true;
}

CSimItemModel::ValueItem* CSimItemModel::FindValue(int item)
{
    const auto found = std::find_if(values_.begin(), values_.end(), [item](const ValueItem& v) { return v.item == item; });
    return found == values_.end() ? nullptr : &*found;
}

const CSimItemModel::ValueItem* CSimItemModel::FindValue(int item) const
{
    return const_cast<CSimItemModel*>(this)->FindValue(item);
}

CSimItemModel::Setting* CSimItemModel::FindSetting(int item)
{
    const auto found = std::find_if(settings_.begin(), settings_.end(), [item](const Setting& s) { return s.item == item; });
    return found == settings_.end() ? nullptr : &*found;
}

const CSimItemModel::Setting* CSimItemModel::FindSetting(int item) const
{
    return const_cast<CSimItemModel*>(this)->FindSetting(item);
}

std::string CSimItemModel::Text(int item) const
{
    const ValueItem* value = FindValue(item);
    return value == nullptr ? std::string() : value->text;
}

long CSimItemModel::IntegerOf(int item) const
{
    return std::atol(Text(item).c_str());
}

long CSimItemModel::IntegerOfSetting(int item) const
{
    const Setting* setting = FindSetting(item);
    return setting == nullptr ? 0 : setting->value;
}

bool CSimItemModel::AnyMarked() const
{
    return std::any_of(values_.begin(), values_.end(), [](const ValueItem& v) { return v.changed; });
}

void CSimItemModel::SetValueAndMark(int item, std::string_view text)
{
    if (ValueItem* value = FindValue(item)) {
        value->text = Cut(text);
        value->changed = true;
    }
}

void CSimItemModel::WriteSetting(Setting& setting, std::string_view text, bool mark)
{
    for (int item : {setting.valueItem, setting.mirror}) {
        if (ValueItem* value = FindValue(item)) {
            value->text = Cut(text);
            value->changed = value->changed || mark;
        }
    }
    if (!setting.text) {
        setting.value = std::atol(std::string(text).c_str());
    }
    if (setting.stored && stored_ != nullptr) {
        stored_->Set(setting.item, text);
    }
}

void CSimItemModel::SetItem(int item, std::string_view text)
{
    std::string packet = ItemNumber(item) + char(kSeparator);
    packet += text;
    Set({reinterpret_cast<const std::uint8_t*>(packet.data()), packet.size()});
}

void CSimItemModel::Set(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 6) {
        return;
    }
    int item = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        if (bytes[i] < '0' || bytes[i] > '9') {
            return;
        }
        item = item * 10 + (bytes[i] - '0');
    }
    const std::string text = Cut({reinterpret_cast<const char*>(bytes.data()) + 5, bytes.size() - 5});
    const long number = std::atol(text.c_str());
    switch (item) {
    case 44:
        // The temperature follows its target through the activity ramp, never at once.
        activity_.temperatureTarget = number;
        if (IntegerOfSetting(44) != number) {
            activity_.temperatureRamping = true;
        }
        return;
    case 60:
        if (number != 0) {
            activity_.temperatureWaitArmed = true;
        }
        break;
    case 80:
        status_.Set(36, number == 0);
        status_.Set(11, number != 0);
        break;
    case 83:
        capillaryDateLost_ = false;
        break;
    case 84:
        activity_.arrayFlag = false;
        activity_.rememberedRunCount = number;
        status_.Set(32, false);
        status_.Set(12, true);
        break;
    case 94:
        if (freshStoredFile_) {
            for (int date : {79, 83, 91, 92}) {
                WriteSetting(*FindSetting(date), text, false);
            }
        }
        break;
    case 108:
        if (IntegerOfSetting(110) >= 0) {
            return;
        }
        status_.Set(36, number == 0);
        status_.Set(11, number != 0);
        break;
    default:
        break;
    }
    Setting* setting = FindSetting(item);
    if (setting == nullptr) {
        return;
    }
    WriteSetting(*setting, text, true);
    if (item == 32) {
        const bool unloaded = !text.empty() && (text[0] == '1' || text[0] == '4');
        WriteSetting(*FindSetting(78), unloaded ? "-1" : "1", true);
        status_.Set(16, !unloaded);
    } else if (item == 78) {
        status_.Set(16, text.empty() || text[0] != '-');
    }
}

std::string CSimItemModel::Answer(const ValueItem& value) const
{
    switch (value.item) {
    case 17:
    case 21:
        return FormatFixedPoint(std::atol(value.text.c_str()), 1000);
    case 50:
        return value.text + char(kSeparator) + std::to_string(activity_.reportedRemaining);
    case 157:
    case 158:
        return PlateSide(value.text);
    case 135:
        return activity_.programLoaded ? std::to_string(activity_.programElapsed) : "0";
    case 83:
        return capillaryDateLost_ ? std::string() : value.text;
    default:
        return value.text;
    }
}

bool CSimItemModel::Query(int item, std::string& answer) const
{
    const ValueItem* value = FindValue(item);
    if (value == nullptr) {
        return false;
    }
    answer = Answer(*value);
    return true;
}

void CSimItemModel::Mark(std::span<const std::uint8_t> list)
{
    long number = 0;
    bool digits = false;
    const auto markNumber = [&] {
        if (digits) {
            if (ValueItem* value = FindValue(static_cast<int>(number))) {
                value->changed = true;
            }
        }
        number = 0;
        digits = false;
    };
    for (const std::uint8_t byte : list) {
        if (byte == kTab) {
            markNumber();
        } else if (byte >= '0' && byte <= '9' && number < 100000) {
            number = number * 10 + (byte - '0');
            digits = true;
        }
    }
    markNumber();
}

std::string CSimItemModel::Report()
{
    std::string report;
    ValueItem* activity = FindValue(50);
    if (activity->changed) {
        activity->changed = false;
        report = ItemNumber(50) + char(kSeparator) + Answer(*activity);
    }
    for (ValueItem& value : values_) {
        if (!value.changed) {
            continue;
        }
        value.changed = false;
        if (!report.empty()) {
            report += char(kTab);
        }
        report += ItemNumber(value.item) + char(kSeparator) + Answer(value);
    }
    return report;
}

void CSimItemModel::StepHourCounters()
{
    for (int item : {35, 36}) {
        SetValueAndMark(item, std::to_string(std::max(0L, IntegerOf(item) - 1)));
    }
}

void CSimItemModel::CountTick()
{
    if (lostDateCountdown_ != kNever && --lostDateCountdown_ <= 0) {
        lostDateCountdown_ = kNever;
        capillaryDateLost_ = true;
    }
    ++hourTicks_;
    if (hourTicks_ % kHourTicks == 0) {
        StepHourCounters();
    }
}

void CSimItemModel::UpdateChangeBit()
{
    status_.Set(6, AnyMarked());
}

void CSimItemModel::SetSettingDirect(int item, std::string_view text)
{
    if (Setting* setting = FindSetting(item)) {
        WriteSetting(*setting, text, true);
    }
}
