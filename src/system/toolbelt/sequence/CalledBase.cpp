#include "system/toolbelt/sequence/CalledBase.h"

#include <cmath>
#include <limits>

#include "platform/base/Archive.h"

namespace {

constexpr DWORD QualityOnlyVersion = 8100;
constexpr DWORD ErrorProbabilityVersion = 8200;

} // namespace

LONG CCalledBase::TruncateToDataPoint(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<LONG>::max())) {
        return std::numeric_limits<LONG>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<LONG>::min())) {
        return std::numeric_limits<LONG>::min();
    }
    return static_cast<LONG>(value);
}

void CCalledBase::SetDefaultValues()
{
    m_bInserted = TRUE;
    m_bEdited = FALSE;
    m_nBaseNumber = 0;
    m_Code = IUBCODE();
    m_fCallScore = 0.0f;
    for (float& score : m_fScores) {
        score = 0.0f;
    }
    m_fPeak[0] = m_fPeak[1] = 0.0f;
    m_fFirstPeak[0] = m_fFirstPeak[1] = 0.0f;
    m_fMigrationTime = 0.0f;
    m_fValues[0] = m_fValues[1] = 0.0f;
    m_bValid = TRUE;
    m_fQualityValue = 0.0f;
    m_fErrorProbability = 0.0f;
    m_nDataPoint = 0;
}

int CCalledBase::GetMaxQualityIndex() const
{
    const int index = m_Code.GetBaseIndex();
    if (index >= 0 && index <= 3) {
        return index;
    }
    int best = 0;
    for (int i = 1; i < 4; ++i) {
        if (m_fScores[i] > m_fScores[best]) {
            best = i;
        }
    }
    return m_fScores[best] > 0.0f ? best : 0;
}

void CCalledBase::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << ArchiveVersion << m_bInserted << m_bEdited << m_nBaseNumber << static_cast<char>(m_Code)
                << m_fCallScore;
        for (float score : m_fScores) {
            archive << score;
        }
        archive << m_fPeak[0] << m_fPeak[1] << m_fFirstPeak[0] << m_fFirstPeak[1] << m_fMigrationTime
                << m_fValues[0] << m_fValues[1] << m_bValid << m_fQualityValue << m_fErrorProbability
                << m_nDataPoint;
        return;
    }

    CCalledBase read(*this);
    DWORD version = 0;
    char letter = '\0';
    archive >> version >> read.m_bInserted >> read.m_bEdited >> read.m_nBaseNumber >> letter >> read.m_fCallScore;
    read.m_Code = letter;
    for (float& score : read.m_fScores) {
        archive >> score;
    }
    archive >> read.m_fPeak[0] >> read.m_fPeak[1] >> read.m_fFirstPeak[0] >> read.m_fFirstPeak[1]
            >> read.m_fMigrationTime >> read.m_fValues[0] >> read.m_fValues[1] >> read.m_bValid;
    if (version == QualityOnlyVersion || version >= ErrorProbabilityVersion) {
        archive >> read.m_fQualityValue;
    }
    if (version >= ErrorProbabilityVersion) {
        archive >> read.m_fErrorProbability >> read.m_nDataPoint;
    } else {
        read.m_nDataPoint = TruncateToDataPoint(static_cast<double>(read.m_fPeak[0]) + 0.001);
    }
    if (version <= ErrorProbabilityVersion) {
        BYTE skipped[8];
        if (archive.Read(skipped, sizeof skipped) != sizeof skipped) {
            throw platform::ArchiveException(platform::ArchiveException::endOfFile);
        }
    }
    *this = read;
}
