#include "system/toolbelt/traces/Esd.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/base/TempFile.h"
#include "system/toolbelt/traces/tests/TraceFileTestSupport.h"

namespace {

using tracetest::Little32;
using tracetest::ReadBytes;
using tracetest::WriteBytes;

std::string LittleFloat(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    return Little32(bits);
}

class EsdTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return m_folder.PathOf(name); }

    // A raw file of three lines, each value telling its line and column.
    std::string WriteRaw(const std::string& name = "run.esd")
    {
        CEsd esd;
        esd.InitRawDataSizeAndArray(3, 12345);
        esd.InitCurrentScaleFactor(7);
        for (int line = 0; line < 3; ++line) {
            EXPECT_EQ(esd.SetRawData(line, line * 10, line * 10 + 1, -(line * 10 + 2), line * 10 + 3, 0x7FFFFFFF - line), 1);
        }
        const std::string path = PathOf(name);
        EXPECT_EQ(esd.Write(path), 1);
        return path;
    }

    platform::TempFolder m_folder{"esd-test-"};
};

TEST_F(EsdTest, RawFileIsLinesThenTrailerWithTheRawDefaults)
{
    const std::string bytes = ReadBytes(WriteRaw());
    ASSERT_EQ(bytes.size(), 3u * 20u + 632u);
    // Lines, little-endian, as they lie in memory.
    EXPECT_EQ(bytes.substr(20, 20), Little32(10) + Little32(11) + Little32(static_cast<std::uint32_t>(-12)) +
                                        Little32(13) + Little32(0x7FFFFFFE));
    const std::string trailer = bytes.substr(60);
    EXPECT_EQ(trailer.substr(0, 24), "A11" + std::string(21, '\0'));
    EXPECT_EQ(trailer.substr(450, 12), std::string(4, '\0') + Little32(632) + Little32(0)) << "no ESD1 mark";
    EXPECT_EQ(trailer.substr(596, 4), Little32(1)) << "DWORD flag";
    EXPECT_EQ(trailer.substr(604, 4), LittleFloat(1.1f));
    EXPECT_EQ(trailer.substr(616, 8), Little32(3) + Little32(0)) << "lines and scan rate";
    EXPECT_EQ(trailer.substr(624, 8), std::string("\x01\x60\x02\x07", 4) + Little32(0))
        << "file type, capillaries, usage, scale factor, security code";
    // Everything not named above stays zero.
    std::string others = trailer;
    for (const auto& [offset, length] : {std::pair{0, 24}, {450, 12}, {596, 4}, {604, 4}, {616, 8}, {624, 8}}) {
        others.replace(static_cast<std::size_t>(offset), static_cast<std::size_t>(length), static_cast<std::size_t>(length), '\0');
    }
    EXPECT_EQ(others, std::string(632, '\0'));
}

TEST_F(EsdTest, RawFileReadsBack)
{
    const std::string path = WriteRaw();
    CEsd esd;
    ASSERT_EQ(esd.Read(path), 1);
    EXPECT_EQ(esd.GetSampleName(), "A11");
    EXPECT_FLOAT_EQ(esd.GetVersion(), 1.1f);
    EXPECT_EQ(esd.GetNumberOfCapillaries(), 96);
    EXPECT_EQ(esd.GetFileType(), 1);
    EXPECT_EQ(esd.GetCapUsage(), 2);
    EXPECT_EQ(esd.GetScanRate(), 0u);
    EXPECT_EQ(esd.GetCurrentScaleFactor(), 7);
    EXPECT_EQ(esd.GetDummy(), 7);
    EXPECT_EQ(esd.IsRawData(), TRUE);
    EXPECT_EQ(esd.IsDWORDFile(), TRUE);
    EXPECT_EQ(esd.IsSaturated(), FALSE);
    EXPECT_EQ(esd.GetNumberOfLines(), 3u);
    EXPECT_EQ(esd.GetFileLength(), 3 * 20 + 632);
    EXPECT_EQ(esd.GetTrailerStructSize(), 632);
    EXPECT_EQ(esd.GetFileName(), path);
    for (int line = 0; line < 3; ++line) {
        std::array<LONG, 5> values{};
        ASSERT_EQ(esd.GetRawData(line, values[0], values[1], values[2], values[3], values[4]), 1);
        EXPECT_EQ(values, (std::array<LONG, 5>{line * 10, line * 10 + 1, -(line * 10 + 2), line * 10 + 3, 0x7FFFFFFF - line}));
    }
    platform::FileStatus status;
    ASSERT_EQ(esd.GetFileStatus(status), 1);
    EXPECT_EQ(status.size, 3u * 20u + 632u);
}

