#include "sequencing/method/MethodFileReader.h"

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/base/FixedText.h"
#include "platform/base/NumberText.h"
#include "sequencing/method/MethodText.h"
#include "sequencing/method/TimePgmEventList.h"
#include "sequencing/method/VazTimePgmEvents.h"

namespace {

std::vector<std::string> SplitLines(std::string_view content)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string_view::npos)
            end = content.size();
        std::string line(content.substr(start, end - start));
        std::erase(line, '\r');
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> SplitColumns(const std::string& line)
{
    std::vector<std::string> columns;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        columns.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
    columns.resize(11);
    return columns;
}

std::string Lower(std::string text)
{
    platform::MakeLower(text);
    return text;
}

LONG KindOf(const std::string& name)
{
    static const std::pair<const char*, LONG> names[] = {
        {"Separation", TPE_SEPARATION},     {"Inject", TPE_INJECTION},
        {"Denature", TPE_SAMPLE_TEMP},      {"Capillary Temp", TPE_CAP_TEMP},
        {"Capillary Temp Wait", TPE_CAP_TEMP_WAIT}, {"Optical Alignment", TPE_GALVO_ALIGN},
        {"Manifold Purge", TPE_MANIFOLD_PURGE}, {"Capillary Fill", TPE_CAP_FILL},
        {"Data Collection", TPE_DATA_COLLECTION}, {"Pause", TPE_PAUSE},
        {"Method End", TPE_END},            {"Plate Move", TPE_TRAY_MOVE},
        {"Voltage", TPE_VOLTAGE},           {"Plate Lift", TPE_TRAY_LIFT},
        {"Denature Fan", TPE_DENATURE_FAN},
    };
    for (const auto& [text, kind] : names) {
        if (!name.empty() && platform::CompareNoCase(name, text) == 0)
            return kind;
    }
    return 0;
}

// A non-negative number from the column, cut before the first of `stops` after upper-casing.
std::optional<double> Number(const std::string& column, std::string_view stops)
{
    if (column.empty())
        return std::nullopt;
    std::string text = column;
    if (!stops.empty()) {
        platform::MakeUpper(text);
        const std::size_t cut = text.find_first_of(stops);
        if (cut != std::string::npos)
            text.resize(cut);
    }
    const double value = platform::AtoF(text);
    if (!(value >= 0.0))
        return std::nullopt;
    return value;
}

std::optional<double> Plain(const std::string& column)
{
    return Number(column, "");
}

std::optional<LONG> Switch(const std::string& column, const char* zero, const char* one)
{
    if (platform::CompareNoCase(column, zero) == 0)
        return 0;
    if (platform::CompareNoCase(column, one) == 0)
        return 1;
    return std::nullopt;
}

struct Row {
    std::optional<double> time, duration, ramp, kv, temperature, pressure, volume;
    std::optional<LONG> wait, cycles, onOff;
};

