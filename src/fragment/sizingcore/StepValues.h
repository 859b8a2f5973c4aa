#pragma once
// The plain values the step classes take as properties: settings, per-dye values and the
// detected-dye set.
#include <array>
#include <cstdint>

#include "platform/base/HResult.h"
#include "platform/base/WinTypes.h"

namespace sizingcore {

inline constexpr int kDyeCount = 4;
using DyeValues = std::array<float, kDyeCount>;

inline bool IsDye(std::int16_t dye)
{
    return dye >= 0 && dye < kDyeCount;
}

inline HRESULT GetDyeValue(const DyeValues& values, std::int16_t dye, float* value)
{
    if (value == nullptr) {
        return E_POINTER;
    }
    if (!IsDye(dye)) {
        return E_INVALIDARG;
    }
    *value = values[static_cast<std::size_t>(dye)];
    return S_OK;
}

// Amounts and noise are never negative.
inline HRESULT PutDyeValue(DyeValues& values, std::int16_t dye, float value)
{
    if (!IsDye(dye) || value < 0.0f) {
        return E_INVALIDARG;
    }
    values[static_cast<std::size_t>(dye)] = value;
    return S_OK;
}

// One bit per dye in the low four bits; anything else is refused and the set kept.
inline HRESULT PutDetectedDyes(LONG dyes, LONG& held)
{
    if (dyes < 0 || dyes > 15) {
        return E_INVALIDARG;
    }
    held = dyes;
    return S_OK;
}

// A plain setting: stored as given.
template <class T>
HRESULT StoreValue(T& held, T value)
{
    held = value;
    return S_OK;
}

inline HRESULT GetValue(LONG held, LONG* value)
{
    if (value == nullptr) {
        return E_POINTER;
    }
    *value = held;
    return S_OK;
}

inline HRESULT GetValue(float held, float* value)
{
    if (value == nullptr) {
        return E_POINTER;
    }
    *value = held;
    return S_OK;
}

} // namespace sizingcore
