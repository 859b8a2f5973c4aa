#pragma once
// The kind of channel layout of a data set (SEQCHANNEL_TYPE). Its values are defined by the
// sample-data and run code; the class library only stores and compares them, so any 32-bit value
// is kept as it is.
#include <cstdint>

enum SEQCHANNEL_TYPE : std::int32_t {
    SEQCHANNEL_TYPE_DEFAULT = 0,
};
