#pragma once
// ABI trace files: the ABIF directory format (big-endian, a root directory of 28-byte entries
// named by four-character tags) in the two shapes the suite exchanges with other sequencing
// software: the sequencing file (traces, called bases and run facts) and the fragment file (the
// same traces with a dye matrix and a peak table per dye).
//
// The class is a passive container. A writer chooses the kind, builds the directory, sets the
// trace order "ACGT", fills the members and calls Write; a reader calls Read (or GetFileStats)
// and queries. Inside the object the four dye channels, the scale factors and the matrix rows
// are always A, C, G, T; in the file they follow the trace order letters (FWO_).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "platform/base/FileStatus.h"
#include "platform/base/Time32.h"
#include "platform/base/WinTypes.h"

// One directory entry, in host order in memory. Small values stored inline keep their file bytes
// as the big-endian form of `dataOffset` (a 16-bit value v is v << 16, a byte b is b << 24).
struct Abi_flag_record {
    char name[4] = {}; // not terminated
    std::int32_t number = 0;
    WORD elementType = 0;
    WORD elementSize = 0;
    std::int32_t elementCount = 0;
    std::int32_t dataSize = 0;
    std::int32_t dataOffset = 0;
    std::int32_t dataHandle = 0;
};
static_assert(sizeof(Abi_flag_record) == 28);
static_assert(offsetof(Abi_flag_record, elementType) == 8);
static_assert(offsetof(Abi_flag_record, elementCount) == 12);
static_assert(offsetof(Abi_flag_record, dataOffset) == 20);

// The Rate record; the scan rate is the second value, the others are carried as read.
struct AbiScan_rate {
    std::int32_t value1 = 0;
    std::int32_t scanRate = 0;
    std::int32_t value3 = 0;
};
static_assert(sizeof(AbiScan_rate) == 12);

// The LANS record. Only the two 16-bit fields are numbers; the text area is copied as it is.
struct AbiAnaly_parameter {
    WORD code = 0;
    WORD standardChannel = 0;
    char text[132] = {};
};
static_assert(sizeof(AbiAnaly_parameter) == 136);
static_assert(offsetof(AbiAnaly_parameter, text) == 4);

// One peak of a PEAK block. In the file the entry is 96 packed bytes (see AbiFileLayout.h); in
// memory the fields are naturally aligned.
struct AbiPeak_parameters {
    static constexpr std::size_t FileSize = 96;

    std::int32_t position = 0; // scans
    WORD height = 0;
    std::int32_t startScan = 0;
    std::int32_t endScan = 0;
    WORD unused14 = 0;
    WORD unused16 = 0;
    std::int32_t area = 0;
    std::int32_t unused22 = 0;
    float fragmentSize = 0.0f; // estimated size in base pairs
    WORD unused30 = 0;
    char text[64] = {};
};

// An entry of the in-memory size-standard table; never read from or written to a file.
struct AbiStandardPeak {
    WORD value1 = 0;
    std::int32_t value2 = 0;
    WORD value3 = 0;
};

// Raised inside Read and GetFileStats for a file that does not start with "ABIF" or whose
// directory points outside the file; both catch it and return 0.
class CabiException : public std::exception {
public:
    explicit CabiException(std::string message) : m_message(std::move(message)) {}
    const char* what() const noexcept override { return m_message.c_str(); }
    const std::string& GetErrorMessage() const { return m_message; }

private:
    std::string m_message;
};

class CAbi {
public:
    CAbi();
    virtual ~CAbi();
    CAbi(const CAbi&) = delete;
    CAbi& operator=(const CAbi&) = delete;

    // Kind of file.
    void SetSequenceFile(int flag) { m_isSequenceFile = flag; }
    void SetFragmentFile(int flag) { m_isFragmentFile = flag; }
    void SetRawDataFile(int flag) { m_isRawDataFile = flag; }
    int IsSequenceFile() const { return m_isSequenceFile; }
    int IsFragmentFile() const { return m_isFragmentFile; }
    int IsRawDataFile() const { return m_isRawDataFile; }

    // The fixed 33- or 46-entry directory with its names and numbers, every other field 0. A
    // writer builds the one of its kind right after choosing it; the sizing calls need it.
    void InitialSeqFlagRecords();
    void InitialFragFlagRecords();

    // Content flags.
    void SetRawDataFlag(int flag) { m_hasRawData = flag; }
    void SetSequenceResultFlag(int flag) { m_hasSequenceResult = flag; }
    void SetFragmentResultFlag(int flag) { m_hasFragmentResult = flag; }
    int HasRawData() const { return m_hasRawData; }
    int HasSequenceResult() const { return m_hasSequenceResult; }
    int HasFragmentResult() const { return m_hasFragmentResult; }

