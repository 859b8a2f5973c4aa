#pragma once
// An ESD run data file: fixed 20-byte data lines followed by a 632-byte trailer that describes
// the run. Every number is stored little-endian, as the trailer lies in memory. The lines are raw
// (five 32-bit integers) when the trailer's DWORD flag is 1, processed (one 32-bit integer and
// four floats) otherwise. A passive container: callers size and fill it and Write, or Read (or
// GetFileStats) and query it.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/FileStatus.h"
#include "platform/base/WinTypes.h"

class TraceFileReader;

class CEsd {
public:
    static constexpr std::size_t TrailerSize = 632;
    static constexpr std::size_t LineSize = 20;

    struct RawLine {
        LONG values[5];
    };
    struct ProcessedLine {
        LONG value;
        float data[4];
    };

    CEsd();
    CEsd(const CEsd&) = delete;
    CEsd& operator=(const CEsd&) = delete;
    ~CEsd() = default;

    // Prepares a raw file of `count` zeroed lines: sample name "A11", DWORD flag 1, version 1.1,
    // 96 capillaries, file type 1, capillary usage 2, scan rate and security code 0. The second
    // argument is not used. Returns 1.
    int InitRawDataSizeAndArray(ULONG count, ULONG unused);
    // Prepares a processed file of `count` zeroed lines with the scan rate and the mark "ESD1".
    int InitProcessedDataSizeAndArray(ULONG count, ULONG scanRate);
    // Keeps the low 8 bits. Returns 1.
    int InitCurrentScaleFactor(ULONG value);

    // 1, or 0 with nothing changed when the index is outside the lines or the lines are of the
    // other form.
    int SetRawData(int index, LONG value1, LONG value2, LONG value3, LONG value4, LONG value5);
    int GetRawData(int index, LONG& value1, LONG& value2, LONG& value3, LONG& value4, LONG& value5) const;
    int SetProcessedData(int index, LONG value, float data1, float data2, float data3, float data4);
    int GetProcessedData(int index, LONG& value, float& data1, float& data2, float& data3, float& data4) const;

    // At most 24 and 30 characters are kept; a name that fills its field has no terminator.
    void SetSampleName(std::string_view name);
    void SetOperatorName(std::string_view name);

    // Character fields: up to the first zero, at most the field's width.
    std::string GetSampleName() const;
    std::string GetOperatorName() const;
    std::string GetBeamSplitterA() const;
    std::string GetBeamSplitterB() const;
    std::string GetFilter1() const;
    std::string GetFilter2() const;
    std::string GetFilter3() const;
    std::string GetFilter4() const;
    // Entry 0 to 3; empty for any other.
    std::string GetBaseOrder(int entry) const;
    std::string GetInstID() const;
    std::string GetParamSetName() const;
    std::string GetRunID() const;
    std::string GetPlateID() const;

    float GetRunVoltage() const;
    float GetRunTime() const;
    float GetInjectionTime() const;
    float GetInjectionVoltage() const;
    float GetTemperature() const;
    LONG GetLazerIndex() const;
    float GetPMTVoltage1() const;
    float GetPMTVoltage2() const;
    float GetFillTime() const;
    float GetFlushTime1() const;
    float GetFlushTime2() const;
    float GetFlushTime3() const;
    float GetPrerunVoltage() const;
    float GetRelaxationTime() const;
    float GetPrerunTime() const;
    // Row and column 0 to 3; 0 for any other.
    float GetSpecSepMx(int row, int column) const;
    DWORD GetPrevRunID() const;
    BOOL IsRawData() const;
    BOOL IsDWORDFile() const { return IsRawData(); }
    BOOL IsSaturated() const;
    float GetVersion() const;
    DWORD GetRunStartTime() const;
    DWORD GetRunStopTime() const;
    DWORD GetNumberOfLines() const;
    DWORD GetScanRate() const;
    BYTE GetFileType() const;
    BYTE GetNumberOfCapillaries() const;
    BYTE GetCapUsage() const;
    BYTE GetCurrentScaleFactor() const;
    BYTE GetDummy() const { return GetCurrentScaleFactor(); }
    DWORD GetSecurityCode() const;

    int GetTrailerStructSize() const { return static_cast<int>(TrailerSize); }
    LONG GetFileLength() const { return m_fileLength; }
    std::string GetFileName() const { return m_fileName; }

    // 1 on success, 0 on failure (the file cannot be opened, read or written, or its trailer
    // announces more lines than lie before it). A failed Write leaves an existing file as it was.
    int Read(std::string_view path);
    int Write(std::string_view path);
    // Reads the trailer only; `lineCount` is 0 unless it succeeds.
    int GetFileStats(std::string_view path, LONG& lineCount);
    // The status of the file last handled; 0 when the last file operation failed.
    int GetFileStatus(platform::FileStatus& status) const;

private:
    template <class T>
    T Number(std::size_t offset) const;
    template <class T>
    void SetNumber(std::size_t offset, T value);
    std::string Text(std::size_t offset, std::size_t width) const;
    void SetText(std::size_t offset, std::size_t width, std::string_view text);
    // Measures the file and reads its trailer (a file shorter than one leaves it zero).
    void ReadTrailer(TraceFileReader& file);

    std::string m_fileName;
    int m_fileStatusValid = 0;
    platform::FileStatus m_fileStatus;
    LONG m_fileLength = 0;
    std::vector<RawLine> m_rawLines;
    std::vector<ProcessedLine> m_processedLines;
    std::array<BYTE, TrailerSize> m_trailer{};
};
