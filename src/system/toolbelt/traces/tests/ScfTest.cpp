#include "system/toolbelt/traces/Scf.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/TempFile.h"
#include "platform/testing/PeerRequirement.h"
#include "system/toolbelt/traces/tests/TraceFileTestSupport.h"

extern char** environ;

namespace {

using tracetest::Big16;
using tracetest::Big32;
using tracetest::Little32;
using tracetest::ReadBytes;
using tracetest::WriteBytes;

// The values of one test trace, chosen to reach both ends of every field.
struct TraceContent {
    struct Call {
        unsigned peak;
        BYTE a, c, g, t;
        char base;
    };
    std::vector<Call> bases;
    std::vector<std::array<WORD, 4>> samples;
    std::vector<std::array<WORD, 4>> raw;
    std::vector<std::array<BYTE, 3>> cvt;
    std::vector<std::string> comments; // without line feeds
    std::string barcode;
    std::string subject;
};

TraceContent MakeContent()
{
    TraceContent content;
    const std::string letters = "ACGTNAGGCT";
    for (unsigned index = 0; index < letters.size(); ++index) {
        content.bases.push_back({index * 7 + 3, static_cast<BYTE>(index * 25), static_cast<BYTE>(255 - index),
                                 static_cast<BYTE>(index), static_cast<BYTE>(40 + index), letters[index]});
    }
    // io_lib keeps base positions in 16 bits.
    content.bases.back().peak = 0xFFF0u;
    for (unsigned point = 0; point < 73; ++point) {
        const auto wave = static_cast<WORD>((point * point * 977u) & 0xFFFF);
        content.samples.push_back({wave, static_cast<WORD>(65535 - point), static_cast<WORD>(point % 3 == 0 ? 65535 : 0),
                                   static_cast<WORD>(1000 + point * 10)});
    }
    for (unsigned point = 0; point < 11; ++point) {
        content.raw.push_back({static_cast<WORD>(point), static_cast<WORD>(0x8000 + point), static_cast<WORD>(0xFFFF - point),
                               static_cast<WORD>(point * 300)});
    }
    for (unsigned point = 0; point < 5; ++point) {
        content.cvt.push_back({static_cast<BYTE>(point), static_cast<BYTE>(200 + point), static_cast<BYTE>(0xFF)});
    }
    content.comments = {"NAME=sample 7", "MACH=vaz", "DATE=2024-03-01"};
    content.barcode = "PLATE-0042";
    content.subject = "subject 9";
    return content;
}

void Fill(CScf& scf, const TraceContent& content, unsigned version)
{
    if (version == 210) {
        scf.SetVersion210();
    } else {
        scf.SetVersion300();
    }
    scf.InitBaseSizeAndArray(static_cast<unsigned>(content.bases.size()));
    for (std::size_t index = 0; index < content.bases.size(); ++index) {
        const auto& call = content.bases[index];
        ASSERT_EQ(scf.SetBase(static_cast<int>(index), call.peak, call.a, call.c, call.g, call.t, call.base), 1);
    }
    scf.InitSampleSizeAndArray(static_cast<unsigned>(content.samples.size()), 3, 5);
    for (std::size_t index = 0; index < content.samples.size(); ++index) {
        const auto& point = content.samples[index];
        ASSERT_EQ(scf.SetSample(static_cast<int>(index), point[0], point[1], point[2], point[3]), 1);
    }
    scf.InitRawDataSizeAndArray(static_cast<unsigned>(content.raw.size()), 8, 9);
    for (std::size_t index = 0; index < content.raw.size(); ++index) {
        const auto& point = content.raw[index];
        ASSERT_EQ(scf.SetRawData(static_cast<int>(index), point[0], point[1], point[2], point[3]), 1);
    }
    scf.InitCvtDataSizeAndArray(static_cast<unsigned>(content.cvt.size()), 6);
    for (std::size_t index = 0; index < content.cvt.size(); ++index) {
        const auto& point = content.cvt[index];
        ASSERT_EQ(scf.SetCvtData(static_cast<int>(index), point[0], point[1], point[2]), 1);
    }
    for (const std::string& comment : content.comments) {
        scf.AddComment(comment);
    }
    scf.SetBarcode(content.barcode.c_str());
    scf.SetSubjectID(content.subject.c_str());
}

std::vector<std::string> Comments(const CScf& scf)
{
    std::vector<std::string> comments;
    for (POSITION position = scf.GetFirstCommentPosition(); position != nullptr;) {
        comments.push_back(scf.GetNextComment(position));
    }
    return comments;
}

// The standard part: what any SCF reader must give back.
void ExpectStandardContent(const CScf& scf, const TraceContent& content)
{
    ASSERT_EQ(scf.GetBaseSize(), content.bases.size());
    std::string sequence;
    for (std::size_t index = 0; index < content.bases.size(); ++index) {
        unsigned peak = 0;
        BYTE a = 0, c = 0, g = 0, t = 0;
        char base = 0;
        ASSERT_EQ(scf.GetBase(static_cast<int>(index), peak, a, c, g, t, base), 1);
        const auto& call = content.bases[index];
        EXPECT_EQ(peak, call.peak) << index;
        EXPECT_EQ((std::array<BYTE, 4>{a, c, g, t}), (std::array<BYTE, 4>{call.a, call.c, call.g, call.t})) << index;
        EXPECT_EQ(base, call.base) << index;
        sequence.push_back(call.base);
    }
    EXPECT_EQ(scf.GetBaseSequence(), sequence);
    ASSERT_EQ(scf.GetSampleSize(), content.samples.size());
    for (std::size_t index = 0; index < content.samples.size(); ++index) {
        std::array<WORD, 4> point{};
        ASSERT_EQ(scf.GetSample(static_cast<int>(index), point[0], point[1], point[2], point[3]), 1);
        EXPECT_EQ(point, content.samples[index]) << index;
    }
}

void ExpectPrivateContent(const CScf& scf, const TraceContent& content)
{
    ASSERT_EQ(scf.GetRawDataSize(), content.raw.size());
    for (std::size_t index = 0; index < content.raw.size(); ++index) {
        std::array<WORD, 4> point{};
        ASSERT_EQ(scf.GetRawData(static_cast<int>(index), point[0], point[1], point[2], point[3]), 1);
        EXPECT_EQ(point, content.raw[index]) << index;
    }
    ASSERT_EQ(scf.GetCvtDataSize(), content.cvt.size());
    for (std::size_t index = 0; index < content.cvt.size(); ++index) {
        std::array<BYTE, 3> point{};
        ASSERT_EQ(scf.GetCvtData(static_cast<int>(index), point[0], point[1], point[2]), 1);
        EXPECT_EQ(point, content.cvt[index]) << index;
    }
    const char* text = nullptr;
    scf.GetBarcode(text);
    EXPECT_STREQ(text, content.barcode.c_str());
    scf.GetSubjectID(text);
    EXPECT_STREQ(text, content.subject.c_str());
    EXPECT_EQ(scf.GetRawScaleFactor(), 8u);
    EXPECT_EQ(scf.GetRawSampleRate(), 9u);
    EXPECT_EQ(scf.GetAnalyzedScaleFactor(), 3u);
    EXPECT_EQ(scf.GetAnalyzedSampleRate(), 5u);
    EXPECT_EQ(scf.GetCurrentScaleFactor(), 6u);
    EXPECT_EQ(scf.GetScfVersion(), 300u);
}

class ScfTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return m_folder.PathOf(name); }

    // A file written by this class from MakeContent.
    std::string WriteSample(unsigned version, const std::string& name = "trace.scf")
    {
        CScf scf;
        Fill(scf, MakeContent(), version);
        const std::string path = PathOf(name);
        EXPECT_EQ(scf.Write(path), 1);
        return path;
    }

    platform::TempFolder m_folder{"scf-test-"};
};

