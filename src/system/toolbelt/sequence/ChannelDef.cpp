#include "system/toolbelt/sequence/ChannelDef.h"

#include <algorithm>
#include <cstdint>

#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "system/toolbelt/sequence/DataChannelID.h"

const WYNPHYSICALINDEX DEFAULT_PHYSCHANNELDEF[11] = {3, 2, 1, 0, 4, 5, 6, 7, 8, 9, 10};

namespace {

bool IsPhysical(int physical)
{
    return physical >= 0 && physical < CChannelDef::TableSize;
}

int ClampCount(int count)
{
    return std::clamp(count, 0, CChannelDef::TableSize);
}

} // namespace

CChannelDef::CChannelDef()
{
    Init(SEQCHANNEL_TYPE_DEFAULT, 1);
}

CChannelDef::CChannelDef(SEQCHANNEL_TYPE layoutType, const CBitVector& channels, int componentCount, LONG device)
    : m_nLayoutType(layoutType), m_Channels(channels), m_nDevice(device), m_nComponentCount(ClampCount(componentCount))
{
    SetDefaultComponentArray();
}

CChannelDef::CChannelDef(SEQCHANNEL_TYPE layoutType, const CBitVector& channels, int componentCount, const int* table,
                         LONG device)
    : CChannelDef(layoutType, channels, componentCount, device)
{
    if (table != nullptr) {
        std::copy(table, table + TableSize, m_nComponentTable);
    }
}

void CChannelDef::Init(SEQCHANNEL_TYPE layoutType, int flag)
{
    m_nLayoutType = layoutType;
    m_Channels.RemoveAll();
    SetDefaultComponentArray();
    if (flag == 0) {
        m_Channels += 0;
        m_nComponentCount = 1;
        m_nComponentTable[0] = 0;
    } else {
        m_nComponentCount = 0;
    }
}

bool CChannelDef::operator==(const CChannelDef& other) const
{
    if (m_nLayoutType != other.m_nLayoutType || m_Channels != other.m_Channels) {
        return false;
    }
    for (POSITION position = m_Channels.GetFirstPosition(); position != nullptr;) {
        const auto channel = static_cast<int>(m_Channels.GetNext(position));
        if (m_nComponentTable[channel] != other.m_nComponentTable[channel]) {
            return false;
        }
    }
    return true;
}

void CChannelDef::JoinChannels(const CBitVector& channels)
{
    for (POSITION position = channels.GetFirstPosition(); position != nullptr;) {
        m_Channels += static_cast<int>(channels.GetNext(position));
    }
}

CChannelDef& CChannelDef::operator+=(const CChannelDef& other)
{
    if (m_nLayoutType != other.m_nLayoutType || &other == this) {
        return *this;
    }
    const bool compatible = m_nDevice == other.m_nDevice || m_nDevice == -1 || other.m_nDevice == -1;
    if (compatible) {
        m_nComponentCount = std::max(m_nComponentCount, other.m_nComponentCount);
        JoinChannels(other.m_Channels);
        for (int i = 0; i < other.m_nComponentCount; ++i) {
            if (m_nComponentTable[i] == -1) {
                m_nComponentTable[i] = other.m_nComponentTable[i];
            }
        }
        return *this;
    }
    m_nDevice = -1;
    const int oldCount = m_nComponentCount;
    m_nComponentCount = std::min(oldCount + other.m_nComponentCount, TableSize);
    JoinChannels(other.m_Channels);
    for (int i = 0; i < other.m_nComponentCount && oldCount + i < TableSize; ++i) {
        m_nComponentTable[oldCount + i] = other.m_nComponentTable[i];
    }
    return *this;
}

CChannelDef& CChannelDef::operator-=(const CChannelDef& other)
{
    if (m_nLayoutType != other.m_nLayoutType) {
        return *this;
    }
    const CBitVector remove(other.m_Channels); // the other may be this definition
    for (POSITION position = remove.GetFirstPosition(); position != nullptr;) {
        m_Channels -= static_cast<int>(remove.GetNext(position));
    }
    return *this;
}

