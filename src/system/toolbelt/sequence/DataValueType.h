#pragma once
// The types in which a data object hands out trace points (EDATAVALUETYPE) and the room one point
// takes in a data array's buffer.
#include <cstdint>

#include "platform/base/WinTypes.h"

enum EDATAVALUETYPE : std::int32_t {
    DATAVALUE_LONG = 1,   // signed 32-bit integer
    DATAVALUE_FLOAT = 2,  // float
    DATAVALUE_DOUBLE = 3, // double, the default
    DATAVALUE_RECORD = 4, // a 32-byte record per point (the four dyes as doubles); never scaled into
    DATAVALUE_WORD = 5,   // unsigned 16-bit integer
};

// Bytes of one point of the type; an unknown type counts as double.
constexpr LONG DataValueBytes(EDATAVALUETYPE type)
{
    switch (type) {
    case DATAVALUE_LONG:
    case DATAVALUE_FLOAT:
        return 4;
    case DATAVALUE_RECORD:
        return 32;
    case DATAVALUE_WORD:
        return 2;
    default:
        return 8;
    }
}
