#include "system/toolbelt/traces/Crv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/base/TempFile.h"
#include "system/toolbelt/traces/tests/TraceFileTestSupport.h"

namespace {

using tracetest::Little32;
using tracetest::ReadBytes;
using tracetest::WriteBytes;

std::string CurveFile(const std::vector<std::vector<LONG>>& curves)
{
    std::string bytes = Little32(11) + "BN-CRV-v1.0" + Little32(static_cast<std::uint32_t>(curves.size()));
    for (const auto& curve : curves) {
        bytes += Little32(static_cast<std::uint32_t>(curve.size()));
        for (const LONG value : curve) {
            bytes += Little32(static_cast<std::uint32_t>(value));
        }
    }
    return bytes;
}

// One result: every point of dye n is n * 1000 + point + offset.
void AddResult(CCrv& crv, const std::string& name, std::array<int, 4> dyes, DWORD points, LONG offset)
{
    ASSERT_TRUE(crv.SetSamplesize(points, dyes.data()));
    for (DWORD point = 0; point < points; ++point) {
        const LONG base = static_cast<LONG>(point) + offset;
        ASSERT_TRUE(crv.SetSample(static_cast<int>(point), 1000 + base, 2000 + base, 3000 + base, -(4000 + base)));
    }
    crv.AppendResultNames(name);
    EXPECT_EQ(crv.AppendDataArrays(), TRUE);
}

std::set<std::string> Entries(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class CrvTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return m_folder.PathOf(name); }

    platform::TempFolder m_folder{"crv-test-"};
};

TEST_F(CrvTest, OneFilePerDyeWithCurvesAndATraceOrderFile)
{
    CCrv crv;
    AddResult(crv, "Sample7  ", {0, 1, 0, 1}, 3, 0);
    AddResult(crv, "Other", {0, 1, 0, 0}, 2, 10);
    ASSERT_EQ(crv.Write(PathOf("run")), TRUE);

    EXPECT_EQ(Entries(m_folder.Path()), (std::set<std::string>{"run_CRV_TRACE_ORDER.txt", "run_D2.CRV", "run_D4.CRV"}));
    EXPECT_EQ(ReadBytes(PathOf("run_CRV_TRACE_ORDER.txt")), "Sample7 with D2 D4 \r\nOther with D2 \r\n");
    EXPECT_EQ(ReadBytes(PathOf("run_D2.CRV")), CurveFile({{2000, 2001, 2002}, {2010, 2011}}));
    EXPECT_EQ(ReadBytes(PathOf("run_D4.CRV")), CurveFile({{-4000, -4001, -4002}}));
    // The golden head of the format.
    EXPECT_EQ(ReadBytes(PathOf("run_D4.CRV")).substr(0, 19), std::string("\x0B\0\0\0BN-CRV-v1.0\x01\0\0\0", 19));
    platform::FileStatus status;
    ASSERT_EQ(crv.GetFileStatus(status), TRUE);
    EXPECT_EQ(status.fullName, std::filesystem::absolute(PathOf("run_D4.CRV")).string());
}

TEST_F(CrvTest, ExtensionIsRemovedFromTheName)
{
    struct Case {
        std::string given;
        std::set<std::string> files;
        std::string stored;
    };
    const Case cases[] = {
        {"run1.CRV", {"run1_CRV_TRACE_ORDER.txt", "run1_D1.CRV"}, "run1"},
        {"run1", {"run1_CRV_TRACE_ORDER.txt", "run1_D1.CRV"}, "run1"},
        // Only an upper-case extension counts, and the last four characters go whatever they are.
        {"run1.crv", {"run1.crv_CRV_TRACE_ORDER.txt", "run1.crv_D1.CRV"}, "run1.crv"},
        {"a.CRV.bak", {"a.CRV_CRV_TRACE_ORDER.txt", "a.CRV_D1.CRV"}, "a.CRV"},
    };
    for (const Case& test : cases) {
        platform::TempFolder folder("crv-name-");
        CCrv crv;
        AddResult(crv, "r", {1, 0, 0, 0}, 1, 0);
        ASSERT_EQ(crv.Write(folder.PathOf(test.given)), TRUE) << test.given;
        EXPECT_EQ(Entries(folder.Path()), test.files) << test.given;
        EXPECT_EQ(crv.GetFileName(), folder.PathOf(test.stored));
    }
}

