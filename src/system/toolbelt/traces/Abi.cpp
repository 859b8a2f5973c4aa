#include "system/toolbelt/traces/Abi.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/base/FixedText.h"
#include "system/toolbelt/traces/AbiFileLayout.h"

using namespace abifile;

namespace {

constexpr int kSequenceEntries = 33;
constexpr int kFragmentEntries = 46;

struct Tag {
    const char* name;
    int number;
};

constexpr Tag kSequenceTags[kSequenceEntries] = {
    {"DATA", 1}, {"DATA", 2}, {"DATA", 3}, {"DATA", 4}, {"DATA", 5}, {"DATA", 6}, {"DATA", 7},
    {"DATA", 8}, {"DATA", 9}, {"DATA", 10}, {"DATA", 11}, {"DATA", 12}, {"AEPt", 1}, {"AEPt", 2},
    {"FWO_", 1}, {"CpEP", 1}, {"LANE", 1}, {"MCHN", 1}, {"PBAS", 1}, {"PBAS", 2}, {"PDMF", 1},
    {"PDMF", 2}, {"PLOC", 1}, {"PLOC", 2}, {"Rate", 1}, {"Scan", 1}, {"RUND", 1}, {"RUND", 2},
    {"RUNT", 1}, {"RUNT", 2}, {"SMPL", 1}, {"S/N%", 1}, {"SPAC", 1},
};

constexpr Tag kFragmentTags[kFragmentEntries] = {
    {"DATA", 1}, {"DATA", 2}, {"DATA", 3}, {"DATA", 4}, {"DATA", 5}, {"DATA", 6}, {"DATA", 7},
    {"DATA", 8}, {"DATA", 9}, {"DATA", 10}, {"DATA", 11}, {"DATA", 12}, {"APFN", 1}, {"CpEP", 1},
    {"FWO_", 1}, {"GELN", 1}, {"LANE", 1}, {"LANS", 1}, {"MCHN", 1}, {"MTRX", 4}, {"MTXF", 4},
    {"OffS", 1}, {"OffS", 2}, {"OffS", 3}, {"OffS", 4}, {"PEAK", 1}, {"PEAK", 2}, {"PEAK", 3},
    {"PEAK", 4}, {"PK_#", 1}, {"PK_#", 2}, {"PK_#", 3}, {"PK_#", 4}, {"Rate", 1}, {"RUND", 1},
    {"RUND", 2}, {"RUNT", 1}, {"RUNT", 2}, {"ScSt", 1}, {"SdPk", 1}, {"SdPk", 2}, {"SdPk", 3},
    {"SdPk", 4}, {"Scan", 1}, {"SpNm", 1}, {"StdF", 1},
};

// A decimal number at the start of the text as atoi reads it; 0 when there is none.
int LeadingNumber(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    if (start < text.size() && text[start] == '+')
        ++start;
    int value = 0;
    const auto result = std::from_chars(text.data() + start, text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0;
}

int MonthOfWord(std::string word)
{
    platform::MakeUpper(word);
    static const std::array<std::pair<const char*, const char*>, 12> kMonths = {{
        {"JANUARY", "JAN"},
        {"FEBRUARY", "FEB"},
        {"MARCH", "MAR"},
        {"APRIL", "APR"},
        {"MAY", "MAY"},
        {"JUNE", "JUN"},
        {"JULY", "JUL"},
        {"AUGUST", "AUG"},
        {"SEPTEMBER", "SEPT"},
        {"OCTOBER", "OCT"},
        {"NOVEMBER", "NOV"},
        {"DECEMBER", "DEC"},
    }};
    for (std::size_t month = 0; month < kMonths.size(); ++month) {
        if (word == kMonths[month].first || word == kMonths[month].second)
            return static_cast<int>(month) + 1;
    }
    return 1;
}

// Splits off the word before the next blank (runs of blanks count as one).
std::string NextWord(std::string_view& text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        text = {};
        return {};
    }
    text.remove_prefix(start);
    const std::size_t end = std::min(text.find(' '), text.size());
    std::string word(text.substr(0, end));
    text.remove_prefix(end);
    return word;
}

} // namespace

CAbi::CAbi() : m_runStart(2000, 1, 1, 0, 0, 0), m_runStop(2000, 1, 2, 0, 0, 0) {}

