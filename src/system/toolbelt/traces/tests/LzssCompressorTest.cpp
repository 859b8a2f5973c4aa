#include "system/toolbelt/traces/LzssCompressor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

Bytes FromText(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Runs one block operation and takes the malloc'ed result over into a vector.
Bytes RunBlock(YxDataCompressor& compressor, bool compress, const Bytes& input) {
    BYTE* output = nullptr;
    DWORD length = 12345;
    const int result = compress
        ? compressor.CompressBlock(output, length, input.data(), static_cast<DWORD>(input.size()))
        : compressor.DecompressBlock(output, length, input.data(), static_cast<DWORD>(input.size()));
    EXPECT_EQ(result, TRUE);
    EXPECT_NE(output, nullptr);
    Bytes bytes(output, output + length);
    std::free(output);
    return bytes;
}

Bytes Compress(const Bytes& input) {
    CLZSS_Compressor compressor;
    return RunBlock(compressor, true, input);
}

Bytes Expand(const Bytes& input) {
    CLZSS_Compressor compressor;
    return RunBlock(compressor, false, input);
}

struct GoldenCase {
    const char* name;
    std::string text;
    Bytes compressed;
};

class LzssGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(LzssGoldenTest, CompressesToTheStoredBytesAndBack) {
    const GoldenCase& golden = GetParam();
    EXPECT_EQ(Compress(FromText(golden.text)), golden.compressed);
    EXPECT_EQ(Expand(golden.compressed), FromText(golden.text));
}

INSTANTIATE_TEST_SUITE_P(
    Examples, LzssGoldenTest,
    ::testing::Values(
        GoldenCase{"ThreeLiterals", "abc", {0x07, 0x61, 0x62, 0x63}},
        // a literal, then position 4078 length 18 overlapping its own output, then a literal
        GoldenCase{"RunOfTwenty", std::string(20, 'a'), {0x05, 0x61, 0xEE, 0xFF, 0x61}},
        GoldenCase{"RepeatedWord", "abcabcabcabc", {0x07, 0x61, 0x62, 0x63, 0xEE, 0xF6}},
        // a reference into the initial blank fill of the ring
        GoldenCase{"TenBlanks", std::string(10, ' '), {0x00, 0xED, 0xF7}}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

Bytes EveryByteValue() {
    Bytes bytes;
    for (int round = 0; round < 3; ++round)
        for (int value = 0; value < 256; ++value)
            bytes.push_back(static_cast<BYTE>(round == 1 ? 255 - value : value));
    return bytes;
}

Bytes Runs() {
    Bytes bytes;
    for (int value : {0, 0x20, 0xFF, int{'a'}, 0}) {
        for (int length : {1, 2, 3, 17, 18, 19, 37, 5000})
            bytes.insert(bytes.end(), static_cast<size_t>(length), static_cast<BYTE>(value + length % 3));
    }
    return bytes;
}

Bytes RandomBytes(size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    Bytes bytes(size);
    for (BYTE& byte : bytes)
        byte = static_cast<BYTE>(generator());
    return bytes;
}

// Random text that repeats earlier pieces at every distance the ring can hold and beyond, so
// matches cross the ring's wrap and old strings leave the trees.
Bytes RepetitiveBytes(size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    Bytes bytes;
    while (bytes.size() < size) {
        if (bytes.size() > 20 && generator() % 3 != 0) {
            const size_t distance = 1 + generator() % std::min<size_t>(bytes.size(), 6000);
            const size_t length = 1 + generator() % 40;
            const size_t from = bytes.size() - distance;
            for (size_t i = 0; i < length; ++i)
                bytes.push_back(bytes[from + i]);
        } else {
            bytes.push_back(static_cast<BYTE>('a' + generator() % 4));
        }
    }
    return bytes;
}

Bytes TraceLike(size_t samples) {
    std::mt19937 generator(7);
    Bytes bytes;
    for (size_t i = 0; i < samples; ++i) {
        const int value = 800 + static_cast<int>(400 * ((i / 13) % 7)) + static_cast<int>(generator() % 9);
        bytes.push_back(static_cast<BYTE>(value & 0xFF));
        bytes.push_back(static_cast<BYTE>(value >> 8));
    }
    return bytes;
}

struct RoundTripCase {
    const char* name;
    Bytes data;
};

class LzssRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(LzssRoundTripTest, ExpandsToTheOriginalBlock) {
    const Bytes& data = GetParam().data;
    const Bytes compressed = Compress(data);
    EXPECT_EQ(Expand(compressed), data);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, LzssRoundTripTest,
    ::testing::Values(RoundTripCase{"OneByte", {0x42}},
                      RoundTripCase{"EveryByteValue", EveryByteValue()},
                      RoundTripCase{"RunsAroundTheMatchLimits", Runs()},
                      RoundTripCase{"RandomBytes", RandomBytes(100000, 1)},
                      RoundTripCase{"RepetitiveText", RepetitiveBytes(300000, 2)},
                      RoundTripCase{"TraceLikeSamples", TraceLike(60000)}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST(LzssCompressorTest, CompressesRepetitiveDataAndBarelyGrowsRandomData) {
    const Bytes repetitive = RepetitiveBytes(100000, 3);
    EXPECT_LT(Compress(repetitive).size(), repetitive.size() / 2);
    // Incompressible data costs one flag byte per eight literals.
    const Bytes random = RandomBytes(80000, 4);
    const size_t size = Compress(random).size();
    EXPECT_GE(size, random.size());
    EXPECT_LE(size, random.size() + random.size() / 8 + 1);
}

TEST(LzssCompressorTest, EmptyBlockGivesABufferOfLengthZero) {
    CLZSS_Compressor compressor;
    for (const bool compress : {true, false}) {
        BYTE* output = nullptr;
        DWORD length = 99;
        const BYTE nothing = 0;
        const int result = compress ? compressor.CompressBlock(output, length, &nothing, 0)
                                    : compressor.DecompressBlock(output, length, &nothing, 0);
        EXPECT_EQ(result, TRUE);
        EXPECT_NE(output, nullptr);
        EXPECT_EQ(length, 0u);
        std::free(output);
    }
}

TEST(LzssCompressorTest, NullInputWithALengthIsRefused) {
    CLZSS_Compressor compressor;
    BYTE* output = reinterpret_cast<BYTE*>(&compressor);
    DWORD length = 99;
    EXPECT_EQ(compressor.DecompressBlock(output, length, nullptr, 10), FALSE);
    EXPECT_EQ(output, nullptr);
    EXPECT_EQ(length, 0u);
}

TEST(LzssCompressorTest, StreamCutInsideItsLastItemGivesWhatWasDecodedBefore) {
    struct Cut {
        Bytes stream;
        std::string expected;
    };
    const Cut cuts[] = {
        {{0x07, 0x61, 0x62, 0x63, 0xEE}, "abc"},       // inside a reference
        {{0x05, 0x61, 0xEE, 0xFF}, std::string(19, 'a')},  // before the last literal
        {{0x05, 0x61, 0xEE}, "a"},
        {{0x05}, ""},                                  // flag byte only
        {{0xFF, 'x', 'y', 'z', 'x', 'y', 'z', 'x', 'y', 0x01}, "xyzxyzxy"},  // new group without its item
    };
    for (const Cut& cut : cuts)
        EXPECT_EQ(Expand(cut.stream), FromText(cut.expected));
}

TEST(LzssCompressorTest, DamagedStreamsReadTheInitialRingFill) {
    // Position 0 lies in the blank fill; position 4078 in the zeroed write area.
    EXPECT_EQ(Expand({0x00, 0x00, 0x0F}), FromText(std::string(18, ' ')));
    EXPECT_EQ(Expand({0x00, 0xEE, 0xF0}), Bytes(3, 0));
}

TEST(LzssCompressorTest, ExpansionGrowsTheOutputAsOftenAsNeeded) {
    // Groups of eight 18-byte references expand about 8.5 times: far beyond the first guess of
    // 2.5 times the input, so the output buffer is grown many times.
    Bytes stream = {0x01, 'q', 0xEE, 0xFF, 0xEE, 0xFF, 0xEE, 0xFF, 0xEE, 0xFF, 0xEE, 0xFF, 0xEE, 0xFF, 0xEE, 0xFF};
    const Bytes group = {0x00, 0xEE, 0xFF, 0xEE, 0xFF, 0xEE, 0xFF, 0xEE, 0xFF, 0xEE, 0xFF, 0xEE, 0xFF, 0xEE, 0xFF, 0xEE, 0xFF};
    for (int i = 0; i < 4000; ++i)
        stream.insert(stream.end(), group.begin(), group.end());
    const Bytes expanded = Expand(stream);
    EXPECT_EQ(expanded.size(), 1u + 7 * 18 + 4000u * 8 * 18);
    EXPECT_EQ(expanded, Bytes(expanded.size(), 'q'));
}

TEST(LzssCompressorTest, ReusedInstanceTreatsEveryBlockAlone) {
    CLZSS_Compressor compressor;
    YxDataCompressor& anyCompressor = compressor;
    const Bytes first = RepetitiveBytes(20000, 5);
    const Bytes second = FromText("abcabcabcabc");
    const Bytes firstCompressed = RunBlock(anyCompressor, true, first);
    EXPECT_EQ(RunBlock(anyCompressor, true, second), Bytes({0x07, 0x61, 0x62, 0x63, 0xEE, 0xF6}));
    EXPECT_EQ(RunBlock(anyCompressor, true, first), firstCompressed);
    EXPECT_EQ(RunBlock(anyCompressor, false, firstCompressed), first);
}

}  // namespace