TEST_F(CrvTest, TraceOrderLines)
{
    struct Case {
        std::string name;
        std::array<int, 4> dyes;
        std::string file; // the whole trace-order file
    };
    const Case cases[] = {
        {"Sample7", {1, 0, 1, 0}, "Sample7 with D1 D3 \r\n"},
        {"Sample7 \t", {1, 1, 1, 1}, "Sample7 with D1 D2 D3 D4 \r\n"},
        {"none", {0, 0, 0, 0}, "none without active dyes\r\n"},
        {"   ", {1, 0, 0, 0}, " with D1 \r\n"},
        {"   ", {0, 0, 0, 0}, " without active dyes\r\n"},
        {"", {1, 0, 0, 0}, ""},
    };
    for (const Case& test : cases) {
        CCrv crv;
        crv.SetSamplesize(0, test.dyes.data());
        crv.AppendResultNames(test.name);
        ASSERT_EQ(crv.Write(PathOf("order")), TRUE);
        EXPECT_EQ(ReadBytes(PathOf("order_CRV_TRACE_ORDER.txt")), test.file) << '"' << test.name << '"';
    }
}

TEST_F(CrvTest, SetSampleOutsideTheCurveChangesNothing)
{
    CCrv crv;
    const int dyes[4] = {1, 0, 0, 0};
    ASSERT_TRUE(crv.SetSamplesize(2, dyes));
    EXPECT_TRUE(crv.SetSample(1, 5, 0, 0, 0));
    EXPECT_FALSE(crv.SetSample(2, 6, 0, 0, 0));
    EXPECT_FALSE(crv.SetSample(-1, 6, 0, 0, 0));
    EXPECT_TRUE(crv.SetSample(0, 4, 0, 0, 0));
    crv.AppendDataArrays();
    ASSERT_EQ(crv.Write(PathOf("edge")), TRUE);
    EXPECT_EQ(ReadBytes(PathOf("edge_D1.CRV")), CurveFile({{4, 5}}));
    EXPECT_EQ(crv.GetSampleSize(), 2u);
}

TEST_F(CrvTest, ReadGivesEveryCurveInFileOrder)
{
    const std::string path = PathOf("read.CRV");
    WriteBytes(path, CurveFile({{1, 2, 3}, {}, {10}, {-7, 8}}));
    CCrv crv;
    ASSERT_EQ(crv.Read(path), TRUE);
    EXPECT_EQ(crv.GetNumbCurve(), 4u) << "announced curves, the empty one included";
    EXPECT_EQ(crv.GetMaximumSampleSize(), 3u);
    EXPECT_EQ(crv.GetSampleSize(), 2u) << "the last curve read";
    EXPECT_EQ(crv.GetFileName(), path);
    struct Case {
        int index;
        int result;
        std::array<LONG, 3> values;
    };
    // Shorter curves give 0 past their end.
    const Case cases[] = {{0, TRUE, {1, 10, -7}}, {1, TRUE, {2, 0, 8}}, {2, TRUE, {3, 0, 0}}, {3, FALSE, {9, 9, 9}},
                          {-1, FALSE, {9, 9, 9}}};
    for (const Case& test : cases) {
        std::array<LONG, 4> values{9, 9, 9, 9};
        EXPECT_EQ(crv.GetSample(test.index, values.data()), test.result) << test.index;
        EXPECT_EQ((std::array<LONG, 3>{values[0], values[1], values[2]}), test.values) << test.index;
        EXPECT_EQ(values[3], 9) << "only curves read are written";
    }
    platform::FileStatus status;
    ASSERT_EQ(crv.GetFileStatus(status), TRUE);
    EXPECT_EQ(status.size, ReadBytes(path).size());
}

TEST_F(CrvTest, WrittenCurvesReadBack)
{
    CCrv writer;
    AddResult(writer, "a", {0, 0, 1, 0}, 5, 0);
    AddResult(writer, "b", {0, 0, 1, 0}, 8, 100);
    ASSERT_EQ(writer.Write(PathOf("back")), TRUE);

    CCrv reader;
    ASSERT_EQ(reader.Read(PathOf("back_D3.CRV")), TRUE);
    EXPECT_EQ(reader.GetNumbCurve(), 2u);
    EXPECT_EQ(reader.GetMaximumSampleSize(), 8u);
    LONG values[2] = {};
    ASSERT_EQ(reader.GetSample(6, values), TRUE);
    EXPECT_EQ(values[0], 0);
    EXPECT_EQ(values[1], 3106);
}

