#pragma once
// Builders for the dispatch tables of the step classes: the shapes their members share (held
// interface references, single-precision values, per-dye values, methods without arguments),
// each turned from Variants into the typed member call and back.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/com/ComPtr.h"
#include "platform/com/DispatchTable.h"
#include "platform/com/SafeArray.h"
#include "platform/com/Variant.h"
#include "inc/InterfaceVariant.h"

namespace sizingcore {

// A value converted to `type`; the conversion's failure when it does not convert.
inline HRESULT ConvertArgument(const platform::Variant& argument, platform::VARTYPE type, platform::Variant* converted)
{
    if (argument.IsMissing()) {
        return DISP_E_PARAMNOTFOUND;
    }
    return argument.ConvertTo(type, converted);
}

inline HRESULT ArgumentAsFloat(const platform::Variant& argument, float* value)
{
    platform::Variant converted;
    const HRESULT result = ConvertArgument(argument, platform::VT_R4, &converted);
    *value = converted.R4();
    return result;
}

inline HRESULT ArgumentAsValue(const platform::Variant& argument, float* value)
{
    return ArgumentAsFloat(argument, value);
}

inline HRESULT ArgumentAsValue(const platform::Variant& argument, LONG* value)
{
    return platform::ArgumentAs(argument, value);
}

// Each argument converted to a single-precision value, in order.
inline HRESULT ArgumentsAsFloats(std::span<const platform::Variant> arguments, std::span<float> values)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        const HRESULT converted = ArgumentAsFloat(arguments[i], &values[i]);
        if (FAILED(converted)) {
            return converted;
        }
    }
    return S_OK;
}

inline HRESULT ArgumentAsShort(const platform::Variant& argument, std::int16_t* value)
{
    platform::Variant converted;
    const HRESULT result = ConvertArgument(argument, platform::VT_I2, &converted);
    *value = converted.I2();
    return result;
}

// The elements of an array argument converted to T's type (VT_R4 or VT_I4); DISP_E_TYPEMISMATCH
// for a value that is no array.
template <class T>
HRESULT ArgumentAsArray(const platform::Variant& argument, std::vector<T>* values)
{
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, LONG>);
    const platform::SafeArray* array = argument.Array();
    if (array == nullptr) {
        return DISP_E_TYPEMISMATCH;
    }
    values->clear();
    values->reserve(array->Count());
    for (LONG index = array->LowerBound(); index <= array->UpperBound(); ++index) {
        platform::Variant element;
        HRESULT result = array->Get(index, &element);
        if (SUCCEEDED(result)) {
            result = element.ChangeType(std::is_same_v<T, float> ? platform::VT_R4 : platform::VT_I4);
        }
        if (FAILED(result)) {
            return result;
        }
        if constexpr (std::is_same_v<T, float>) {
            values->push_back(element.R4());
        } else {
            values->push_back(element.I4());
        }
    }
    return S_OK;
}

template <class T>
class StepDispatchBuilder {
public:
    explicit StepDispatchBuilder(platform::DispatchTableOf<T>& table) : table_(table) {}

    // A held interface reference; `put` may be null for a read-only property.
    template <class I>
    StepDispatchBuilder& Interface(std::string name, platform::DISPID id, HRESULT (T::*get)(I**),
                                   HRESULT (T::*put)(I*) = nullptr)
    {
        auto getter = [get](T& self, platform::Variant* value) {
            platform::ComPtr<I> held;
            const HRESULT result = (self.*get)(held.ReleaseAndGetAddressOf());
            *value = InterfaceVariant(held.Get());
            return result;
        };
        if (put == nullptr) {
            table_.Property(std::move(name), id, getter, nullptr);
        } else {
            table_.Property(std::move(name), id, getter, [put](T& self, const platform::Variant& value) {
                platform::ComPtr<I> object;
                const HRESULT converted = InterfaceFromVariant(value, object);
                return FAILED(converted) ? converted : (self.*put)(object.Get());
            });
        }
        return *this;
    }

    // A plain setting, float or LONG.
    template <class V>
    StepDispatchBuilder& Value(std::string name, platform::DISPID id, HRESULT (T::*get)(V*), HRESULT (T::*put)(V))
    {
        table_.Property(
            std::move(name), id,
            [get](T& self, platform::Variant* value) {
                V held{};
                const HRESULT result = (self.*get)(&held);
                *value = platform::Variant(held);
                return result;
            },
            [put](T& self, const platform::Variant& value) {
                V converted{};
                const HRESULT result = ArgumentAsValue(value, &converted);
                return FAILED(result) ? result : (self.*put)(converted);
            });
        return *this;
    }

    // A single-precision value per dye: Name(dye).
    StepDispatchBuilder& DyeFloat(std::string name, platform::DISPID id, HRESULT (T::*get)(std::int16_t, float*),
                                  HRESULT (T::*put)(std::int16_t, float))
    {
        table_.IndexedProperty(
            std::move(name), id, 1,
            [get](T& self, std::span<platform::Variant> indexes, platform::Variant* value) {
                std::int16_t dye = 0;
                HRESULT result = ArgumentAsShort(indexes[0], &dye);
                if (FAILED(result)) {
                    return result;
                }
                float held = 0.0f;
                result = (self.*get)(dye, &held);
                *value = platform::Variant(held);
                return result;
            },
            [put](T& self, std::span<platform::Variant> indexes, const platform::Variant& value) {
                std::int16_t dye = 0;
                float converted = 0.0f;
                HRESULT result = ArgumentAsShort(indexes[0], &dye);
                if (SUCCEEDED(result)) {
                    result = ArgumentAsFloat(value, &converted);
                }
                return FAILED(result) ? result : (self.*put)(dye, converted);
            });
        return *this;
    }

    StepDispatchBuilder& Method(std::string name, platform::DISPID id, HRESULT (T::*method)())
    {
        table_.Method(std::move(name), id, 0, 0,
                      [method](T& self, std::span<platform::Variant>, platform::Variant*) { return (self.*method)(); });
        return *this;
    }

    // A method whose arguments convert in the member's own way.
    template <class F>
    StepDispatchBuilder& Method(std::string name, platform::DISPID id, std::size_t arguments, F function)
    {
        table_.Method(std::move(name), id, arguments, 0, std::move(function));
        return *this;
    }

private:
    platform::DispatchTableOf<T>& table_;
};

} // namespace sizingcore
