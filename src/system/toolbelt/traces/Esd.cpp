#include "system/toolbelt/traces/Esd.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/base/FileException.h"
#include "platform/base/FixedText.h"
#include "system/toolbelt/traces/TraceFileReader.h"
#include "system/toolbelt/traces/TraceFileWriter.h"

// The file holds the trailer and the lines exactly as they lie in memory on a little-endian
// machine.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(CEsd::RawLine) == CEsd::LineSize);
static_assert(sizeof(CEsd::ProcessedLine) == CEsd::LineSize);
static_assert(sizeof(float) == 4);

namespace {

// Trailer offsets.
constexpr std::size_t SampleNameAt = 0, SampleNameWidth = 24;
constexpr std::size_t OperatorNameAt = 24, OperatorNameWidth = 30;
constexpr std::size_t RunVoltageAt = 54;
constexpr std::size_t RunTimeAt = 58;
constexpr std::size_t InjectionTimeAt = 62;
constexpr std::size_t InjectionVoltageAt = 66;
constexpr std::size_t TemperatureAt = 70;
constexpr std::size_t LaserIndexAt = 74;
constexpr std::size_t PmtVoltage1At = 78;
constexpr std::size_t PmtVoltage2At = 82;
constexpr std::size_t BeamSplitterAAt = 86;
constexpr std::size_t BeamSplitterBAt = 116;
constexpr std::size_t Filter1At = 146;
constexpr std::size_t Filter2At = 176;
constexpr std::size_t Filter3At = 206;
constexpr std::size_t Filter4At = 236;
constexpr std::size_t OpticsTextWidth = 30;
constexpr std::size_t FillTimeAt = 266;
constexpr std::size_t FlushTime1At = 270;
constexpr std::size_t FlushTime2At = 274;
constexpr std::size_t FlushTime3At = 278;
constexpr std::size_t PrerunVoltageAt = 282;
constexpr std::size_t RelaxationTimeAt = 286;
constexpr std::size_t PrerunTimeAt = 290;
constexpr std::size_t SpecSepMxAt = 294;
constexpr std::size_t BaseOrderAt = 358, BaseOrderWidth = 10;
constexpr std::size_t InstIdAt = 398, InstIdWidth = 22;
constexpr std::size_t ParamSetNameAt = 420, ParamSetNameWidth = 30;
constexpr std::size_t MarkAt = 450;
constexpr std::size_t TrailerSizeAt = 454;
constexpr std::size_t ExtraSizeAt = 458;
constexpr std::size_t RunIdAt = 568, RunIdWidth = 6;
constexpr std::size_t PlateIdAt = 574, PlateIdWidth = 18;
constexpr std::size_t PrevRunIdAt = 592;
constexpr std::size_t DwordFlagAt = 596;
constexpr std::size_t SaturatedAt = 600;
constexpr std::size_t VersionAt = 604;
constexpr std::size_t RunStartTimeAt = 608;
constexpr std::size_t RunStopTimeAt = 612;
constexpr std::size_t NumberOfLinesAt = 616;
constexpr std::size_t ScanRateAt = 620;
constexpr std::size_t FileTypeAt = 624;
constexpr std::size_t CapillariesAt = 625;
constexpr std::size_t CapUsageAt = 626;
constexpr std::size_t CurrentScaleFactorAt = 627;
constexpr std::size_t SecurityCodeAt = 628;

template <class Lines>
bool InRange(const Lines& lines, int index, DWORD lineCount)
{
    return index >= 0 && static_cast<DWORD>(index) < lineCount && static_cast<std::size_t>(index) < lines.size();
}

} // namespace

CEsd::CEsd() = default;

template <class T>
T CEsd::Number(std::size_t offset) const
{
    T value;
    std::memcpy(&value, m_trailer.data() + offset, sizeof value);
    return value;
}

template <class T>
void CEsd::SetNumber(std::size_t offset, T value)
{
    std::memcpy(m_trailer.data() + offset, &value, sizeof value);
}

