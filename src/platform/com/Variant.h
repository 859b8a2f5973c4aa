#pragma once
// A value of any Automation type (VT code kept), with the conversions of Basic: banker's rounding
// of reals to integers, overflow as DISP_E_OVERFLOW (Basic error 6), type mismatch as
// DISP_E_TYPEMISMATCH (Basic error 13), numbers read and written in the C locale, True as -1.
// Strings are UTF-8 bytes.
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Decimal.h"
#include "platform/com/VarType.h"

namespace platform {

class IDispatch;
class OleDate;
class SafeArray;

class Variant {
public:
    // VT_EMPTY.
    Variant() noexcept;
    // Only a real bool is a VT_BOOL; a pointer never turns into one.
    template <std::same_as<bool> B>
    Variant(B value) noexcept : Variant(VT_BOOL, value ? -1 : 0)
    {
    }
    Variant(std::int8_t value) noexcept : Variant(VT_I1, value) {}
    Variant(std::int16_t value) noexcept : Variant(VT_I2, value) {}
    Variant(std::int32_t value) noexcept : Variant(VT_I4, value) {}
    Variant(std::int64_t value) noexcept : Variant(VT_I8, value) {}
    Variant(std::uint8_t value) noexcept;
    Variant(std::uint16_t value) noexcept;
    Variant(std::uint32_t value) noexcept;
    Variant(std::uint64_t value) noexcept;
    Variant(float value) noexcept;
    Variant(double value) noexcept;
    Variant(std::string value) noexcept;
    Variant(std::string_view value);
    Variant(const char* value);
    Variant(ComPtr<IUnknown> object) noexcept;
    Variant(ComPtr<IDispatch> object) noexcept;
    // VT_ARRAY | the array's element type.
    Variant(SafeArray array);

    static Variant Null();
    static Variant Int(std::int32_t value);
    static Variant UInt(std::uint32_t value);
    // A currency amount in ten-thousandths (1.5 is 15000).
    static Variant Currency(std::int64_t scaled);
    static Variant Date(double oleDateValue);
    static Variant Date(const OleDate& date);
    static Variant Error(HRESULT code);
    static Variant FromDecimal(const Decimal& value);
    // VT_BYREF | VT_VARIANT: refers to a Variant the caller keeps alive, so a callee can write
    // an out-argument through it.
    static Variant ByRef(Variant* target);
    // The marker for an omitted optional argument (VT_ERROR, DISP_E_PARAMNOTFOUND).
    static Variant Missing();

    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;
    ~Variant();

    VARTYPE Type() const { return type_; }
    bool IsEmpty() const { return type_ == VT_EMPTY; }
    bool IsNull() const { return type_ == VT_NULL; }
    bool IsMissing() const;
    void Clear();

    // The stored value when Type() is the named type; zero, empty or null otherwise.
    std::int8_t I1() const;
    std::int16_t I2() const;
    std::int32_t I4() const; // also VT_INT
    std::int64_t I8() const;
    std::uint8_t UI1() const;
    std::uint16_t UI2() const;
    std::uint32_t UI4() const; // also VT_UINT
    std::uint64_t UI8() const;
    float R4() const;
    double R8() const;
    std::int64_t Cy() const; // ten-thousandths
    double DateValue() const;
    VARIANT_BOOL Bool() const;
    HRESULT Scode() const;
    const std::string& Bstr() const;
    const Decimal& Dec() const;
    IUnknown* Unknown() const;   // VT_UNKNOWN or VT_DISPATCH
    IDispatch* Dispatch() const; // VT_DISPATCH
    const SafeArray* Array() const;
    SafeArray* Array();
    Variant* Ref() const; // VT_BYREF | VT_VARIANT

    // Converts in place with the Basic rules; on failure the value is unchanged and the result
    // is DISP_E_TYPEMISMATCH, DISP_E_OVERFLOW or DISP_E_BADVARTYPE. VT_VARIANT copies the value
    // as it is; a reference is followed first.
    HRESULT ChangeType(VARTYPE type);
    // The same into `result`, leaving this value as it is.
    HRESULT ConvertTo(VARTYPE type, Variant* result) const;

private:
    Variant(VARTYPE type, std::int64_t value) noexcept;

    VARTYPE type_ = VT_EMPTY;
    union {
        std::int64_t integer = 0; // I1, I2, I4, I8, INT, BOOL, ERROR, CY
        std::uint64_t natural;  // UI1, UI2, UI4, UI8, UINT
        double real;            // R4, R8, DATE
        Decimal decimal;        // DECIMAL
        Variant* reference;     // BYREF | VARIANT
    } value_;
    std::string text_;
    ComPtr<IUnknown> object_;
    std::unique_ptr<SafeArray> array_;
};

} // namespace platform
