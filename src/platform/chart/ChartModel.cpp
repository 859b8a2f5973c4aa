#include "platform/chart/ChartModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "platform/base/Format.h"

namespace platform {

using namespace chartprop;

namespace {

constexpr float kNoData = -9999.0f;

template <class T>
const char* KindName()
{
    if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else if constexpr (std::is_same_v<T, double>) {
        return "double";
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return "int";
    } else {
        return "byte";
    }
}

template <class T>
std::string ValueText(T value)
{
    if constexpr (std::is_floating_point_v<T>) {
        return Format("%.9g", static_cast<double>(value));
    } else {
        return Format("%d", static_cast<int>(value));
    }
}

// The first element of any numeric array, or the scalar, as a double.
double FirstNumber(const ChartValue& value)
{
    return std::visit(
        [](const auto& held) -> double {
            using H = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<H, std::string>) {
                return 0.0;
            } else if constexpr (std::is_arithmetic_v<H>) {
                return static_cast<double>(held);
            } else {
                return held.empty() ? 0.0 : static_cast<double>(held.front());
            }
        },
        value);
}

} // namespace

ChartModel::ChartModel() = default;

void ChartModel::Log(std::string line)
{
    if (logWrites_) {
        writeLog_.push_back(std::move(line));
    }
}

void ChartModel::SetInt(std::int32_t property, std::int32_t value)
{
    values_[property] = value;
    Log(Format("int %d = %d", property, value));
}

std::int32_t ChartModel::GetInt(std::int32_t property) const
{
    if (property == Drawing) {
        return 0;
    }
    const auto found = values_.find(property);
    if (found == values_.end()) {
        return 0;
    }
    const double number = FirstNumber(found->second);
    if (!(std::fabs(number) < 2147483648.0)) {
        return 0;
    }
    return static_cast<std::int32_t>(number);
}

void ChartModel::SetDouble(std::int32_t property, double value)
{
    values_[property] = value;
    Log(Format("double %d = %.9g", property, value));
}

double ChartModel::GetDouble(std::int32_t property) const
{
    const auto found = values_.find(property);
    return found == values_.end() ? 0.0 : FirstNumber(found->second);
}

void ChartModel::SetText(std::int32_t property, const char* text)
{
    values_[property] = std::string(text ? text : "");
    Log(Format("text %d = %s", property, text ? text : ""));
}

std::string ChartModel::GetText(std::int32_t property) const
{
    const auto found = values_.find(property);
    if (found == values_.end()) {
        return {};
    }
    if (const auto* text = std::get_if<std::string>(&found->second)) {
        return *text;
    }
    return {};
}

template <class T>
std::vector<T>& ChartModel::ArrayFor(std::int32_t property)
{
    ChartValue& value = values_[property];
    if (!std::holds_alternative<std::vector<T>>(value)) {
        // An array rewritten as another type keeps its values, converted.
        std::vector<T> converted;
        std::visit(
            [&converted](const auto& held) {
                using H = std::decay_t<decltype(held)>;
                if constexpr (!std::is_same_v<H, std::string> && !std::is_arithmetic_v<H>) {
                    for (auto element : held) {
                        converted.push_back(static_cast<T>(element));
                    }
                }
            },
            value);
        value = std::move(converted);
    }
    return std::get<std::vector<T>>(value);
}

template <class T>
bool ChartModel::StoreArray(std::int32_t property, const T* values, std::int32_t count, const char* kind)
{
    if (count < 0 || (values == nullptr && count > 0)) {
        return false;
    }
    std::vector<T> stored;
    if (values != nullptr) {
        stored.assign(values, values + std::max(count, 1));
    }
    Log(Format("%s[%d] %d", kind, static_cast<int>(stored.size()), property));
    values_[property] = std::move(stored);
    return true;
}

bool ChartModel::SetArray(std::int32_t property, const float* values, std::int32_t count)
{
    return StoreArray(property, values, count, "float");
}

bool ChartModel::SetArray(std::int32_t property, const double* values, std::int32_t count)
{
    return StoreArray(property, values, count, "double");
}

bool ChartModel::SetArray(std::int32_t property, const std::int32_t* values, std::int32_t count)
{
    return StoreArray(property, values, count, "int");
}

bool ChartModel::SetArray(std::int32_t property, const std::uint32_t* values, std::int32_t count)
{
    return StoreArray(property, reinterpret_cast<const std::int32_t*>(values), count, "int");
}

