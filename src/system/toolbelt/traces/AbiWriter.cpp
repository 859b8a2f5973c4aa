#include "system/toolbelt/traces/Abi.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <optional>

#include "platform/base/AtomicWrite.h"
#include "system/toolbelt/traces/AbiFileLayout.h"

using namespace abifile;

namespace {

constexpr std::size_t kPStringMaxLength = 255;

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
