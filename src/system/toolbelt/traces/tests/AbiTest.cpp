#include "system/toolbelt/traces/Abi.h"
#include "system/toolbelt/traces/AbifDirectory.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <zlib.h>

#include "platform/base/TempFile.h"
#include "platform/ipc/ChildProcess.h"
#include "platform/testing/PeerRequirement.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Bytes

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::uint32_t Be32(const std::string& bytes, std::size_t offset)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + offset);
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::uint16_t Be16(const std::string& bytes, std::size_t offset)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + offset);
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

void Put32(std::string& bytes, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>(value >> (24 - 8 * i));
}

std::string Be16Text(std::uint16_t value)
{
    return {static_cast<char>(value >> 8), static_cast<char>(value)};
}

std::string Be32Text(std::uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

struct EntryFields {
    const char* name;
    std::int32_t number;
    std::uint16_t type = 0;
    std::uint16_t elementSize = 0;
    std::int32_t count = 0;
    std::int32_t dataSize = 0;
    std::uint32_t offset = 0;
};

std::string EntryBytes(const EntryFields& entry)
{
    return std::string(entry.name, 4) + Be32Text(static_cast<std::uint32_t>(entry.number)) + Be16Text(entry.type) +
           Be16Text(entry.elementSize) + Be32Text(static_cast<std::uint32_t>(entry.count)) +
           Be32Text(static_cast<std::uint32_t>(entry.dataSize)) + Be32Text(entry.offset) + Be32Text(0);
}

// The file position of directory entry (name, number) of a file, or 0 when it has none.
std::size_t EntryPosition(const std::string& file, const char* name, std::int32_t number)
{
    const std::uint32_t count = Be32(file, 18);
    const std::uint32_t directory = Be32(file, 26);
    for (std::uint32_t index = 0; index < count; ++index) {
        const std::size_t position = directory + 28 * index;
        if (file.compare(position, 4, name, 4) == 0 && Be32(file, position + 4) == static_cast<std::uint32_t>(number))
            return position;
    }
    return 0;
}

// A small ABIF file put together by hand: data blocks after the 128-byte header, then the
// directory. Blocks of four bytes or less are still placed in the data area unless given inline.
class AbifBuilder {
public:
    AbifBuilder& Block(const char* name, std::int32_t number, std::uint16_t type, std::uint16_t elementSize,
                       std::int32_t count, const std::string& bytes)
    {
        m_entries.push_back({name, number, type, elementSize, count, static_cast<std::int32_t>(bytes.size()),
                             static_cast<std::uint32_t>(128 + m_data.size())});
        m_data += bytes;
        return *this;
    }
    AbifBuilder& Inline(const char* name, std::int32_t number, std::uint16_t type, std::uint16_t elementSize,
                        std::int32_t count, std::uint32_t value)
    {
        m_entries.push_back({name, number, type, elementSize, count, elementSize * count, value});
        return *this;
    }
    AbifBuilder& Shorts(const char* name, std::int32_t number, const std::vector<std::uint16_t>& values)
    {
        std::string bytes;
        for (std::uint16_t value : values)
            bytes += Be16Text(value);
        return Block(name, number, 4, 2, static_cast<std::int32_t>(values.size()), bytes);
    }
    AbifBuilder& PString(const char* name, std::int32_t number, const std::string& text)
    {
        return Block(name, number, 18, 1, static_cast<std::int32_t>(text.size() + 1),
                     std::string(1, static_cast<char>(text.size())) + text);
    }

    std::string Bytes(std::optional<std::int32_t> rootCount = std::nullopt) const
    {
        std::string file = "ABIF" + Be16Text(0x0065);
        const auto directory = static_cast<std::uint32_t>(128 + m_data.size());
        const std::int32_t count = rootCount.value_or(static_cast<std::int32_t>(m_entries.size()));
        file += EntryBytes({"tdir", 1, 1023, 28, count, count * 28, directory});
        file.append(128 - file.size(), '\0');
        file += m_data;
        for (const EntryFields& entry : m_entries)
            file += EntryBytes(entry);
        return file;
    }

private:
    std::vector<EntryFields> m_entries;
    std::string m_data;
};

class AbiFileTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return m_folder.PathOf(name); }

    std::string WriteFile(const std::string& name, const std::string& bytes) const
    {
        const std::string path = PathOf(name);
        WriteBytes(path, bytes);
        return path;
    }

    platform::TempFolder m_folder{"abi-test-"};
};

// A sequencing file with every kind of content, its dyes in the order G, A, T, C.
void FillSequencingFile(CAbi& abi, int points, int bases)
{
    abi.SetSequenceFile(1);
    abi.InitialSeqFlagRecords();
    abi.SetTraceOrder("GATC");
    abi.SetSampleName("Sample-42");
    abi.SetMachineName("Capillary 7");
    abi.SetDyeMobilityCorrectFile("dye.mob");
    abi.SetScanNumber(1234);
    abi.SetScanRate(300);
    abi.SetLaneNumber(0x1205); // the reader keeps the low byte
    abi.SetAverageBaseSpace(12.5f);
    const WORD scale[4] = {11, 22, 33, 44};
    abi.SetScaleFactor(scale);
    abi.SetRunDateTime(platform::Time32(2021, 7, 4, 9, 30, 15), platform::Time32(2021, 7, 4, 11, 2, 3));
    ASSERT_EQ(abi.InitSampleSizeAndArray(static_cast<unsigned>(points)), 1);
    ASSERT_EQ(abi.InitRawDataSizeAndArray(static_cast<unsigned>(points) + 7), 1);
    ASSERT_EQ(abi.InitVcptDataSizeAndArray(5), 1);
    ASSERT_EQ(abi.InitBaseSizeAndArray(static_cast<unsigned>(bases)), 1);
    for (int i = 0; i < points; ++i)
        ASSERT_EQ(abi.SetSample(i, WORD(1000 + i), WORD(2000 + i), WORD(3000 + i), WORD(60000 + i)), 1);
    for (int i = 0; i < points + 7; ++i)
        ASSERT_EQ(abi.SetRawData(i, WORD(100 + i), WORD(200 + i), WORD(300 + i), WORD(400 + 3 * i)), 1);
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(abi.SetVcptData(i, WORD(7000 + i), WORD(30 + i), WORD(9 + i), WORD(50 + i)), 1);
    for (int i = 0; i < bases; ++i)
        ASSERT_EQ(abi.SetBase(i, WORD(10 + 12 * i), "ACGTN"[i % 5]), 1);
}

std::string WrittenBytes(CAbi& abi, const std::string& path)
{
    EXPECT_EQ(abi.Write(path), 1);
    return ReadBytes(path);
}

// ---------------------------------------------------------------------------------------------
// The byte layout of what we write