std::string CEsd::Text(std::size_t offset, std::size_t width) const
{
    return std::string(platform::FieldText(reinterpret_cast<const char*>(m_trailer.data() + offset), width));
}

void CEsd::SetText(std::size_t offset, std::size_t width, std::string_view text)
{
    // The whole width may be used: a full field has no terminator.
    BYTE* field = m_trailer.data() + offset;
    std::memset(field, 0, width);
    std::memcpy(field, text.data(), std::min(text.size(), width));
}

int CEsd::InitRawDataSizeAndArray(ULONG count, ULONG unused)
{
    (void)unused;
    SetText(SampleNameAt, SampleNameWidth, "A11");
    SetNumber<DWORD>(DwordFlagAt, 1);
    SetNumber<float>(VersionAt, 1.1f);
    SetNumber<DWORD>(NumberOfLinesAt, count);
    SetNumber<DWORD>(ScanRateAt, 0);
    m_trailer[FileTypeAt] = 1;
    m_trailer[CapillariesAt] = 96;
    m_trailer[CapUsageAt] = 2;
    SetNumber<DWORD>(SecurityCodeAt, 0);
    SetNumber<LONG>(ExtraSizeAt, 0);
    SetNumber<LONG>(TrailerSizeAt, static_cast<LONG>(TrailerSize) + Number<LONG>(ExtraSizeAt));
    m_rawLines = {};
    m_rawLines.assign(count, RawLine{});
    return 1;
}

int CEsd::InitProcessedDataSizeAndArray(ULONG count, ULONG scanRate)
{
    SetNumber<DWORD>(NumberOfLinesAt, count);
    SetNumber<DWORD>(ScanRateAt, scanRate);
    SetNumber<DWORD>(DwordFlagAt, 0);
    SetNumber<LONG>(ExtraSizeAt, 0);
    SetNumber<LONG>(TrailerSizeAt, static_cast<LONG>(TrailerSize));
    std::memcpy(m_trailer.data() + MarkAt, "ESD1", 4);
    m_processedLines = {};
    m_processedLines.assign(count, ProcessedLine{});
    return 1;
}

int CEsd::InitCurrentScaleFactor(ULONG value)
{
    m_trailer[CurrentScaleFactorAt] = static_cast<BYTE>(value & 0xFF);
    return 1;
}

int CEsd::SetRawData(int index, LONG value1, LONG value2, LONG value3, LONG value4, LONG value5)
{
    if (!InRange(m_rawLines, index, GetNumberOfLines())) {
        return 0;
    }
    m_rawLines[static_cast<std::size_t>(index)] = RawLine{{value1, value2, value3, value4, value5}};
    return 1;
}

int CEsd::GetRawData(int index, LONG& value1, LONG& value2, LONG& value3, LONG& value4, LONG& value5) const
{
    if (!InRange(m_rawLines, index, GetNumberOfLines())) {
        return 0;
    }
    const RawLine& line = m_rawLines[static_cast<std::size_t>(index)];
    value1 = line.values[0];
    value2 = line.values[1];
    value3 = line.values[2];
    value4 = line.values[3];
    value5 = line.values[4];
    return 1;
}

int CEsd::SetProcessedData(int index, LONG value, float data1, float data2, float data3, float data4)
{
    if (!InRange(m_processedLines, index, GetNumberOfLines())) {
        return 0;
    }
    m_processedLines[static_cast<std::size_t>(index)] = ProcessedLine{value, {data1, data2, data3, data4}};
    return 1;
}

int CEsd::GetProcessedData(int index, LONG& value, float& data1, float& data2, float& data3, float& data4) const
{
    if (!InRange(m_processedLines, index, GetNumberOfLines())) {
        return 0;
    }
    const ProcessedLine& line = m_processedLines[static_cast<std::size_t>(index)];
    value = line.value;
    data1 = line.data[0];
    data2 = line.data[1];
    data3 = line.data[2];
    data4 = line.data[3];
    return 1;
}

void CEsd::SetSampleName(std::string_view name) { SetText(SampleNameAt, SampleNameWidth, name); }
void CEsd::SetOperatorName(std::string_view name) { SetText(OperatorNameAt, OperatorNameWidth, name); }