// ---- Golden bytes -------------------------------------------------------------------------

TEST_F(ScfTest, EmptyWriterGivesHeaderAndPrivateSectionOnly)
{
    CScf scf;
    const std::string path = PathOf("empty.scf");
    ASSERT_EQ(scf.Write(path), 1);

    const std::string expectedHeader = std::string(".scf") + Big32(0) + Big32(0) + Big32(0) + Big32(0) + Big32(0) +
                                       Big32(0) + Big32(0) + Big32(0) + "3.00" + Big32(2) + Big32(2) + Big32(128) +
                                       Big32(128) + std::string(72, '\0');
    const std::string expectedPrivate = std::string(".vaz") + Big32(0) + Big32(128) + Big32(0) + Big32(128) +
                                        Big32(300) + Big32(0) + Big32(0) + Big32(0) + Big32(0) + Big32(0) +
                                        Big32(128) + Little32(256) + std::string(76, '\0');
    EXPECT_EQ(ReadBytes(path), expectedHeader + expectedPrivate + std::string(256, '\0'));
    EXPECT_EQ(scf.GetPrivateSize(), 128u);
}

TEST_F(ScfTest, Version300StoresChannelsAsSecondDifferences)
{
    CScf scf;
    scf.SetVersion300();
    scf.InitSampleSizeAndArray(4, 1, 1);
    const WORD channel[4] = {100, 102, 104, 103};
    for (int index = 0; index < 4; ++index) {
        scf.SetSample(index, channel[index], 0, static_cast<WORD>(index + 1), 0xFFFF);
    }
    const std::string path = PathOf("delta.scf");
    ASSERT_EQ(scf.Write(path), 1);

    const std::string bytes = ReadBytes(path);
    ASSERT_GE(bytes.size(), 128u + 32u);
    EXPECT_EQ(bytes.substr(8, 4), Big32(128)); // samples right after the header
    const std::string expected = Big16(100) + Big16(static_cast<WORD>(-98)) + Big16(0) + Big16(static_cast<WORD>(-3)) +
                                 Big16(0) + Big16(0) + Big16(0) + Big16(0) +     // C: all zero
                                 Big16(1) + Big16(0) + Big16(0) + Big16(0) +     // G: 1, 2, 3, 4
                                 Big16(0xFFFF) + Big16(1) + Big16(0) + Big16(0); // T: constant 0xFFFF
    EXPECT_EQ(bytes.substr(128, 32), expected);

    CScf back;
    ASSERT_EQ(back.Read(path), 1);
    for (int index = 0; index < 4; ++index) {
        WORD a = 0, c = 0, g = 0, t = 0;
        ASSERT_EQ(back.GetSample(index, a, c, g, t), 1);
        EXPECT_EQ(a, channel[index]);
        EXPECT_EQ(g, index + 1);
        EXPECT_EQ(t, 0xFFFF);
    }
}