TEST_F(AbiFileTest, EmptySequencingFileIsTheGoldenLayout)
{
    CAbi abi;
    abi.SetSequenceFile(1);
    abi.InitialSeqFlagRecords();
    abi.SetTraceOrder("ACGT");
    const std::string file = WrittenBytes(abi, PathOf("empty.ab1"));

    // Data area: MCHN (1), Rate (12), SMPL (1), PDMF 1 (1), S/N% (8) = 23 bytes from 128.
    std::string expected = "ABIF\x2E\x65";
    expected += EntryBytes({"tdir", 1, 1023, 28, 33, 924, 151});
    expected.append(94, '\x46');
    expected += std::string(1, '\0') + std::string(12, '\0') + std::string(1, '\0') + std::string(1, '\0');
    expected += Be16Text(1) + Be16Text(1) + Be16Text(1) + Be16Text(1);
    const std::vector<EntryFields> directory = {
        {"DATA", 1}, {"DATA", 2}, {"DATA", 3}, {"DATA", 4}, {"DATA", 5}, {"DATA", 6}, {"DATA", 7}, {"DATA", 8},
        {"DATA", 9}, {"DATA", 10}, {"DATA", 11}, {"DATA", 12},
        {"AEPt", 1, 4, 2, 1, 2, 0},
        {"AEPt", 2},
        {"FWO_", 1, 2, 1, 4, 4, 0x41434754},
        {"CpEP", 1, 1, 1, 1, 1, 0x01000000},
        {"LANE", 1, 4, 2, 1, 2, 0},
        {"MCHN", 1, 18, 1, 1, 1, 128},
        {"PBAS", 1}, {"PBAS", 2},
        {"PDMF", 1, 18, 1, 1, 1, 142},
        {"PDMF", 2},
        {"PLOC", 1}, {"PLOC", 2},
        {"Rate", 1, 1024, 1, 12, 12, 129},
        {"Scan", 1, 4, 2, 1, 2, 0},
        {"RUND", 1, 10, 4, 1, 4, 0x07D00101}, // 2000-01-01
        {"RUND", 2, 10, 4, 1, 4, 0x07D00102}, // 2000-01-02
        {"RUNT", 1, 11, 4, 1, 4, 0},
        {"RUNT", 2, 11, 4, 1, 4, 0},
        {"SMPL", 1, 18, 1, 1, 1, 141},
        {"S/N%", 1, 4, 2, 4, 8, 143},
        {"SPAC", 1, 7, 4, 1, 4, 0x3F800000}, // 1.0f
    };
    ASSERT_EQ(directory.size(), 33u);
    for (const EntryFields& entry : directory)
        expected += EntryBytes(entry);

    EXPECT_EQ(file.size(), 1075u);
    EXPECT_EQ(Be32(file, 26), 151u);
    EXPECT_EQ(file, expected);
}

TEST_F(AbiFileTest, TraceOrderDecidesWhichDyeEachBlockHolds)
{
    CAbi abi;
    FillSequencingFile(abi, 6, 5);
    const std::string file = WrittenBytes(abi, PathOf("gatc.ab1"));

    // Position k of "GATC" is the letter's channel: DATA 9 holds G, DATA 12 holds C.
    const std::uint32_t data9 = Be32(file, EntryPosition(file, "DATA", 9) + 20);
    const std::uint32_t data12 = Be32(file, EntryPosition(file, "DATA", 12) + 20);
    const std::uint32_t data1 = Be32(file, EntryPosition(file, "DATA", 1) + 20);
    const std::uint32_t data2 = Be32(file, EntryPosition(file, "DATA", 2) + 20);
    const std::uint32_t scale = Be32(file, EntryPosition(file, "S/N%", 1) + 20);
    EXPECT_EQ(Be16(file, data9), 3000);
    EXPECT_EQ(Be16(file, data9 + 2), 3001);
    EXPECT_EQ(Be16(file, data12), 2000);
    EXPECT_EQ(Be16(file, data1), 300);
    EXPECT_EQ(Be16(file, data2), 100);
    EXPECT_EQ(Be16(file, scale), 33); // G
    EXPECT_EQ(Be16(file, scale + 6), 22); // C
    EXPECT_EQ(file.compare(EntryPosition(file, "FWO_", 1) + 20, 4, "GATC"), 0);
    // Both PBAS and both PLOC entries hold the bases; the locations come first.
    const std::uint32_t ploc1 = Be32(file, EntryPosition(file, "PLOC", 1) + 20);
    const std::uint32_t pbas2 = Be32(file, EntryPosition(file, "PBAS", 2) + 20);
    EXPECT_EQ(Be16(file, ploc1 + 2), 22);
    EXPECT_EQ(file.substr(pbas2, 5), "ACGTN");
    EXPECT_LT(ploc1, pbas2);
}

TEST_F(AbiFileTest, SequencingFileReadsBackAsWritten)
{
    CAbi written;
    FillSequencingFile(written, 40, 12);
    const std::string path = PathOf("round.ab1");
    ASSERT_EQ(written.Write(path), 1);

    CAbi read;
    ASSERT_EQ(read.Read(path), 1);
    EXPECT_EQ(read.IsSequenceFile(), 1);
    EXPECT_EQ(read.IsFragmentFile(), 0);
    EXPECT_EQ(read.HasSequenceResult(), 1);
    EXPECT_EQ(read.HasRawData(), 1);
    EXPECT_EQ(read.GetSampleName(), "Sample-42");
    EXPECT_EQ(read.GetMachineName(), "Capillary 7");
    EXPECT_EQ(read.GetDyeMobilityCorrectFile(), "dye.mob");
    EXPECT_EQ(read.GetScanNumber(), 1234);
    EXPECT_EQ(read.GetScanRate(), 300);
    EXPECT_EQ(read.GetLaneNumber(), 0x05);
    EXPECT_FLOAT_EQ(read.GetAveragebaseSpace(), 12.5f);
    EXPECT_EQ(read.GetTraceOrder(), "GATC");
    WORD scale[4] = {};
    read.GetScaleFactor(scale);
    EXPECT_EQ(std::vector<WORD>(scale, scale + 4), (std::vector<WORD>{11, 22, 33, 44}));
    platform::Time32 start;
    platform::Time32 stop;
    read.GetRunDateTime(start, stop);
    EXPECT_EQ(start, platform::Time32(2021, 7, 4, 9, 30, 15));
    EXPECT_EQ(stop, platform::Time32(2021, 7, 4, 11, 2, 3));

    ASSERT_EQ(read.GetSampleCount(), 40);
    ASSERT_EQ(read.GetRawDataCount(), 47);
    ASSERT_EQ(read.GetVcptCount(), 5);
    ASSERT_EQ(read.GetBaseCount(), 12);
    WORD a, c, g, t, a2, c2, g2, t2;
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(read.GetSample(i, a, c, g, t), 1);
        written.GetSample(i, a2, c2, g2, t2);
        ASSERT_EQ(std::vector<WORD>({a, c, g, t}), std::vector<WORD>({a2, c2, g2, t2})) << i;
    }
    for (int i = 0; i < 47; ++i) {
        ASSERT_EQ(read.GetRawData(i, a, c, g, t), 1);
        written.GetRawData(i, a2, c2, g2, t2);
        ASSERT_EQ(std::vector<WORD>({a, c, g, t}), std::vector<WORD>({a2, c2, g2, t2})) << i;
    }
    ASSERT_EQ(read.GetVcptData(4, a, c, g, t), 1);
    EXPECT_EQ(std::vector<WORD>({a, c, g, t}), std::vector<WORD>({7004, 34, 13, 54}));
    EXPECT_EQ(read.GetBaseSequence(), "ACGTNACGTNAC");
    WORD location = 0;
    char letter = 0;
    ASSERT_EQ(read.GetBase(11, location, letter), 1);
    EXPECT_EQ(location, 10 + 12 * 11);
    EXPECT_EQ(letter, 'C');
}

