#include "platform/com/Variant.h"

#include <utility>

#include "platform/base/OleDate.h"
#include "platform/com/Dispatch.h"
#include "platform/com/SafeArray.h"

namespace platform {

Variant::Variant() noexcept = default;

Variant::Variant(VARTYPE type, std::int64_t value) noexcept : type_(type)
{
    value_.integer = value;
}

Variant::Variant(std::uint8_t value) noexcept : type_(VT_UI1)
{
    value_.natural = value;
}

Variant::Variant(std::uint16_t value) noexcept : type_(VT_UI2)
{
    value_.natural = value;
}

Variant::Variant(std::uint32_t value) noexcept : type_(VT_UI4)
{
    value_.natural = value;
}

Variant::Variant(std::uint64_t value) noexcept : type_(VT_UI8)
{
    value_.natural = value;
}

Variant::Variant(float value) noexcept : type_(VT_R4)
{
    value_.real = value;
}

Variant::Variant(double value) noexcept : type_(VT_R8)
{
    value_.real = value;
}

Variant::Variant(std::string value) noexcept : type_(VT_BSTR), text_(std::move(value)) {}

Variant::Variant(std::string_view value) : type_(VT_BSTR), text_(value) {}

Variant::Variant(const char* value) : type_(VT_BSTR), text_(value != nullptr ? value : "") {}

Variant::Variant(ComPtr<IUnknown> object) noexcept : type_(VT_UNKNOWN), object_(std::move(object)) {}

Variant::Variant(ComPtr<IDispatch> object) noexcept : type_(VT_DISPATCH), object_(std::move(object)) {}

Variant::Variant(SafeArray array)
    : type_(static_cast<VARTYPE>(VT_ARRAY | array.ElementType())), array_(std::make_unique<SafeArray>(std::move(array)))
{
}

Variant Variant::Null()
{
    Variant result;
    result.type_ = VT_NULL;
    return result;
}

Variant Variant::Int(std::int32_t value)
{
    return Variant(VT_INT, value);
}

Variant Variant::UInt(std::uint32_t value)
{
    Variant result(value);
    result.type_ = VT_UINT;
    return result;
}

Variant Variant::Currency(std::int64_t scaled)
{
    return Variant(VT_CY, scaled);
}

Variant Variant::Date(double oleDateValue)
{
    Variant result(oleDateValue);
    result.type_ = VT_DATE;
    return result;
}

Variant Variant::Date(const OleDate& date)
{
    return Date(date.Value());
}

Variant Variant::Error(HRESULT code)
{
    return Variant(VT_ERROR, code);
}

Variant Variant::FromDecimal(const Decimal& value)
{
    Variant result;
    result.type_ = VT_DECIMAL;
    result.value_.decimal = value;
    return result;
}

Variant Variant::ByRef(Variant* target)
{
    Variant result;
    result.type_ = VT_BYREF | VT_VARIANT;
    result.value_.reference = target;
    return result;
}

Variant Variant::Missing()
{
    return Error(DISP_E_PARAMNOTFOUND);
}

Variant::Variant(const Variant& other)
    : type_(other.type_), value_(other.value_), text_(other.text_), object_(other.object_),
      array_(other.array_ ? std::make_unique<SafeArray>(*other.array_) : nullptr)
{
}

Variant::Variant(Variant&& other) noexcept
    : type_(std::exchange(other.type_, VT_EMPTY)), value_(other.value_), text_(std::move(other.text_)),
      object_(std::move(other.object_)), array_(std::move(other.array_))
{
    other.text_.clear();
}

Variant& Variant::operator=(const Variant& other)
{
    if (this != &other) {
        Variant copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept
{
    if (this != &other) {
        type_ = std::exchange(other.type_, VT_EMPTY);
        value_ = other.value_;
        text_ = std::move(other.text_);
        other.text_.clear();
        object_ = std::move(other.object_);
        array_ = std::move(other.array_);
    }
    return *this;
}

Variant::~Variant() = default;

bool Variant::IsMissing() const
{
    return type_ == VT_ERROR && value_.integer == DISP_E_PARAMNOTFOUND;
}

void Variant::Clear()
{
    *this = Variant();
}

std::int8_t Variant::I1() const
{
    return type_ == VT_I1 ? static_cast<std::int8_t>(value_.integer) : 0;
}

std::int16_t Variant::I2() const
{
    return type_ == VT_I2 ? static_cast<std::int16_t>(value_.integer) : 0;
}

std::int32_t Variant::I4() const
{
    return type_ == VT_I4 || type_ == VT_INT ? static_cast<std::int32_t>(value_.integer) : 0;
}

std::int64_t Variant::I8() const
{
    return type_ == VT_I8 ? value_.integer : 0;
}

std::uint8_t Variant::UI1() const
{
    return type_ == VT_UI1 ? static_cast<std::uint8_t>(value_.natural) : 0;
}

std::uint16_t Variant::UI2() const
{
    return type_ == VT_UI2 ? static_cast<std::uint16_t>(value_.natural) : 0;
}

std::uint32_t Variant::UI4() const
{
    return type_ == VT_UI4 || type_ == VT_UINT ? static_cast<std::uint32_t>(value_.natural) : 0;
}

std::uint64_t Variant::UI8() const
{
    return type_ == VT_UI8 ? value_.natural : 0;
}

float Variant::R4() const
{
    return type_ == VT_R4 ? static_cast<float>(value_.real) : 0.0f;
}

double Variant::R8() const
{
    return type_ == VT_R8 ? value_.real : 0.0;
}

std::int64_t Variant::Cy() const
{
    return type_ == VT_CY ? value_.integer : 0;
}

double Variant::DateValue() const
{
    return type_ == VT_DATE ? value_.real : 0.0;
}

VARIANT_BOOL Variant::Bool() const
{
    return type_ == VT_BOOL ? static_cast<VARIANT_BOOL>(value_.integer) : VARIANT_FALSE;
}

HRESULT Variant::Scode() const
{
    return type_ == VT_ERROR ? static_cast<HRESULT>(value_.integer) : S_OK;
}

const std::string& Variant::Bstr() const
{
    static const std::string empty;
    return type_ == VT_BSTR ? text_ : empty;
}

const Decimal& Variant::Dec() const
{
    static const Decimal zero{};
    return type_ == VT_DECIMAL ? value_.decimal : zero;
}

IUnknown* Variant::Unknown() const
{
    return type_ == VT_UNKNOWN || type_ == VT_DISPATCH ? object_.Get() : nullptr;
}

IDispatch* Variant::Dispatch() const
{
    // Stored as the IUnknown base of the IDispatch it was given.
    return type_ == VT_DISPATCH ? static_cast<IDispatch*>(object_.Get()) : nullptr;
}

const SafeArray* Variant::Array() const
{
    return (type_ & VT_ARRAY) != 0 ? array_.get() : nullptr;
}

SafeArray* Variant::Array()
{
    return (type_ & VT_ARRAY) != 0 ? array_.get() : nullptr;
}

Variant* Variant::Ref() const
{
    return type_ == (VT_BYREF | VT_VARIANT) ? value_.reference : nullptr;
}

HRESULT Variant::ChangeType(VARTYPE type)
{
    Variant converted;
    const HRESULT result = ConvertTo(type, &converted);
    if (SUCCEEDED(result)) {
        *this = std::move(converted);
    }
    return result;
}

} // namespace platform