// The sections of each layout, byte by byte, for two bases, two points and one comment.
TEST_F(ScfTest, SectionLayoutOfBothVersions)
{
    struct Case {
        unsigned version;
        std::string bases;
        std::string samples;
    };
    const Case cases[] = {
        {210,
         Big32(0x01020304) + "\x0A\x0B\x0C\x0D" "A" + std::string(3, '\0') + Big32(9) + "\x14\x15\x16\x17" "T" +
             std::string(3, '\0'),
         Big16(1) + Big16(2) + Big16(3) + Big16(4) + Big16(5) + Big16(6) + Big16(7) + Big16(8)},
        {300,
         Big32(0x01020304) + Big32(9) + "\x0A\x14" "\x0B\x15" "\x0C\x16" "\x0D\x17" "AT" + std::string(6, '\0'),
         // Channel after channel, each as second differences: A 1, 5 is stored 1, 3.
         Big16(1) + Big16(3) + Big16(2) + Big16(2) + Big16(3) + Big16(1) + Big16(4) + Big16(0)},
    };
    for (const Case& test : cases) {
        CScf scf;
        test.version == 210 ? scf.SetVersion210() : scf.SetVersion300();
        scf.InitBaseSizeAndArray(2);
        scf.SetBase(0, 0x01020304, 0x0A, 0x0B, 0x0C, 0x0D, 'A');
        scf.SetBase(1, 9, 0x14, 0x15, 0x16, 0x17, 'T');
        scf.InitSampleSizeAndArray(2, 1, 1);
        scf.SetSample(0, 1, 2, 3, 4);
        scf.SetSample(1, 5, 6, 7, 8);
        scf.AddComment("K=V");
        const std::string path = PathOf("layout.scf");
        ASSERT_EQ(scf.Write(path), 1);

        const std::string bytes = ReadBytes(path);
        // Header: samples after the comment (4 bytes) and the bases (24 bytes).
        EXPECT_EQ(bytes.substr(4, 36), Big32(2) + Big32(156) + Big32(2) + Big32(0) + Big32(0) + Big32(132) + Big32(4) +
                                           Big32(128) + (test.version == 210 ? "2.10" : "3.00"))
            << test.version;
        EXPECT_EQ(bytes.substr(48, 8), Big32(128) + Big32(172)) << test.version;
        EXPECT_EQ(bytes.substr(128, 4), "K=V\n");
        EXPECT_EQ(bytes.substr(132, 24), test.bases) << test.version;
        EXPECT_EQ(bytes.substr(156, 16), test.samples) << test.version;
        EXPECT_EQ(bytes.size(), 172u + 128u + 256u);

        CScf back;
        ASSERT_EQ(back.Read(path), 1);
        unsigned peak = 0;
        BYTE a = 0, c = 0, g = 0, t = 0;
        char base = 0;
        ASSERT_EQ(back.GetBase(0, peak, a, c, g, t, base), 1);
        EXPECT_EQ(peak, 0x01020304u);
        WORD samples[4] = {};
        ASSERT_EQ(back.GetSample(1, samples[0], samples[1], samples[2], samples[3]), 1);
        EXPECT_EQ(samples[3], 8);
    }
}

TEST_F(ScfTest, PrivateSectionLayout)
{
    CScf scf;
    scf.InitRawDataSizeAndArray(2, 4, 2);
    scf.SetRawData(0, 1, 2, 3, 4);
    scf.SetRawData(1, 0xFFFF, 0x8000, 0, 7);
    scf.InitCvtDataSizeAndArray(1, 9);
    scf.SetCvtData(0, 0xAA, 0xBB, 0xCC);
    scf.SetBarcode("BC");
    scf.SetSubjectID("SID");
    const std::string path = PathOf("private.scf");
    ASSERT_EQ(scf.Write(path), 1);

    const std::string bytes = ReadBytes(path);
    const std::size_t size = 128 + 16 + 3;
    EXPECT_EQ(bytes.substr(48, 8), Big32(size) + Big32(128));
    EXPECT_EQ(bytes.substr(128, 52), std::string(".vaz") + Big32(2) + Big32(128) + Big32(1) + Big32(144) + Big32(300) +
                                         Big32(4) + Big32(2) + Big32(0) + Big32(0) + Big32(9) + Big32(size) +
                                         Little32(size + 128));
    EXPECT_EQ(bytes.substr(256, 19), Big16(1) + Big16(2) + Big16(3) + Big16(4) + Big16(0xFFFF) + Big16(0x8000) + Big16(0) +
                                         Big16(7) + "\xAA\xBB\xCC");
    EXPECT_EQ(bytes.substr(275, 128), "BC" + std::string(126, '\0'));
    EXPECT_EQ(bytes.substr(403, 128), "SID" + std::string(125, '\0'));
    EXPECT_EQ(bytes.size(), 128u + size + 256u);
}

