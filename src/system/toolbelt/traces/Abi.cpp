#include "system/toolbelt/traces/Abi.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <utility>

#include "platform/base/AtomicWrite.h"
#include "platform/base/File.h"
#include "platform/base/FileException.h"
#include "platform/base/FixedText.h"

namespace {

constexpr std::size_t kEntrySize = 28;
constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kRootEntryOffset = 6;
constexpr std::size_t kPStringMaxLength = 255;
constexpr int kSequenceEntries = 33;
constexpr int kFragmentEntries = 46;

// ABIF element type codes.
constexpr WORD kTypeByte = 1;
constexpr WORD kTypeChar = 2;
constexpr WORD kTypeShort = 4;
constexpr WORD kTypeFloat = 7;
constexpr WORD kTypeDate = 10;
constexpr WORD kTypeTime = 11;
constexpr WORD kTypePString = 18;
constexpr WORD kTypeDirectory = 1023;
constexpr WORD kTypeOwnRecord = 1024;

constexpr const char* kNotAbiFile = "This is not ABI file!!!";
constexpr const char* kDefaultTraceOrder = "ACGT";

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

// Packed layout of one PEAK entry in the file.
namespace peak {
constexpr std::size_t position = 0;
constexpr std::size_t height = 4;
constexpr std::size_t startScan = 6;
constexpr std::size_t endScan = 10;
constexpr std::size_t unused14 = 14;
constexpr std::size_t unused16 = 16;
constexpr std::size_t area = 18;
constexpr std::size_t unused22 = 22;
constexpr std::size_t fragmentSize = 26;
constexpr std::size_t unused30 = 30;
constexpr std::size_t text = 32;
static_assert(text + sizeof(AbiPeak_parameters::text) == AbiPeak_parameters::FileSize);
} // namespace peak

std::uint16_t Get16(const BYTE* bytes)
{
    return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

std::uint32_t Get32(const BYTE* bytes)
{
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

void Put16(BYTE* bytes, std::uint16_t value)
{
    bytes[0] = static_cast<BYTE>(value >> 8);
    bytes[1] = static_cast<BYTE>(value);
}

void Put32(BYTE* bytes, std::uint32_t value)
{
    bytes[0] = static_cast<BYTE>(value >> 24);
    bytes[1] = static_cast<BYTE>(value >> 16);
    bytes[2] = static_cast<BYTE>(value >> 8);
    bytes[3] = static_cast<BYTE>(value);
}

void Append16(std::string& bytes, std::uint16_t value)
{
    BYTE buffer[2];
    Put16(buffer, value);
    bytes.append(reinterpret_cast<const char*>(buffer), 2);
}

void Append32(std::string& bytes, std::uint32_t value)
{
    BYTE buffer[4];
    Put32(buffer, value);
    bytes.append(reinterpret_cast<const char*>(buffer), 4);
}

Abi_flag_record DecodeEntry(const BYTE* bytes)
{
    Abi_flag_record entry;
    std::memcpy(entry.name, bytes, 4);
    entry.number = static_cast<std::int32_t>(Get32(bytes + 4));
    entry.elementType = Get16(bytes + 8);
    entry.elementSize = Get16(bytes + 10);
    entry.elementCount = static_cast<std::int32_t>(Get32(bytes + 12));
    entry.dataSize = static_cast<std::int32_t>(Get32(bytes + 16));
    entry.dataOffset = static_cast<std::int32_t>(Get32(bytes + 20));
    entry.dataHandle = static_cast<std::int32_t>(Get32(bytes + 24));
    return entry;
}

void AppendEntry(std::string& bytes, const Abi_flag_record& entry)
{
    bytes.append(entry.name, 4);
    Append32(bytes, static_cast<std::uint32_t>(entry.number));
    Append16(bytes, entry.elementType);
    Append16(bytes, entry.elementSize);
    Append32(bytes, static_cast<std::uint32_t>(entry.elementCount));
    Append32(bytes, static_cast<std::uint32_t>(entry.dataSize));
    Append32(bytes, static_cast<std::uint32_t>(entry.dataOffset));
    Append32(bytes, static_cast<std::uint32_t>(entry.dataHandle));
}

bool NameIs(const Abi_flag_record& entry, const char* name)
{
    return std::memcmp(entry.name, name, 4) == 0;
}

std::uint32_t Raw(std::int32_t field)
{
    return static_cast<std::uint32_t>(field);
}

// Inline values: the file bytes are the big-endian form of the offset field.
std::uint16_t Inline16(const Abi_flag_record& entry)
{
    return static_cast<std::uint16_t>(Raw(entry.dataOffset) >> 16);
}

BYTE InlineByte(const Abi_flag_record& entry, int position)
{
    return static_cast<BYTE>(Raw(entry.dataOffset) >> (24 - 8 * position));
}

std::int32_t InlineFrom16(std::uint16_t value)
{
    return static_cast<std::int32_t>(std::uint32_t{value} << 16);
}

std::int32_t InlineFromBytes(BYTE b0, BYTE b1, BYTE b2, BYTE b3)
{
    return static_cast<std::int32_t>((std::uint32_t{b0} << 24) | (std::uint32_t{b1} << 16) | (std::uint32_t{b2} << 8) |
                                     std::uint32_t{b3});
}

// The channel (A, C, G, T = 0..3) of a trace order letter; -1 for any other letter.
int ChannelOfLetter(char letter)
{
    switch (letter) {
    case 'A':
        return 0;
    case 'C':
        return 1;
    case 'G':
        return 2;
    case 'T':
        return 3;
    default:
        return -1;
    }
}

int Positive(std::int32_t count)
{
    return count > 0 ? count : 0;
}

std::string CutToPString(const std::string& text)
{
    return text.size() > kPStringMaxLength ? text.substr(0, kPStringMaxLength) : text;
}

// The value times 1000 as the file's 16-bit integer: truncated toward zero, low 16 bits kept.
std::uint16_t MatrixValueToFile(float value)
{
    const double scaled = static_cast<double>(value) * 1000.0;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 2147483648.0)
        return 0;
    return static_cast<std::uint16_t>(static_cast<std::int32_t>(scaled));
}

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

// The bytes of the file being read: all of them in memory for Read, or only the ranges asked
// for (header and directory) for GetFileStats. Every range is checked against the file's length,
// so nothing a file claims can make the reader look outside it.
class CAbi::Source {
public:
    explicit Source(platform::File& file) : m_file(file), m_length(file.GetLength()) {}

    void LoadAll()
    {
        m_bytes.resize(static_cast<std::size_t>(m_length));
        m_file.SeekToBegin();
        if (m_file.Read(m_bytes.data(), m_bytes.size()) != m_bytes.size())
            throw platform::FileException(platform::FileException::endOfFile, -1, m_file.GetFilePath());
        m_loaded = true;
    }

    void ReadAt(std::uint64_t offset, std::uint64_t count, void* out)
    {
        Require(offset, count);
        if (count == 0)
            return;
        if (m_loaded) {
            std::memcpy(out, m_bytes.data() + offset, static_cast<std::size_t>(count));
            return;
        }
        m_file.Seek(static_cast<std::int64_t>(offset), platform::FileBase::begin);
        if (m_file.Read(out, static_cast<std::size_t>(count)) != count)
            throw CabiException("The ABI file ends inside a block");
    }

    std::vector<BYTE> ReadBlock(std::uint64_t offset, std::uint64_t count)
    {
        Require(offset, count);
        std::vector<BYTE> block(static_cast<std::size_t>(count));
        ReadAt(offset, count, block.data());
        return block;
    }

    void Require(std::uint64_t offset, std::uint64_t count) const
    {
        if (offset > m_length || count > m_length - offset)
            throw CabiException("A block of the ABI file lies outside the file");
    }

    std::uint64_t Length() const { return m_length; }

private:
    platform::File& m_file;
    std::uint64_t m_length;
    std::vector<BYTE> m_bytes;
    bool m_loaded = false;
};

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

// ---------------------------------------------------------------------------------------------
// Reading

void CAbi::ReleaseAll()
{
    m_directory.clear();
    m_fileDirectory.clear();
    m_analysedData.clear();
    m_bases.clear();
    m_rawData.clear();
    m_vcptData.clear();
    m_peaks.clear();
    m_standardPeaks.clear();
    m_baseSequence.clear();
}

void CAbi::ClearForRead(const std::string& path)
{
    m_fileName = path;
    m_fileStatusValid = 0;
    m_isSequenceFile = m_isFragmentFile = m_isRawDataFile = 0;
    m_hasRawData = m_hasSequenceResult = m_hasFragmentResult = 0;
    m_rootEntry = Abi_flag_record{};
    ReleaseAll();
}

void CAbi::ReadDirectory(Source& source)
{
    char magic[4] = {};
    if (source.Length() < kRootEntryOffset + kEntrySize)
        throw CabiException(kNotAbiFile);
    source.ReadAt(0, 4, magic);
    if (std::memcmp(magic, "ABIF", 4) != 0)
        throw CabiException(kNotAbiFile);
    BYTE root[kEntrySize];
    source.ReadAt(kRootEntryOffset, kEntrySize, root);
    m_rootEntry = DecodeEntry(root);
    if (m_rootEntry.elementCount < 1)
        return;

    const std::uint64_t entryCount = static_cast<std::uint64_t>(m_rootEntry.elementCount);
    m_fileDirectory = source.ReadBlock(Raw(m_rootEntry.dataOffset), entryCount * kEntrySize);
    for (std::uint64_t index = 0; index < entryCount; ++index) {
        const BYTE* name = m_fileDirectory.data() + index * kEntrySize;
        if (std::memcmp(name, "AEPt", 4) == 0) {
            m_isSequenceFile = 1;
            break;
        }
        if (std::memcmp(name, "PEAK", 4) == 0) {
            m_isFragmentFile = 1;
            break;
        }
    }
    if (!m_isSequenceFile && !m_isFragmentFile) {
        m_isRawDataFile = 1;
        return;
    }

    if (m_isSequenceFile)
        InitialSeqFlagRecords();
    else
        InitialFragFlagRecords();
    std::vector<bool> filled(m_directory.size(), false);
    for (std::uint64_t index = 0; index < entryCount; ++index) {
        const Abi_flag_record entry = DecodeEntry(m_fileDirectory.data() + index * kEntrySize);
        for (std::size_t slot = 0; slot < m_directory.size(); ++slot) {
            if (filled[slot] || m_directory[slot].number != entry.number || !NameIs(m_directory[slot], entry.name))
                continue;
            if (entry.dataOffset != 0) {
                m_directory[slot] = entry;
                filled[slot] = true;
            }
            break;
        }
    }

    if (LargestDataCount(1) > 0)
        m_hasRawData = 1;
    if (LargestDataCount(9) > 0) {
        if (m_isSequenceFile)
            m_hasSequenceResult = 1;
        else
            m_hasFragmentResult = 1;
    }
}

std::string CAbi::ReadPString(Source& source, const char* name, int number) const
{
    const Abi_flag_record* entry = Entry(name, number);
    BYTE length = 0;
    source.ReadAt(Raw(entry->dataOffset), 1, &length);
    std::string text(length, '\0');
    source.ReadAt(std::uint64_t{Raw(entry->dataOffset)} + 1, length, text.data());
    return text;
}

namespace {
std::optional<platform::Time32> RunTime(const Abi_flag_record* date, const Abi_flag_record* time)
{
    if (date == nullptr || time == nullptr || date->elementCount <= 0 || time->elementCount <= 0)
        return std::nullopt;
    return platform::Time32(Inline16(*date), InlineByte(*date, 2), InlineByte(*date, 3), InlineByte(*time, 0),
                            InlineByte(*time, 1), InlineByte(*time, 2));
}
} // namespace

void CAbi::ReadSequenceScalars(Source& source)
{
    if (CountOf("SMPL", 1) > 0)
        m_sampleName = ReadPString(source, "SMPL", 1);
    if (CountOf("CpEP", 1) > 0)
        m_cpepValue = InlineByte(*Entry("CpEP", 1), 0);
    if (CountOf("LANE", 1) > 0)
        m_laneNumber = Inline16(*Entry("LANE", 1)) & 0xFF;
    if (CountOf("MCHN", 1) > 0)
        m_machineName = ReadPString(source, "MCHN", 1);
    if (CountOf("PDMF", 1) > 0)
        m_dyeMobilityFile = ReadPString(source, "PDMF", 1);
    ReadRunFacts(source);
    if (CountOf("S/N%", 1) > 0) {
        BYTE factors[8];
        source.ReadAt(Raw(Entry("S/N%", 1)->dataOffset), sizeof(factors), factors);
        const std::string order = FileTraceOrder();
        for (int k = 0; k < 4; ++k) {
            const int channel = ChannelOfLetter(order[k]);
            if (channel >= 0)
                m_scaleFactors[channel] = Get16(factors + 2 * k);
        }
    }
    if (CountOf("SPAC", 1) > 0)
        m_averageBaseSpacing = std::bit_cast<float>(Raw(Entry("SPAC", 1)->dataOffset));
}

// Rate, Scan, the run start and stop and the trace order: the same in both kinds.
void CAbi::ReadRunFacts(Source& source)
{
    if (CountOf("Rate", 1) > 0) {
        BYTE rate[12];
        source.ReadAt(Raw(Entry("Rate", 1)->dataOffset), sizeof(rate), rate);
        m_scanRate.value1 = static_cast<std::int32_t>(Get32(rate));
        m_scanRate.scanRate = static_cast<std::int32_t>(Get32(rate + 4));
        m_scanRate.value3 = static_cast<std::int32_t>(Get32(rate + 8));
    }
    if (CountOf("Scan", 1) > 0)
        m_scanNumber = Inline16(*Entry("Scan", 1));
    if (auto start = RunTime(Entry("RUND", 1), Entry("RUNT", 1)))
        m_runStart = *start;
    if (auto stop = RunTime(Entry("RUND", 2), Entry("RUNT", 2)))
        m_runStop = *stop;
    if (CountOf("FWO_", 1) > 0) {
        const Abi_flag_record& entry = *Entry("FWO_", 1);
        const char letters[4] = {static_cast<char>(InlineByte(entry, 0)), static_cast<char>(InlineByte(entry, 1)),
                                 static_cast<char>(InlineByte(entry, 2)), static_cast<char>(InlineByte(entry, 3))};
        m_traceOrder = std::string(platform::FieldText(letters));
    }
}

void CAbi::ReadFragmentScalars(Source& source)
{
    if (CountOf("SpNm", 1) > 0)
        m_sampleName = ReadPString(source, "SpNm", 1);
    if (CountOf("APFN", 1) > 0)
        m_fragParameterFile = ReadPString(source, "APFN", 1);
    if (CountOf("CpEP", 1) > 0)
        m_cpepValue = InlineByte(*Entry("CpEP", 1), 0);
    if (CountOf("GELN", 1) > 0)
        m_gelName = ReadPString(source, "GELN", 1);
    if (CountOf("LANE", 1) > 0)
        m_laneNumber = Inline16(*Entry("LANE", 1)) & 0xFF;
    if (CountOf("LANS", 1) > 0) {
        const Abi_flag_record& entry = *Entry("LANS", 1);
        const auto size = static_cast<std::size_t>(std::clamp<std::int32_t>(entry.dataSize, 0, sizeof(AbiAnaly_parameter)));
        BYTE record[sizeof(AbiAnaly_parameter)] = {};
        source.ReadAt(Raw(entry.dataOffset), size, record);
        m_analysisParameter.code = Get16(record);
        m_analysisParameter.standardChannel = Get16(record + 2);
        std::memcpy(m_analysisParameter.text, record + 4, sizeof(m_analysisParameter.text));
    }
    if (CountOf("MCHN", 1) > 0)
        m_machineName = ReadPString(source, "MCHN", 1);
    if (CountOf("MTXF", 4) > 0)
        m_matrixFile = ReadPString(source, "MTXF", 4);
    if (CountOf("StdF", 1) > 0)
        m_sizeStandardFile = ReadPString(source, "StdF", 1);
    ReadRunFacts(source);
    if (CountOf("ScSt", 1) > 0 && Entry("ScSt", 1)->dataOffset != 0)
        m_dataOffset = Entry("ScSt", 1)->dataOffset;
}

std::string CAbi::FileTraceOrder() const
{
    const Abi_flag_record* entry = Entry("FWO_", 1);
    if (entry == nullptr || entry->elementCount <= 0)
        return kDefaultTraceOrder;
    std::string order(4, '\0');
    for (int k = 0; k < 4; ++k)
        order[k] = static_cast<char>(InlineByte(*entry, k));
    return order;
}

void CAbi::ReadBases(Source& source)
{
    const int count = GetBaseCount();
    if (count <= 0)
        return;
    const std::vector<BYTE> letters = source.ReadBlock(Raw(Entry("PBAS", 2)->dataOffset), static_cast<std::uint64_t>(count));
    const std::vector<BYTE> locations =
        source.ReadBlock(Raw(Entry("PLOC", 2)->dataOffset), 2 * static_cast<std::uint64_t>(count));
    m_bases.resize(static_cast<std::size_t>(count));
    m_baseSequence.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        m_bases[index] = Base{Get16(locations.data() + 2 * index), static_cast<char>(letters[index])};
        m_baseSequence.push_back(static_cast<char>(letters[index]));
    }
}

void CAbi::ReadTraceBlocks(Source& source, int firstNumber, int count, WORD fill, std::vector<Point>& points)
{
    if (count <= 0)
        return;
    // Every block must lie inside the file before the points are allocated, so a count the file
    // cannot back never turns into a large allocation.
    for (int k = 0; k < 4; ++k) {
        const Abi_flag_record& entry = *Entry("DATA", firstNumber + k);
        source.Require(Raw(entry.dataOffset), 2 * static_cast<std::uint64_t>(Positive(entry.elementCount)));
    }
    points.assign(static_cast<std::size_t>(count), Point{{fill, fill, fill, fill}});
    const std::string order = FileTraceOrder();
    for (int k = 0; k < 4; ++k) {
        const Abi_flag_record& entry = *Entry("DATA", firstNumber + k);
        const int blockCount = Positive(entry.elementCount);
        if (blockCount == 0)
            continue;
        const std::vector<BYTE> block = source.ReadBlock(Raw(entry.dataOffset), 2 * static_cast<std::uint64_t>(blockCount));
        const int channel = ChannelOfLetter(order[k]);
        if (channel < 0)
            continue;
        for (int index = 0; index < blockCount; ++index)
            points[index].value[channel] = Get16(block.data() + 2 * index);
    }
}

void CAbi::ReadVcpt(Source& source)
{
    const int count = CountOf("DATA", 5);
    if (count <= 0)
        return;
    for (int k = 0; k < 4; ++k) {
        const Abi_flag_record& entry = *Entry("DATA", 5 + k);
        source.Require(Raw(entry.dataOffset), 2 * static_cast<std::uint64_t>(Positive(entry.elementCount)));
    }
    m_vcptData.assign(static_cast<std::size_t>(count), Point{});
    for (int k = 0; k < 4; ++k) {
        const Abi_flag_record& entry = *Entry("DATA", 5 + k);
        const int blockCount = Positive(entry.elementCount);
        const std::vector<BYTE> block = source.ReadBlock(Raw(entry.dataOffset), 2 * static_cast<std::uint64_t>(blockCount));
        for (int index = 0; index < std::min(blockCount, count); ++index)
            m_vcptData[index].value[k] = Get16(block.data() + 2 * index);
    }
}

void CAbi::ReadMatrix(Source& source)
{
    const int count = CountOf("MTRX", 4);
    if (count <= 0)
        return;
    const int used = std::min(count, 16);
    const std::vector<BYTE> values = source.ReadBlock(Raw(Entry("MTRX", 4)->dataOffset), 2 * static_cast<std::uint64_t>(used));
    float fileRows[16] = {};
    for (int index = 0; index < used; ++index)
        fileRows[index] = static_cast<float>(static_cast<std::int16_t>(Get16(values.data() + 2 * index)) / 1000.0);
    const std::string order = FileTraceOrder();
    for (int row = 0; row < 4; ++row) {
        const int channel = ChannelOfLetter(order[row]);
        if (channel >= 0)
            std::copy(fileRows + 4 * row, fileRows + 4 * row + 4, m_matrix + 4 * channel);
    }
}

namespace {
AbiPeak_parameters DecodePeak(const BYTE* bytes)
{
    AbiPeak_parameters peak;
    peak.position = static_cast<std::int32_t>(Get32(bytes + peak::position));
    peak.height = Get16(bytes + peak::height);
    peak.startScan = static_cast<std::int32_t>(Get32(bytes + peak::startScan));
    peak.endScan = static_cast<std::int32_t>(Get32(bytes + peak::endScan));
    peak.unused14 = Get16(bytes + peak::unused14);
    peak.unused16 = Get16(bytes + peak::unused16);
    peak.area = static_cast<std::int32_t>(Get32(bytes + peak::area));
    peak.unused22 = static_cast<std::int32_t>(Get32(bytes + peak::unused22));
    peak.fragmentSize = std::bit_cast<float>(Get32(bytes + peak::fragmentSize));
    peak.unused30 = Get16(bytes + peak::unused30);
    std::memcpy(peak.text, bytes + peak::text, sizeof(peak.text));
    return peak;
}

// The fields the format leaves unused and the text are written as zeros.
void AppendPeak(std::string& bytes, const AbiPeak_parameters& peak)
{
    BYTE entry[AbiPeak_parameters::FileSize] = {};
    Put32(entry + peak::position, static_cast<std::uint32_t>(peak.position));
    Put16(entry + peak::height, peak.height);
    Put32(entry + peak::startScan, static_cast<std::uint32_t>(peak.startScan));
    Put32(entry + peak::endScan, static_cast<std::uint32_t>(peak.endScan));
    Put32(entry + peak::area, static_cast<std::uint32_t>(peak.area));
    Put32(entry + peak::fragmentSize, std::bit_cast<std::uint32_t>(peak.fragmentSize));
    bytes.append(reinterpret_cast<const char*>(entry), sizeof(entry));
}
} // namespace

void CAbi::ReadPeaks(Source& source)
{
    std::uint64_t total = 0;
    for (int dye = 1; dye <= 4; ++dye) {
        const Abi_flag_record& entry = *Entry("PEAK", dye);
        const std::uint64_t count = static_cast<std::uint64_t>(Positive(entry.elementCount));
        source.Require(Raw(entry.dataOffset), count * AbiPeak_parameters::FileSize);
        total += count;
    }
    m_peaks.clear();
    m_peaks.reserve(static_cast<std::size_t>(total));
    for (int dye = 1; dye <= 4; ++dye) {
        const Abi_flag_record& entry = *Entry("PEAK", dye);
        const std::uint64_t count = static_cast<std::uint64_t>(Positive(entry.elementCount));
        const std::vector<BYTE> block = source.ReadBlock(Raw(entry.dataOffset), count * AbiPeak_parameters::FileSize);
        for (std::uint64_t index = 0; index < count; ++index)
            m_peaks.push_back(DecodePeak(block.data() + index * AbiPeak_parameters::FileSize));
    }
}

void CAbi::ReadContent(Source& source)
{
    if (m_isSequenceFile) {
        ReadSequenceScalars(source);
        ReadBases(source);
        ReadTraceBlocks(source, 9, GetSampleCount(), 1, m_analysedData);
    } else if (m_isFragmentFile) {
        ReadFragmentScalars(source);
        ReadTraceBlocks(source, 9, GetSampleCount(), 1, m_analysedData);
        ReadMatrix(source);
        ReadPeaks(source);
    } else {
        return; // a raw-data file or an empty directory: nothing more is taken from it
    }
    ReadTraceBlocks(source, 1, GetRawDataCount(), 0, m_rawData);
    ReadVcpt(source);
}

int CAbi::Read(const std::string& path)
{
    ClearForRead(path);
    try {
        platform::File file(path, platform::File::modeRead | platform::File::typeBinary);
        Source source(file);
        source.LoadAll();
        ReadDirectory(source);
        ReadContent(source);
        file.Close();
    } catch (const std::exception&) {
        return 0;
    }
    return FetchStatus();
}

int CAbi::GetFileStats(const std::string& path, unsigned& analysedCount, unsigned& rawCount)
{
    analysedCount = 0;
    rawCount = 0;
    ClearForRead(path);
    try {
        platform::File file(path, platform::File::modeRead | platform::File::typeBinary);
        Source source(file);
        ReadDirectory(source);
        file.Close();
    } catch (const std::exception&) {
        return 0;
    }
    if (!FetchStatus())
        return 0;
    analysedCount = static_cast<unsigned>(GetSampleCount());
    rawCount = static_cast<unsigned>(GetRawDataCount());
    return 1;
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

// ---------------------------------------------------------------------------------------------
// Writing

namespace {
// The data area under construction: blocks go at its end and their entries learn where.
class DataArea {
public:
    explicit DataArea(std::string& bytes) : m_bytes(bytes) {}

    std::int32_t Position() const { return static_cast<std::int32_t>(m_bytes.size()); }
    std::string& Bytes() { return m_bytes; }

    void PString(Abi_flag_record& entry, const std::string& text)
    {
        const std::string cut = CutToPString(text);
        Place(entry, kTypePString, 1, static_cast<std::int32_t>(cut.size() + 1));
        m_bytes.push_back(static_cast<char>(cut.size()));
        m_bytes.append(cut);
    }

    // Fills type, size and count and records where the block starts.
    void Place(Abi_flag_record& entry, WORD type, WORD elementSize, std::int32_t count)
    {
        entry.elementType = type;
        entry.elementSize = elementSize;
        entry.elementCount = count;
        entry.dataSize = count * elementSize;
        entry.dataOffset = Position();
    }

private:
    std::string& m_bytes;
};

void SetInline(Abi_flag_record& entry, WORD type, WORD elementSize, std::int32_t count, std::int32_t value)
{
    entry.elementType = type;
    entry.elementSize = elementSize;
    entry.elementCount = count;
    entry.dataSize = count * elementSize;
    entry.dataOffset = value;
}
} // namespace

void CAbi::SetRunTimeEntries(int number, platform::Time32 time)
{
    const std::optional<std::tm> parts = time.GetLocalTm();
    const std::tm local = parts.value_or(std::tm{});
    const int year = parts ? local.tm_year + 1900 : 0;
    const int month = parts ? local.tm_mon + 1 : 0;
    SetInline(*Entry("RUND", number), kTypeDate, 4, 1,
              InlineFromBytes(static_cast<BYTE>(year >> 8), static_cast<BYTE>(year), static_cast<BYTE>(month),
                              static_cast<BYTE>(local.tm_mday)));
    SetInline(*Entry("RUNT", number), kTypeTime, 4, 1,
              InlineFromBytes(static_cast<BYTE>(local.tm_hour), static_cast<BYTE>(local.tm_min),
                              static_cast<BYTE>(local.tm_sec), 0));
}

// Scan, the run start and stop, CpEP and the trace order, stored inline in both kinds.
void CAbi::SetRunFactEntries()
{
    SetInline(*Entry("Scan", 1), kTypeShort, 2, 1, InlineFrom16(m_scanNumber));
    SetRunTimeEntries(1, m_runStart);
    SetRunTimeEntries(2, m_runStop);
    SetInline(*Entry("CpEP", 1), kTypeByte, 1, 1, InlineFromBytes(1, 0, 0, 0));
    if (!m_traceOrder.empty()) {
        char letters[4] = {};
        std::copy(m_traceOrder.begin(), m_traceOrder.end(), letters);
        SetInline(*Entry("FWO_", 1), kTypeChar, 1, 4,
                  InlineFromBytes(static_cast<BYTE>(letters[0]), static_cast<BYTE>(letters[1]),
                                  static_cast<BYTE>(letters[2]), static_cast<BYTE>(letters[3])));
    }
}

void CAbi::EmitSequenceBlocks(std::string& bytes)
{
    DataArea area(bytes);
    area.PString(*Entry("MCHN", 1), m_machineName);
    EmitScanRate(bytes);
    SetRunFactEntries();
    SetInline(*Entry("LANE", 1), kTypeShort, 2, 1, InlineFrom16(static_cast<std::uint16_t>(m_laneNumber)));
    SetInline(*Entry("AEPt", 1), kTypeShort, 2, 1, 0);
    area.PString(*Entry("SMPL", 1), m_sampleName);
    area.PString(*Entry("PDMF", 1), m_dyeMobilityFile);

    area.Place(*Entry("S/N%", 1), kTypeShort, 2, 4);
    const std::string order = EffectiveTraceOrder();
    for (int k = 0; k < 4; ++k) {
        const int channel = ChannelOfLetter(order[k]);
        Append16(bytes, channel >= 0 ? m_scaleFactors[channel] : 0);
    }
    SetInline(*Entry("SPAC", 1), kTypeFloat, 4, 1, static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(m_averageBaseSpacing)));

    const int baseCount = GetBaseCount();
    if (baseCount > 0) {
        for (int number = 1; number <= 2; ++number) {
            area.Place(*Entry("PLOC", number), kTypeShort, 2, baseCount);
            for (int index = 0; index < baseCount; ++index)
                Append16(bytes, m_bases[index].location);
        }
        for (int number = 1; number <= 2; ++number) {
            area.Place(*Entry("PBAS", number), kTypeChar, 1, baseCount);
            for (int index = 0; index < baseCount; ++index)
                bytes.push_back(m_bases[index].letter);
        }
    }
}

void CAbi::EmitScanRate(std::string& bytes)
{
    DataArea(bytes).Place(*Entry("Rate", 1), kTypeOwnRecord, 1, sizeof(AbiScan_rate));
    Append32(bytes, static_cast<std::uint32_t>(m_scanRate.value1));
    Append32(bytes, static_cast<std::uint32_t>(m_scanRate.scanRate));
    Append32(bytes, static_cast<std::uint32_t>(m_scanRate.value3));
}

void CAbi::EmitFragmentBlocks(std::string& bytes)
{
    DataArea area(bytes);
    std::size_t peakIndex = 0;
    for (int dye = 1; dye <= 4; ++dye) {
        Abi_flag_record& entry = *Entry("PEAK", dye);
        entry.dataOffset = area.Position();
        for (int index = 0; index < Positive(entry.elementCount); ++index)
            AppendPeak(bytes, m_peaks[peakIndex++]);
    }

    if (!m_sampleName.empty())
        area.PString(*Entry("SpNm", 1), m_sampleName);
    if (!m_gelName.empty())
        area.PString(*Entry("GELN", 1), m_gelName);
    EmitScanRate(bytes);
    if (!m_machineName.empty())
        area.PString(*Entry("MCHN", 1), m_machineName);
    SetRunFactEntries();

    if (!m_fragParameterFile.empty())
        area.PString(*Entry("APFN", 1), m_fragParameterFile);
    if (!m_sizeStandardFile.empty())
        area.PString(*Entry("StdF", 1), m_sizeStandardFile);
    if (!m_matrixFile.empty())
        area.PString(*Entry("MTXF", 4), m_matrixFile);
    area.Place(*Entry("LANS", 1), kTypeOwnRecord, sizeof(AbiAnaly_parameter), 1);
    Append16(bytes, m_analysisParameter.code);
    Append16(bytes, m_analysisParameter.standardChannel);
    bytes.append(m_analysisParameter.text, sizeof(m_analysisParameter.text));

    SetInline(*Entry("LANE", 1), kTypeShort, 2, 1, InlineFrom16(static_cast<std::uint16_t>(m_laneNumber)));
    SetInline(*Entry("ScSt", 1), kTypeShort, 4, 1, m_dataOffset);

    area.Place(*Entry("MTRX", 4), kTypeShort, 2, 16);
    const std::string order = EffectiveTraceOrder();
    for (int row = 0; row < 4; ++row) {
        const int channel = ChannelOfLetter(order[row]);
        for (int column = 0; column < 4; ++column)
            Append16(bytes, channel >= 0 ? MatrixValueToFile(m_matrix[4 * channel + column]) : 0);
    }
}

void CAbi::EmitTraceBlocks(std::string& bytes)
{
    DataArea area(bytes);
    const std::string order = EffectiveTraceOrder();
    const auto emit = [&](int firstNumber, const std::vector<Point>& points, int count, bool byLetter) {
        for (int k = 0; k < 4; ++k) {
            area.Place(*Entry("DATA", firstNumber + k), kTypeShort, 2, count);
            const int channel = byLetter ? ChannelOfLetter(order[k]) : k;
            for (int index = 0; index < count; ++index)
                Append16(bytes, channel >= 0 ? points[index].value[channel] : 0);
        }
    };
    if (const int count = GetSampleCount(); count > 0)
        emit(9, m_analysedData, count, true);
    if (const int count = GetRawDataCount(); count > 0)
        emit(1, m_rawData, count, true);
    if (const int count = GetVcptCount(); count > 0)
        emit(5, m_vcptData, count, false);
}

bool CAbi::CanWrite() const
{
    if (m_isSequenceFile ? !IsSequenceDirectory() : !(m_isFragmentFile && IsFragmentDirectory()))
        return false;
    // Counts come from the directory; the arrays behind them must hold as many elements.
    const auto holds = [](const auto& array, int count) { return array.size() >= static_cast<std::size_t>(count); };
    return holds(m_analysedData, GetSampleCount()) && holds(m_rawData, GetRawDataCount()) &&
           holds(m_vcptData, GetVcptCount()) && holds(m_bases, GetBaseCount()) &&
           (!m_isFragmentFile || holds(m_peaks, TotalPeakEntries()));
}

// A directory taken over from a file read earlier must not carry that file's offsets and values
// into this one: the blocks sized by the sizing calls keep their sizes, every other entry starts
// empty. For an object filled only through the setters this changes nothing.
void CAbi::StartDirectoryForWrite()
{
    for (Abi_flag_record& entry : m_directory) {
        if (NameIs(entry, "DATA") || NameIs(entry, "PBAS") || NameIs(entry, "PLOC") || NameIs(entry, "PEAK")) {
            entry.dataOffset = 0;
            entry.dataHandle = 0;
            continue;
        }
        Abi_flag_record empty;
        std::memcpy(empty.name, entry.name, 4);
        empty.number = entry.number;
        entry = empty;
    }
}

bool CAbi::BuildFile(std::string& bytes)
{
    if (!CanWrite())
        return false;
    StartDirectoryForWrite();
    bytes.assign(kHeaderSize, '\0');
    if (m_isSequenceFile)
        EmitSequenceBlocks(bytes);
    else
        EmitFragmentBlocks(bytes);
    EmitTraceBlocks(bytes);

    const std::uint64_t directoryEnd = bytes.size() + m_directory.size() * kEntrySize;
    if (directoryEnd > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        return false;
    m_writePosition = static_cast<int>(bytes.size());

    m_rootEntry = Abi_flag_record{};
    std::memcpy(m_rootEntry.name, "tdir", 4);
    m_rootEntry.number = 1;
    m_rootEntry.elementType = kTypeDirectory;
    m_rootEntry.elementSize = kEntrySize;
    m_rootEntry.elementCount = static_cast<std::int32_t>(m_directory.size());
    m_rootEntry.dataSize = static_cast<std::int32_t>(m_directory.size() * kEntrySize);
    m_rootEntry.dataOffset = m_writePosition;
    for (const Abi_flag_record& entry : m_directory)
        AppendEntry(bytes, entry);

    std::string header("ABIF\x2E\x65", 6);
    AppendEntry(header, m_rootEntry);
    header.append(kHeaderSize - header.size(), '\x46');
    bytes.replace(0, kHeaderSize, header);
    return true;
}

int CAbi::Write(const std::string& path)
{
    m_fileName = path;
    m_fileStatusValid = 0;
    m_writePosition = static_cast<int>(kHeaderSize);
    std::string bytes;
    try {
        if (!BuildFile(bytes))
            return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    if (!platform::WriteFileAtomically(path, bytes))
        return 0;
    return FetchStatus();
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