void FillFragmentFile(CAbi& abi)
{
    abi.SetFragmentFile(1);
    abi.InitialFragFlagRecords();
    abi.SetTraceOrder("ACGT");
    abi.SetSampleName("Ladder");
    abi.SetSizeStandardFileName("GS500.szs");
    abi.SetStandardChannel(3);
    abi.SetDataOffSet(512);
    const float matrix[16] = {0.5234f, -0.25f, 0.0f, 1.0f, 0.001f, 0.002f, 0.003f, 0.004f,
                              2.5f, 0.0f, 0.0f, 0.0f, -0.0019f, 0.0f, 0.0f, 32.5f};
    abi.SetMatrix(matrix);
    ASSERT_EQ(abi.InitSampleSizeAndArray(10), 1);
    ASSERT_EQ(abi.InitRawDataSizeAndArray(12), 1);
    for (int i = 0; i < 10; ++i)
        abi.SetSample(i, WORD(i), WORD(10 * i), WORD(100 * i), WORD(1000 * i));
    for (int i = 0; i < 12; ++i)
        abi.SetRawData(i, WORD(i + 1), WORD(i + 2), WORD(i + 3), WORD(i + 4));
    ASSERT_EQ(abi.InitPeakInfoArray(2, 0, 1, 1), 1);
    for (int i = 0; i < 4; ++i) {
        AbiPeak_parameters peak;
        peak.position = 1000 + i;
        peak.height = static_cast<WORD>(500 + i);
        peak.startScan = 990 + i;
        peak.endScan = 1010 + i;
        peak.area = 12345 + i;
        peak.fragmentSize = 100.25f + static_cast<float>(i);
        ASSERT_EQ(abi.SetPeakInfo(i, peak), 1);
    }
}

TEST_F(AbiFileTest, FragmentFileKeepsPeaksMatrixAndAnalysisParameters)
{
    CAbi written;
    FillFragmentFile(written);
    const std::string path = PathOf("frag.fsa");
    const std::string file = WrittenBytes(written, path);

    EXPECT_EQ(Be32(file, 18), 46u);
    // Empty names are left out; SpNm and StdF are present.
    for (const char* name : {"GELN", "MCHN", "APFN"})
        EXPECT_EQ(Be32(file, EntryPosition(file, name, 1) + 12), 0u) << name;
    EXPECT_EQ(Be32(file, EntryPosition(file, "MTXF", 4) + 12), 0u);
    EXPECT_EQ(Be32(file, EntryPosition(file, "SpNm", 1) + 12), 7u);
    // LANS: code 9, the channel, then the pString "<Analysis Parameter>" and zeros.
    const std::uint32_t lans = Be32(file, EntryPosition(file, "LANS", 1) + 20);
    EXPECT_EQ(Be32(file, EntryPosition(file, "LANS", 1) + 10) >> 16, 136u);
    EXPECT_EQ(Be16(file, lans), 9);
    EXPECT_EQ(Be16(file, lans + 2), 3);
    EXPECT_EQ(file.substr(lans + 4, 22), std::string("\x14<Analysis Parameter>") + '\0');
    EXPECT_EQ(file.substr(lans + 26, 110), std::string(110, '\0'));
    // MTRX: values times 1000, truncated toward zero.
    const std::uint32_t matrix = Be32(file, EntryPosition(file, "MTRX", 4) + 20);
    EXPECT_EQ(Be16(file, matrix), 523);
    EXPECT_EQ(static_cast<std::int16_t>(Be16(file, matrix + 2)), -250);
    EXPECT_EQ(static_cast<std::int16_t>(Be16(file, matrix + 24)), -1); // -1.9 toward zero
    // A peak entry: 96 bytes, fields big-endian at their packed offsets, the rest zero.
    const std::uint32_t peak3 = Be32(file, EntryPosition(file, "PEAK", 3) + 20);
    EXPECT_EQ(Be32(file, peak3), 1002u);
    EXPECT_EQ(Be16(file, peak3 + 4), 502);
    EXPECT_EQ(Be32(file, peak3 + 18), 12347u);
    EXPECT_EQ(Be32(file, peak3 + 26), 0x42CC8000u); // 102.25f
    EXPECT_EQ(file.substr(peak3 + 32, 64), std::string(64, '\0'));
    EXPECT_EQ(Be32(file, EntryPosition(file, "ScSt", 1) + 20), 512u);

    CAbi read;
    ASSERT_EQ(read.Read(path), 1);
    EXPECT_EQ(read.IsFragmentFile(), 1);
    EXPECT_EQ(read.HasFragmentResult(), 1);
    EXPECT_EQ(read.GetSampleName(), "Ladder");
    EXPECT_EQ(read.GetSizeStandardFileName(), "GS500.szs");
    EXPECT_EQ(read.GetGelName(), "");
    EXPECT_EQ(read.GetStandardChannel(), 3);
    EXPECT_EQ(read.GetDataOffSet(), 512);
    float values[16] = {};
    read.GetMatrix(values);
    EXPECT_FLOAT_EQ(values[0], 0.523f);
    EXPECT_FLOAT_EQ(values[1], -0.25f);
    EXPECT_FLOAT_EQ(values[4], 0.001f);
    EXPECT_FLOAT_EQ(values[12], -0.001f);
    EXPECT_FLOAT_EQ(values[15], 32.5f);
    EXPECT_EQ(read.GetPeakListCount(), 4);
    EXPECT_EQ(read.GetNumbPeakInChannel1(), 2);
    EXPECT_EQ(read.GetNumbPeakInChannel2(), 0);
    EXPECT_EQ(read.GetNumbPeakInChannel3(), 1);
    EXPECT_EQ(read.GetNumbPeakInChannel4(), 1);
    AbiPeak_parameters peak;
    ASSERT_EQ(read.GetPeakInfo(3, peak), 1);
    EXPECT_EQ(peak.position, 1003);
    EXPECT_EQ(peak.height, 503);
    EXPECT_EQ(peak.startScan, 993);
    EXPECT_EQ(peak.endScan, 1013);
    EXPECT_EQ(peak.area, 12348);
    EXPECT_FLOAT_EQ(peak.fragmentSize, 103.25f);
    EXPECT_EQ(read.GetPeakInfo(4, peak), 0);
    WORD a, c, g, t;
    ASSERT_EQ(read.GetSample(9, a, c, g, t), 1);
    EXPECT_EQ(std::vector<WORD>({a, c, g, t}), std::vector<WORD>({9, 90, 900, 9000}));
    ASSERT_EQ(read.GetRawData(11, a, c, g, t), 1);
    EXPECT_EQ(std::vector<WORD>({a, c, g, t}), std::vector<WORD>({12, 13, 14, 15}));
}

TEST_F(AbiFileTest, TextsLongerThanAPStringAreCutTo255Characters)
{
    CAbi abi;
    abi.SetSequenceFile(1);
    abi.InitialSeqFlagRecords();
    abi.SetSampleName(std::string(300, 'x'));
    const std::string path = PathOf("long.ab1");
    const std::string file = WrittenBytes(abi, path);
    EXPECT_EQ(Be32(file, EntryPosition(file, "SMPL", 1) + 12), 256u);
    CAbi read;
    ASSERT_EQ(read.Read(path), 1);
    EXPECT_EQ(read.GetSampleName(), std::string(255, 'x'));
}

