#include "system/toolbelt/sequence/DataChannelID.h"

#include <cstdint>

const LONG VazCapTypeList[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1};
const LONG VazSysTypeList[] = {5, 6, 7, 8, 9, 10, -1};

const SOURCE_TYPE_LIST VazSourceTypeTable[] = {
    {0, VazCapTypeList}, {1, VazCapTypeList}, {2, VazCapTypeList}, {3, VazCapTypeList},
    {4, VazCapTypeList}, {5, VazCapTypeList}, {6, VazCapTypeList}, {7, VazCapTypeList},
    {8, VazSysTypeList}, {-1, nullptr},
};

YX_DATACHANNEL_ID SeqToYXChannel(int index)
{
    return YX_DATACHANNEL_ID{index / ChannelTypesPerSource, index % ChannelTypesPerSource};
}

int YXToSeq(LONG source, LONG channelType)
{
    if (channelType > ChannelTypesPerSource - 1) {
        return -1;
    }
    // Sources from damaged data may be anything; the index wraps instead of overflowing.
    const auto index = static_cast<std::int64_t>(source) * ChannelTypesPerSource + channelType;
    return static_cast<int>(static_cast<std::uint32_t>(index));
}

int YXToSeq(const YX_DATACHANNEL_ID& id)
{
    return YXToSeq(id.nDataSource, id.nChannelType);
}