CAbi::~CAbi() = default;

void CAbi::InitialSeqFlagRecords()
{
    m_directory.assign(kSequenceEntries, Abi_flag_record{});
    for (int slot = 0; slot < kSequenceEntries; ++slot) {
        std::memcpy(m_directory[slot].name, kSequenceTags[slot].name, 4);
        m_directory[slot].number = kSequenceTags[slot].number;
    }
}

void CAbi::InitialFragFlagRecords()
{
    m_directory.assign(kFragmentEntries, Abi_flag_record{});
    for (int slot = 0; slot < kFragmentEntries; ++slot) {
        std::memcpy(m_directory[slot].name, kFragmentTags[slot].name, 4);
        m_directory[slot].number = kFragmentTags[slot].number;
    }
}

const Abi_flag_record* CAbi::Entry(const char* name, int number) const
{
    for (const Abi_flag_record& entry : m_directory) {
        if (entry.number == number && NameIs(entry, name))
            return &entry;
    }
    return nullptr;
}

Abi_flag_record* CAbi::Entry(const char* name, int number)
{
    return const_cast<Abi_flag_record*>(std::as_const(*this).Entry(name, number));
}

int CAbi::CountOf(const char* name, int number) const
{
    const Abi_flag_record* entry = Entry(name, number);
    return entry == nullptr ? 0 : Positive(entry->elementCount);
}

int CAbi::LargestDataCount(int firstNumber) const
{
    int largest = 0;
    for (int k = 0; k < 4; ++k)
        largest = std::max(largest, CountOf("DATA", firstNumber + k));
    return largest;
}

void CAbi::SetStandardChannel(int channel)
{
    static constexpr char kText[] = "<Analysis Parameter>";
    m_analysisParameter = AbiAnaly_parameter{};
    m_analysisParameter.code = 9;
    m_analysisParameter.standardChannel = static_cast<WORD>(channel);
    m_analysisParameter.text[0] = static_cast<char>(sizeof(kText) - 1);
    std::memcpy(m_analysisParameter.text + 1, kText, sizeof(kText)); // with its terminating zero
}

void CAbi::GetRunDateTime(platform::Time32& start, platform::Time32& stop) const
{
    start = m_runStart;
    stop = m_runStop;
}

void CAbi::SetRunDateTime(platform::Time32 start, platform::Time32 stop)
{
    m_runStart = start;
    m_runStop = stop;
}

void CAbi::GetScaleFactor(WORD factors[4]) const
{
    std::copy(std::begin(m_scaleFactors), std::end(m_scaleFactors), factors);
}

void CAbi::SetScaleFactor(const WORD factors[4])
{
    std::copy(factors, factors + 4, std::begin(m_scaleFactors));
}

void CAbi::GetMatrix(float matrix[16]) const
{
    std::copy(std::begin(m_matrix), std::end(m_matrix), matrix);
}

void CAbi::SetMatrix(const float matrix[16])
{
    std::copy(matrix, matrix + 16, std::begin(m_matrix));
}

void CAbi::SetTraceOrder(std::string order)
{
    m_traceOrder = order.substr(0, 4);
}

std::string CAbi::GetTraceOrder() const
{
    return CountOf("FWO_", 1) > 0 ? m_traceOrder : std::string();
}

std::string CAbi::EffectiveTraceOrder() const
{
    return m_traceOrder.empty() ? std::string(kDefaultTraceOrder) : m_traceOrder;
}

int CAbi::GetRawDataCount() const
{
    return m_hasRawData ? LargestDataCount(1) : 0;
}

int CAbi::GetSampleCount() const
{
    return (m_hasSequenceResult || m_hasFragmentResult) ? LargestDataCount(9) : 0;
}

int CAbi::GetBaseCount() const
{
    return m_hasSequenceResult ? CountOf("PBAS", 2) : 0;
}

int CAbi::GetVcptCount() const
{
    return (m_hasRawData || m_hasSequenceResult || m_hasFragmentResult) ? CountOf("DATA", 5) : 0;
}

int CAbi::PeakCountOfDye(int dye) const
{
    return m_hasFragmentResult ? CountOf("PEAK", dye + 1) : 0;
}