std::string CEsd::GetSampleName() const { return Text(SampleNameAt, SampleNameWidth); }
std::string CEsd::GetOperatorName() const { return Text(OperatorNameAt, OperatorNameWidth); }
std::string CEsd::GetBeamSplitterA() const { return Text(BeamSplitterAAt, OpticsTextWidth); }
std::string CEsd::GetBeamSplitterB() const { return Text(BeamSplitterBAt, OpticsTextWidth); }
std::string CEsd::GetFilter1() const { return Text(Filter1At, OpticsTextWidth); }
std::string CEsd::GetFilter2() const { return Text(Filter2At, OpticsTextWidth); }
std::string CEsd::GetFilter3() const { return Text(Filter3At, OpticsTextWidth); }
std::string CEsd::GetFilter4() const { return Text(Filter4At, OpticsTextWidth); }

std::string CEsd::GetBaseOrder(int entry) const
{
    if (entry < 0 || entry > 3) {
        return {};
    }
    return Text(BaseOrderAt + BaseOrderWidth * static_cast<std::size_t>(entry), BaseOrderWidth);
}

std::string CEsd::GetInstID() const { return Text(InstIdAt, InstIdWidth); }
std::string CEsd::GetParamSetName() const { return Text(ParamSetNameAt, ParamSetNameWidth); }
std::string CEsd::GetRunID() const { return Text(RunIdAt, RunIdWidth); }
std::string CEsd::GetPlateID() const { return Text(PlateIdAt, PlateIdWidth); }

float CEsd::GetRunVoltage() const { return Number<float>(RunVoltageAt); }
float CEsd::GetRunTime() const { return Number<float>(RunTimeAt); }
float CEsd::GetInjectionTime() const { return Number<float>(InjectionTimeAt); }
float CEsd::GetInjectionVoltage() const { return Number<float>(InjectionVoltageAt); }
float CEsd::GetTemperature() const { return Number<float>(TemperatureAt); }
LONG CEsd::GetLazerIndex() const { return Number<LONG>(LaserIndexAt); }
float CEsd::GetPMTVoltage1() const { return Number<float>(PmtVoltage1At); }
float CEsd::GetPMTVoltage2() const { return Number<float>(PmtVoltage2At); }
float CEsd::GetFillTime() const { return Number<float>(FillTimeAt); }
float CEsd::GetFlushTime1() const { return Number<float>(FlushTime1At); }
float CEsd::GetFlushTime2() const { return Number<float>(FlushTime2At); }
float CEsd::GetFlushTime3() const { return Number<float>(FlushTime3At); }
float CEsd::GetPrerunVoltage() const { return Number<float>(PrerunVoltageAt); }
float CEsd::GetRelaxationTime() const { return Number<float>(RelaxationTimeAt); }
float CEsd::GetPrerunTime() const { return Number<float>(PrerunTimeAt); }

float CEsd::GetSpecSepMx(int row, int column) const
{
    if (row < 0 || row > 3 || column < 0 || column > 3) {
        return 0.0f;
    }
    return Number<float>(SpecSepMxAt + 4 * (4 * static_cast<std::size_t>(row) + static_cast<std::size_t>(column)));
}

DWORD CEsd::GetPrevRunID() const { return Number<DWORD>(PrevRunIdAt); }
BOOL CEsd::IsRawData() const { return Number<DWORD>(DwordFlagAt) == 1 ? TRUE : FALSE; }
BOOL CEsd::IsSaturated() const { return Number<DWORD>(SaturatedAt) == 1 ? TRUE : FALSE; }
float CEsd::GetVersion() const { return Number<float>(VersionAt); }
DWORD CEsd::GetRunStartTime() const { return Number<DWORD>(RunStartTimeAt); }
DWORD CEsd::GetRunStopTime() const { return Number<DWORD>(RunStopTimeAt); }
DWORD CEsd::GetNumberOfLines() const { return Number<DWORD>(NumberOfLinesAt); }
DWORD CEsd::GetScanRate() const { return Number<DWORD>(ScanRateAt); }
BYTE CEsd::GetFileType() const { return m_trailer[FileTypeAt]; }
BYTE CEsd::GetNumberOfCapillaries() const { return m_trailer[CapillariesAt]; }
BYTE CEsd::GetCapUsage() const { return m_trailer[CapUsageAt]; }
BYTE CEsd::GetCurrentScaleFactor() const { return m_trailer[CurrentScaleFactorAt]; }
DWORD CEsd::GetSecurityCode() const { return Number<DWORD>(SecurityCodeAt); }