// ---------------------------------------------------------------------------------------------
// Sizing and element access

TEST(AbiContainerTest, ElementAccessIsBoundedByTheCountsAndTheirFlags)
{
    CAbi abi;
    EXPECT_EQ(abi.InitSampleSizeAndArray(3), 0) << "no directory built yet";
    abi.SetSequenceFile(1);
    abi.InitialSeqFlagRecords();
    WORD a = 0, c = 0, g = 0, t = 0, location = 0;
    char letter = 0;

    // Bases and Vcpt points count only once a content flag says the object has results.
    ASSERT_EQ(abi.InitBaseSizeAndArray(4), 1);
    ASSERT_EQ(abi.InitVcptDataSizeAndArray(2), 1);
    EXPECT_EQ(abi.GetBaseCount(), 0);
    EXPECT_EQ(abi.GetVcptCount(), 0);
    EXPECT_EQ(abi.SetBase(0, 5, 'A'), 0);
    ASSERT_EQ(abi.InitSampleSizeAndArray(3), 1); // sets has-sequence-result
    EXPECT_EQ(abi.GetBaseCount(), 4);
    EXPECT_EQ(abi.GetVcptCount(), 2);
    EXPECT_EQ(abi.GetRawDataCount(), 0);

    struct Case {
        int index;
        int expected;
    };
    for (const Case& item : {Case{-1, 0}, Case{0, 1}, Case{2, 1}, Case{3, 0}}) {
        EXPECT_EQ(abi.SetSample(item.index, 1, 2, 3, 4), item.expected) << item.index;
        EXPECT_EQ(abi.GetSample(item.index, a, c, g, t), item.expected) << item.index;
    }
    EXPECT_EQ(abi.SetBase(3, 9, 'T'), 1);
    EXPECT_EQ(abi.SetBase(4, 9, 'T'), 0);
    EXPECT_EQ(abi.GetBase(3, location, letter), 1);
    EXPECT_EQ(letter, 'T');
    EXPECT_EQ(abi.SetVcptData(2, 1, 1, 1, 1), 0);
    EXPECT_EQ(abi.SetRawData(0, 1, 1, 1, 1), 0);

    // A new size replaces the array with zeroed points.
    ASSERT_EQ(abi.InitSampleSizeAndArray(5), 1);
    ASSERT_EQ(abi.GetSample(2, a, c, g, t), 1);
    EXPECT_EQ(std::vector<WORD>({a, c, g, t}), std::vector<WORD>({0, 0, 0, 0}));
}

TEST(AbiContainerTest, PeaksCanBeStoredBeforeAnyContentFlag)
{
    CAbi abi;
    abi.SetFragmentFile(1);
    abi.InitialFragFlagRecords();
    ASSERT_EQ(abi.InitPeakInfoArray(1, 2, 0, 1), 1);
    EXPECT_EQ(abi.GetPeakListCount(), 0);
    EXPECT_EQ(abi.GetNumbPeakInChannel2(), 0);
    AbiPeak_parameters peak;
    peak.area = 77;
    EXPECT_EQ(abi.SetPeakInfo(3, peak), 1);
    EXPECT_EQ(abi.SetPeakInfo(4, peak), 0);
    EXPECT_EQ(abi.SetPeakInfo(-1, peak), 0);
    abi.SetFragmentResultFlag(1);
    EXPECT_EQ(abi.GetPeakListCount(), 4);
    EXPECT_EQ(abi.GetNumbPeakInChannel2(), 2);
    AbiPeak_parameters copy;
    ASSERT_EQ(abi.GetPeakInfo(3, copy), 1);
    EXPECT_EQ(copy.area, 77);
    EXPECT_EQ(abi.InitPeakInfoArray(1, -1, 0, 0), 0);
}

TEST(AbiContainerTest, TraceOrderShowsOnlyOnceTheDirectoryHoldsIt)
{
    CAbi abi;
    abi.SetSequenceFile(1);
    abi.InitialSeqFlagRecords();
    abi.SetTraceOrder("TGCAXYZ");
    EXPECT_EQ(abi.GetTraceOrder(), "") << "FWO_ is filled by Write";
    platform::TempFolder folder("abi-order-");
    ASSERT_EQ(abi.Write(folder.PathOf("order.ab1")), 1);
    EXPECT_EQ(abi.GetTraceOrder(), "TGCA");
}

TEST(AbiContainerTest, StandardPeakTableStaysInMemory)
{
    CAbi abi;
    ASSERT_EQ(abi.InitStandardPeakInfoArray(2, 1, 0, 0, 0), 1);
    EXPECT_EQ(abi.GetStandardPeakCount(), 2);
    AbiStandardPeak peak{3, 40000, 5};
    EXPECT_EQ(abi.SetStandardPeakInfo(1, peak), 1);
    EXPECT_EQ(abi.SetStandardPeakInfo(2, peak), 0);
    AbiStandardPeak copy;
    ASSERT_EQ(abi.GetStandardPeakInfo(1, copy), 1);
    EXPECT_EQ(copy.value2, 40000);
}

// ---------------------------------------------------------------------------------------------
// What the reader takes from files of other writers

TEST_F(AbiFileTest, KindComesFromTheFirstAEPtOrPEAKEntry)
{
    struct Case {
        const char* first;
        const char* second;
        int sequencing;
        int fragment;
        int rawData;
    };
    for (const Case& item : {Case{"AEPt", "PEAK", 1, 0, 0}, Case{"PEAK", "AEPt", 0, 1, 0},
                             Case{"SMPL", "Rate", 0, 0, 1}}) {
        AbifBuilder builder;
        const std::string entry(AbiPeak_parameters::FileSize, '\0');
        builder.Shorts("DATA", 1, {1, 2, 3})
            .Block(item.first, 1, 1024, AbiPeak_parameters::FileSize, 1, entry)
            .Block(item.second, 1, 1024, AbiPeak_parameters::FileSize, 1, entry);
        const std::string path = WriteFile("kind.ab1", builder.Bytes());
        CAbi abi;
        ASSERT_EQ(abi.Read(path), 1) << item.first;
        EXPECT_EQ(abi.IsSequenceFile(), item.sequencing) << item.first;
        EXPECT_EQ(abi.IsFragmentFile(), item.fragment) << item.first;
        EXPECT_EQ(abi.IsRawDataFile(), item.rawData) << item.first;
        EXPECT_EQ(abi.GetRawDataCount(), item.rawData ? 0 : 3) << item.first;
    }
}

TEST_F(AbiFileTest, EmptyRootDirectoryReadsAsNoKindAtAll)
{
    AbifBuilder builder;
    builder.Inline("AEPt", 1, 4, 2, 1, 0x10000);
    CAbi abi;
    ASSERT_EQ(abi.Read(WriteFile("empty-root.ab1", builder.Bytes(0))), 1);
    EXPECT_EQ(abi.IsSequenceFile() + abi.IsFragmentFile() + abi.IsRawDataFile(), 0);
}