int CAbi::GetPeakListCount() const
{
    return PeakCountOfDye(0) + PeakCountOfDye(1) + PeakCountOfDye(2) + PeakCountOfDye(3);
}

int CAbi::TotalPeakEntries() const
{
    std::int64_t total = 0;
    for (int dye = 1; dye <= 4; ++dye)
        total += CountOf("PEAK", dye);
    return static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
}

void CAbi::FillDataEntries(int firstNumber, unsigned count)
{
    for (int k = 0; k < 4; ++k) {
        Abi_flag_record* entry = Entry("DATA", firstNumber + k);
        entry->elementType = kTypeShort;
        entry->elementSize = 2;
        entry->elementCount = static_cast<std::int32_t>(count);
        entry->dataSize = static_cast<std::int32_t>(2 * count);
    }
}

namespace {
// Counts whose blocks of `elementSize` bytes still fit the file's signed 32-bit sizes.
bool FitsFile(std::uint64_t count, std::uint64_t elementSize)
{
    return count * elementSize <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
}
} // namespace

int CAbi::InitSampleSizeAndArray(unsigned count)
{
    if (m_directory.empty() || !FitsFile(count, 2))
        return 0;
    if (m_isSequenceFile)
        m_hasSequenceResult = 1;
    else if (m_isFragmentFile)
        m_hasFragmentResult = 1;
    FillDataEntries(9, count);
    m_analysedData.assign(count, Point{});
    return 1;
}

int CAbi::InitRawDataSizeAndArray(unsigned count)
{
    if (m_directory.empty() || !FitsFile(count, 2))
        return 0;
    m_hasRawData = 1;
    FillDataEntries(1, count);
    m_rawData.assign(count, Point{});
    return 1;
}

int CAbi::InitVcptDataSizeAndArray(unsigned count)
{
    if (m_directory.empty() || !FitsFile(count, 2))
        return 0;
    FillDataEntries(5, count);
    m_vcptData.assign(count, Point{});
    return 1;
}

int CAbi::InitBaseSizeAndArray(unsigned count)
{
    if (!IsSequenceDirectory() || !FitsFile(count, 2))
        return 0;
    for (int number = 1; number <= 2; ++number) {
        Abi_flag_record* letters = Entry("PBAS", number);
        letters->elementType = kTypeChar;
        letters->elementSize = 1;
        letters->elementCount = static_cast<std::int32_t>(count);
        letters->dataSize = static_cast<std::int32_t>(count);
        Abi_flag_record* locations = Entry("PLOC", number);
        locations->elementType = kTypeShort;
        locations->elementSize = 2;
        locations->elementCount = static_cast<std::int32_t>(count);
        locations->dataSize = static_cast<std::int32_t>(2 * count);
    }
    m_bases.assign(count, Base{});
    return 1;
}

int CAbi::InitPeakInfoArray(int countDye1, int countDye2, int countDye3, int countDye4)
{
    const int counts[4] = {countDye1, countDye2, countDye3, countDye4};
    std::uint64_t total = 0;
    for (int count : counts) {
        if (count < 0)
            return 0;
        total += static_cast<std::uint64_t>(count);
    }
    if (!IsFragmentDirectory() || !FitsFile(total, AbiPeak_parameters::FileSize))
        return 0;
    for (int dye = 0; dye < 4; ++dye) {
        Abi_flag_record* entry = Entry("PEAK", dye + 1);
        entry->elementType = kTypeOwnRecord;
        entry->elementSize = static_cast<WORD>(AbiPeak_parameters::FileSize);
        entry->elementCount = counts[dye];
        entry->dataSize = static_cast<std::int32_t>(AbiPeak_parameters::FileSize * counts[dye]);
    }
    m_peaks.assign(static_cast<std::size_t>(total), AbiPeak_parameters{});
    return 1;
}

namespace {
template <typename T>
bool InRange(int index, int count, const std::vector<T>& array)
{
    return index >= 0 && index < count && static_cast<std::size_t>(index) < array.size();
}
} // namespace

int CAbi::SetSample(int index, WORD a, WORD c, WORD g, WORD t)
{
    if (!InRange(index, GetSampleCount(), m_analysedData))
        return 0;
    m_analysedData[index] = Point{{a, c, g, t}};
    return 1;
}