    // Scalar members.
    std::string GetFileName() const { return m_fileName; }
    std::string GetSampleName() const { return m_sampleName; }
    void SetSampleName(std::string name) { m_sampleName = std::move(name); }
    std::string GetDyeMobilityCorrectFile() const { return m_dyeMobilityFile; }
    void SetDyeMobilityCorrectFile(std::string name) { m_dyeMobilityFile = std::move(name); }
    WORD GetScanNumber() const { return m_scanNumber; }
    void SetScanNumber(WORD scanNumber) { m_scanNumber = scanNumber; }
    std::string GetFragParameterFileName() const { return m_fragParameterFile; }
    void SetFragParameterFileName(std::string name) { m_fragParameterFile = std::move(name); }
    std::string GetSizeStandardFileName() const { return m_sizeStandardFile; }
    void SetSizeStandardFileName(std::string name) { m_sizeStandardFile = std::move(name); }
    std::string GetMachineName() const { return m_machineName; }
    void SetMachineName(std::string name) { m_machineName = std::move(name); }
    std::string GetMatrixFileName() const { return m_matrixFile; }
    void SetMatrixFileName(std::string name) { m_matrixFile = std::move(name); }
    LONG GetScanRate() const { return m_scanRate.scanRate; }
    void SetScanRate(LONG scanRate) { m_scanRate.scanRate = scanRate; }
    int GetLaneNumber() const { return m_laneNumber; }
    void SetLaneNumber(int laneNumber) { m_laneNumber = laneNumber; }
    std::string GetGelName() const { return m_gelName; }
    void SetGelName(std::string name) { m_gelName = std::move(name); }
    // The called bases as text, built by Read.
    std::string GetBaseSequence() const { return m_baseSequence; }
    int GetDataOffSet() const { return m_dataOffset; }
    void SetDataOffSet(int offset) { m_dataOffset = offset; }
    WORD GetStandardChannel() const { return m_analysisParameter.standardChannel; }
    // Code 9, the channel, and the text area holding the pString "<Analysis Parameter>".
    void SetStandardChannel(int channel);
    float GetAveragebaseSpace() const { return m_averageBaseSpacing; }
    void SetAverageBaseSpace(float spacing) { m_averageBaseSpacing = spacing; }
    void GetRunDateTime(platform::Time32& start, platform::Time32& stop) const;
    void SetRunDateTime(platform::Time32 start, platform::Time32 stop);
    // Four factors, A, C, G, T.
    void GetScaleFactor(WORD factors[4]) const;
    void SetScaleFactor(const WORD factors[4]);
    // Sixteen values, rows A, C, G, T.
    void GetMatrix(float matrix[16]) const;
    void SetMatrix(const float matrix[16]);
    // Keeps the first four letters.
    void SetTraceOrder(std::string order);
    // The four letters when the directory's FWO_ entry has a positive count, else empty.
    std::string GetTraceOrder() const;

    // Counts; each is 0 unless the matching content flag is set.
    int GetRawDataCount() const;
    int GetSampleCount() const;
    int GetBaseCount() const;
    int GetVcptCount() const;
    int GetPeakListCount() const;
    int GetNumbPeakInChannel1() const { return PeakCountOfDye(0); }
    int GetNumbPeakInChannel2() const { return PeakCountOfDye(1); }
    int GetNumbPeakInChannel3() const { return PeakCountOfDye(2); }
    int GetNumbPeakInChannel4() const { return PeakCountOfDye(3); }

    // Sizing calls: each fills its directory entries, replaces its array by `count` zeroed
    // elements and returns 1. They return 0 and change nothing when no directory has been built
    // or the count does not fit the file's 32-bit sizes.
    int InitSampleSizeAndArray(unsigned count);
    int InitRawDataSizeAndArray(unsigned count);
    int InitVcptDataSizeAndArray(unsigned count);
    int InitBaseSizeAndArray(unsigned count);
    int InitPeakInfoArray(int countDye1, int countDye2, int countDye3, int countDye4);

    // Element access: 1, or 0 changing nothing when the index is outside the matching count.
    int SetSample(int index, WORD a, WORD c, WORD g, WORD t);
    int GetSample(int index, WORD& a, WORD& c, WORD& g, WORD& t) const;
    int SetRawData(int index, WORD a, WORD c, WORD g, WORD t);
    int GetRawData(int index, WORD& a, WORD& c, WORD& g, WORD& t) const;
    int SetVcptData(int index, WORD voltage, WORD current, WORD power, WORD temperature);
    int GetVcptData(int index, WORD& voltage, WORD& current, WORD& power, WORD& temperature) const;
    int SetBase(int index, WORD peakLocation, char base);
    int GetBase(int index, WORD& peakLocation, char& base) const;
    // Peaks are numbered over the whole table, dye 1 first; bounded by the table's size.
    int SetPeakInfo(int index, const AbiPeak_parameters& peak);
    int GetPeakInfo(int index, AbiPeak_parameters& peak) const;