// ---- Round trips --------------------------------------------------------------------------

TEST_F(ScfTest, WhatIsWrittenReadsBackInBothVersions)
{
    for (const unsigned version : {210u, 300u}) {
        const std::string path = WriteSample(version);
        CScf scf;
        ASSERT_EQ(scf.Read(path), 1) << version;
        EXPECT_EQ(scf.GetVersion(), version == 210 ? "2.10" : "3.00");
        EXPECT_EQ(scf.GetMagic(), 0x2E736366u);
        EXPECT_EQ(scf.GetPrivateMagic(), 0x2E76617Au);
        EXPECT_EQ(scf.GetSampleStructSize(), 2u);
        EXPECT_EQ(scf.GetCodeSet(), 2u);
        EXPECT_EQ(scf.GetFileName(), path);
        ExpectStandardContent(scf, MakeContent());
        ExpectPrivateContent(scf, MakeContent());
        EXPECT_EQ(Comments(scf), MakeContent().comments) << "comments come back without line feeds";
        platform::FileStatus status;
        ASSERT_EQ(scf.GetFileStatus(status), 1);
        EXPECT_EQ(status.size, std::filesystem::file_size(path));
    }
}

TEST_F(ScfTest, ReadingAgainReplacesEverything)
{
    const std::string full = WriteSample(300);
    CScf emptyWriter;
    const std::string empty = PathOf("empty.scf");
    ASSERT_EQ(emptyWriter.Write(empty), 1);

    CScf scf;
    ASSERT_EQ(scf.Read(full), 1);
    ASSERT_EQ(scf.Read(empty), 1);
    EXPECT_EQ(scf.GetBaseSize(), 0u);
    EXPECT_EQ(scf.GetBaseSequence(), "");
    EXPECT_EQ(scf.GetFirstCommentPosition(), nullptr);
    WORD a = 0, c = 0, g = 0, t = 0;
    EXPECT_EQ(scf.GetSample(0, a, c, g, t), 0);
    EXPECT_EQ(scf.GetRawData(0, a, c, g, t), 0);
    const char* barcode = nullptr;
    scf.GetBarcode(barcode);
    EXPECT_STREQ(barcode, "");
}

TEST_F(ScfTest, GetFileStatsReadsOnlyTheHeaders)
{
    const std::string path = WriteSample(300);
    CScf scf;
    unsigned samples = 99, raw = 99;
    ASSERT_EQ(scf.GetFileStats(path, samples, raw), 1);
    EXPECT_EQ(samples, MakeContent().samples.size());
    EXPECT_EQ(raw, MakeContent().raw.size());
    EXPECT_EQ(scf.GetBaseSequence(), "");
    WORD a = 0, c = 0, g = 0, t = 0;
    EXPECT_EQ(scf.GetSample(0, a, c, g, t), 0);

    samples = 99;
    raw = 98;
    EXPECT_EQ(scf.GetFileStats(PathOf("missing.scf"), samples, raw), 0);
    EXPECT_EQ(samples, 99u);
    EXPECT_EQ(raw, 98u);
    platform::FileStatus status;
    EXPECT_EQ(scf.GetFileStatus(status), 0);
}

// ---- Versions, defaults, odd files ---------------------------------------------------------

TEST_F(ScfTest, VersionTextDecidesTheLayout)
{
    struct Case {
        unsigned writtenAs;
        const char* versionText;
        int result;
    };
    const Case cases[] = {
        {210, "2.00", 1}, {210, "2.10", 1}, {300, "3.00", 1}, {300, "3.10", 1}, {210, "2.99", 1},
        {210, "1.00", 0}, {300, "4.00", 0}, {300, "abcd", 0}, {300, "\0\0\0\0", 0}, {300, "-3.0", 0},
    };
    for (const Case& test : cases) {
        std::string bytes = ReadBytes(WriteSample(test.writtenAs));
        bytes.replace(36, 4, std::string(test.versionText, 4));
        const std::string path = PathOf("version.scf");
        WriteBytes(path, bytes);
        CScf scf;
        ASSERT_EQ(scf.Read(path), test.result) << test.versionText;
        if (test.result == 1) {
            ExpectStandardContent(scf, MakeContent());
        }
    }
}

