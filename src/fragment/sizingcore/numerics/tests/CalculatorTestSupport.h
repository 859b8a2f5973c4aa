#pragma once
// Building Variants of double arrays for the calculator tests, and capturing their debug lines.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/DebugTrace.h"
#include "platform/com/SafeArray.h"
#include "platform/com/Variant.h"

namespace calculator_test {

inline platform::Variant DoubleArray(const std::vector<double>& values, LONG lowerBound = 0)
{
    std::optional<platform::SafeArray> array;
    EXPECT_EQ(platform::SafeArray::Create(platform::VT_R8, lowerBound, ULONG(values.size()), &array), S_OK);
    for (std::size_t i = 0; i < values.size(); ++i)
        array->Put(lowerBound + LONG(i), platform::Variant(values[i]));
    return platform::Variant(std::move(*array));
}

// Rows of equal length; the first index picks the row, the second the value.
inline platform::Variant DoubleMatrixArray(const std::vector<std::vector<double>>& rows,
                                           LONG rowLowerBound = 0, LONG columnLowerBound = 0)
{
    const platform::SafeArrayBound bounds[] = {
        {rowLowerBound, ULONG(rows.size())},
        {columnLowerBound, ULONG(rows.empty() ? 0 : rows[0].size())}};
    std::optional<platform::SafeArray> array;
    EXPECT_EQ(platform::SafeArray::CreateWithBounds(platform::VT_R8, bounds, &array), S_OK);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const LONG index[] = {rowLowerBound + LONG(r), columnLowerBound + LONG(c)};
            array->PutElement(index, platform::Variant(rows[r][c]));
        }
    return platform::Variant(std::move(*array));
}

inline platform::Variant ArrayWithoutDimensions()
{
    std::optional<platform::SafeArray> array;
    EXPECT_EQ(platform::SafeArray::CreateWithBounds(platform::VT_R8, {}, &array), S_OK);
    return platform::Variant(std::move(*array));
}

inline std::vector<double> Elements(const platform::Variant& value)
{
    std::vector<double> values;
    const platform::SafeArray* array = value.Array();
    if (array == nullptr || array->Dimensions() != 1)
        return values;
    for (LONG i = array->LowerBound(); i <= array->UpperBound(); ++i) {
        platform::Variant element;
        array->Get(i, &element);
        values.push_back(element.R8());
    }
    return values;
}

// The debug lines written while it lives, without their line breaks.
class TraceCapture {
public:
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (std::string text : sink_.Texts()) {
            while (!text.empty() && text.back() == '\n')
                text.pop_back();
            lines.push_back(text);
        }
        return lines;
    }

private:
    platform::ScopedDebugTraceSink sink_;
};

// One call of a calculator method: its result and the debug lines it writes.
struct CallCase {
    const char* name;
    std::function<HRESULT()> call;
    HRESULT result;
    std::vector<std::string> lines;
};

inline void ExpectCalls(std::span<const CallCase> cases)
{
    for (const CallCase& c : cases) {
        TraceCapture trace;
        EXPECT_EQ(c.call(), c.result) << c.name;
        EXPECT_EQ(trace.Lines(), c.lines) << c.name;
    }
}

} // namespace calculator_test