void Apply(const Row& row, CVazTimePgmEvent& event)
{
    const auto set = [](auto& field, const auto& value) {
        if (value)
            field = static_cast<std::remove_reference_t<decltype(field)>>(*value);
    };
    switch (event.Event) {
    case TPE_SEPARATION:
        set(event.Duration.m_Value, row.duration);
        set(event.RampTime.m_Value, row.ramp);
        set(static_cast<CVazSeparationEvent&>(event).m_dValue, row.kv);
        break;
    case TPE_INJECTION:
        set(event.Duration.m_Value, row.duration);
        set(static_cast<CVazInjectionEvent&>(event).m_dValue, row.kv);
        break;
    case TPE_SAMPLE_TEMP:
    case TPE_PAUSE: set(event.Duration.m_Value, row.duration); break;
    case TPE_CAP_TEMP: set(static_cast<CVazCapTempEvent&>(event).m_dCapTemperature, row.temperature); break;
    case TPE_CAP_TEMP_WAIT: set(static_cast<CVazCapTempWaitEvent&>(event).m_dMaxWaitTime, row.wait); break;
    case TPE_MANIFOLD_PURGE: {
        auto& purge = static_cast<CVazManifoldPurgeEvent&>(event);
        set(purge.m_dPurgePressure, row.pressure);
        set(purge.m_dPurgeVolume, row.volume);
        set(purge.m_nCycleCount, row.cycles);
        break;
    }
    case TPE_CAP_FILL: {
        auto& fill = static_cast<CVazCapFillEvent&>(event);
        set(fill.m_dFillPressure, row.pressure);
        set(fill.m_dFillVolume, row.volume);
        set(fill.m_nCycleCount, row.cycles);
        break;
    }
    case TPE_DATA_COLLECTION: set(static_cast<CVazDataCollectionEvent&>(event).m_bDataCollectionOn, row.onOff); break;
    case TPE_TRAY_MOVE: set(static_cast<CVazTrayMoveEvent&>(event).m_bRaiseAfterMove, row.onOff); break;
    case TPE_VOLTAGE: {
        auto& voltage = static_cast<CVazVoltageEvent&>(event);
        set(event.RampTime.m_Value, row.ramp);
        set(voltage.m_dValue, row.kv);
        set(voltage.m_bVoltageOn, row.onOff);
        break;
    }
    case TPE_TRAY_LIFT: set(static_cast<CVazTrayLiftEvent&>(event).m_bRaise, row.onOff); break;
    case TPE_DENATURE_FAN: set(static_cast<CVazDenatureFanEvent&>(event).m_bDenatureFanOn, row.onOff); break;
    default: break;
    }
}

} // namespace

bool ReadMethodFile(std::string_view content, CVazTimePgmEventList& events)
{
    events.Destroy();
    const std::vector<std::string> lines = SplitLines(content);
    if (lines.size() < 2)
        return false;
    static const std::regex formatLine("^ *method *\t *format *= *([0-9]+)");
    std::size_t next = 0;
    std::string title = Lower(lines[next++]);
    if (std::regex_search(title, formatLine))
        title = Lower(lines[next++]);
    if (title != Lower(MethodTitleLine))
        return false;

    LONG timeType = 0;
    for (; next < lines.size(); ++next) {
        const std::vector<std::string> columns = SplitColumns(lines[next]);
        const LONG kind = KindOf(columns[0]);
        Row row;
        if (platform::CompareNoCase(columns[1], "Seq") == 0) {
            timeType = 0;
        } else if (!columns[1].empty()) {
            timeType = 1;
            row.time = Number(columns[1], " SEC");
        }
        row.duration = Number(columns[2], " SEC");
        row.ramp = Number(columns[3], " SEC");
        row.kv = Plain(columns[4]);
        row.temperature = Plain(columns[5]);
        row.wait = Switch(columns[6], "no", "yes");
        row.pressure = Number(columns[7], " PSI");
        row.volume = Number(columns[8], " UL");
        if (!columns[9].empty()) {
            const LONG cycles = platform::AtoI(columns[9]);
            if (cycles >= 0)
                row.cycles = cycles;
        }
        row.onOff = Switch(columns[10], "off", "on");
        if (kind == 0 || kind == TPE_END)
            continue;
        CVazTimePgmEvent* event = CreateVazTimePgmEvent(kind);
        // A denature's pause is the Pause row after it, read as an event of its own; keeping the
        // kind's default embedded pause as well would pause twice.
        event->bEmbeddedPause = 0;
        if (timeType == 1)
            event->Time.m_Type = 1;
        if (event->IsAbsoluteTime() && row.time)
            event->Time.m_Value = *row.time;
        Apply(row, *event);
        events.AddTail(event);
    }
    if (events.IsEmpty() || events.GetTail()->Event != TPE_END) {
        auto* end = new CVazEndEvent;
        end->Time.m_Type = timeType;
        events.AddTail(end);
    }
    return true;
}
