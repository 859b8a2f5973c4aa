#pragma once
// The key of one data channel: a data source (capillaries 0 to 7, the instrument's system data 8)
// and a channel type 0..10 within it, and its sequential channel index source x 11 + type, under
// which trace data sets and the sample-data store hold the trace.
#include "platform/base/WinTypes.h"

struct YX_DATACHANNEL_ID {
    LONG nDataSource = -1;
    LONG nChannelType = -1;

    bool operator==(const YX_DATACHANNEL_ID& other) const = default;
};

inline constexpr int ChannelTypesPerSource = 11;

// Source = index / 11, channel type = index % 11 (truncating: -1 gives source 0, type -1).
YX_DATACHANNEL_ID SeqToYXChannel(int index);
// source x 11 + channel type when the type is at most 10, else -1.
int YXToSeq(const YX_DATACHANNEL_ID& id);
int YXToSeq(LONG source, LONG channelType);

// A source and its channel types (a list ending with -1).
struct SOURCE_TYPE_LIST {
    LONG nSource;
    const LONG* pTypeList;
};

extern const LONG VazCapTypeList[];
extern const LONG VazSysTypeList[];
// Sources 0..7 (capillaries: types 0..10), 8 (system: types 5..10), then a row with source -1.
extern const SOURCE_TYPE_LIST VazSourceTypeTable[];