int CAbi::GetSample(int index, WORD& a, WORD& c, WORD& g, WORD& t) const
{
    if (!InRange(index, GetSampleCount(), m_analysedData))
        return 0;
    const Point& point = m_analysedData[index];
    a = point.value[0], c = point.value[1], g = point.value[2], t = point.value[3];
    return 1;
}

int CAbi::SetRawData(int index, WORD a, WORD c, WORD g, WORD t)
{
    if (!InRange(index, GetRawDataCount(), m_rawData))
        return 0;
    m_rawData[index] = Point{{a, c, g, t}};
    return 1;
}

int CAbi::GetRawData(int index, WORD& a, WORD& c, WORD& g, WORD& t) const
{
    if (!InRange(index, GetRawDataCount(), m_rawData))
        return 0;
    const Point& point = m_rawData[index];
    a = point.value[0], c = point.value[1], g = point.value[2], t = point.value[3];
    return 1;
}

int CAbi::SetVcptData(int index, WORD voltage, WORD current, WORD power, WORD temperature)
{
    if (!InRange(index, GetVcptCount(), m_vcptData))
        return 0;
    m_vcptData[index] = Point{{voltage, current, power, temperature}};
    return 1;
}

int CAbi::GetVcptData(int index, WORD& voltage, WORD& current, WORD& power, WORD& temperature) const
{
    if (!InRange(index, GetVcptCount(), m_vcptData))
        return 0;
    const Point& point = m_vcptData[index];
    voltage = point.value[0], current = point.value[1], power = point.value[2], temperature = point.value[3];
    return 1;
}

int CAbi::SetBase(int index, WORD peakLocation, char base)
{
    if (!InRange(index, GetBaseCount(), m_bases))
        return 0;
    m_bases[index] = Base{peakLocation, base};
    return 1;
}

int CAbi::GetBase(int index, WORD& peakLocation, char& base) const
{
    if (!InRange(index, GetBaseCount(), m_bases))
        return 0;
    peakLocation = m_bases[index].location;
    base = m_bases[index].letter;
    return 1;
}

int CAbi::SetPeakInfo(int index, const AbiPeak_parameters& peak)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_peaks.size())
        return 0;
    m_peaks[index] = peak;
    return 1;
}

int CAbi::GetPeakInfo(int index, AbiPeak_parameters& peak) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_peaks.size())
        return 0;
    peak = m_peaks[index];
    return 1;
}

int CAbi::InitStandardPeakInfoArray(int count, int, int, int, int)
{
    m_standardPeaks.assign(static_cast<std::size_t>(std::max(count, 0)), AbiStandardPeak{});
    return 1;
}

int CAbi::SetStandardPeakInfo(int index, const AbiStandardPeak& peak)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_standardPeaks.size())
        return 0;
    m_standardPeaks[index] = peak;
    return 1;
}

int CAbi::GetStandardPeakInfo(int index, AbiStandardPeak& peak) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_standardPeaks.size())
        return 0;
    peak = m_standardPeaks[index];
    return 1;
}

bool CAbi::IsSequenceDirectory() const
{
    return m_directory.size() == kSequenceEntries;
}

bool CAbi::IsFragmentDirectory() const
{
    return m_directory.size() == kFragmentEntries;
}

int CAbi::FetchStatus()
{
    if (!platform::FileStatus::GetStatus(m_fileName, m_fileStatus))
        return 0;
    m_fileStatusValid = 1;
    return 1;
}

int CAbi::GetFileStatus(platform::FileStatus& status) const
{
    if (!m_fileStatusValid)
        return 0;
    status = m_fileStatus;
    return 1;
}

platform::Time32 CAbi::GetTimeFromString(std::string text)
{
    platform::Trim(text);
    std::string_view rest(text);
    const int month = MonthOfWord(NextWord(rest));
    const int day = LeadingNumber(NextWord(rest));
    const int year = LeadingNumber(NextWord(rest));
    const std::string clock = platform::TrimLeftCopy(rest);
    const auto part = [&clock](std::size_t start) {
        return start < clock.size() ? LeadingNumber(std::string_view(clock).substr(start, 2)) : 0;
    };
    return platform::Time32(year, month, day, part(0), part(3), part(6));
}