TEST_F(EsdTest, ProcessedFileCarriesTheMarkAndFloats)
{
    CEsd writer;
    writer.InitProcessedDataSizeAndArray(2, 250);
    writer.SetSampleName("sample");
    writer.SetOperatorName("operator");
    ASSERT_EQ(writer.SetProcessedData(1, -5, 1.5f, -2.25f, 0.0f, 1e30f), 1);
    const std::string path = PathOf("processed.esd");
    ASSERT_EQ(writer.Write(path), 1);

    const std::string bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 2u * 20u + 632u);
    EXPECT_EQ(bytes.substr(20, 20),
              Little32(static_cast<std::uint32_t>(-5)) + LittleFloat(1.5f) + LittleFloat(-2.25f) + LittleFloat(0.0f) + LittleFloat(1e30f));
    EXPECT_EQ(bytes.substr(40 + 450, 8), "ESD1" + Little32(632));

    CEsd reader;
    ASSERT_EQ(reader.Read(path), 1);
    EXPECT_EQ(reader.GetSampleName(), "sample");
    EXPECT_EQ(reader.GetOperatorName(), "operator");
    EXPECT_EQ(reader.GetScanRate(), 250u);
    EXPECT_EQ(reader.IsRawData(), FALSE);
    LONG value = 0;
    std::array<float, 4> data{};
    ASSERT_EQ(reader.GetProcessedData(1, value, data[0], data[1], data[2], data[3]), 1);
    EXPECT_EQ(value, -5);
    EXPECT_EQ(data, (std::array<float, 4>{1.5f, -2.25f, 0.0f, 1e30f}));
    std::array<LONG, 5> raw{};
    EXPECT_EQ(reader.GetRawData(0, raw[0], raw[1], raw[2], raw[3], raw[4]), 0) << "processed lines are not raw";
}

