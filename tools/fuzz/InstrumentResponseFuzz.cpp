// Reads arbitrary bytes as every instrument answer the run engine parses: change lists, item
// value records, the banner, service messages and data answers. Values stay within their caps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "inc/InstrumentPacket.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> answer(data, size);
    for (const ItemValueRecord& record : ParseChangeList(answer)) {
        if (record.value.size() > kMaxItemValueLength || record.qualifier.size() > kMaxQualifierLength ||
            record.item < 0 || record.item > kMaxPacketNumber) {
            std::abort();
        }
    }
    if (const auto record = ParseItemValueRecord(answer)) {
        if (record->value.size() > kMaxItemValueLength) {
            std::abort();
        }
    }
    if (const auto banner = ParseBanner(answer)) {
        if (banner->identity.size() > 12) {
            std::abort();
        }
    }
    if (const auto messages = ParseServiceMessages(answer)) {
        if (messages->size() != size / 4) {
            std::abort();
        }
    }
    ClassifyDataAnswer(answer);
    return 0;
}