TEST_F(AbiFileTest, EntriesWithOffsetZeroAndDuplicatesAreIgnored)
{
    AbifBuilder builder;
    builder.Inline("AEPt", 1, 4, 2, 1, 0)
        .Inline("SPAC", 1, 7, 4, 1, 0)           // 0.0 inline: ignored, spacing stays 1.0
        .Inline("Scan", 1, 4, 2, 1, 0)           // ignored, so the next Scan 1 fills the slot
        .Inline("Scan", 1, 4, 2, 1, 0x00070000)  // 7
        .Inline("Scan", 1, 4, 2, 1, 0x00090000)  // a duplicate: ignored
        .PString("SMPL", 1, "first")
        .PString("SMPL", 1, "second")
        .PString("SMPL", 2, "other number");
    CAbi abi;
    ASSERT_EQ(abi.Read(WriteFile("dups.ab1", builder.Bytes())), 1);
    EXPECT_FLOAT_EQ(abi.GetAveragebaseSpace(), 1.0f);
    EXPECT_EQ(abi.GetScanNumber(), 7);
    EXPECT_EQ(abi.GetSampleName(), "first");
}

TEST_F(AbiFileTest, ShorterBlocksArePaddedAndUnknownLettersDropTheirBlock)
{
    AbifBuilder builder;
    builder.Inline("AEPt", 1, 4, 2, 1, 0x10000)
        .Inline("FWO_", 1, 2, 1, 4, 0x47414E43) // "GANC"
        .Shorts("DATA", 9, {9, 9, 9})            // G
        .Shorts("DATA", 10, {8})                 // A
        .Shorts("DATA", 11, {7, 7, 7})           // N: dropped
        .Shorts("DATA", 1, {5, 5})               // G
        .Shorts("DATA", 4, {6, 6, 6, 6});        // C
    CAbi abi;
    ASSERT_EQ(abi.Read(WriteFile("pad.ab1", builder.Bytes())), 1);
    ASSERT_EQ(abi.GetSampleCount(), 3);
    ASSERT_EQ(abi.GetRawDataCount(), 4);
    WORD a, c, g, t;
    ASSERT_EQ(abi.GetSample(2, a, c, g, t), 1);
    EXPECT_EQ(std::vector<WORD>({a, c, g, t}), std::vector<WORD>({1, 1, 9, 1})); // analysed pad: 1
    ASSERT_EQ(abi.GetSample(0, a, c, g, t), 1);
    EXPECT_EQ(std::vector<WORD>({a, c, g, t}), std::vector<WORD>({8, 1, 9, 1}));
    ASSERT_EQ(abi.GetRawData(3, a, c, g, t), 1);
    EXPECT_EQ(std::vector<WORD>({a, c, g, t}), std::vector<WORD>({0, 6, 0, 0})); // raw pad: 0
}

TEST_F(AbiFileTest, FileStatsReadOnlyTheDirectory)
{
    CAbi written;
    FillSequencingFile(written, 30, 4);
    const std::string path = PathOf("stats.ab1");
    ASSERT_EQ(written.Write(path), 1);
    // A broken data block does not matter to GetFileStats, which never looks at it.
    std::string bytes = ReadBytes(path);
    Put32(bytes, EntryPosition(bytes, "DATA", 9) + 20, 0x7FFFFFF0);
    WriteBytes(path, bytes);

    CAbi abi;
    unsigned analysed = 99, raw = 99;
    ASSERT_EQ(abi.GetFileStats(path, analysed, raw), 1);
    EXPECT_EQ(analysed, 30u);
    EXPECT_EQ(raw, 37u);
    EXPECT_EQ(abi.IsSequenceFile(), 1);
    platform::FileStatus status;
    ASSERT_EQ(abi.GetFileStatus(status), 1);
    EXPECT_EQ(status.size, bytes.size());
    EXPECT_EQ(abi.Read(path), 0);
    EXPECT_EQ(abi.GetFileStatus(status), 0);
}

TEST_F(AbiFileTest, AFileReadFromElsewhereWritesOutWithoutItsOldOffsets)
{
    AbifBuilder builder;
    builder.Inline("AEPt", 1, 4, 2, 1, 0x10000)
        .PString("SMPL", 1, "outside")
        .PString("PDMF", 2, "kept nowhere") // not written by us: must not point into our file
        .Block("Rate", 1, 1024, 1, 12, std::string(7, '\0') + "\x2C" + std::string(4, '\0'))
        .Shorts("DATA", 1, {1, 2, 3, 4, 5})
        .Shorts("DATA", 5, {9, 9}) // Vcpt
        .Shorts("DATA", 9, {6, 7, 8})
        .Block("PBAS", 2, 2, 1, 3, "GAT")
        .Shorts("PLOC", 2, {3, 5, 7});
    const std::string original = WriteFile("outside.ab1", builder.Bytes());
    CAbi abi;
    ASSERT_EQ(abi.Read(original), 1);
    const std::string copy = PathOf("copy.ab1");
    const std::string file = WrittenBytes(abi, copy);
    EXPECT_EQ(file.substr(EntryPosition(file, "PDMF", 2) + 8, 16), std::string(16, '\0'));

    CAbi again;
    ASSERT_EQ(again.Read(copy), 1);
    EXPECT_EQ(again.GetSampleName(), "outside");
    EXPECT_EQ(again.GetScanRate(), 44);
    EXPECT_EQ(again.GetBaseSequence(), "GAT");
    EXPECT_EQ(again.GetRawDataCount(), 5);
    EXPECT_EQ(again.GetSampleCount(), 3);
    EXPECT_EQ(again.GetVcptCount(), 2);
    WORD location = 0;
    char letter = 0;
    ASSERT_EQ(again.GetBase(2, location, letter), 1);
    EXPECT_EQ(location, 7);
    WORD a, c, g, t;
    ASSERT_EQ(again.GetRawData(4, a, c, g, t), 1);
    EXPECT_EQ(a, 5);
}

// ---------------------------------------------------------------------------------------------
// Files the reader refuses

TEST_F(AbiFileTest, TruncatedFilesAreRefused)
{
    CAbi written;
    FillSequencingFile(written, 20, 6);
    const std::string whole = WrittenBytes(written, PathOf("whole.ab1"));
    const std::size_t directory = Be32(whole, 26);
    const std::size_t data9 = Be32(whole, EntryPosition(whole, "DATA", 9) + 20);
    // The directory comes last, so every cut also cuts the directory.
    for (const std::size_t length : {std::size_t{0}, std::size_t{3}, std::size_t{4}, std::size_t{33}, std::size_t{128},
                                     data9 + 1, directory, directory + 27, whole.size() - 1}) {
        const std::string path = WriteFile("cut.ab1", whole.substr(0, length));
        CAbi abi;
        EXPECT_EQ(abi.Read(path), 0) << length;
        unsigned analysed = 1, raw = 1;
        EXPECT_EQ(abi.GetFileStats(path, analysed, raw), 0) << length;
        EXPECT_EQ(analysed + raw, 0u) << length;
    }
    CAbi abi;
    EXPECT_EQ(abi.Read(PathOf("no such file.ab1")), 0);
}