bool ChartModel::SetArray(std::int32_t property, const std::uint8_t* bytes, std::int32_t count)
{
    return StoreArray(property, bytes, count, "byte");
}

template <class T>
std::int32_t ChartModel::CopyArray(std::int32_t property, T* buffer) const
{
    const auto found = values_.find(property);
    if (found == values_.end()) {
        return 0;
    }
    return std::visit(
        [buffer](const auto& held) -> std::int32_t {
            using H = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<H, std::string> || std::is_arithmetic_v<H>) {
                return 0;
            } else if constexpr (std::is_same_v<H, std::vector<std::uint8_t>>) {
                // Byte records are copied as bytes whatever the buffer's type.
                if (buffer != nullptr) {
                    std::memcpy(buffer, held.data(), held.size());
                }
                return static_cast<std::int32_t>(held.size());
            } else {
                if (buffer != nullptr) {
                    for (std::size_t i = 0; i < held.size(); ++i) {
                        buffer[i] = static_cast<T>(held[i]);
                    }
                }
                return static_cast<std::int32_t>(held.size());
            }
        },
        found->second);
}

std::int32_t ChartModel::GetArray(std::int32_t property, float* buffer) const { return CopyArray(property, buffer); }
std::int32_t ChartModel::GetArray(std::int32_t property, double* buffer) const { return CopyArray(property, buffer); }
std::int32_t ChartModel::GetArray(std::int32_t property, std::int32_t* buffer) const
{
    return CopyArray(property, buffer);
}
std::int32_t ChartModel::GetArray(std::int32_t property, std::uint32_t* buffer) const
{
    return CopyArray(property, reinterpret_cast<std::int32_t*>(buffer));
}
std::int32_t ChartModel::GetArray(std::int32_t property, std::uint8_t* buffer) const
{
    return CopyArray(property, buffer);
}

std::int32_t ChartModel::ArrayCount(std::int32_t property) const
{
    return CopyArray(property, static_cast<double*>(nullptr));
}

template <class T>
bool ChartModel::SetElement(std::int32_t property, std::int32_t index, const T* value)
{
    if (index < 0 || value == nullptr) {
        return false;
    }
    auto& array = ArrayFor<T>(property);
    if (static_cast<std::size_t>(index) >= array.size()) {
        array.resize(static_cast<std::size_t>(index) + 1, T{});
    }
    array[static_cast<std::size_t>(index)] = *value;
    Log(Format("element %d[%d] = %s", property, index, ValueText(*value).c_str()));
    return true;
}

template <class T>
bool ChartModel::GetElement(std::int32_t property, std::int32_t index, T* value) const
{
    const auto found = values_.find(property);
    if (found == values_.end() || index < 0 || value == nullptr) {
        return false;
    }
    return std::visit(
        [index, value](const auto& held) -> bool {
            using H = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<H, std::string> || std::is_arithmetic_v<H>) {
                return false;
            } else {
                if (static_cast<std::size_t>(index) >= held.size()) {
                    return false;
                }
                *value = static_cast<T>(held[static_cast<std::size_t>(index)]);
                return true;
            }
        },
        found->second);
}

std::int32_t ChartModel::SubsetPointIndex(std::int32_t subset, std::int32_t point) const
{
    if (GetInt(ArraysBySubset) != 0) {
        return subset * std::max(GetInt(Points), 0) + point;
    }
    return point * std::max(GetInt(Subsets), 0) + subset;
}

template <class T>
bool ChartModel::SetElementBySubsetPoint(std::int32_t property, std::int32_t subset, std::int32_t point,
                                         const T* value)
{
    if (subset < 0 || point < 0 || subset >= GetInt(Subsets) || point >= GetInt(Points) || value == nullptr) {
        return false;
    }
    const bool logging = logWrites_;
    logWrites_ = false;
    const bool written = SetElement(property, SubsetPointIndex(subset, point), value);
    logWrites_ = logging;
    Log(Format("point %d[%d,%d] = %s", property, subset, point, ValueText(*value).c_str()));
    return written;
}

#define VAZ_CHART_ELEMENT_TYPE(T)                                                                       \
    template bool ChartModel::SetElement<T>(std::int32_t, std::int32_t, const T*);                      \
    template bool ChartModel::GetElement<T>(std::int32_t, std::int32_t, T*) const;                      \
    template bool ChartModel::SetElementBySubsetPoint<T>(std::int32_t, std::int32_t, std::int32_t, const T*);
