#include "system/toolbelt/traces/Abi.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include "platform/base/File.h"
#include "platform/base/FileException.h"
#include "platform/base/FixedText.h"
#include "system/toolbelt/traces/AbiFileLayout.h"
#include "system/toolbelt/traces/AbifDirectory.h"

using namespace abifile;

namespace {

constexpr const char* kNotAbiFile = "This is not ABI file!!!";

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
    BYTE header[kRootEntryOffset + kEntrySize];
    if (source.Length() < sizeof(header))
        throw CabiException(kNotAbiFile);
    source.ReadAt(0, sizeof(header), header);
    if (!HasAbifHeader(header))
        throw CabiException(kNotAbiFile);
    m_rootEntry = DecodeEntry(header + kRootEntryOffset);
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