TEST_F(AbiFileTest, InconsistentFilesAreRefused)
{
    CAbi written;
    FillSequencingFile(written, 20, 6);
    const std::string whole = WrittenBytes(written, PathOf("whole.ab1"));
    const std::uint32_t size = static_cast<std::uint32_t>(whole.size());
    struct Case {
        const char* what;
        std::size_t position;
        std::uint32_t value;
    };
    const std::size_t data9 = EntryPosition(whole, "DATA", 9);
    const std::size_t data6 = EntryPosition(whole, "DATA", 6);
    const std::size_t pbas2 = EntryPosition(whole, "PBAS", 2);
    const std::size_t smpl = EntryPosition(whole, "SMPL", 1);
    const std::size_t rate = EntryPosition(whole, "Rate", 1);
    const Case cases[] = {
        {"not ABIF", 0, 0x41424946 + 1},
        {"directory past the end", 26, size},
        {"directory count beyond the file", 18, 0x7FFFFFFF},
        {"analysed block past the end", data9 + 20, size - 10},
        {"analysed count beyond the file", data9 + 12, 0x7FFFFFFF},
        {"analysed offset negative", data9 + 20, 0xFFFFFFF0},
        {"Vcpt block past the end", data6 + 20, size - 2},
        {"bases past the end", pbas2 + 12, 0x40000000},
        {"sample name at the end", smpl + 20, size},
        {"scan rate past the end", rate + 20, size - 4},
    };
    for (const Case& item : cases) {
        std::string bytes = whole;
        Put32(bytes, item.position, item.value);
        CAbi abi;
        EXPECT_EQ(abi.Read(WriteFile("bad.ab1", bytes)), 0) << item.what;
        platform::FileStatus status;
        EXPECT_EQ(abi.GetFileStatus(status), 0) << item.what;
    }
    // A pString whose length byte runs past the end.
    std::string bytes = whole;
    Put32(bytes, smpl + 20, size - 2);
    bytes[size - 2] = '\x7F';
    CAbi abi;
    EXPECT_EQ(abi.Read(WriteFile("bad.ab1", bytes)), 0);
}

// ---------------------------------------------------------------------------------------------
// Failed writes

TEST_F(AbiFileTest, FailedWriteLeavesTheExistingFileAsItWas)
{
    const std::string path = PathOf("keep.ab1");
    const std::string before = "the file that was there";
    WriteBytes(path, before);

    CAbi noDirectory;
    noDirectory.SetSequenceFile(1);
    EXPECT_EQ(noDirectory.Write(path), 0);
    EXPECT_EQ(ReadBytes(path), before);

    CAbi wrongDirectory; // a fragment file with the sequencing directory
    wrongDirectory.SetFragmentFile(1);
    wrongDirectory.InitialSeqFlagRecords();
    EXPECT_EQ(wrongDirectory.Write(path), 0);
    EXPECT_EQ(ReadBytes(path), before);

    // The disk refuses the bytes: a file size limit below what the file needs.
    CAbi large;
    FillSequencingFile(large, 4000, 10);
    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = original;
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const int result = large.Write(path);
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(path), before);
    platform::FileStatus status;
    EXPECT_EQ(large.GetFileStatus(status), 0);

    EXPECT_EQ(large.Write(PathOf("missing folder/new.ab1")), 0);
    EXPECT_FALSE(std::filesystem::exists(PathOf("missing folder")));
}

// ---------------------------------------------------------------------------------------------
// Run times given as text

TEST(AbiTimeTextTest, RunTimeTextsParseAsLocalTimes)
{
    struct Case {
        const char* text;
        int year, month, day, hour, minute, second;
    };
    const Case cases[] = {
        {"Jan 15 2001 13:45:10", 2001, 1, 15, 13, 45, 10},
        {"  september 3 1999   07:05:09  ", 1999, 9, 3, 7, 5, 9},
        {"SEPT 30 1999 23:59:58", 1999, 9, 30, 23, 59, 58},
        {"Sep 30 1999 23:59:58", 1999, 1, 30, 23, 59, 58}, // "Sep" is no month word: January
        {"may 5 2010 1:2:3", 2010, 5, 5, 1, 0, 0},          // fixed columns: "1:" is 1, ":3" is 0
        {"December 24 2004", 2004, 12, 24, 0, 0, 0},
        {"Jul 4 2004 aa:10:2x", 2004, 7, 4, 0, 10, 2},
    };
    for (const Case& item : cases) {
        const platform::Time32 expected(item.year, item.month, item.day, item.hour, item.minute, item.second);
        EXPECT_EQ(CAbi::GetTimeFromString(item.text), expected) << item.text;
    }
    // A missing day reads as 0, which no date has: the time type's error value.
    EXPECT_EQ(CAbi::GetTimeFromString("Jul x 2004 10:10:10").GetTime(), -1);
}

// ---------------------------------------------------------------------------------------------
// Independent readers: Debian's Biopython (Bio.SeqIO, format "abi") as the peer

constexpr const char* kPython = "/usr/bin/python3";
constexpr const char* kBiopythonAbiFolder = "/usr/share/doc/python-biopython-doc/Tests/Abi/";
constexpr const char* kEmbossAbiFile = "/usr/share/EMBOSS/test/data/abiview.abi";

std::string PeerScript()
{
    return std::string(VAZ_TESTDATA_DIR) + "/peers/abi_peer.py";
}

bool RunsToSuccess(const std::vector<std::string>& arguments)
{
    std::optional<platform::ChildProcess> child = platform::Spawn(kPython, arguments);
    if (!child || child->WaitForExit(120000) != 0)
        return false;
    DWORD code = 1;
    return child->GetExitCode(code) && code == 0;
}

bool BiopythonAvailable()
{
    static const bool available =
        std::filesystem::exists(kPython) && RunsToSuccess({"-c", "import Bio.SeqIO.AbiIO"});
    return available;
}

// What the peer found in a file: each line "<field> <values>".
std::map<std::string, std::string> RunPeer(const std::string& file, const std::string& output)
{
    std::map<std::string, std::string> fields;
    if (!RunsToSuccess({PeerScript(), file, output}))
        return fields;
    std::ifstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t blank = line.find(' ');
        fields[line.substr(0, blank)] = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    }
    return fields;
}

std::vector<unsigned> Numbers(const std::string& text)
{
    std::vector<unsigned> values;
    std::istringstream in(text);
    unsigned value = 0;
    while (in >> value)
        values.push_back(value);
    return values;
}

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : bytes) {
        hex.push_back(digits[byte >> 4]);
        hex.push_back(digits[byte & 15]);
    }
    return hex;
}

int ChannelOf(char letter)
{
    const std::string letters = "ACGT";
    const std::size_t position = letters.find(letter);
    return position == std::string::npos ? -1 : static_cast<int>(position);
}

using ChannelGetter = int (CAbi::*)(int, WORD&, WORD&, WORD&, WORD&) const;

// One of our channels as the peer lists it.
std::vector<unsigned> Channel(const CAbi& abi, ChannelGetter getter, int count, int channel)
{
    std::vector<unsigned> values;
    for (int index = 0; index < count; ++index) {
        WORD point[4] = {};
        (abi.*getter)(index, point[0], point[1], point[2], point[3]);
        values.push_back(point[channel]);
    }
    return values;
}

