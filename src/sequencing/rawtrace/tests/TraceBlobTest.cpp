// The three stored forms of the trace blob and what a damaged one does on loading.
#include "sequencing/rawtrace/TraceBlob.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "system/toolbelt/traces/LzssCompressor.h"

namespace {

std::vector<BYTE> RecordBytes(std::size_t count)
{
    std::vector<BYTE> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<BYTE>((i * 7) % 23);
    return bytes;
}

TEST(TraceBlobTest, LzssBlobsAreExactlyTheCompressorsOutput)
{
    const std::vector<BYTE> records = RecordBytes(400 * 18);
    for (const char* configured : {"LZSS", "lzss"}) {
        std::string method;
        std::vector<BYTE> blob;
        EncodeTraceBlob(configured, records.data(), static_cast<LONG>(records.size()), method, blob);
        EXPECT_EQ(method, configured);
        BYTE* compressed = nullptr;
        DWORD length = 0;
        CLZSS_Compressor compressor;
        ASSERT_TRUE(compressor.CompressBlock(compressed, length, records.data(), static_cast<DWORD>(records.size())));
        EXPECT_EQ(blob, std::vector<BYTE>(compressed, compressed + length));
        std::free(compressed);
        EXPECT_LT(blob.size(), records.size());

        std::vector<BYTE> decoded;
        std::string error;
        ASSERT_TRUE(DecodeTraceBlob(method, blob.data(), blob.size(), decoded, error)) << error;
        EXPECT_EQ(decoded, records);
    }
}

TEST(TraceBlobTest, DebugFullStoresTheByteCountAndOtherMethodsNothing)
{
    const std::vector<BYTE> records = RecordBytes(400 * 18);
    struct Case {
        const char* configured;
        const char* stored;
    };
    for (const Case& c : {Case{"DebugFull", "DebugFull:7200"}, Case{"debugfull", "DebugFull:7200"},
                          Case{"none", ""}, Case{"DebugFull2", ""}}) {
        std::string method;
        std::vector<BYTE> blob;
        EncodeTraceBlob(c.configured, records.data(), static_cast<LONG>(records.size()), method, blob);
        EXPECT_EQ(method, c.stored) << c.configured;
        EXPECT_EQ(blob, records) << c.configured;
        std::vector<BYTE> decoded;
        std::string error;
        ASSERT_TRUE(DecodeTraceBlob(method, blob.data(), blob.size(), decoded, error)) << error;
        EXPECT_EQ(decoded, records);
    }
}

TEST(TraceBlobTest, DamagedBlobsFailWithoutReadingBeyondThem)
{
    const std::vector<BYTE> blob = RecordBytes(36);
    std::vector<BYTE> decoded;
    std::string error;
    EXPECT_TRUE(DecodeTraceBlob("DebugFull:18", blob.data(), blob.size(), decoded, error));
    EXPECT_EQ(decoded.size(), 18u);
    for (const char* method : {"DebugFull:37", "DebugFull:", "DebugFull", "DebugFull:99999999999999999999"}) {
        EXPECT_FALSE(DecodeTraceBlob(method, blob.data(), blob.size(), decoded, error)) << method;
        EXPECT_TRUE(decoded.empty());
    }
    EXPECT_FALSE(DecodeTraceBlob("ZIP", blob.data(), blob.size(), decoded, error));
    EXPECT_EQ(error, "load_OGramData -- unknown compression method 'ZIP'.");
}

} // namespace
