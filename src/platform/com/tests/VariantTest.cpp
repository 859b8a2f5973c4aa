#include "platform/com/Variant.h"

#include <gtest/gtest.h>

#include "platform/base/OleDate.h"
#include "platform/com/ComObject.h"
#include "platform/com/Dispatch.h"
#include "platform/com/SafeArray.h"
#include "platform/com/VbError.h"

namespace platform {
namespace {

// A converted value shown as text with its type, so one table can hold every outcome.
std::string Describe(const Variant& value)
{
    switch (value.Type()) {
    case VT_EMPTY:
        return "Empty";
    case VT_I1:
        return "I1 " + std::to_string(value.I1());
    case VT_I2:
        return "I2 " + std::to_string(value.I2());
    case VT_I4:
        return "I4 " + std::to_string(value.I4());
    case VT_I8:
        return "I8 " + std::to_string(value.I8());
    case VT_UI1:
        return "UI1 " + std::to_string(value.UI1());
    case VT_UI2:
        return "UI2 " + std::to_string(value.UI2());
    case VT_UI4:
        return "UI4 " + std::to_string(value.UI4());
    case VT_UI8:
        return "UI8 " + std::to_string(value.UI8());
    case VT_BOOL:
        return "BOOL " + std::to_string(value.Bool());
    case VT_CY:
        return "CY " + std::to_string(value.Cy());
    case VT_BSTR:
        return "BSTR " + value.Bstr();
    default: {
        Variant text;
        const bool shown = SUCCEEDED(value.ConvertTo(VT_BSTR, &text));
        return "type " + std::to_string(value.Type()) + (shown ? " " + text.Bstr() : "");
    }
    }
}

struct ConversionCase {
    Variant source;
    VARTYPE target;
    std::string expected; // Describe() of the result, or "error <Basic error number>"
};

std::string Convert(const Variant& source, VARTYPE target)
{
    Variant result;
    const HRESULT outcome = source.ConvertTo(target, &result);
    if (FAILED(outcome)) {
        return "error " + std::to_string(VbErrorFromHResult(outcome));
    }
    return Describe(result);
}

TEST(VariantTest, ConvertsWithTheBasicRules)
{
    const ConversionCase cases[] = {
        // Banker's rounding of reals to integers.
        {2.5, VT_I4, "I4 2"},
        {3.5, VT_I4, "I4 4"},
        {-2.5, VT_I4, "I4 -2"},
        {-3.5, VT_I2, "I2 -4"},
        {2.4999, VT_I2, "I2 2"},
        {0.5, VT_UI1, "UI1 0"},
        {1.5, VT_UI1, "UI1 2"},
        {Variant::Currency(25000), VT_I4, "I4 2"}, // 2.5 in currency
        {Variant::Currency(35000), VT_I4, "I4 4"},
        {std::string("2.5"), VT_I2, "I2 2"},
        // Overflow is error 6.
        {32767, VT_I2, "I2 32767"},
        {32768, VT_I2, "error 6"},
        {-32768, VT_I2, "I2 -32768"},
        {-32769, VT_I2, "error 6"},
        {32767.5, VT_I2, "error 6"},
        {-32768.5, VT_I2, "I2 -32768"},
        {256, VT_UI1, "error 6"},
        {-1, VT_UI1, "error 6"},
        {std::string("99999999999"), VT_I4, "error 6"},
        {1e300, VT_R4, "error 6"},
        {1e10, VT_DATE, "error 6"},
        // Type mismatch is error 13.
        {std::string("abc"), VT_I4, "error 13"},
        {std::string(""), VT_I4, "error 13"},
        {std::string("12abc"), VT_R8, "error 13"},
        {std::string("1.2.3"), VT_R8, "error 13"},
        {std::string("Maybe"), VT_BOOL, "error 13"},
        {std::string("not a date"), VT_DATE, "error 13"},
        {Variant::Error(E_FAIL), VT_I4, "error 13"},
        // Strings to numbers: C locale, blanks around, &H and &O.
        {std::string("&H1F"), VT_I4, "I4 31"},
        {std::string("&h1f"), VT_UI1, "UI1 31"},
        {std::string("&O17"), VT_I4, "I4 15"},
        {std::string("&HFFFF"), VT_I2, "I2 -1"},
        {std::string("&HFFFF"), VT_I4, "I4 65535"},
        {std::string("&H1FFFF"), VT_I2, "error 6"},
        {std::string("&HG"), VT_I4, "error 13"},
        {std::string("  42 "), VT_I4, "I4 42"},
        {std::string("\t-7\t"), VT_I2, "I2 -7"},
        {std::string("+1.5E3"), VT_I4, "I4 1500"},
        {std::string("1,5"), VT_R8, "error 13"},
        {std::string("0.1"), VT_R8, "type 5 0.1"},
        {std::string("12345678901234567"), VT_I8, "I8 12345678901234567"},
        {std::string("1.23456"), VT_CY, "CY 12346"},
        // Booleans: True is -1.
        {true, VT_I4, "I4 -1"},
        {false, VT_I2, "I2 0"},
        {true, VT_UI1, "UI1 255"},
        {true, VT_BSTR, "BSTR True"},
        {false, VT_BSTR, "BSTR False"},
        {std::string("true"), VT_BOOL, "BOOL -1"},
        {std::string(" FALSE "), VT_BOOL, "BOOL 0"},
        {std::string("0"), VT_BOOL, "BOOL 0"},
        {std::string("-3"), VT_BOOL, "BOOL -1"},
        {0.0, VT_BOOL, "BOOL 0"},
        {0.25, VT_BOOL, "BOOL -1"},
        // Empty is 0, "" and False; Null converts to nothing but a Variant.
        {Variant(), VT_I4, "I4 0"},
        {Variant(), VT_R8, "type 5 0"},
        {Variant(), VT_BSTR, "BSTR "},
        {Variant(), VT_BOOL, "BOOL 0"},
        {Variant::Null(), VT_I4, "error 13"},
        {Variant::Null(), VT_BSTR, "error 13"},
        {Variant::Null(), VT_BOOL, "error 13"},
        {Variant::Null(), VT_EMPTY, "error 13"},
        // Numbers to text: 15 significant digits for doubles, 7 for singles.
        {1.5, VT_BSTR, "BSTR 1.5"},
        {0.1, VT_BSTR, "BSTR 0.1"},
        {1.0 / 3.0, VT_BSTR, "BSTR 0.333333333333333"},
        {1e20, VT_BSTR, "BSTR 1E+20"},
        {0.00001, VT_BSTR, "BSTR 1E-05"},
        {-0.0, VT_BSTR, "BSTR 0"},
        {0.1f, VT_BSTR, "BSTR 0.1"},
        {-42, VT_BSTR, "BSTR -42"},
        {Variant::Currency(15000), VT_BSTR, "BSTR 1.5"},
        {Variant::Currency(-5), VT_BSTR, "BSTR -0.0005"},
        // Dates: days since 1899-12-30, shown in the short US form.
        {Variant::Date(OleDate::FromParts(2024, 1, 2, 15, 4, 5)), VT_BSTR, "BSTR 1/2/2024 3:04:05 PM"},
        {Variant::Date(OleDate::FromParts(2024, 1, 2, 0, 0, 0)), VT_BSTR, "BSTR 1/2/2024"},
        {Variant::Date(0.0), VT_BSTR, "BSTR 12:00:00 AM"},
        {Variant::Date(0.5), VT_BSTR, "BSTR 12:00:00 PM"},
        {Variant::Date(1.75), VT_I4, "I4 2"},
        {Variant::Date(2.5), VT_I4, "I4 2"},
        {std::string("1/2/2024 3:04:05 PM"), VT_R8, "error 13"}, // a date text is no number
        {45293.0, VT_BSTR, "BSTR 45293"},
    };
    for (const ConversionCase& entry : cases) {
        SCOPED_TRACE("from " + Describe(entry.source) + " to type " + std::to_string(entry.target));
        EXPECT_EQ(Convert(entry.source, entry.target), entry.expected);
    }
}

TEST(VariantTest, DatesRoundTripThroughText)
{
    for (const char* text : {"1/2/2024 3:04:05 PM", "12/31/1999", "7:30:00 AM", "12:00:00 AM"}) {
        Variant value{std::string(text)};
        ASSERT_EQ(value.ChangeType(VT_DATE), S_OK) << text;
        ASSERT_EQ(value.ChangeType(VT_BSTR), S_OK) << text;
        EXPECT_EQ(value.Bstr(), text);
    }
    Variant date{std::string("2024-01-02 15:04")};
    ASSERT_EQ(date.ChangeType(VT_DATE), S_OK);
    EXPECT_DOUBLE_EQ(date.DateValue(), OleDate::FromParts(2024, 1, 2, 15, 4, 0).Value());
}

TEST(VariantTest, DecimalsKeepTheirDigits)
{
    Variant value{std::string("79228162514264337593543950335")}; // the largest decimal
    ASSERT_EQ(value.ChangeType(VT_DECIMAL), S_OK);
    EXPECT_EQ(value.Dec().hi32, 0xFFFFFFFFu);
    EXPECT_EQ(value.Dec().lo64, 0xFFFFFFFFFFFFFFFFull);
    Variant tooLarge{std::string("79228162514264337593543950336")};
    EXPECT_EQ(tooLarge.ChangeType(VT_DECIMAL), DISP_E_OVERFLOW);

    Variant fraction{std::string("-12.3400")};
    ASSERT_EQ(fraction.ChangeType(VT_DECIMAL), S_OK);
    EXPECT_EQ(fraction.Dec().scale, 4);
    EXPECT_EQ(fraction.Dec().sign, DECIMAL_NEG);
    EXPECT_EQ(fraction.Dec().lo64, 123400u);
    Variant text;
    ASSERT_EQ(fraction.ConvertTo(VT_BSTR, &text), S_OK);
    EXPECT_EQ(text.Bstr(), "-12.34");
    Variant rounded;
    ASSERT_EQ(Variant::FromDecimal(Decimal{0, 1, 0, 0, 25}).ConvertTo(VT_I4, &rounded), S_OK); // 2.5
    EXPECT_EQ(rounded.I4(), 2);
    Variant fromDouble;
    ASSERT_EQ(Variant(0.1).ConvertTo(VT_DECIMAL, &fromDouble), S_OK);
    ASSERT_EQ(fromDouble.ChangeType(VT_BSTR), S_OK);
    EXPECT_EQ(fromDouble.Bstr(), "0.1");
}

TEST(VariantTest, FailedChangeTypeLeavesTheValueAndBadTypesAreRefused)
{
    Variant value{std::string("abc")};
    EXPECT_EQ(value.ChangeType(VT_I4), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(value.Type(), VT_BSTR);
    EXPECT_EQ(value.Bstr(), "abc");
    EXPECT_EQ(value.ChangeType(15), DISP_E_BADVARTYPE);
    EXPECT_EQ(value.ChangeType(VT_BYREF | VT_I4), DISP_E_BADVARTYPE);
    EXPECT_EQ(value.ChangeType(VT_ARRAY | VT_I4), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(value.ChangeType(VT_VARIANT), S_OK);
    EXPECT_EQ(value.Type(), VT_BSTR);
    EXPECT_EQ(Variant::Null().ConvertTo(VT_VARIANT, &value), S_OK);
    EXPECT_TRUE(value.IsNull());
}

TEST(VariantTest, ReferencesAreFollowedAndCopiesAreDeep)
{
    Variant target(41);
    const Variant reference = Variant::ByRef(&target);
    Variant converted;
    ASSERT_EQ(reference.ConvertTo(VT_BSTR, &converted), S_OK);
    EXPECT_EQ(converted.Bstr(), "41");
    *reference.Ref() = Variant(42);
    EXPECT_EQ(target.I4(), 42);

    std::optional<SafeArray> array;
    ASSERT_EQ(SafeArray::Create(VT_I4, 0, 2, &array), S_OK);
    Variant original(*array);
    EXPECT_EQ(original.Type(), VT_ARRAY | VT_I4);
    Variant copy = original;
    ASSERT_EQ(copy.Array()->Put(0, Variant(7)), S_OK);
    Variant element;
    original.Array()->Get(0, &element);
    EXPECT_EQ(element.I4(), 0);
}

class ValueObject final : public ComObject<IDispatch> {
public:
    HRESULT GetIDsOfNames(std::span<const std::string>, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID member, std::uint16_t flags, std::span<Variant>, Variant* result) override
    {
        if (member != DISPID_VALUE || (flags & DISPATCH_PROPERTYGET) == 0) {
            return DISP_E_MEMBERNOTFOUND;
        }
        *result = Variant(std::string("  17 "));
        return S_OK;
    }
};

TEST(VariantTest, ObjectsConvertThroughTheirDefaultMember)
{
    const Variant object(ComPtr<IDispatch>(MakeComObject<ValueObject>()));
    EXPECT_EQ(Convert(object, VT_I2), "I2 17");
    EXPECT_EQ(Convert(object, VT_BSTR), "BSTR   17 ");
    Variant unknown;
    ASSERT_EQ(object.ConvertTo(VT_UNKNOWN, &unknown), S_OK);
    EXPECT_NE(unknown.Unknown(), nullptr);
    EXPECT_EQ(Convert(Variant(42), VT_DISPATCH), "error 13");
    EXPECT_EQ(Convert(Variant(ComPtr<IDispatch>()), VT_I4), "error 13");
}

TEST(VbErrorTest, MapsHResultsToBasicNumbersAndBack)
{
    const struct {
        HRESULT result;
        std::int32_t vbError;
    } pairs[] = {
        {DISP_E_OVERFLOW, 6},        {DISP_E_TYPEMISMATCH, 13},    {DISP_E_BADINDEX, 9},
        {DISP_E_DIVBYZERO, 11},      {E_OUTOFMEMORY, 7},           {E_INVALIDARG, 5},
        {DISP_E_UNKNOWNNAME, 438},   {DISP_E_BADPARAMCOUNT, 450},  {REGDB_E_CLASSNOTREG, 429},
        {MakeHResult(0x800A0034u), 52},
    };
    for (const auto& pair : pairs) {
        EXPECT_EQ(VbErrorFromHResult(pair.result), pair.vbError) << std::hex << pair.result;
        EXPECT_EQ(HResultFromVbError(pair.vbError), pair.result) << pair.vbError;
    }
    EXPECT_EQ(VbErrorFromHResult(DISP_E_MEMBERNOTFOUND), 438);
    EXPECT_EQ(VbErrorFromHResult(S_OK), 0);
    EXPECT_EQ(VbErrorFromHResult(E_FAIL), E_FAIL); // unmapped: Basic shows the code itself
    EXPECT_EQ(HResultFromVbError(E_FAIL), E_FAIL);
    EXPECT_EQ(HResultFromVbError(0), S_OK);
}

} // namespace
} // namespace platform
