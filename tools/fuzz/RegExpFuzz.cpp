// Compiles an arbitrary expression and runs every kind of search on an arbitrary text.
// Input: one byte of options, the expression up to the first zero byte, then the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "system/toolbelt/tools/RegExp.h"

namespace {

void CheckMatch(const CRegExp& re, int found, int textLength, int rangeStart) {
    if (found < 0)
        return;
    const int length = re.GetFindLen();
    if (found < rangeStart || length < 0 || found + length > textLength)
        std::abort();
    const char* start = nullptr;
    const char* stop = nullptr;
    re.GetFindStartStop(start, stop);
    if (start == nullptr || stop - start != length)
        std::abort();
    for (int group = -1; group <= 10; ++group) {
        std::unique_ptr<char[]> tagged(re.GetTaggedString(group));
        if (tagged && std::strlen(tagged.get()) > static_cast<std::size_t>(length))
            std::abort();
    }
    std::unique_ptr<char[]> replaced(re.GetReplaceString("<&|\\1|\\9|\\\\|\\&|\\>"));
    if (!replaced)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const int options = data[0];
    const char* begin = reinterpret_cast<const char*>(data + 1);
    const std::size_t rest = size - 1;
    const void* zero = std::memchr(begin, '\0', rest);
    const std::size_t expressionLength = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - begin) : rest;
    const std::string expression(begin, expressionLength);
    std::string text;
    if (expressionLength < rest)
        text.assign(begin + expressionLength + 1, rest - expressionLength - 1);
    text.resize(std::strlen(text.c_str()));  // the searched texts are zero-terminated

    CRegExp re;
    char error[43];
    const int caseFold = options & 1;
    if (!re.RegComp(expression.c_str(), caseFold, error))
        return 0;
    const int length = static_cast<int>(text.size());
    CheckMatch(re, re.RegFind(text.c_str()), length, 0);
    const int start = static_cast<int>(options >> 4) - 2;
    const int end = length - static_cast<int>((options >> 1) & 7);
    CheckMatch(re, re.RegFind(text.c_str(), start, end, caseFold), length, start < 0 ? 0 : start);
    CheckMatch(re, re.ReverseRegFind(text.c_str(), start, end, caseFold), length, start < 0 ? 0 : start);
    return 0;
}
