#include "system/toolbelt/sequence/ContaminantMatchArray.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"

namespace {

// Apply order puts internal matches ahead of every other type, the others by descending type.
std::int64_t ApplyRank(const ContaminantMatch& match)
{
    return match.m_nType == ContaminantMatch::Internal ? std::numeric_limits<std::int64_t>::max() : match.m_nType;
}

// A right-end match with a cut is applied from its cut.
std::int64_t ApplyBegin(const ContaminantMatch& match)
{
    std::int64_t begin = match.m_nBegin;
    if (match.m_nType == ContaminantMatch::RightEnd && match.m_nCutOffset > 0) {
        begin += match.m_nCutOffset;
    }
    return begin;
}

// Scores ordered with NaN as the lowest, so the sort's comparison stays a strict weak order
// whatever a stored record holds.
double ScoreKey(double score)
{
    return std::isnan(score) ? -std::numeric_limits<double>::infinity() : score;
}

} // namespace

ContaminantMatchArray::ContaminantMatchArray(const ContaminantMatchArray& other) : m_nCapacity(other.m_nCapacity)
{
    Copy(other);
}

ContaminantMatchArray& ContaminantMatchArray::operator=(const ContaminantMatchArray& other)
{
    if (&other != this) {
        Copy(other);
    }
    return *this;
}

ContaminantMatch* ContaminantMatchArray::At(LONG index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_matches.size()) {
        throw std::out_of_range("contaminant match index outside the array");
    }
    return m_matches[static_cast<std::size_t>(index)].get();
}

void ContaminantMatchArray::Copy(const ContaminantMatchArray& source)
{
    if (&source == this) {
        return;
    }
    std::vector<std::unique_ptr<ContaminantMatch>> copies;
    copies.reserve(source.m_matches.size());
    for (const auto& match : source.m_matches) {
        copies.push_back(std::make_unique<ContaminantMatch>(*match));
    }
    Reset(source.m_nCapacity);
    m_matches = std::move(copies);
    m_dLowestScore = source.m_dLowestScore;
    m_bApplied = source.m_bApplied;
}

void ContaminantMatchArray::Insert(const ContaminantMatch& match)
{
    const auto count = static_cast<std::int64_t>(m_matches.size());
    // GetSize and the record count are 16 bits: no capacity keeps more matches than they count.
    const LONG capacity = std::min<LONG>(m_nCapacity, MaxMatches);
    const double score = match.m_dScore;
    if (score >= m_dLowestScore) {
        const auto at = std::find_if(m_matches.begin(), m_matches.end(),
                                     [score](const auto& stored) { return !(stored->m_dScore > score); });
        if (at != m_matches.end()) {
            m_matches.insert(at, std::make_unique<ContaminantMatch>(match));
        } else if (count < capacity) {
            m_matches.push_back(std::make_unique<ContaminantMatch>(match));
        } else {
            return;
        }
        const auto keep = static_cast<std::size_t>(std::max<LONG>(capacity, 0));
        while (m_matches.size() > keep) {
            m_matches.pop_back();
        }
        m_dLowestScore = m_matches.empty() ? 0.0 : m_matches.back()->m_dScore;
    } else if (count < capacity) {
        m_matches.push_back(std::make_unique<ContaminantMatch>(match));
        m_dLowestScore = score;
    }
}

void ContaminantMatchArray::Reset(LONG capacity)
{
    m_nCapacity = capacity;
    m_dLowestScore = 0.0;
    m_bApplied = false;
    m_matches.clear();
}

void ContaminantMatchArray::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << GetLatestVersion() << m_nCapacity << m_dLowestScore << static_cast<std::int16_t>(m_matches.size());
        for (const auto& match : m_matches) {
            match->Serialize(archive);
        }
        archive << static_cast<std::int16_t>(m_bApplied ? 1 : 0);
        return;
    }

    std::int16_t version = 0;
    archive >> version;
    if (version < 0 || version > GetLatestVersion()) {
        return;
    }
    ContaminantMatchArray read(0);
    std::int16_t count = 0;
    archive >> read.m_nCapacity >> read.m_dLowestScore >> count;
    if (count < 0) {
        throw platform::ArchiveException(platform::ArchiveException::badSchema);
    }
    for (std::int16_t i = 0; i < count; ++i) {
        auto match = std::make_unique<ContaminantMatch>();
        match->Serialize(archive);
        read.m_matches.push_back(std::move(match));
    }
    if (version >= 1) {
        std::int16_t applied = 0;
        archive >> applied;
        read.m_bApplied = applied != 0;
    }
    m_nCapacity = read.m_nCapacity;
    m_dLowestScore = read.m_dLowestScore;
    m_bApplied = read.m_bApplied;
    m_matches = std::move(read.m_matches);
}

void ContaminantMatchArray::SortForApply()
{
    std::stable_sort(m_matches.begin(), m_matches.end(), [](const auto& a, const auto& b) {
        const std::int64_t rankA = ApplyRank(*a);
        const std::int64_t rankB = ApplyRank(*b);
        if (rankA != rankB) {
            return rankA > rankB;
        }
        return ApplyBegin(*a) < ApplyBegin(*b);
    });
}

void ContaminantMatchArray::SortByBegin()
{
    std::stable_sort(m_matches.begin(), m_matches.end(), [](const auto& a, const auto& b) {
        if (a->m_nBegin != b->m_nBegin) {
            return a->m_nBegin < b->m_nBegin;
        }
        const double scoreA = ScoreKey(a->m_dScore);
        const double scoreB = ScoreKey(b->m_dScore);
        if (scoreA != scoreB) {
            return scoreA > scoreB;
        }
        return a->m_strSubSeqName < b->m_strSubSeqName;
    });
}