TEST_F(ScfTest, WrongMagicIsRefused)
{
    std::string bytes = ReadBytes(WriteSample(300));
    bytes[1] = 'S';
    const std::string path = PathOf("magic.scf");
    WriteBytes(path, bytes);
    CScf scf;
    EXPECT_EQ(scf.Read(path), 0);
    unsigned samples = 0, raw = 0;
    EXPECT_EQ(scf.GetFileStats(path, samples, raw), 0);
    platform::FileStatus status;
    EXPECT_EQ(scf.GetFileStatus(status), 0);
}

TEST_F(ScfTest, MissingOrShortPrivateSectionGivesDefaultFactors)
{
    for (const DWORD privateSize : {0u, 127u}) {
        std::string bytes = ReadBytes(WriteSample(300));
        bytes.replace(48, 4, Big32(privateSize));
        const std::string path = PathOf("noprivate.scf");
        WriteBytes(path, bytes);
        CScf scf;
        ASSERT_EQ(scf.Read(path), 1);
        EXPECT_EQ(scf.GetRawScaleFactor(), 4u);
        EXPECT_EQ(scf.GetRawSampleRate(), 2u);
        EXPECT_EQ(scf.GetAnalyzedScaleFactor(), 1u);
        EXPECT_EQ(scf.GetAnalyzedSampleRate(), 1u);
        EXPECT_EQ(scf.GetCurrentScaleFactor(), 1u);
        EXPECT_EQ(scf.GetRawDataSize(), 0u);
        const char* barcode = nullptr;
        scf.GetBarcode(barcode);
        EXPECT_STREQ(barcode, "");
        ExpectStandardContent(scf, MakeContent());
    }
}

TEST_F(ScfTest, OlderPrivateVersionsGetTheFactorsOfTheirTime)
{
    struct Case {
        DWORD version;
        DWORD rawScale, rawRate, analyzedScale, analyzedRate, currentScale;
    };
    // Written with 8, 9, 3, 5, 6.
    const Case cases[] = {
        {50, 4, 2, 1, 1, 1}, {100, 8, 2, 1, 1, 1}, {199, 8, 2, 1, 1, 1}, {200, 8, 9, 3, 5, 1}, {300, 8, 9, 3, 5, 6},
    };
    for (const Case& test : cases) {
        std::string bytes = ReadBytes(WriteSample(300));
        const std::size_t privateOffset = bytes.size() - (128 + 8 * 11 + 3 * 5 + 256);
        bytes.replace(privateOffset + 20, 4, Big32(test.version));
        const std::string path = PathOf("oldprivate.scf");
        WriteBytes(path, bytes);
        CScf scf;
        ASSERT_EQ(scf.Read(path), 1);
        EXPECT_EQ(scf.GetScfVersion(), test.version);
        EXPECT_EQ((std::array<DWORD, 5>{scf.GetRawScaleFactor(), scf.GetRawSampleRate(), scf.GetAnalyzedScaleFactor(),
                                        scf.GetAnalyzedSampleRate(), scf.GetCurrentScaleFactor()}),
                  (std::array<DWORD, 5>{test.rawScale, test.rawRate, test.analyzedScale, test.analyzedRate,
                                        test.currentScale}))
            << test.version;
    }
}

TEST_F(ScfTest, OneBytePerValueReadsWidened)
{
    // A version 2.10 file with one-byte samples, and the same points in a version 3.00 file.
    for (const bool version3 : {false, true}) {
        const std::string a = {10, 20, 30, 40}, c = {static_cast<char>(255), 0, 1, 2}, g = {5, 5, 5, 5}, t = {0, 0, 0, 9};
        std::string samples;
        if (version3) {
            // Second differences in 8-bit arithmetic.
            for (const std::string& channel : {a, c, g, t}) {
                std::string once = channel, twice;
                for (std::size_t index = 3; index >= 1; --index) {
                    once[index] = static_cast<char>(channel[index] - channel[index - 1]);
                }
                twice = once;
                for (std::size_t index = 3; index >= 1; --index) {
                    twice[index] = static_cast<char>(once[index] - once[index - 1]);
                }
                samples += twice;
            }
        } else {
            for (std::size_t point = 0; point < 4; ++point) {
                samples += {a[point], c[point], g[point], t[point]};
            }
        }
        const std::string header = std::string(".scf") + Big32(4) + Big32(128) + Big32(0) + Big32(0) + Big32(0) +
                                   Big32(0) + Big32(0) + Big32(0) + (version3 ? "3.00" : "2.10") + Big32(1) +
                                   Big32(0) + Big32(0) + Big32(0) + std::string(72, '\0');
        const std::string path = PathOf("onebyte.scf");
        WriteBytes(path, header + samples);

        CScf scf;
        ASSERT_EQ(scf.Read(path), 1);
        EXPECT_EQ(scf.GetSampleStructSize(), 1u);
        for (int point = 0; point < 4; ++point) {
            WORD va = 0, vc = 0, vg = 0, vt = 0;
            ASSERT_EQ(scf.GetSample(point, va, vc, vg, vt), 1);
            EXPECT_EQ((std::array<WORD, 4>{va, vc, vg, vt}),
                      (std::array<WORD, 4>{static_cast<BYTE>(a[point]), static_cast<BYTE>(c[point]),
                                           static_cast<BYTE>(g[point]), static_cast<BYTE>(t[point])}))
                << point << (version3 ? " 3.00" : " 2.10");
        }
        // Written out again, the values take two bytes each.
        const std::string again = PathOf("twobytes.scf");
        ASSERT_EQ(scf.Write(again), 1);
        const std::string bytes = ReadBytes(again);
        EXPECT_EQ(bytes.substr(40, 4), Big32(2));
        CScf back;
        ASSERT_EQ(back.Read(again), 1);
        WORD va = 0, vc = 0, vg = 0, vt = 0;
        ASSERT_EQ(back.GetSample(0, va, vc, vg, vt), 1);
        EXPECT_EQ(vc, 255);
    }
}