void CEsd::ReadTrailer(TraceFileReader& file)
{
    const std::uint64_t length = file.GetLength();
    m_fileLength = static_cast<LONG>(length);
    if (length >= TrailerSize) {
        file.ReadAt(length - TrailerSize, m_trailer.data(), TrailerSize);
    }
}

int CEsd::Read(std::string_view path)
{
    m_fileName = std::string(path);
    m_fileStatusValid = 0;
    m_trailer.fill(0);
    try {
        TraceFileReader file(path);
        // The lines read replace those of either form, so the object only ever holds the lines
        // of the file it read.
        m_rawLines = {};
        m_processedLines = {};
        ReadTrailer(file);
        const std::uint64_t lines = GetNumberOfLines();
        if (lines != 0) {
            // The lines lie before the trailer; a count that reaches into it or beyond is refused.
            const std::uint64_t bytes = lines * LineSize;
            if (file.GetLength() < TrailerSize || bytes > file.GetLength() - TrailerSize) {
                throw platform::FileException(platform::FileException::endOfFile, -1, m_fileName);
            }
            if (IsRawData()) {
                m_rawLines.resize(static_cast<std::size_t>(lines));
                file.ReadAt(0, m_rawLines.data(), bytes);
            } else {
                m_processedLines.resize(static_cast<std::size_t>(lines));
                file.ReadAt(0, m_processedLines.data(), bytes);
            }
        }
        if (!platform::FileStatus::GetStatus(path, m_fileStatus)) {
            return 0;
        }
        file.Close();
    } catch (const platform::FileException&) {
        return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    m_fileStatusValid = 1;
    return 1;
}

int CEsd::GetFileStats(std::string_view path, LONG& lineCount)
{
    lineCount = 0;
    m_fileName = std::string(path);
    m_fileStatusValid = 0;
    m_trailer.fill(0);
    try {
        TraceFileReader file(path);
        ReadTrailer(file);
        if (!platform::FileStatus::GetStatus(path, m_fileStatus)) {
            return 0;
        }
        file.Close();
    } catch (const platform::FileException&) {
        return 0;
    }
    m_fileStatusValid = 1;
    lineCount = static_cast<LONG>(GetNumberOfLines());
    return 1;
}

int CEsd::Write(std::string_view path)
{
    m_fileName = std::string(path);
    m_fileStatusValid = 0;
    try {
        const std::size_t lines = GetNumberOfLines();
        std::string bytes;
        bytes.reserve(lines * LineSize + TrailerSize);
        // Lines the arrays do not hold (the count was changed behind them) are written as zeros.
        const auto append = [&](const auto& lineArray) {
            const std::size_t held = std::min(lines, lineArray.size());
            bytes.append(reinterpret_cast<const char*>(lineArray.data()), held * LineSize);
            bytes.append((lines - held) * LineSize, '\0');
        };
        if (IsRawData()) {
            append(m_rawLines);
        } else {
            append(m_processedLines);
        }
        bytes.append(reinterpret_cast<const char*>(m_trailer.data()), TrailerSize);
        if (!WriteTraceFile(path, bytes, m_fileStatus)) {
            return 0;
        }
    } catch (const std::bad_alloc&) {
        return 0;
    }
    m_fileStatusValid = 1;
    return 1;
}

int CEsd::GetFileStatus(platform::FileStatus& status) const
{
    if (!m_fileStatusValid) {
        return 0;
    }
    status = m_fileStatus;
    return 1;
}