    // The in-memory size-standard table. The four flags are accepted as callers pass them; the
    // table carries nothing of them.
    int InitStandardPeakInfoArray(int count, int flag1, int flag2, int flag3, int flag4);
    int SetStandardPeakInfo(int index, const AbiStandardPeak& peak);
    int GetStandardPeakInfo(int index, AbiStandardPeak& peak) const;
    int GetStandardPeakCount() const { return static_cast<int>(m_standardPeaks.size()); }

    // 1 on success, 0 on any failure (no such file, not an ABI file, a directory or block that
    // reaches outside the file).
    int Read(const std::string& path);
    // Only the header and the directory: kind and content flags and the two point counts (both
    // 0 on failure).
    int GetFileStats(const std::string& path, unsigned& analysedCount, unsigned& rawCount);
    // Replaces the file as a whole: a failed write leaves an existing file as it was.
    int Write(const std::string& path);
    // The status of the file last read or written; 0 when that operation failed.
    int GetFileStatus(platform::FileStatus& status) const;

    // "Jan 15 2001 13:45:10" as local time; unknown month words give January, missing or
    // non-numeric numbers 0.
    static platform::Time32 GetTimeFromString(std::string text);

private:
    struct Point {
        WORD value[4] = {};
    };
    struct Base {
        WORD location = 0;
        char letter = 0;
    };
    class Source;

    void ReleaseAll();
    void ClearForRead(const std::string& path);
    int FetchStatus();
    bool IsSequenceDirectory() const;
    bool IsFragmentDirectory() const;
    const Abi_flag_record* Entry(const char* name, int number) const;
    Abi_flag_record* Entry(const char* name, int number);
    int CountOf(const char* name, int number) const;
    int LargestDataCount(int firstNumber) const;
    int PeakCountOfDye(int dye) const;
    int TotalPeakEntries() const;
    // The order of the blocks written: the set letters, "ACGT" when none are set.
    std::string EffectiveTraceOrder() const;
    // The order of the blocks read: the file's FWO_ letters, "ACGT" when it has none.
    std::string FileTraceOrder() const;
    void FillDataEntries(int firstNumber, unsigned count);

    void ReadDirectory(Source& source);
    void ReadContent(Source& source);
    void ReadSequenceScalars(Source& source);
    void ReadFragmentScalars(Source& source);
    void ReadRunFacts(Source& source);
    void ReadBases(Source& source);
    void ReadTraceBlocks(Source& source, int firstNumber, int count, WORD fill, std::vector<Point>& points);
    void ReadVcpt(Source& source);
    void ReadMatrix(Source& source);
    void ReadPeaks(Source& source);
    std::string ReadPString(Source& source, const char* name, int number) const;

    bool CanWrite() const;
    void StartDirectoryForWrite();
    bool BuildFile(std::string& bytes);
    void EmitSequenceBlocks(std::string& bytes);
    void EmitFragmentBlocks(std::string& bytes);
    void EmitScanRate(std::string& bytes);
    void EmitTraceBlocks(std::string& bytes);
    void SetRunFactEntries();
    void SetRunTimeEntries(int number, platform::Time32 time);

    int m_fileStatusValid = 0;
    platform::FileStatus m_fileStatus;
    int m_isSequenceFile = 0;
    int m_isFragmentFile = 0;
    int m_isRawDataFile = 0;
    int m_hasRawData = 0;
    int m_hasSequenceResult = 0;
    int m_hasFragmentResult = 0;
    int m_writePosition = 128;
    std::string m_fileName;
    std::string m_sampleName;
    platform::Time32 m_runStart;
    platform::Time32 m_runStop;
    std::string m_dyeMobilityFile;
    WORD m_scanNumber = 0;
    std::string m_sizeStandardFile;
    std::string m_fragParameterFile;
    int m_cpepValue = 0;
    std::string m_machineName;
    std::string m_matrixFile;
    AbiScan_rate m_scanRate;
    AbiAnaly_parameter m_analysisParameter;
    int m_laneNumber = 0;
    std::string m_gelName;
    WORD m_scaleFactors[4] = {1, 1, 1, 1};
    std::string m_traceOrder;
    int m_dataOffset = 0;
    float m_averageBaseSpacing = 1.0f;
    std::vector<Abi_flag_record> m_directory;
    std::vector<BYTE> m_fileDirectory; // the entries as read, still big-endian
    Abi_flag_record m_rootEntry;
    std::vector<Point> m_analysedData;
    std::vector<Base> m_bases;
    std::vector<Point> m_rawData;
    std::vector<Point> m_vcptData;
    std::string m_baseSequence;
    float m_matrix[16] = {};
    std::vector<AbiPeak_parameters> m_peaks;
    std::vector<AbiStandardPeak> m_standardPeaks;
};
