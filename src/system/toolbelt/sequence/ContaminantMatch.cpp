#include "system/toolbelt/sequence/ContaminantMatch.h"

#include <cstdint>
#include <utility>

#include "platform/base/Archive.h"

namespace {

// Two's-complement addition: positions in damaged records may lie anywhere, and shifting them
// must stay defined.
LONG AddWrapping(LONG a, LONG b)
{
    return static_cast<LONG>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

} // namespace

LONG ContaminantMatch::Length() const
{
    if (m_nType == None) {
        return 0;
    }
    return static_cast<LONG>(static_cast<std::uint32_t>(m_nEnd) - static_cast<std::uint32_t>(m_nBegin) + 1u);
}

void ContaminantMatch::Shift(LONG delta)
{
    m_nBegin = AddWrapping(m_nBegin, delta);
    m_nEnd = AddWrapping(m_nEnd, delta);
    if (m_nBegin < 0 && m_nEnd < 0) {
        m_nType = None;
    } else if (m_nBegin < 0 && m_nCutOffset >= 0) {
        m_nCutOffset += m_nBegin;
        if (m_nCutOffset < 0) {
            m_nCutOffset = 0;
        }
        m_nBegin = 0;
    }
}

void ContaminantMatch::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << GetLatestVersion() << static_cast<std::int16_t>(m_nType) << m_strSubSeqName << m_dScore
                << m_nBegin << m_nEnd << m_nSubSeqBegin << m_nSubSeqEnd << m_strSeqLine << m_strSubSeqLine
                << m_strMatchLine << static_cast<std::int16_t>(m_bEnabled ? 1 : 0) << m_nCutOffset;
        return;
    }

    std::int16_t version = 0;
    archive >> version;
    if (version > GetLatestVersion()) {
        return;
    }
    ContaminantMatch read(*this);
    std::int16_t type = 0;
    std::int16_t enabled = 0;
    archive >> type >> read.m_strSubSeqName >> read.m_dScore >> read.m_nBegin >> read.m_nEnd >> read.m_nSubSeqBegin
            >> read.m_nSubSeqEnd >> read.m_strSeqLine >> read.m_strSubSeqLine >> read.m_strMatchLine >> enabled;
    read.m_nType = type;
    read.m_bEnabled = enabled != 0;
    if (version >= 1) {
        archive >> read.m_nCutOffset;
    } else {
        read.m_nCutOffset = -1;
    }
    *this = std::move(read);
}
