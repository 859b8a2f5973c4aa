#include "sequencing/vozivivo/SeqAlignmentAccuracyValues.h"

#include <algorithm>

namespace {

constexpr int OldWindowCount = 9;
constexpr int32_t NineWindowVersion = 4001;
constexpr int32_t NineWindowRawVersion = 5001;
constexpr int32_t Computed = 2;

// The 40-byte record: the window length, 4 bytes of padding, the accuracy and six counts.
void WriteRecord(platform::Archive& archive, const Accuracy& window)
{
    archive << window.nLength << int32_t{0} << window.dAccuracy << window.nTotalErrors << window.nMismatches
            << window.nInsertions << window.nDeletions << window.nAmbiguities << window.nStatus;
}

void ReadRecord(platform::Archive& archive, Accuracy& window)
{
    int32_t padding = 0;
    archive >> window.nLength >> padding >> window.dAccuracy >> window.nTotalErrors >> window.nMismatches >>
        window.nInsertions >> window.nDeletions >> window.nAmbiguities >> window.nStatus;
}

} // namespace

void SeqAlignmentAccuracyValues::SetDefaultValues()
{
    for (Accuracy& window : m_windows)
        window.SetDefaultValues();
}

void SeqAlignmentAccuracyValues::SetValues(const Accuracy* values, int count)
{
    if (values == nullptr || count < 1)
        return;
    std::copy(values, values + std::min(count, WindowCount), m_windows);
}

void SeqAlignmentAccuracyValues::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << StoredVersion;
        for (const Accuracy& window : m_windows)
            WriteRecord(archive, window);
        return;
    }
    int32_t version = 0;
    archive >> version;
    SeqAlignmentAccuracyValues read(*this);
    if (version == NineWindowVersion) {
        read.SetDefaultValues();
        for (int i = 0; i < OldWindowCount; ++i) {
            ReadRecord(archive, read.m_windows[i]);
            read.m_windows[i].nStatus = Computed;
        }
    } else {
        const int count = version == NineWindowRawVersion ? OldWindowCount : WindowCount;
        for (int i = 0; i < count; ++i)
            ReadRecord(archive, read.m_windows[i]);
    }
    *this = read;
}