// Every DATA block the peer decoded equals the channel our reader put it in.
void ExpectTracesMatchPeer(const CAbi& abi, const std::map<std::string, std::string>& peer, const std::string& order)
{
    for (int k = 0; k < 4; ++k) {
        const int channel = ChannelOf(order[k]);
        ASSERT_GE(channel, 0) << order;
        EXPECT_EQ(Channel(abi, &CAbi::GetRawData, abi.GetRawDataCount(), channel),
                  Numbers(peer.at("data" + std::to_string(1 + k))))
            << "raw DATA " << 1 + k;
        EXPECT_EQ(Channel(abi, &CAbi::GetSample, abi.GetSampleCount(), channel),
                  Numbers(peer.at("data" + std::to_string(9 + k))))
            << "analysed DATA " << 9 + k;
        if (peer.count("data" + std::to_string(5 + k)) != 0) {
            std::vector<unsigned> vcpt = Numbers(peer.at("data" + std::to_string(5 + k)));
            vcpt.resize(std::min<std::size_t>(vcpt.size(), static_cast<std::size_t>(abi.GetVcptCount())));
            EXPECT_EQ(Channel(abi, &CAbi::GetVcptData, abi.GetVcptCount(), k), vcpt) << "DATA " << 5 + k;
        }
    }
}

// Decompresses a gzipped file; false when it cannot be read.
bool Gunzip(const std::string& source, const std::string& target)
{
    gzFile in = gzopen(source.c_str(), "rb");
    if (in == nullptr)
        return false;
    std::string bytes;
    char buffer[65536];
    int count = 0;
    while ((count = gzread(in, buffer, sizeof(buffer))) > 0)
        bytes.append(buffer, static_cast<std::size_t>(count));
    const bool ok = count == 0;
    gzclose(in);
    if (ok)
        WriteBytes(target, bytes);
    return ok;
}

// Every DATA entry, raw, analysed or run traces, read by tag equals what the peer decoded, in
// every kind of file (also those CAbi takes for raw data and loads nothing of).
void ExpectTagLevelDataMatchPeer(const std::string& path, const std::map<std::string, std::string>& peer)
{
    const std::string text = ReadBytes(path);
    const std::vector<BYTE> bytes(text.begin(), text.end());
    const AbifDirectory directory(bytes);
    int compared = 0;
    for (const auto& [field, values] : peer) {
        if (field.rfind("data", 0) != 0)
            continue;
        const int number = std::stoi(field.substr(4));
        std::vector<unsigned> ours;
        for (std::int16_t value : directory.Shorts("DATA", number))
            ours.push_back(static_cast<std::uint16_t>(value));
        EXPECT_EQ(ours, Numbers(values)) << "DATA " << number;
        ++compared;
    }
    EXPECT_GE(compared, 4);
}

class AbiOutsideFileTest : public ::testing::TestWithParam<const char*> {
protected:
    platform::TempFolder m_folder{"abi-peer-"};
};

TEST_P(AbiOutsideFileTest, ReadsWhatBiopythonReads)
{
    const std::string name = GetParam();
    const bool gzipped = name.size() > 3 && name.compare(name.size() - 3, 3, ".gz") == 0;
    const std::string source = gzipped ? std::string(kBiopythonAbiFolder) + name : name;
    SKIP_OR_FAIL_WITHOUT(std::filesystem::exists(source),
                         source + " is missing (packages python-biopython-doc and emboss-test)");
    SKIP_OR_FAIL_WITHOUT(BiopythonAvailable(), std::string("Biopython is missing for ") + kPython);
    std::string path = source;
    if (gzipped) {
        path = m_folder.PathOf(name.substr(0, name.size() - 3));
        ASSERT_TRUE(Gunzip(source, path)) << source;
    }

    const std::map<std::string, std::string> peer = RunPeer(path, m_folder.PathOf("peer.txt"));
    ASSERT_FALSE(peer.empty()) << "the peer could not read " << path;
    ExpectTagLevelDataMatchPeer(path, peer);
    CAbi abi;
    ASSERT_EQ(abi.Read(path), 1) << path;
    unsigned analysed = 0, raw = 0;
    CAbi stats;
    ASSERT_EQ(stats.GetFileStats(path, analysed, raw), 1);
    EXPECT_EQ(static_cast<int>(analysed), abi.GetSampleCount());
    EXPECT_EQ(static_cast<int>(raw), abi.GetRawDataCount());

    const std::string kind = peer.at("kind");
    EXPECT_EQ(abi.IsSequenceFile(), kind == "sequencing" ? 1 : 0);
    EXPECT_EQ(abi.IsFragmentFile(), kind == "fragment" ? 1 : 0);
    EXPECT_EQ(abi.IsRawDataFile(), kind == "raw" ? 1 : 0);
    if (kind == "raw") {
        // A directory with neither AEPt nor PEAK is taken for raw data and nothing is loaded,
        // although the file has traces.
        EXPECT_FALSE(Numbers(peer.at("data1")).empty());
        EXPECT_EQ(abi.GetRawDataCount() + abi.GetSampleCount() + abi.GetBaseCount() + abi.GetVcptCount(), 0);
        EXPECT_EQ(abi.GetSampleName(), "");
        return;
    }

    EXPECT_EQ(Hex(abi.GetSampleName()), peer.at("name"));
    EXPECT_EQ(abi.GetBaseSequence(), peer.at("bases"));
    std::vector<unsigned> locations;
    std::string letters;
    for (int index = 0; index < abi.GetBaseCount(); ++index) {
        WORD location = 0;
        char letter = 0;
        ASSERT_EQ(abi.GetBase(index, location, letter), 1);
        locations.push_back(location);
        letters.push_back(letter);
    }
    EXPECT_EQ(locations, Numbers(peer.at("ploc")));
    EXPECT_EQ(letters, peer.at("bases"));
    EXPECT_EQ(abi.GetTraceOrder(), peer.at("fwo"));
    ASSERT_GT(abi.GetRawDataCount(), 0);
    ExpectTracesMatchPeer(abi, peer, peer.at("fwo"));
}

INSTANTIATE_TEST_SUITE_P(DebianTraceFiles, AbiOutsideFileTest,
                         ::testing::Values("310.ab1.gz", "3100.ab1.gz", "3730.ab1.gz", "A6_1-DB3.ab1.gz",
                                           "nonascii_encoding.ab1.gz", "test.fsa.gz", kEmbossAbiFile),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = std::filesystem::path(info.param).filename().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST_F(AbiFileTest, BiopythonReadsOurSequencingFiles)
{
    SKIP_OR_FAIL_WITHOUT(BiopythonAvailable(), std::string("Biopython is missing for ") + kPython);
    CAbi abi;
    FillSequencingFile(abi, 200, 60);
    const std::string path = PathOf("ours.ab1");
    ASSERT_EQ(abi.Write(path), 1);

    const std::map<std::string, std::string> peer = RunPeer(path, PathOf("peer.txt"));
    ASSERT_FALSE(peer.empty());
    EXPECT_EQ(peer.at("reader"), "seqio");
    EXPECT_EQ(peer.at("kind"), "sequencing");
    EXPECT_EQ(peer.at("name"), Hex("Sample-42"));
    std::string bases;
    std::vector<unsigned> locations;
    for (int index = 0; index < 60; ++index) {
        WORD location = 0;
        char letter = 0;
        abi.GetBase(index, location, letter);
        bases.push_back(letter);
        locations.push_back(location);
    }
    EXPECT_EQ(peer.at("bases"), bases);
    EXPECT_EQ(Numbers(peer.at("ploc")), locations);
    // The format written carries no quality values, and the peer finds none.
    EXPECT_EQ(peer.at("qual"), "none");
    EXPECT_EQ(peer.at("fwo"), "GATC");
    ExpectTracesMatchPeer(abi, peer, "GATC");
}

TEST_F(AbiFileTest, BiopythonReadsTheTracesOfOurFragmentFiles)
{
    SKIP_OR_FAIL_WITHOUT(BiopythonAvailable(), std::string("Biopython is missing for ") + kPython);
    CAbi abi;
    FillFragmentFile(abi);
    const std::string path = PathOf("ours.fsa");
    ASSERT_EQ(abi.Write(path), 1);

    const std::map<std::string, std::string> peer = RunPeer(path, PathOf("peer.txt"));
    ASSERT_FALSE(peer.empty());
    // Bio.SeqIO refuses ScSt (declared 16-bit, four bytes long), so the peer decodes tag by tag.
    EXPECT_EQ(peer.at("kind"), "fragment");
    EXPECT_EQ(peer.at("bases"), "");
    ExpectTracesMatchPeer(abi, peer, "ACGT");
}

} // namespace