VAZ_CHART_ELEMENT_TYPE(float)
VAZ_CHART_ELEMENT_TYPE(double)
VAZ_CHART_ELEMENT_TYPE(std::int32_t)
#undef VAZ_CHART_ELEMENT_TYPE

const std::vector<float>* ChartModel::FloatArray(std::int32_t property) const
{
    const auto found = values_.find(property);
    return found == values_.end() ? nullptr : std::get_if<std::vector<float>>(&found->second);
}

std::vector<double> ChartModel::NumberArray(std::int32_t property) const
{
    std::vector<double> numbers(static_cast<std::size_t>(ArrayCount(property)));
    if (!numbers.empty()) {
        const auto found = values_.find(property);
        if (std::holds_alternative<std::vector<std::uint8_t>>(found->second)) {
            const auto& bytes = std::get<std::vector<std::uint8_t>>(found->second);
            std::transform(bytes.begin(), bytes.end(), numbers.begin(), [](std::uint8_t b) { return double(b); });
        } else {
            CopyArray(property, numbers.data());
        }
    }
    return numbers;
}

void ChartModel::Reinitialize()
{
    Log("reinitialise");
    // An axis that follows its data answers the range it found, as the chart's own range.
    const bool followX = GetInt(ManualScaleX) != 3, followY = GetInt(ManualScaleY) != 3;
    if (followX || followY) {
        ChartRange range;
        DataRange(range, followX, followY);
        if (followX) {
            values_[ManualMinX] = range.xMin;
            values_[ManualMaxX] = range.xMax;
        }
        if (followY) {
            values_[ManualMinY] = range.yMin;
            values_[ManualMaxY] = range.yMax;
        }
    }
}

void ChartModel::SetWindowSize(std::int32_t width, std::int32_t height)
{
    windowWidth_ = std::max(width, 0);
    windowHeight_ = std::max(height, 0);
}

void ChartModel::ResetImage(std::int32_t width, std::int32_t height)
{
    Log(Format("reset image %d %d", width, height));
    if (width <= 0 || height <= 0) {
        width = windowWidth_;
        height = windowHeight_;
    }
    SetLayout(ComputeChartLayout(*this, width, height));
}

void ChartModel::SetLayout(const ChartLayout& layout)
{
    layout_ = layout;
    hasLayout_ = true;
    const std::int32_t rect[4] = {layout.plot.left, layout.plot.top, layout.plot.right, layout.plot.bottom};
    values_[PlotRectangle] = std::vector<std::int32_t>(rect, rect + 4);
}

void ChartModel::SendCommand(std::int32_t command)
{
    Log(Format("command %d", command));
    if (command == EndZoom) {
        values_[Zoomed] = std::int32_t{0};
    }
}

void ChartModel::StartZoom(double x1, double x2, double y1, double y2)
{
    SetDouble(ZoomMinX, std::min(x1, x2));
    SetDouble(ZoomMaxX, std::max(x1, x2));
    SetDouble(ZoomMinY, std::min(y1, y2));
    SetDouble(ZoomMaxY, std::max(y1, y2));
    SetInt(Zoomed, 1);
}

bool ChartModel::Convert(std::int32_t*, std::int32_t* pixelX, std::int32_t* pixelY, double* graphX,
                         double* graphY, bool, bool, std::int32_t direction) const
{
    if (!hasLayout_ || pixelX == nullptr || pixelY == nullptr || graphX == nullptr || graphY == nullptr) {
        return false;
    }
    if (direction == 1) {
        *pixelX = static_cast<std::int32_t>(std::lround(layout_.PixelX(*graphX)));
        *pixelY = static_cast<std::int32_t>(std::lround(layout_.PixelY(*graphY)));
    } else {
        *graphX = layout_.GraphX(*pixelX);
        *graphY = layout_.GraphY(*pixelY);
    }
    return true;
}