TEST_F(ScfTest, SampleWidthOtherThanOneOrTwoGivesNoSamples)
{
    std::string bytes = ReadBytes(WriteSample(210));
    bytes.replace(40, 4, Big32(4));
    const std::string path = PathOf("width4.scf");
    WriteBytes(path, bytes);
    CScf scf;
    ASSERT_EQ(scf.Read(path), 1);
    WORD a = 1, c = 1, g = 1, t = 1;
    EXPECT_EQ(scf.GetSample(0, a, c, g, t), 0);
    EXPECT_EQ((std::array<WORD, 4>{a, c, g, t}), (std::array<WORD, 4>{0, 0, 0, 0}));
}

TEST_F(ScfTest, CommentsSplitAtLineFeedsAndStopAtAZeroByte)
{
    struct Case {
        std::string section;
        std::vector<std::string> comments;
    };
    const Case cases[] = {
        {"A=1\nB=2\n", {"A=1", "B=2"}},
        {"A=1\nB=2", {"A=1", "B=2"}},
        {"A=1\n\nB=2\n", {"A=1", "", "B=2"}},
        {"A=1\nB=2\n\0", {"A=1", "B=2"}},
        {std::string("A=1\0B=2\n", 8), {"A=1"}},
    };
    for (const Case& test : cases) {
        const std::string header = std::string(".scf") + Big32(0) + Big32(0) + Big32(0) + Big32(0) + Big32(0) + Big32(0) +
                                   Big32(static_cast<DWORD>(test.section.size())) + Big32(128) + "3.00" + Big32(2) +
                                   Big32(0) + Big32(0) + Big32(0) + std::string(72, '\0');
        const std::string path = PathOf("comments.scf");
        WriteBytes(path, header + test.section);
        CScf scf;
        ASSERT_EQ(scf.Read(path), 1);
        EXPECT_EQ(Comments(scf), test.comments);
    }
}

// ---- Refused files -------------------------------------------------------------------------

TEST_F(ScfTest, TruncatedFilesAreRefusedAtEveryCut)
{
    for (const unsigned version : {210u, 300u}) {
        const std::string bytes = ReadBytes(WriteSample(version));
        const std::string path = PathOf("cut.scf");
        // Every length short of the whole file loses a piece some section needs.
        for (std::size_t length = 0; length < bytes.size(); length += (length < 200 ? 1 : 7)) {
            WriteBytes(path, bytes.substr(0, length));
            CScf scf;
            EXPECT_EQ(scf.Read(path), 0) << version << " cut at " << length;
        }
        WriteBytes(path, bytes.substr(0, bytes.size() - 1));
        CScf scf;
        EXPECT_EQ(scf.Read(path), 0) << "one byte of the subject ID missing";
    }
}

TEST_F(ScfTest, CountsAndOffsetsBeyondTheFileAreRefused)
{
    const std::string original = ReadBytes(WriteSample(300));
    const std::size_t privateOffset = original.size() - (128 + 8 * 11 + 3 * 5 + 256);
    struct Case {
        const char* what;
        std::size_t offset;
        DWORD value;
    };
    const Case cases[] = {
        {"sample count", 4, 0xFFFFFFFF},     {"sample offset", 8, 0xFFFFFFF0},
        {"base count", 12, 0x40000000},      {"base offset", 24, static_cast<DWORD>(original.size())},
        {"comment size", 28, 0xFFFFFFFF},    {"comment offset", 32, 0xFFFFFFFF},
        {"private offset", 52, 0xFFFFFF80},  {"raw points", privateOffset + 4, 0xFFFFFFFF},
        {"raw offset", privateOffset + 8, 0xFFFFFFFF}, {"converted points", privateOffset + 12, 0x7FFFFFFF},
        {"converted offset", privateOffset + 16, 0xFFFFFFF0},
    };
    for (const Case& test : cases) {
        std::string bytes = original;
        bytes.replace(test.offset, 4, Big32(test.value));
        const std::string path = PathOf("inconsistent.scf");
        WriteBytes(path, bytes);
        CScf scf;
        EXPECT_EQ(scf.Read(path), 0) << test.what;
        platform::FileStatus status;
        EXPECT_EQ(scf.GetFileStatus(status), 0) << test.what;
    }
}