TEST_F(CrvTest, WrongHeadGivesNoCurvesButSucceeds)
{
    const std::string good = CurveFile({{1, 2}});
    const std::string cases[] = {
        Little32(12) + "BN-CRV-v1.0 " + Little32(1) + Little32(1) + Little32(5),
        Little32(11) + "BN-CRV-v2.0" + Little32(1) + Little32(1) + Little32(5),
        "BN", // too short to be a head
        "",
    };
    for (const std::string& bytes : cases) {
        const std::string path = PathOf("head.CRV");
        WriteBytes(path, bytes);
        CCrv crv;
        crv.SetNumbCurve(5);
        ASSERT_EQ(crv.Read(path), TRUE) << bytes.size();
        EXPECT_EQ(crv.GetNumbCurve(), 0u);
        LONG value = 0;
        EXPECT_EQ(crv.GetSample(0, &value), FALSE);
    }
}

TEST_F(CrvTest, CountsAreBoundedByTheFile)
{
    struct Case {
        const char* what;
        std::string bytes;
        int result;
        DWORD curvesAnnounced;
        DWORD maximum;
    };
    const std::string head = Little32(11) + "BN-CRV-v1.0";
    const Case cases[] = {
        {"negative curve count", head + Little32(0xFFFFFFFF), TRUE, 0, 0},
        {"negative point count", head + Little32(2) + Little32(0x80000000) + Little32(1) + Little32(4), TRUE, 2, 1},
        {"curve count beyond the file", head + Little32(3) + Little32(1) + Little32(4), FALSE, 3, 1},
        {"point count beyond the file", head + Little32(1) + Little32(0x7FFFFFFF) + Little32(4), FALSE, 1, 0},
        {"last value cut", head + Little32(1) + Little32(2) + Little32(4) + "\x01\x02", FALSE, 1, 0},
        {"curve count cut", head + "\x01", FALSE, 0, 0},
    };
    for (const Case& test : cases) {
        const std::string path = PathOf("counts.CRV");
        WriteBytes(path, test.bytes);
        CCrv crv;
        EXPECT_EQ(crv.Read(path), test.result) << test.what;
        EXPECT_EQ(crv.GetNumbCurve(), test.curvesAnnounced) << test.what;
        EXPECT_EQ(crv.GetMaximumSampleSize(), test.maximum) << test.what << ": curves read before the fault stay";
        platform::FileStatus status;
        EXPECT_EQ(crv.GetFileStatus(status), test.result) << test.what;
    }
}

TEST_F(CrvTest, GetFileStatsDiscardsTheCurves)
{
    const std::string path = PathOf("stats.CRV");
    WriteBytes(path, CurveFile({{1}}));
    CCrv crv;
    ASSERT_EQ(crv.Read(path), TRUE);
    ASSERT_EQ(crv.GetFileStats(path), TRUE);
    EXPECT_EQ(crv.GetNumbCurve(), 0u);
    LONG value = 9;
    ASSERT_EQ(crv.GetSample(0, &value), TRUE) << "the maximum stays; there is no curve to give";
    EXPECT_EQ(value, 9);
    EXPECT_EQ(crv.GetFileStats(PathOf("absent.CRV")), FALSE);
    EXPECT_EQ(crv.Read(PathOf("absent.CRV")), FALSE);
}

TEST_F(CrvTest, FailedWriteLeavesTheExistingFiles)
{
    CCrv first;
    AddResult(first, "x", {1, 0, 0, 0}, 4, 0);
    ASSERT_EQ(first.Write(PathOf("keep")), TRUE);
    const std::string order = ReadBytes(PathOf("keep_CRV_TRACE_ORDER.txt"));
    const std::string curves = ReadBytes(PathOf("keep_D1.CRV"));

    CCrv big;
    AddResult(big, "y", {1, 0, 0, 0}, 5000, 0);
    {
        tracetest::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Active());
        EXPECT_EQ(big.Write(PathOf("keep")), FALSE);
    }
    EXPECT_EQ(ReadBytes(PathOf("keep_D1.CRV")), curves);
    EXPECT_NE(ReadBytes(PathOf("keep_CRV_TRACE_ORDER.txt")), order) << "the small trace-order file was written";
    platform::FileStatus status;
    EXPECT_EQ(big.GetFileStatus(status), FALSE);
}

TEST_F(CrvTest, ByteSwapReversesTheBytes)
{
    EXPECT_EQ(CCrv::ByteSwap(DWORD{0x11223344}), 0x44332211u);
    EXPECT_EQ(CCrv::ByteSwap(LONG{-2}), static_cast<LONG>(0xFEFFFFFF));
}

} // namespace