void ChartModel::DataRange(ChartRange& range, bool wantX, bool wantY) const
{
    const auto* xs = FloatArray(XData);
    const auto* ys = FloatArray(YData);
    const std::size_t total = std::min<std::size_t>(
        std::max(GetInt(Subsets), 0) * static_cast<std::size_t>(std::max(GetInt(Points), 0)),
        ys ? ys->size() : 0);
    double xLow = std::numeric_limits<double>::max(), xHigh = -xLow;
    double yLow = xLow, yHigh = -xLow;
    for (std::size_t i = 0; i < total; ++i) {
        const float y = (*ys)[i];
        if (y == kNoData) {
            continue;
        }
        yLow = std::min<double>(yLow, y);
        yHigh = std::max<double>(yHigh, y);
        if (xs != nullptr && i < xs->size()) {
            xLow = std::min<double>(xLow, (*xs)[i]);
            xHigh = std::max<double>(xHigh, (*xs)[i]);
        }
    }
    if (wantX && xLow <= xHigh) {
        range.xMin = xLow;
        range.xMax = xHigh;
    }
    if (wantY && yLow <= yHigh) {
        // A little room above and below, so the extremes do not touch the frame.
        const double margin = (yHigh - yLow) * 0.02;
        range.yMin = yLow - margin;
        range.yMax = yHigh + margin;
    }
}

ChartRange ChartModel::VisibleRange() const
{
    ChartRange range;
    if (GetInt(Zoomed) != 0) {
        range = {GetDouble(ZoomMinX), GetDouble(ZoomMaxX), GetDouble(ZoomMinY), GetDouble(ZoomMaxY)};
    } else {
        const bool manualX = GetInt(ManualScaleX) == 3;
        const bool manualY = GetInt(ManualScaleY) == 3;
        if (manualX) {
            range.xMin = GetDouble(ManualMinX);
            range.xMax = GetDouble(ManualMaxX);
        }
        if (manualY) {
            range.yMin = GetDouble(ManualMinY);
            range.yMax = GetDouble(ManualMaxY);
        }
        if (!manualX || !manualY) {
            DataRange(range, !manualX, !manualY);
        }
    }
    // An empty or reversed range would divide by zero; it shows one unit instead.
    if (!(range.xMax > range.xMin)) {
        range.xMax = range.xMin + 1.0;
    }
    if (!(range.yMax > range.yMin)) {
        range.yMax = range.yMin + 1.0;
    }
    return range;
}

std::vector<std::string> ChartModel::WritesOf(std::int32_t property) const
{
    std::vector<std::string> lines;
    const std::string number = Format("%d", property);
    for (const auto& line : writeLog_) {
        // "int 2115 = 4", "float[4] 2135", "element 2135[3] = 0", "point 2140[1,2] = 5"
        const auto space = line.find(' ');
        if (space == std::string::npos) {
            continue;
        }
        const std::string rest = line.substr(space + 1);
        if (rest.rfind(number, 0) == 0 && (rest.size() == number.size() || rest[number.size()] == ' ' ||
                                           rest[number.size()] == '[')) {
            lines.push_back(line);
        }
    }
    return lines;
}

// --- layout ---

double ChartLayout::PixelX(double graphX) const
{
    return plot.left + (graphX - range.xMin) / (range.xMax - range.xMin) * (plot.Width() - 1);
}

double ChartLayout::PixelY(double graphY) const
{
    return (plot.bottom - 1) - (graphY - range.yMin) / (range.yMax - range.yMin) * (plot.Height() - 1);
}

double ChartLayout::GraphX(double pixelX) const
{
    return range.xMin + (pixelX - plot.left) / std::max(plot.Width() - 1, 1) * (range.xMax - range.xMin);
}

double ChartLayout::GraphY(double pixelY) const
{
    return range.yMin + ((plot.bottom - 1) - pixelY) / std::max(plot.Height() - 1, 1) * (range.yMax - range.yMin);
}

ChartLayout ComputeChartLayout(const ChartModel& model, int width, int height)
{
    ChartLayout layout;
    layout.width = std::max(width, 1);
    layout.height = std::max(height, 1);
    const double shortSide = std::min(layout.width / 1.6, static_cast<double>(layout.height));
    layout.fontPixels = std::max(8, static_cast<int>(std::lround(shortSide / 38.0)));
    const int font = layout.fontPixels;
    const int line = font + font / 3;

    int top = font / 2;
    for (std::int32_t title : {MainTitle, SubTitle}) {
        if (!model.GetText(title).empty()) {
            top += line;
        }
    }
    top += line; // the y label row, kept even when empty so the graph does not move
    int bottom = font / 2 + line; // tick labels
    if (!model.GetText(XAxisLabel).empty()) {
        bottom += line;
    }
    const int left = font * 5;
    const int right = font * 2;
    layout.plot = {left, top, std::max(left + 2, layout.width - right), std::max(top + 2, layout.height - bottom)};
    layout.range = model.VisibleRange();
    return layout;
}

} // namespace platform
