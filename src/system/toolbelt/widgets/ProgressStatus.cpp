#include "system/toolbelt/widgets/ProgressStatus.h"

#include "platform/base/Format.h"

#include <string_view>

namespace {

constexpr std::size_t TextLimit = 511;
constexpr std::size_t LineLimit = 1023;

} // namespace

int ProgressCounter::Step()
{
    ++position_;
    if (total_ != 0 && position_ <= total_) {
        return static_cast<int>(static_cast<long long>(position_) * 100 / total_);
    }
    return 100;
}

std::string ShortenStatusLine(const char* format, const char* text, int fieldWidth,
                              const std::function<int(const std::string&)>& widthOf)
{
    std::string work(std::string_view(text != nullptr ? text : "").substr(0, TextLimit));
    long length = static_cast<long>(work.size());
    const int limit = fieldWidth * 3 / 2;
    for (;;) {
        std::string line = platform::Format(format != nullptr ? format : "%s", work);
        if (line.size() > LineLimit) {
            line.resize(LineLimit);
        }
        if (widthOf(line) <= limit || length <= 0) {
            return line;
        }
        length = std::max(0L, length - 10);
        work.resize(static_cast<std::size_t>(length));
        work += "...";
    }
}
