#pragma once
// A channel definition: which sequential channels a data set holds and the physical detection
// channel of each, for one sample-data device. The component table is indexed by channel and
// holds the physical channel 0..128, or -1 for none.
//
// Archive record (little-endian): version (4 bytes, 14001 written, any accepted), layout type
// (4), the channel set (the bit vector record, 28 bytes), device (4), component count (4), table
// entries 0..127 (128 x 4). Entry 128 is not stored; loading leaves it as it was.
#include "inc/SeqChannelType.h"
#include "platform/base/ClassRegistry.h"
#include "platform/base/WinTypes.h"
#include "system/toolbelt/tools/BitVector.h"

class CChannelDef;
// Fills the definition with the instrument's default (device 8010, channels 0..10 of source 0 on
// DEFAULT_PHYSCHANNELDEF) and returns it.
CChannelDef& CreateDefaultVAZChannelDef(CChannelDef& definition);

// The physical detection channel of a channel type.
using WYNPHYSICALINDEX = int;

// Physical channels of channel types 0..10 of a capillary: 3, 2, 1, 0, then 4..10.
extern const WYNPHYSICALINDEX DEFAULT_PHYSCHANNELDEF[11];

class CChannelDef : public platform::Object {
public:
    static constexpr DWORD ArchiveVersion = 14001;
    static constexpr int TableSize = 129;
    static constexpr int StoredTableEntries = 128;
    // The device of the instrument's default definition.
    static constexpr LONG DefaultDevice = 8010;

    // Device -1, Init(0, non-zero): no channels, count 0.
    CChannelDef();
    // Copies the set; the count is clamped to 0..129; every table entry -1.
    CChannelDef(SEQCHANNEL_TYPE layoutType, const CBitVector& channels, int componentCount, LONG device);
    // As above with the table copied from table[0..128].
    CChannelDef(SEQCHANNEL_TYPE layoutType, const CBitVector& channels, int componentCount, const int* table,
                LONG device);
    CChannelDef(const CChannelDef&) = default;
    CChannelDef& operator=(const CChannelDef&) = default;
    ~CChannelDef() override = default;

    // Layout type set, set emptied, table cleared; flag 0 puts channel 0 on physical channel 0
    // (count 1), a non-zero flag leaves no channel (count 0). The device stays.
    void Init(SEQCHANNEL_TYPE layoutType, int flag);

    // Equal layout types, equal channel sets and equal table entries for every channel of the
    // set; device and count are not compared.
    bool operator==(const CChannelDef& other) const;
    bool operator!=(const CChannelDef& other) const { return !(*this == other); }
    // Merge of a definition of the same layout type (nothing otherwise).
    CChannelDef& operator+=(const CChannelDef& other);
    // With equal layout types, removes the other's channels from the set; the table stays.
    CChannelDef& operator-=(const CChannelDef& other);

    // Channel indexes are 0..128; calls with another channel change nothing and answer -1 or
    // FALSE. AddChannel ignores a physical channel outside 0..128.
    void AddChannel(int channel, int physical);
    void RemoveChannel(int channel);
    // The previous table entry, then AddChannel.
    int SetPhysComponent(int channel, int physical);
    BOOL IsChannelPresent(int channel) const;
    BOOL IsPhysChannelPresent(int physical) const;
    // The lowest channel of the set on that physical channel; -1 when none.
    int GetChannel(int physical) const;
    // The table entry of a channel of the set, else -1.
    int GetPhysChannel(int channel) const;

    // components[p] = i for each i below the count whose table entry p is 0..128; -1 elsewhere.
    void GetComponentArray(int* components) const;
    // table[p] = i for each i below the count whose components[i] p is 0..128.
    void SetComponentArray(const int* components);
    void SetDefaultComponentArray();
    void Destroy() {}

    SEQCHANNEL_TYPE GetLayoutType() const { return m_nLayoutType; }
    const CBitVector& GetChannels() const { return m_Channels; }
    LONG GetDevice() const { return m_nDevice; }
    int GetComponentCount() const { return m_nComponentCount; }

    // Loading reads the whole record or changes nothing: a record cut short raises
    // ArchiveException(endOfFile), a component count outside 0..129 raises
    // ArchiveException(badSchema).
    void Serialize(platform::Archive& archive) override;

private:
    friend CChannelDef& CreateDefaultVAZChannelDef(CChannelDef& definition);

    static bool IsChannel(int channel) { return channel >= 0 && channel < TableSize; }
    // Adds the other's members to the set.
    void JoinChannels(const CBitVector& channels);

    SEQCHANNEL_TYPE m_nLayoutType = SEQCHANNEL_TYPE_DEFAULT;
    CBitVector m_Channels;
    LONG m_nDevice = -1;
    int m_nComponentCount = 0;
    int m_nComponentTable[TableSize] = {};
};
