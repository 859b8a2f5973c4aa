#include "fragment/sizingcore/numerics/CalculatorGuard.h"

#include <new>
#include <string>
#include <vector>

#include "platform/base/DebugTrace.h"

void CalculatorTrace(std::string_view prefix, std::string_view event)
{
    std::string line(prefix);
    line += ' ';
    line += event;
    line += '\n';
    platform::DebugTrace(line);
}

HRESULT GuardCalculatorCall(std::string_view prefix, bool mapsOutOfMemory,
                            const std::function<HRESULT()>& body)
{
    try {
        return body();
    } catch (const RaisedHResult& raised) {
        CalculatorTrace(prefix, "caught HRESULT");
        return raised.code;
    } catch (const std::bad_alloc&) {
        if (mapsOutOfMemory) {
            CalculatorTrace(prefix, "caught RWxalloc");
            return E_OUTOFMEMORY;
        }
        CalculatorTrace(prefix, "caught other (E_FAIL)");
        return E_FAIL;
    } catch (...) {
        CalculatorTrace(prefix, "caught other (E_FAIL)");
        return E_FAIL;
    }
}

bool HoldsDoubleArray(const platform::Variant& value)
{
    return value.Type() == (platform::VT_ARRAY | platform::VT_R8) && value.Array() != nullptr;
}

ULONG FirstDimensionCount(const platform::SafeArray& array)
{
    platform::SafeArrayBound bound;
    const HRESULT result = array.GetBound(1, &bound);
    if (FAILED(result))
        throw RaisedHResult{result};
    return bound.count;
}

DoubleVector CopyLeadingDoubles(const platform::SafeArray& array, ULONG count)
{
    if (count > array.Count())
        throw RaisedHResult{E_INVALIDARG};
    const UINT dimensions = array.Dimensions();
    std::vector<platform::SafeArrayBound> bounds(dimensions);
    for (UINT d = 0; d < dimensions; ++d)
        array.GetBound(d + 1, &bounds[d]);
    DoubleVector values(count);
    std::vector<LONG> indexes(dimensions);
    for (ULONG k = 0; k < count; ++k) {
        ULONG rest = k;
        for (UINT d = 0; d < dimensions; ++d) {
            indexes[d] = static_cast<LONG>(bounds[d].lowerBound + static_cast<LONG>(rest % bounds[d].count));
            rest /= bounds[d].count;
        }
        platform::Variant element;
        if (FAILED(array.GetElement(indexes, &element)) || element.Type() != platform::VT_R8)
            throw RaisedHResult{E_INVALIDARG};
        values[k] = element.R8();
    }
    return values;
}

platform::Variant DoubleArrayVariant(const DoubleVector& values)
{
    std::optional<platform::SafeArray> array;
    const HRESULT created = platform::SafeArray::Create(platform::VT_R8, 0,
                                                        static_cast<ULONG>(values.size()), &array);
    if (FAILED(created))
        throw RaisedHResult{created};
    for (std::size_t i = 0; i < values.size(); ++i)
        array->Put(static_cast<LONG>(i), platform::Variant(values[i]));
    return platform::Variant(std::move(*array));
}