TEST_F(ScfTest, MissingFileFails)
{
    CScf scf;
    EXPECT_EQ(scf.Read(PathOf("absent.scf")), 0);
    EXPECT_EQ(scf.GetFileName(), PathOf("absent.scf"));
    platform::FileStatus status;
    EXPECT_EQ(scf.GetFileStatus(status), 0);
}

TEST_F(ScfTest, FailedWriteLeavesTheExistingFile)
{
    const std::string path = WriteSample(300, "kept.scf");
    const std::string before = ReadBytes(path);
    CScf big;
    big.InitSampleSizeAndArray(100000, 1, 1);
    {
        tracetest::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Active());
        EXPECT_EQ(big.Write(path), 0);
    }
    EXPECT_EQ(ReadBytes(path), before);
    platform::FileStatus status;
    EXPECT_EQ(big.GetFileStatus(status), 0);
    EXPECT_EQ(big.Write(PathOf("no-such-folder/x.scf")), 0);
}

// ---- Element access ------------------------------------------------------------------------

TEST_F(ScfTest, ElementAccessOutsideTheArraysChangesNothing)
{
    CScf scf;
    scf.InitBaseSizeAndArray(2);
    scf.InitSampleSizeAndArray(2, 1, 1);
    scf.InitRawDataSizeAndArray(2, 1, 1);
    scf.InitCvtDataSizeAndArray(2, 1);
    for (const int index : {-1, 2, 1 << 30}) {
        EXPECT_EQ(scf.SetBase(index, 1, 1, 1, 1, 1, 'A'), 0) << index;
        EXPECT_EQ(scf.SetSample(index, 1, 1, 1, 1), 0) << index;
        EXPECT_EQ(scf.SetRawData(index, 1, 1, 1, 1), 0) << index;
        EXPECT_EQ(scf.SetCvtData(index, 1, 1, 1), 0) << index;
        unsigned peak = 7;
        BYTE a = 7, c = 7, g = 7, t = 7;
        char base = 'x';
        EXPECT_EQ(scf.GetBase(index, peak, a, c, g, t, base), 0);
        EXPECT_EQ(peak, 7u);
        EXPECT_EQ(base, 'x');
        WORD w1 = 7, w2 = 7, w3 = 7, w4 = 7;
        EXPECT_EQ(scf.GetRawData(index, w1, w2, w3, w4), 0);
        EXPECT_EQ(w1, 7);
        EXPECT_EQ(scf.GetCvtData(index, a, c, g), 0);
        EXPECT_EQ(a, 7);
    }
    // Sizing zero-fills, and a spare byte survives SetBase.
    unsigned peak = 7;
    BYTE a = 7, c = 7, g = 7, t = 7;
    char base = 'x';
    ASSERT_EQ(scf.GetBase(1, peak, a, c, g, t, base), 1);
    EXPECT_EQ(peak, 0u);
    EXPECT_EQ(base, '\0');
}

TEST_F(ScfTest, TextFieldsKeepAtMost127Characters)
{
    CScf scf;
    const std::string longText(200, 'b');
    scf.SetBarcode(longText.c_str());
    scf.SetSubjectID("subject");
    const char* text = nullptr;
    scf.GetBarcode(text);
    EXPECT_EQ(std::string(text), longText.substr(0, 127));
    scf.SetBarcode(nullptr);
    scf.GetBarcode(text);
    EXPECT_STREQ(text, "");
    scf.GetSubjectID(text);
    EXPECT_STREQ(text, "subject");
}

TEST_F(ScfTest, AddCommentAppendsALineFeed)
{
    CScf scf;
    EXPECT_EQ(scf.GetFirstCommentPosition(), nullptr);
    scf.AddComment("A=1");
    scf.AddComment("");
    EXPECT_EQ(Comments(scf), (std::vector<std::string>{"A=1\n", "\n"}));
}

// ---- The independent reader: io_lib's tools ------------------------------------------------

// Runs an installed program with stdin and stdout redirected to files (empty for none); returns
// its exit status, or -1 when it could not be started.
int RunTool(const std::string& program, const std::vector<std::string>& arguments, const std::string& stdinPath,
            const std::string& stdoutPath)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!stdinPath.empty()) {
        posix_spawn_file_actions_addopen(&actions, 0, stdinPath.c_str(), O_RDONLY, 0);
    }
    if (!stdoutPath.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int started = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        return -1;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

bool PeerMissing(const std::string& program)
{
    return access(program.c_str(), X_OK) != 0;
}

#define REQUIRE_PEER(program)                                                                              \
    SKIP_OR_FAIL_WITHOUT(!PeerMissing(program), program << " is missing (package staden-io-lib-utils)")

// scf_dump's text, by section ("[Bases]", "[A_Trace]", ...), one entry per line.
std::map<std::string, std::vector<std::string>> DumpSections(const std::string& text)
{
    std::map<std::string, std::vector<std::string>> sections;
    std::string current;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.front() == '[') {
            current = line;
        } else if (!line.empty()) {
            sections[current].push_back(line);
        }
    }
    return sections;
}

