#include "sequencing/rawtrace/TraceBlob.h"

#include <cerrno>
#include <cstdlib>

#include "platform/base/FixedText.h"
#include "platform/base/Format.h"
#include "system/toolbelt/traces/LzssCompressor.h"

namespace {

constexpr const char* DebugFull = "DebugFull";

bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    const std::string head = text.substr(0, std::char_traits<char>::length(prefix));
    return platform::CompareNoCase(head, prefix) == 0;
}

} // namespace

void EncodeTraceBlob(const std::string& configuredMethod, const BYTE* records, LONG used, std::string& storedMethod,
                     std::vector<BYTE>& blob)
{
    blob.clear();
    if (platform::CompareNoCase(configuredMethod, "LZSS") == 0) {
        BYTE* compressed = nullptr;
        DWORD length = 0;
        CLZSS_Compressor compressor;
        if (compressor.CompressBlock(compressed, length, records, static_cast<DWORD>(used)) != FALSE) {
            blob.assign(compressed, compressed + length);
            std::free(compressed);
            storedMethod = configuredMethod;
            return;
        }
        // Without memory for the compressed copy the records are stored as they are.
    }
    if (records != nullptr && used > 0)
        blob.assign(records, records + used);
    storedMethod = platform::CompareNoCase(configuredMethod, DebugFull) == 0
                       ? platform::Format("%s:%lu", DebugFull, static_cast<unsigned long>(used))
                       : std::string();
}

bool DecodeTraceBlob(const std::string& storedMethod, const BYTE* blob, std::size_t size, std::vector<BYTE>& records,
                     std::string& error)
{
    records.clear();
    if (platform::CompareNoCase(storedMethod, "LZSS") == 0) {
        if (size == 0)
            return true;
        BYTE* expanded = nullptr;
        DWORD length = 0;
        CLZSS_Compressor compressor;
        if (compressor.DecompressBlock(expanded, length, blob, static_cast<DWORD>(size)) == FALSE) {
            error = "load_OGramData -- the compressed trace cannot be expanded.";
            return false;
        }
        records.assign(expanded, expanded + length);
        std::free(expanded);
        return true;
    }
    if (StartsWithNoCase(storedMethod, DebugFull)) {
        const std::size_t colon = storedMethod.find(':');
        const char* digits = colon == std::string::npos ? "" : storedMethod.c_str() + colon + 1;
        char* end = nullptr;
        errno = 0;
        const unsigned long long count = std::strtoull(digits, &end, 10);
        if (end == digits || errno != 0 || count > size) {
            error = platform::Format("load_OGramData -- the trace holds %zu bytes, not '%s'.", size, digits);
            return false;
        }
        records.assign(blob, blob + count);
        return true;
    }
    if (storedMethod.empty()) {
        if (size > 0)
            records.assign(blob, blob + size);
        return true;
    }
    error = platform::Format("load_OGramData -- unknown compression method '%s'.", storedMethod.c_str());
    return false;
}