namespace {

// A minimal ABIF file: the header's root entry pointing at a directory at byte 128, then the
// entries' data after it. Each entry: tag, number, type, element size, count, data bytes.
struct TagEntry {
    std::string tag;
    std::int32_t number;
    WORD type;
    WORD elementSize;
    std::int32_t count;
    std::vector<BYTE> data;
};

void Put32At(std::vector<BYTE>& bytes, std::size_t at, std::uint32_t value)
{
    for (int k = 0; k < 4; ++k)
        bytes[at + k] = static_cast<BYTE>(value >> (24 - 8 * k));
}

void PutEntry(std::vector<BYTE>& bytes, std::size_t at, const std::string& tag, std::int32_t number, WORD type,
              WORD elementSize, std::int32_t count, std::uint32_t size, std::uint32_t offset)
{
    std::memcpy(bytes.data() + at, tag.data(), 4);
    Put32At(bytes, at + 4, static_cast<std::uint32_t>(number));
    bytes[at + 8] = static_cast<BYTE>(type >> 8);
    bytes[at + 9] = static_cast<BYTE>(type);
    bytes[at + 10] = static_cast<BYTE>(elementSize >> 8);
    bytes[at + 11] = static_cast<BYTE>(elementSize);
    Put32At(bytes, at + 12, static_cast<std::uint32_t>(count));
    Put32At(bytes, at + 16, size);
    Put32At(bytes, at + 20, offset);
}

std::vector<BYTE> TagFile(const std::vector<TagEntry>& entries)
{
    std::vector<BYTE> bytes(128 + 28 * entries.size(), 0);
    std::memcpy(bytes.data(), "ABIF", 4);
    bytes[5] = 101;
    PutEntry(bytes, 6, "tdir", 1, 1023, 28, static_cast<std::int32_t>(entries.size()),
             static_cast<std::uint32_t>(28 * entries.size()), 128);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TagEntry& entry = entries[i];
        const auto size = static_cast<std::uint32_t>(entry.data.size());
        std::uint32_t offset = 0;
        if (size <= 4) {
            for (std::size_t k = 0; k < size; ++k)
                offset |= std::uint32_t{entry.data[k]} << (24 - 8 * k);
        } else {
            offset = static_cast<std::uint32_t>(bytes.size());
            bytes.insert(bytes.end(), entry.data.begin(), entry.data.end());
        }
        PutEntry(bytes, 128 + 28 * i, entry.tag, entry.number, entry.type, entry.elementSize, entry.count, size, offset);
    }
    return bytes;
}

TEST(AbifDirectoryTest, TypedArraysByTagAndNumber)
{
    const std::vector<BYTE> bytes = TagFile({
        {"DATA", 1, 4, 2, 3, {0x00, 0x01, 0xFF, 0xFE, 0x7F, 0xFF}},
        {"DATA", 2, 4, 2, 1, {0x12, 0x34}},
        {"Rate", 1, 5, 4, 2, {0, 0, 0, 7, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"SPAC", 1, 7, 4, 1, {0x3F, 0xC0, 0x00, 0x00}},
        {"SpNm", 1, 18, 1, 4, {3, 'a', 'b', 'c'}},
        {"CMNT", 1, 2, 1, 5, {'h', 'e', 'l', 'l', 'o'}},
    });
    const AbifDirectory directory(bytes);
    EXPECT_EQ(directory.Entries().size(), 6u);
    EXPECT_EQ(directory.Shorts("DATA", 1), (std::vector<std::int16_t>{1, -2, 32767}));
    EXPECT_EQ(directory.Shorts("DATA", 2), (std::vector<std::int16_t>{0x1234}));
    EXPECT_EQ(directory.Longs("Rate", 1), (std::vector<std::int32_t>{7, -1}));
    EXPECT_EQ(directory.Floats("SPAC", 1), (std::vector<float>{1.5f}));
    EXPECT_EQ(directory.Text("SpNm", 1), "abc");
    EXPECT_EQ(directory.Text("CMNT", 1), "hello");
    EXPECT_EQ(directory.Find("DATA", 3), nullptr);
    EXPECT_EQ(directory.Find("DAT", 1), nullptr);
}

TEST(AbifDirectoryTest, TruncatedAndHostileBytesFailCleanly)
{
    const std::vector<BYTE> good = TagFile({{"DATA", 1, 4, 2, 4, {0, 1, 0, 2, 0, 3, 0, 4}}});
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        bool constructs;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, false});
    cases.push_back({"not ABIF", std::vector<BYTE>(200, 'x'), false});
    cases.push_back({"header only", std::vector<BYTE>(good.begin(), good.begin() + 30), false});
    cases.push_back({"directory cut", std::vector<BYTE>(good.begin(), good.begin() + 140), false});
    cases.push_back({"data cut", std::vector<BYTE>(good.begin(), good.end() - 1), true});
    std::vector<BYTE> huge = good;
    Put32At(huge, 18, 0x7FFFFFFF); // directory count
    cases.push_back({"huge directory", huge, false});
    std::vector<BYTE> farData = good;
    Put32At(farData, 128 + 20, 0xFFFFFFF0u);
    cases.push_back({"data offset far away", farData, true});
    std::vector<BYTE> wrongCount = good;
    Put32At(wrongCount, 128 + 12, 5); // five elements in eight bytes
    cases.push_back({"count and size disagree", wrongCount, true});
    for (const Case& c : cases) {
        if (!c.constructs) {
            EXPECT_THROW(AbifDirectory{c.bytes}, AbifError) << c.name;
            continue;
        }
        const AbifDirectory directory(c.bytes);
        EXPECT_THROW(directory.Shorts("DATA", 1), AbifError) << c.name;
    }
    const AbifDirectory directory(good);
    EXPECT_THROW(directory.Floats("DATA", 1), AbifError);
    EXPECT_THROW(directory.Shorts("DATA", 2), AbifError);
    EXPECT_EQ(directory.Shorts("DATA", 1), (std::vector<std::int16_t>{1, 2, 3, 4}));
}

} // namespace