void CChannelDef::AddChannel(int channel, int physical)
{
    if (!IsChannel(channel) || !IsPhysical(physical)) {
        return;
    }
    m_Channels += channel;
    m_nComponentTable[channel] = physical;
}

void CChannelDef::RemoveChannel(int channel)
{
    if (!IsChannel(channel)) {
        return;
    }
    m_Channels -= channel;
    m_nComponentTable[channel] = -1;
}

int CChannelDef::SetPhysComponent(int channel, int physical)
{
    if (!IsChannel(channel)) {
        return -1;
    }
    const int previous = m_nComponentTable[channel];
    AddChannel(channel, physical);
    return previous;
}

BOOL CChannelDef::IsChannelPresent(int channel) const
{
    return m_Channels[channel];
}

BOOL CChannelDef::IsPhysChannelPresent(int physical) const
{
    return GetChannel(physical) != -1;
}

int CChannelDef::GetChannel(int physical) const
{
    for (POSITION position = m_Channels.GetFirstPosition(); position != nullptr;) {
        const auto channel = static_cast<int>(m_Channels.GetNext(position));
        if (m_nComponentTable[channel] == physical) {
            return channel;
        }
    }
    return -1;
}

int CChannelDef::GetPhysChannel(int channel) const
{
    return (IsChannel(channel) && m_Channels[channel]) ? m_nComponentTable[channel] : -1;
}

void CChannelDef::GetComponentArray(int* components) const
{
    std::fill(components, components + TableSize, -1);
    for (int i = 0; i < m_nComponentCount; ++i) {
        const int physical = m_nComponentTable[i];
        if (IsPhysical(physical)) {
            components[physical] = i;
        }
    }
}

void CChannelDef::SetComponentArray(const int* components)
{
    for (int i = 0; i < m_nComponentCount; ++i) {
        const int physical = components[i];
        if (IsPhysical(physical)) {
            m_nComponentTable[physical] = i;
        }
    }
}

void CChannelDef::SetDefaultComponentArray()
{
    std::fill(std::begin(m_nComponentTable), std::end(m_nComponentTable), -1);
}

void CChannelDef::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << ArchiveVersion << static_cast<std::int32_t>(m_nLayoutType);
        m_Channels.Serialize(archive);
        archive << m_nDevice << static_cast<std::int32_t>(m_nComponentCount);
        for (int i = 0; i < StoredTableEntries; ++i) {
            archive << static_cast<std::int32_t>(m_nComponentTable[i]);
        }
        return;
    }
    CChannelDef read(*this);
    DWORD version = 0;
    std::int32_t layoutType = 0;
    std::int32_t count = 0;
    archive >> version >> layoutType;
    read.m_nLayoutType = static_cast<SEQCHANNEL_TYPE>(layoutType);
    read.m_Channels.Serialize(archive);
    archive >> read.m_nDevice >> count;
    if (count < 0 || count > TableSize) {
        throw platform::ArchiveException(platform::ArchiveException::badSchema);
    }
    read.m_nComponentCount = count;
    for (int i = 0; i < StoredTableEntries; ++i) {
        std::int32_t entry = 0;
        archive >> entry;
        read.m_nComponentTable[i] = entry;
    }
    *this = read;
}

CChannelDef& CreateDefaultVAZChannelDef(CChannelDef& definition)
{
    definition.Init(SEQCHANNEL_TYPE_DEFAULT, 1);
    definition.m_nDevice = CChannelDef::DefaultDevice;
    definition.m_nComponentCount = ChannelTypesPerSource;
    for (int type = 0; type < ChannelTypesPerSource; ++type) {
        definition.AddChannel(YXToSeq(0, type), DEFAULT_PHYSCHANNELDEF[type]);
    }
    return definition;
}