TEST_F(ScfTest, IoLibDumpsOurFilesWithTheSameValues)
{
    REQUIRE_PEER(std::string("/usr/bin/scf_dump"));
    const TraceContent content = MakeContent();
    for (const unsigned version : {210u, 300u}) {
        const std::string path = WriteSample(version);
        const std::string dumpPath = PathOf("dump.txt");
        ASSERT_EQ(RunTool("/usr/bin/scf_dump", {path}, "", dumpPath), 0) << version;
        auto sections = DumpSections(ReadBytes(dumpPath));

        ASSERT_EQ(sections["[Bases]"].size(), content.bases.size()) << version;
        for (std::size_t index = 0; index < content.bases.size(); ++index) {
            std::istringstream line(sections["[Bases]"][index]);
            char base = 0;
            unsigned long peak = 0;
            unsigned a = 0, c = 0, g = 0, t = 0;
            line >> base >> peak >> a >> c >> g >> t;
            const auto& call = content.bases[index];
            EXPECT_EQ(base, call.base) << version << " base " << index;
            EXPECT_EQ(peak, call.peak) << version << " base " << index;
            EXPECT_EQ((std::array<unsigned, 4>{a, c, g, t}), (std::array<unsigned, 4>{call.a, call.c, call.g, call.t}))
                << version << " base " << index;
        }
        const char* traces[] = {"[A_Trace]", "[C_Trace]", "[G_Trace]", "[T_Trace]"};
        for (std::size_t channel = 0; channel < 4; ++channel) {
            const std::vector<std::string>& values = sections[traces[channel]];
            ASSERT_EQ(values.size(), content.samples.size()) << version << traces[channel];
            for (std::size_t point = 0; point < values.size(); ++point) {
                EXPECT_EQ(std::stoul(values[point]), content.samples[point][channel])
                    << version << traces[channel] << " point " << point;
            }
        }
        EXPECT_EQ(sections["[Comments]"], content.comments) << version;
        EXPECT_NE(ReadBytes(dumpPath).find(version == 210 ? "2.10\t\t# version" : "3.00\t\t# version"),
                  std::string::npos);
    }
}

// io_lib reads our file and writes its own: versions 3.00, 2.10 and 3.00 with one-byte samples.
// Reading those gives back the standard part (io_lib keeps no private section).
TEST_F(ScfTest, WeReadWhatIoLibWritesFromOurFiles)
{
    REQUIRE_PEER(std::string("/usr/bin/convert_trace"));
    REQUIRE_PEER(std::string("/usr/bin/makeSCF"));
    for (const unsigned version : {210u, 300u}) {
        const std::string ours = WriteSample(version);

        const std::string converted = PathOf("converted.scf");
        ASSERT_EQ(RunTool("/usr/bin/convert_trace", {"-in_format", "scf", "-out_format", "scf"}, ours, converted), 0);
        const std::string version2 = PathOf("made2.scf");
        ASSERT_EQ(RunTool("/usr/bin/makeSCF", {"-2", "-scf", ours, "-output", version2}, "", ""), 0);

        for (const std::string& path : {converted, version2}) {
            CScf scf;
            ASSERT_EQ(scf.Read(path), 1) << path;
            ExpectStandardContent(scf, MakeContent());
            // makeSCF adds comments of its own after ours.
            const std::vector<std::string> comments = Comments(scf);
            ASSERT_GE(comments.size(), 3u);
            EXPECT_EQ(std::vector<std::string>(comments.begin(), comments.begin() + 3), MakeContent().comments);
            EXPECT_EQ(scf.GetRawScaleFactor(), 4u) << "io_lib writes no private section";
        }
        EXPECT_EQ(ReadBytes(version2).substr(36, 2), "2.") << "a version 2 layout";
    }

    // Small values that fit one byte each.
    CScf small;
    small.InitSampleSizeAndArray(3, 1, 1);
    small.SetSample(0, 0, 10, 200, 255);
    small.SetSample(1, 1, 11, 201, 254);
    small.SetSample(2, 2, 12, 202, 253);
    const std::string ours = PathOf("small.scf");
    ASSERT_EQ(small.Write(ours), 1);
    const std::string eightBit = PathOf("made8.scf");
    ASSERT_EQ(RunTool("/usr/bin/makeSCF", {"-8", "-scf", ours, "-output", eightBit}, "", ""), 0);
    CScf scf;
    ASSERT_EQ(scf.Read(eightBit), 1);
    EXPECT_EQ(scf.GetSampleStructSize(), 1u);
    WORD a = 0, c = 0, g = 0, t = 0;
    ASSERT_EQ(scf.GetSample(2, a, c, g, t), 1);
    EXPECT_EQ((std::array<WORD, 4>{a, c, g, t}), (std::array<WORD, 4>{2, 12, 202, 253}));
}

} // namespace
