#pragma once
// The chart component without a window: numbered properties (ChartProperty.h) and the operations
// the trace graphics call on a chart. Every number is accepted and stored with the kind it was
// written as; reading converts between integers and doubles. Painting is synchronous, so the
// "drawing" property 2916 always answers 0.
//
// The plotting rectangle of the last layout (made by ResetImage or by the renderer) is kept, so
// Convert works the same with or without a window. For tests the model can log its writes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/chart/ChartLayout.h"
#include "platform/chart/ChartProperty.h"

namespace platform {

// The 28-byte hot-spot record of property 2610, in its stored byte layout.
struct HotSpotRecord {
    std::int32_t left = 0; // pixel rectangle of the hot spot
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t kind = 0; // chartprop::HotSpotKind
    std::int32_t data1 = 0;
    std::int32_t data2 = 0;
};
static_assert(sizeof(HotSpotRecord) == 28);
static_assert(offsetof(HotSpotRecord, kind) == 16);

using ChartValue = std::variant<std::int32_t, double, std::string, std::vector<float>, std::vector<double>,
                                std::vector<std::int32_t>, std::vector<std::uint8_t>>;

class ChartModel {
public:
    ChartModel();

    // --- scalars and texts ---
    void SetInt(std::int32_t property, std::int32_t value);
    // 0 for a number never written; a double is truncated; an array gives its first element.
    std::int32_t GetInt(std::int32_t property) const;
    void SetDouble(std::int32_t property, double value);
    double GetDouble(std::int32_t property) const;
    // A null text stores an empty one.
    void SetText(std::int32_t property, const char* text);
    std::string GetText(std::int32_t property) const;
    // Whether the property was ever written.
    bool Has(std::int32_t property) const { return values_.count(property) != 0; }
    // GetInt, or fallback for a property never written.
    std::int32_t IntOr(std::int32_t property, std::int32_t fallback) const
    {
        return Has(property) ? GetInt(property) : fallback;
    }

    // --- arrays: floats, doubles, 32-bit integers, bytes ---
    // A null pointer with count 0 empties the array; count 0 with a pointer writes the one value
    // it points to; a null pointer with a positive count or a negative count is refused (false).
    bool SetArray(std::int32_t property, const float* values, std::int32_t count);
    bool SetArray(std::int32_t property, const double* values, std::int32_t count);
    bool SetArray(std::int32_t property, const std::int32_t* values, std::int32_t count);
    bool SetArray(std::int32_t property, const std::uint32_t* values, std::int32_t count);
    bool SetArray(std::int32_t property, const std::uint8_t* bytes, std::int32_t count);
    // Copies the whole array into buffer (converted to the buffer's type) and gives its count;
    // a null buffer only gives the count.
    std::int32_t GetArray(std::int32_t property, float* buffer) const;
    std::int32_t GetArray(std::int32_t property, double* buffer) const;
    std::int32_t GetArray(std::int32_t property, std::int32_t* buffer) const;
    std::int32_t GetArray(std::int32_t property, std::uint32_t* buffer) const;
    std::int32_t GetArray(std::int32_t property, std::uint8_t* buffer) const;
    std::int32_t ArrayCount(std::int32_t property) const;

    // One element; writing past the end grows the array (new elements 0). A negative index is
    // refused; reading past the end is refused and leaves *value unchanged.
    template <class T>
    bool SetElement(std::int32_t property, std::int32_t index, const T* value);
    template <class T>
    bool GetElement(std::int32_t property, std::int32_t index, T* value) const;
    // The element of point `point` of subset `subset` in the order property 2636 gives, with
    // the subset and point counts 2115 and 2120.
    template <class T>
    bool SetElementBySubsetPoint(std::int32_t property, std::int32_t subset, std::int32_t point, const T* value);
    std::int32_t SubsetPointIndex(std::int32_t subset, std::int32_t point) const;

    // Typed views for the renderer; null when the property is not an array of that type.
    const std::vector<float>* FloatArray(std::int32_t property) const;
    // Any numeric array converted to doubles (empty when absent).
    std::vector<double> NumberArray(std::int32_t property) const;

    // --- operations ---
    // Recomputes the chart from its properties; an axis whose scale property (3615, 3050) is
    // not 3 then answers the range of its data through its minimum and maximum properties.
    void Reinitialize();
    // Lays the chart out for width x height pixels; 0, 0 means the window size.
    void ResetImage(std::int32_t width, std::int32_t height);
    void SetWindowSize(std::int32_t width, std::int32_t height);
    std::int32_t WindowWidth() const { return windowWidth_; }
    std::int32_t WindowHeight() const { return windowHeight_; }
    // Command 53053 ends the zoom; other commands are ignored.
    void SendCommand(std::int32_t command);
    // Shows x1..x2, y1..y2 as the zoom range (3248/3249, 3284/3285) and sets 3283 = 1.
    void StartZoom(double x1, double x2, double y1, double y2);

    // Direction 1 turns graph x, y into pixels, 0 pixels into graph values, over the plotting
    // rectangle and ranges of the last layout. False before any layout. The axis and the
    // right- and top-axis flags are accepted and ignored: the chart has one x and one y axis.
    bool Convert(std::int32_t* axis, std::int32_t* pixelX, std::int32_t* pixelY, double* graphX, double* graphY,
                 bool rightAxis, bool topAxis, std::int32_t direction) const;
    void SetLayout(const ChartLayout& layout);
    const ChartLayout& LastLayout() const { return layout_; }
    bool HasLayout() const { return hasLayout_; }

    // The x and y range the chart shows now: the zoom range while zoomed, else the manual range
    // where 3615 / 3050 are 3, else the range of the data.
    ChartRange VisibleRange() const;

    // --- write log for tests: one readable line per write or operation ---
    void EnableWriteLog(bool on) { logWrites_ = on; }
    const std::vector<std::string>& WriteLog() const { return writeLog_; }
    void ClearWriteLog() { writeLog_.clear(); }
    // Lines of the log that write property (any kind).
    std::vector<std::string> WritesOf(std::int32_t property) const;

private:
    template <class T>
    bool StoreArray(std::int32_t property, const T* values, std::int32_t count, const char* kind);
    template <class T>
    std::int32_t CopyArray(std::int32_t property, T* buffer) const;
    template <class T>
    std::vector<T>& ArrayFor(std::int32_t property);
    void Log(std::string line);
    void DataRange(ChartRange& range, bool wantX, bool wantY) const;

    std::unordered_map<std::int32_t, ChartValue> values_;
    std::int32_t windowWidth_ = 800;
    std::int32_t windowHeight_ = 500;
    ChartLayout layout_;
    bool hasLayout_ = false;
    bool logWrites_ = false;
    std::vector<std::string> writeLog_;
};

} // namespace platform
