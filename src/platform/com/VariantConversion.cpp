// Variant::ConvertTo: the Basic conversion rules.
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/base/FixedText.h"
#include "platform/base/Format.h"
#include "platform/base/OleDate.h"
#include "platform/com/Dispatch.h"
#include "platform/com/SafeArray.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantNumber.h"

namespace platform {

namespace {

using namespace variant_number;

// How deep objects may hand out objects as their default value, or references lead on.
constexpr int kMaxIndirection = 8;

bool EqualsIgnoreCase(std::string_view left, std::string_view right)
{
    return CompareNoCase(left, right) == 0;
}

// The short US form Basic prints: the date alone at midnight, the time alone on day 0.
HRESULT FormatDate(double value, std::string* text)
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (!OleDate::FromValue(value).ToParts(year, month, day, hour, minute, second)) {
        return DISP_E_OVERFLOW;
    }
    char date[32];
    std::snprintf(date, sizeof date, "%d/%d/%d", month, day, year);
    char time[32];
    std::snprintf(time, sizeof time, "%d:%02d:%02d %s", hour % 12 == 0 ? 12 : hour % 12, minute, second,
                  hour < 12 ? "AM" : "PM");
    if (year == 1899 && month == 12 && day == 30) {
        *text = time;
    } else if (hour == 0 && minute == 0 && second == 0) {
        *text = date;
    } else {
        *text = std::string(date) + " " + time;
    }
    return S_OK;
}

// The forms OleDate reads, a time alone (on day 0), and a 12-hour clock with AM or PM.
HRESULT ParseDate(std::string_view untrimmed, double* value)
{
    const std::string trimmed = TrimCopy(untrimmed);
    std::string_view text = trimmed;
    int meridiem = 0; // 1 AM, 2 PM
    if (text.size() >= 2) {
        const std::string_view suffix = text.substr(text.size() - 2);
        if (EqualsIgnoreCase(suffix, "AM") || EqualsIgnoreCase(suffix, "PM")) {
            meridiem = EqualsIgnoreCase(suffix, "AM") ? 1 : 2;
            text = text.substr(0, text.size() - 2);
            while (!text.empty() && text.back() == ' ') {
                text.remove_suffix(1);
            }
        }
    }
    std::string complete(text);
    if (text.find(':') != std::string_view::npos && text.find('/') == std::string_view::npos &&
        text.find('-') == std::string_view::npos) {
        complete = "12/30/1899 " + complete;
    }
    const std::optional<OleDate> parsed = OleDate::Parse(complete);
    if (!parsed) {
        return DISP_E_TYPEMISMATCH;
    }
    if (meridiem == 0) {
        *value = parsed->Value();
        return S_OK;
    }
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (!parsed->ToParts(year, month, day, hour, minute, second) || hour < 1 || hour > 12) {
        return DISP_E_TYPEMISMATCH;
    }
    hour = hour % 12 + (meridiem == 2 ? 12 : 0);
    const OleDate adjusted = OleDate::FromParts(year, month, day, hour, minute, second);
    if (!adjusted.IsValid()) {
        return DISP_E_TYPEMISMATCH;
    }
    *value = adjusted.Value();
    return S_OK;
}

HRESULT ConvertValue(const Variant& source, VARTYPE type, Variant* result, int depth);

// The default member (DISPID_VALUE) of an object stands for the object where a value is wanted.
HRESULT DefaultValue(const Variant& source, Variant* value)
{
    ComPtr<IDispatch> dispatch(source.Dispatch());
    if (!dispatch && source.Unknown() != nullptr) {
        ComPtr<IUnknown>(source.Unknown()).QueryInterface(dispatch);
    }
    if (!dispatch) {
        return DISP_E_TYPEMISMATCH;
    }
    if (FAILED(dispatch->Invoke(DISPID_VALUE, DISPATCH_PROPERTYGET, {}, value))) {
        return DISP_E_TYPEMISMATCH;
    }
    return S_OK;
}

Decimal ToDecimalLayout(Int128 mantissa, int scale)
{
    Decimal decimal{};
    const UInt128 magnitude = static_cast<UInt128>(Magnitude(mantissa));
    decimal.scale = static_cast<std::uint8_t>(scale);
    decimal.sign = mantissa < 0 ? DECIMAL_NEG : 0;
    decimal.hi32 = static_cast<std::uint32_t>(magnitude >> 64);
    decimal.lo64 = static_cast<std::uint64_t>(magnitude);
    return decimal;
}

HRESULT SourceNumber(const Variant& source, Number* number, int depth)
{
    switch (source.Type()) {
    case VT_EMPTY:
        *number = ExactNumber(0);
        return S_OK;
    case VT_I1:
        *number = ExactNumber(source.I1());
        return S_OK;
    case VT_I2:
        *number = ExactNumber(source.I2());
        return S_OK;
    case VT_I4:
    case VT_INT:
        *number = ExactNumber(source.I4());
        return S_OK;
    case VT_I8:
        *number = ExactNumber(source.I8());
        return S_OK;
    case VT_UI1:
        *number = ExactNumber(source.UI1());
        return S_OK;
    case VT_UI2:
        *number = ExactNumber(source.UI2());
        return S_OK;
    case VT_UI4:
    case VT_UINT:
        *number = ExactNumber(source.UI4());
        return S_OK;
    case VT_UI8:
        *number = ExactNumber(source.UI8());
        return S_OK;
    case VT_BOOL:
        *number = ExactNumber(source.Bool());
        number->fromBool = true;
        return S_OK;
    case VT_R4:
        *number = RealNumber(source.R4());
        return S_OK;
    case VT_R8:
        *number = RealNumber(source.R8());
        return S_OK;
    case VT_DATE:
        *number = RealNumber(source.DateValue());
        return S_OK;
    case VT_CY:
        *number = ExactNumber(source.Cy(), 4);
        return S_OK;
    case VT_DECIMAL: {
        const Decimal& decimal = source.Dec();
        if (decimal.scale > DECIMAL_MAX_SCALE) {
            return DISP_E_OVERFLOW;
        }
        const Int128 magnitude = static_cast<Int128>((UInt128{decimal.hi32} << 64) | decimal.lo64);
        *number = ExactNumber(decimal.sign & DECIMAL_NEG ? -magnitude : magnitude, decimal.scale);
        return S_OK;
    }
    case VT_BSTR:
        return ParseNumber(source.Bstr(), number);
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        if (depth >= kMaxIndirection) {
            return DISP_E_TYPEMISMATCH;
        }
        Variant value;
        const HRESULT result = DefaultValue(source, &value);
        return FAILED(result) ? result : SourceNumber(value, number, depth + 1);
    }
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

struct IntegerRange {
    VARTYPE type;
    Int128 minimum;
    Int128 maximum;
    int bits;
};

constexpr IntegerRange kIntegerRanges[] = {
    {VT_I1, INT8_MIN, INT8_MAX, 8},
    {VT_I2, INT16_MIN, INT16_MAX, 16},
    {VT_I4, INT32_MIN, INT32_MAX, 32},
    {VT_INT, INT32_MIN, INT32_MAX, 32},
    {VT_I8, INT64_MIN, INT64_MAX, 64},
    {VT_UI1, 0, UINT8_MAX, 8},
    {VT_UI2, 0, UINT16_MAX, 16},
    {VT_UI4, 0, UINT32_MAX, 32},
    {VT_UINT, 0, UINT32_MAX, 32},
    {VT_UI8, 0, static_cast<Int128>(UINT64_MAX), 64},
};

Variant MakeInteger(VARTYPE type, Int128 value)
{
    switch (type) {
    case VT_I1:
        return Variant(static_cast<std::int8_t>(value));
    case VT_I2:
        return Variant(static_cast<std::int16_t>(value));
    case VT_I4:
        return Variant(static_cast<std::int32_t>(value));
    case VT_INT:
        return Variant::Int(static_cast<std::int32_t>(value));
    case VT_I8:
        return Variant(static_cast<std::int64_t>(value));
    case VT_UI1:
        return Variant(static_cast<std::uint8_t>(value));
    case VT_UI2:
        return Variant(static_cast<std::uint16_t>(value));
    case VT_UI4:
        return Variant(static_cast<std::uint32_t>(value));
    case VT_UINT:
        return Variant::UInt(static_cast<std::uint32_t>(value));
    default:
        return Variant(static_cast<std::uint64_t>(value));
    }
}

HRESULT NumberToInteger(const Number& number, const IntegerRange& range, Variant* result)
{
    Int128 value = 0;
    const HRESULT rounded = IntegerValue(number, &value);
    if (FAILED(rounded)) {
        return rounded;
    }
    const Int128 span = Int128{1} << range.bits;
    // "&HFFFF" is -1 as an Integer, as in Basic source.
    if (number.fromRadix && range.minimum < 0 && value > range.maximum && value < span) {
        value -= span;
    }
    // True is -1, and a Byte of True is 255.
    if (number.fromBool && range.minimum == 0 && value == -1) {
        value = range.maximum;
    }
    if (value < range.minimum || value > range.maximum) {
        return DISP_E_OVERFLOW;
    }
    *result = MakeInteger(range.type, value);
    return S_OK;
}

HRESULT NumberToType(const Number& number, VARTYPE type, Variant* result)
{
    for (const IntegerRange& range : kIntegerRanges) {
        if (range.type == type) {
            return NumberToInteger(number, range, result);
        }
    }
    switch (type) {
    case VT_BOOL:
        *result = Variant(number.exact ? number.mantissa != 0 : number.real != 0.0);
        return S_OK;
    case VT_R4:
        if (!std::isfinite(number.real) || std::fabs(number.real) > FLT_MAX) {
            return DISP_E_OVERFLOW;
        }
        *result = Variant(static_cast<float>(number.real));
        return S_OK;
    case VT_R8:
        if (!std::isfinite(number.real)) {
            return DISP_E_OVERFLOW;
        }
        *result = Variant(number.real);
        return S_OK;
    case VT_CY: {
        Int128 scaled = 0;
        const HRESULT rounded = ScaledValue(number, 4, &scaled);
        if (FAILED(rounded)) {
            return rounded;
        }
        if (scaled < INT64_MIN || scaled > INT64_MAX) {
            return DISP_E_OVERFLOW;
        }
        *result = Variant::Currency(static_cast<std::int64_t>(scaled));
        return S_OK;
    }
    case VT_DECIMAL: {
        Number exact = number;
        if (!exact.exact) {
            // Doubles give a decimal of their 15 significant digits.
            if (!std::isfinite(number.real)) {
                return DISP_E_OVERFLOW;
            }
            const HRESULT parsed = ParseNumber(Format("%.14E", number.real), &exact);
            if (FAILED(parsed) || !exact.exact) {
                return DISP_E_OVERFLOW;
            }
        }
        Int128 mantissa = exact.mantissa;
        int scale = exact.scale;
        if (scale > DECIMAL_MAX_SCALE) {
            mantissa = DropDigits(mantissa, scale - DECIMAL_MAX_SCALE);
            scale = DECIMAL_MAX_SCALE;
        }
        const Int128 limit = Int128{1} << 96;
        while (Magnitude(mantissa) >= limit && scale > 0) {
            mantissa = DropDigits(mantissa, 1);
            --scale;
        }
        if (Magnitude(mantissa) >= limit) {
            return DISP_E_OVERFLOW;
        }
        *result = Variant::FromDecimal(ToDecimalLayout(mantissa, scale));
        return S_OK;
    }
    case VT_DATE: {
        if (!OleDate::FromValue(number.real).IsValid()) {
            return DISP_E_OVERFLOW;
        }
        *result = Variant::Date(number.real);
        return S_OK;
    }
    default:
        return DISP_E_BADVARTYPE;
    }
}

HRESULT ConvertToText(const Variant& source, Variant* result, int depth)
{
    std::string text;
    switch (source.Type()) {
    case VT_EMPTY:
        break;
    case VT_BOOL:
        text = source.Bool() != 0 ? "True" : "False";
        break;
    case VT_R4:
        text = FormatReal(source.R4(), 7);
        break;
    case VT_R8:
        text = FormatReal(source.R8(), 15);
        break;
    case VT_DATE: {
        const HRESULT formatted = FormatDate(source.DateValue(), &text);
        if (FAILED(formatted)) {
            return formatted;
        }
        break;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        if (depth >= kMaxIndirection) {
            return DISP_E_TYPEMISMATCH;
        }
        Variant value;
        const HRESULT got = DefaultValue(source, &value);
        return FAILED(got) ? got : ConvertValue(value, VT_BSTR, result, depth + 1);
    }
    default: {
        Number number;
        const HRESULT got = SourceNumber(source, &number, depth);
        if (FAILED(got)) {
            return got;
        }
        text = number.scale > 0 ? FormatScaled(number.mantissa, number.scale) : FormatInteger(number.mantissa);
        break;
    }
    }
    *result = Variant(std::move(text));
    return S_OK;
}

HRESULT ConvertToObject(const Variant& source, VARTYPE type, Variant* result)
{
    if (source.Type() == VT_EMPTY) {
        *result = type == VT_DISPATCH ? Variant(ComPtr<IDispatch>()) : Variant(ComPtr<IUnknown>());
        return S_OK;
    }
    if (source.Type() != VT_DISPATCH && source.Type() != VT_UNKNOWN) {
        return DISP_E_TYPEMISMATCH;
    }
    ComPtr<IUnknown> object(source.Unknown());
    if (!object) {
        *result = type == VT_DISPATCH ? Variant(ComPtr<IDispatch>()) : Variant(ComPtr<IUnknown>());
        return S_OK;
    }
    if (type == VT_DISPATCH) {
        ComPtr<IDispatch> dispatch;
        if (FAILED(object.QueryInterface(dispatch))) {
            return DISP_E_TYPEMISMATCH;
        }
        *result = Variant(std::move(dispatch));
        return S_OK;
    }
    ComPtr<IUnknown> identity;
    if (FAILED(object.QueryInterface(identity))) {
        return DISP_E_TYPEMISMATCH;
    }
    *result = Variant(std::move(identity));
    return S_OK;
}

HRESULT ConvertValue(const Variant& value, VARTYPE type, Variant* result, int depth)
{
    const Variant* source = &value;
    for (int step = 0; source->Type() == (VT_BYREF | VT_VARIANT); ++step) {
        source = source->Ref();
        if (source == nullptr || step >= kMaxIndirection) {
            return DISP_E_TYPEMISMATCH;
        }
    }
    if (type == VT_VARIANT || type == source->Type()) {
        *result = *source;
        return S_OK;
    }
    if ((type & VT_BYREF) != 0) {
        return DISP_E_BADVARTYPE;
    }
    if ((type & VT_ARRAY) != 0) {
        return IsScalarVarType(type & VT_TYPEMASK) || (type & VT_TYPEMASK) == VT_VARIANT ? DISP_E_TYPEMISMATCH
                                                                                         : DISP_E_BADVARTYPE;
    }
    if (!IsScalarVarType(type)) {
        return DISP_E_BADVARTYPE;
    }
    // Null is no value at all: only a Variant can hold it.
    if (source->Type() == VT_NULL) {
        return DISP_E_TYPEMISMATCH;
    }
    switch (type) {
    case VT_EMPTY:
        *result = Variant();
        return S_OK;
    case VT_NULL:
    case VT_ERROR:
        return DISP_E_TYPEMISMATCH;
    case VT_BSTR:
        return ConvertToText(*source, result, depth);
    case VT_DISPATCH:
    case VT_UNKNOWN:
        return ConvertToObject(*source, type, result);
    case VT_BOOL:
        if (source->Type() == VT_BSTR) {
            const std::string text = TrimCopy(source->Bstr());
            if (EqualsIgnoreCase(text, "True") || EqualsIgnoreCase(text, "False")) {
                *result = Variant(EqualsIgnoreCase(text, "True"));
                return S_OK;
            }
        }
        break;
    case VT_DATE:
        if (source->Type() == VT_BSTR) {
            double date = 0.0;
            const HRESULT parsed = ParseDate(source->Bstr(), &date);
            if (SUCCEEDED(parsed)) {
                *result = Variant::Date(date);
            }
            return parsed;
        }
        break;
    default:
        break;
    }
    Number number;
    const HRESULT got = SourceNumber(*source, &number, depth);
    if (FAILED(got)) {
        return got;
    }
    return NumberToType(number, type, result);
}

} // namespace

HRESULT Variant::ConvertTo(VARTYPE type, Variant* result) const
{
    if (result == nullptr) {
        return E_POINTER;
    }
    Variant converted;
    const HRESULT outcome = ConvertValue(*this, type, &converted, 0);
    if (SUCCEEDED(outcome)) {
        *result = std::move(converted);
    }
    return outcome;
}

} // namespace platform