TEST_F(EsdTest, TrailerFieldsAreReadAtTheirOffsets)
{
    std::string trailer(632, '\0');
    const auto put = [&](std::size_t offset, const std::string& bytes) { trailer.replace(offset, bytes.size(), bytes); };
    put(0, std::string(24, 'S'));  // a full field has no terminator
    put(24, "op");
    put(54, LittleFloat(8.5f));
    put(58, LittleFloat(7200.0f));
    put(62, LittleFloat(10.0f));
    put(66, LittleFloat(1.2f));
    put(70, LittleFloat(50.0f));
    put(74, Little32(static_cast<std::uint32_t>(-3)));
    put(78, LittleFloat(600.0f));
    put(82, LittleFloat(650.0f));
    put(86, "BSA");
    put(116, "BSB");
    put(146, "F1");
    put(176, "F2");
    put(206, "F3");
    put(236, std::string(30, '4'));
    put(266, LittleFloat(1.0f));
    put(270, LittleFloat(2.0f));
    put(274, LittleFloat(3.0f));
    put(278, LittleFloat(4.0f));
    put(282, LittleFloat(5.0f));
    put(286, LittleFloat(6.0f));
    put(290, LittleFloat(7.0f));
    for (int cell = 0; cell < 16; ++cell) {
        put(294 + 4 * static_cast<std::size_t>(cell), LittleFloat(static_cast<float>(cell) / 4));
    }
    put(358, "G");
    put(368, "A");
    put(378, "T");
    put(388, "CCCCCCCCCC");
    put(398, "instrument");
    put(420, "params");
    put(568, "RUN123");
    put(574, "PLATE");
    put(592, Little32(77));
    put(596, Little32(2)); // neither raw (1) nor 0: processed lines, and not a DWORD file
    put(600, Little32(1));
    put(604, LittleFloat(2.5f));
    put(608, Little32(1000));
    put(612, Little32(2000));
    put(620, Little32(9));
    put(624, "\x05\x10\x03\x2A");
    put(628, Little32(0xDEADBEEF));
    const std::string path = PathOf("fields.esd");
    WriteBytes(path, "prefix bytes that are no lines" + trailer);

    CEsd esd;
    ASSERT_EQ(esd.Read(path), 1);
    EXPECT_EQ(esd.GetSampleName(), std::string(24, 'S'));
    EXPECT_EQ(esd.GetOperatorName(), "op");
    EXPECT_EQ(esd.GetRunVoltage(), 8.5f);
    EXPECT_EQ(esd.GetRunTime(), 7200.0f);
    EXPECT_EQ(esd.GetInjectionTime(), 10.0f);
    EXPECT_EQ(esd.GetInjectionVoltage(), 1.2f);
    EXPECT_EQ(esd.GetTemperature(), 50.0f);
    EXPECT_EQ(esd.GetLazerIndex(), -3);
    EXPECT_EQ(esd.GetPMTVoltage1(), 600.0f);
    EXPECT_EQ(esd.GetPMTVoltage2(), 650.0f);
    EXPECT_EQ(esd.GetBeamSplitterA(), "BSA");
    EXPECT_EQ(esd.GetBeamSplitterB(), "BSB");
    EXPECT_EQ(esd.GetFilter1(), "F1");
    EXPECT_EQ(esd.GetFilter2(), "F2");
    EXPECT_EQ(esd.GetFilter3(), "F3");
    EXPECT_EQ(esd.GetFilter4(), std::string(30, '4'));
    EXPECT_EQ((std::array<float, 7>{esd.GetFillTime(), esd.GetFlushTime1(), esd.GetFlushTime2(), esd.GetFlushTime3(),
                                    esd.GetPrerunVoltage(), esd.GetRelaxationTime(), esd.GetPrerunTime()}),
              (std::array<float, 7>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(esd.GetSpecSepMx(0, 0), 0.0f);
    EXPECT_EQ(esd.GetSpecSepMx(1, 2), 1.5f);
    EXPECT_EQ(esd.GetSpecSepMx(3, 3), 3.75f);
    EXPECT_EQ(esd.GetSpecSepMx(4, 0), 0.0f);
    EXPECT_EQ(esd.GetSpecSepMx(0, -1), 0.0f);
    EXPECT_EQ(esd.GetBaseOrder(0), "G");
    EXPECT_EQ(esd.GetBaseOrder(3), "CCCCCCCCCC");
    EXPECT_EQ(esd.GetBaseOrder(4), "");
    EXPECT_EQ(esd.GetInstID(), "instrument");
    EXPECT_EQ(esd.GetParamSetName(), "params");
    EXPECT_EQ(esd.GetRunID(), "RUN123");
    EXPECT_EQ(esd.GetPlateID(), "PLATE");
    EXPECT_EQ(esd.GetPrevRunID(), 77u);
    EXPECT_EQ(esd.IsRawData(), FALSE);
    EXPECT_EQ(esd.IsSaturated(), TRUE);
    EXPECT_EQ(esd.GetVersion(), 2.5f);
    EXPECT_EQ(esd.GetRunStartTime(), 1000u);
    EXPECT_EQ(esd.GetRunStopTime(), 2000u);
    EXPECT_EQ(esd.GetScanRate(), 9u);
    EXPECT_EQ(esd.GetFileType(), 5);
    EXPECT_EQ(esd.GetNumberOfCapillaries(), 16);
    EXPECT_EQ(esd.GetCapUsage(), 3);
    EXPECT_EQ(esd.GetCurrentScaleFactor(), 42);
    EXPECT_EQ(esd.GetSecurityCode(), 0xDEADBEEFu);

    // Written again, the trailer comes out as it came in.
    const std::string again = PathOf("again.esd");
    ASSERT_EQ(esd.Write(again), 1);
    EXPECT_EQ(ReadBytes(again), trailer);
}

TEST_F(EsdTest, NamesAreCutToTheirFields)
{
    CEsd esd;
    esd.SetSampleName(std::string(40, 'x'));
    esd.SetOperatorName(std::string(31, 'y'));
    EXPECT_EQ(esd.GetSampleName(), std::string(24, 'x'));
    EXPECT_EQ(esd.GetOperatorName(), std::string(30, 'y'));
    esd.SetSampleName("short");
    EXPECT_EQ(esd.GetSampleName(), "short");
}

TEST_F(EsdTest, CurrentScaleFactorKeepsTheLowByte)
{
    CEsd esd;
    EXPECT_EQ(esd.InitCurrentScaleFactor(300), 1);
    EXPECT_EQ(esd.GetCurrentScaleFactor(), 44);
}

TEST_F(EsdTest, ShortFileReadsWithNoLinesAndZeroTrailer)
{
    for (const std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{631}}) {
        const std::string path = PathOf("short.esd");
        WriteBytes(path, std::string(length, '\x5A'));
        CEsd esd;
        ASSERT_EQ(esd.Read(path), 1) << length;
        EXPECT_EQ(esd.GetNumberOfLines(), 0u);
        EXPECT_EQ(esd.GetSampleName(), "");
        EXPECT_EQ(esd.GetFileLength(), static_cast<LONG>(length));
        LONG lines = 9;
        ASSERT_EQ(esd.GetFileStats(path, lines), 1);
        EXPECT_EQ(lines, 0);
    }
}

TEST_F(EsdTest, ReadingReplacesLinesOfEitherForm)
{
    CEsd esd;
    esd.InitProcessedDataSizeAndArray(5, 1);
    ASSERT_EQ(esd.Read(WriteRaw()), 1);
    LONG value = 0;
    float data = 0;
    EXPECT_EQ(esd.GetProcessedData(0, value, data, data, data, data), 0);
}

TEST_F(EsdTest, LineCountsBeyondTheFileAreRefused)
{
    const std::string original = ReadBytes(WriteRaw());
    for (const std::uint32_t lines : {4u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        std::string bytes = original;
        bytes.replace(60 + 616, 4, Little32(lines));
        const std::string path = PathOf("toomany.esd");
        WriteBytes(path, bytes);
        CEsd esd;
        EXPECT_EQ(esd.Read(path), 0) << lines;
        platform::FileStatus status;
        EXPECT_EQ(esd.GetFileStatus(status), 0);
        // The trailer alone is still there to look at.
        LONG count = 0;
        ASSERT_EQ(esd.GetFileStats(path, count), 1);
        EXPECT_EQ(count, static_cast<LONG>(lines));
    }
    // Lines missing in front of an intact trailer.
    for (std::size_t cut = 1; cut <= 60; cut += 7) {
        const std::string path = PathOf("cut.esd");
        WriteBytes(path, original.substr(cut));
        CEsd esd;
        EXPECT_EQ(esd.Read(path), 0) << cut;
    }
}

TEST_F(EsdTest, ElementAccessOutsideTheLinesChangesNothing)
{
    CEsd esd;
    esd.InitRawDataSizeAndArray(2, 0);
    for (const int index : {-1, 2}) {
        EXPECT_EQ(esd.SetRawData(index, 1, 1, 1, 1, 1), 0);
        LONG values[5] = {9, 9, 9, 9, 9};
        EXPECT_EQ(esd.GetRawData(index, values[0], values[1], values[2], values[3], values[4]), 0);
        EXPECT_EQ(values[0], 9);
    }
    EXPECT_EQ(esd.SetProcessedData(0, 1, 1, 1, 1, 1), 0) << "no processed lines exist";
}

TEST_F(EsdTest, MissingFileAndFailedWrite)
{
    CEsd esd;
    EXPECT_EQ(esd.Read(PathOf("absent.esd")), 0);
    LONG lines = 5;
    EXPECT_EQ(esd.GetFileStats(PathOf("absent.esd"), lines), 0);
    EXPECT_EQ(lines, 0);

    const std::string path = WriteRaw("kept.esd");
    const std::string before = ReadBytes(path);
    CEsd big;
    big.InitRawDataSizeAndArray(10000, 0);
    {
        tracetest::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Active());
        EXPECT_EQ(big.Write(path), 0);
    }
    EXPECT_EQ(ReadBytes(path), before);
    platform::FileStatus status;
    EXPECT_EQ(big.GetFileStatus(status), 0);
}

} // namespace
