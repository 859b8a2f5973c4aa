#pragma once
// The instrument's command and response packets: opcodes, link answers, command status values,
// the builders of every command form and the parsers of every response form. Header-only, so
// the simulator, the GPIB back-end and the run engine share one definition.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using InstrumentPacket = std::vector<std::uint8_t>;

namespace opcode {
inline constexpr std::uint8_t kExecute = 0x30;        // '0'
inline constexpr std::uint8_t kSetItem = 0x2B;        // '+'
inline constexpr std::uint8_t kReadItem = 0x5C;       // '\\'
inline constexpr std::uint8_t kConfigQuery = 0x51;    // 'Q'
inline constexpr std::uint8_t kStatusPoll = 0x52;     // 'R'
inline constexpr std::uint8_t kStatus = 0x53;         // 'S'
inline constexpr std::uint8_t kData = 0x55;           // 'U'
inline constexpr std::uint8_t kIdentity = 0x58;       // 'X'
inline constexpr std::uint8_t kServiceMessages = 0x5A; // 'Z'
inline constexpr std::uint8_t kChangedItems = 0x5B;   // '['
inline constexpr std::uint8_t kTimeProgramStart = 0x78; // 'x'
inline constexpr std::uint8_t kTimeProgramRecords = 0x79; // 'y'
inline constexpr std::uint8_t kTimeProgramEnd = 0x7F;
inline constexpr std::uint8_t kPanicStop = 0xE0;
} // namespace opcode

// One-byte link answers.
inline constexpr std::uint8_t kNak0 = 0x90;
inline constexpr std::uint8_t kNak2 = 0x92;
inline constexpr std::uint8_t kNak3 = 0x93;
inline constexpr std::uint8_t kNak4NoData = 0x94;
inline constexpr std::uint8_t kNak5EndOfData = 0x95;
inline constexpr std::uint8_t kAcknowledge = 0xA0;
inline constexpr std::uint8_t kAcknowledgeData = 0xA4;

// Command status values (word at offset 18 of the command record).
inline constexpr std::uint32_t kCommandGood = 0;
inline constexpr std::uint32_t kCommandTruncated = 10;
inline constexpr std::uint32_t kCommandNak0 = 18;
inline constexpr std::uint32_t kCommandNak2 = 19;
inline constexpr std::uint32_t kCommandNak3 = 20;
inline constexpr std::uint32_t kCommandNoAnswer = 26;
inline constexpr std::uint32_t kCommandEmptyAnswer = 27;

inline constexpr std::uint8_t kItemSeparator = 0x08;
inline constexpr std::uint8_t kRecordSeparator = 0x09;
inline constexpr std::size_t kMaxItemValueLength = 68;
inline constexpr std::size_t kMaxQualifierLength = 10;
inline constexpr int kMaxPacketNumber = 9999;
inline constexpr std::uint16_t kDateTimeItem = 94;

inline InstrumentPacket BuildBarePacket(std::uint8_t op)
{
    return {op};
}

// Opcode and the number as four digits; nullopt for a number outside 0..9999.
inline std::optional<InstrumentPacket> BuildNumberedPacket(std::uint8_t op, int number)
{
    if (number < 0 || number > kMaxPacketNumber) {
        return std::nullopt;
    }
    InstrumentPacket packet{op};
    char digits[4] = {char('0' + number / 1000), char('0' + number / 100 % 10),
                      char('0' + number / 10 % 10), char('0' + number % 10)};
    packet.insert(packet.end(), digits, digits + 4);
    return packet;
}

inline std::optional<InstrumentPacket> BuildItemSetPacket(int item, std::string_view value)
{
    auto packet = BuildNumberedPacket(opcode::kSetItem, item);
    if (packet) {
        packet->push_back(kItemSeparator);
        packet->insert(packet->end(), value.begin(), value.end());
    }
    return packet;
}

inline std::optional<InstrumentPacket> BuildExecutePacket(int command, std::string_view parameter = {})
{
    auto packet = BuildNumberedPacket(opcode::kExecute, command);
    if (packet) {
        packet->insert(packet->end(), parameter.begin(), parameter.end());
    }
    return packet;
}

inline InstrumentPacket BuildTwoBytePacket(std::uint8_t op, std::uint8_t parameter)
{
    return {op, parameter};
}

// The date and time item set: `localTime` is the 19-character "%Y %m %d %H:%M:%S" text; the
// packet is the only one that carries its terminator (26 bytes). nullopt for another length.
inline std::optional<InstrumentPacket> BuildDateTimePacket(std::string_view localTime)
{
    if (localTime.size() != 19) {
        return std::nullopt;
    }
    auto packet = BuildItemSetPacket(kDateTimeItem, localTime);
    packet->push_back(0);
    return packet;
}

struct ItemValueRecord {
    int item = 0;
    std::string value;
    std::string qualifier;
};

// One item value record: four digits, 0x08, the value (cut to 68), optionally 0x08 and a
// qualifier (cut to 10); it ends at TAB, NUL or the end. nullopt when the fifth byte is not the
// separator or the digits are not digits.
inline std::optional<ItemValueRecord> ParseItemValueRecord(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 5 || bytes[4] != kItemSeparator) {
        return std::nullopt;
    }
    ItemValueRecord record;
    for (std::size_t i = 0; i < 4; ++i) {
        if (bytes[i] < '0' || bytes[i] > '9') {
            return std::nullopt;
        }
        record.item = record.item * 10 + (bytes[i] - '0');
    }
    std::string* field = &record.value;
    std::size_t limit = kMaxItemValueLength;
    for (std::size_t i = 5; i < bytes.size(); ++i) {
        const std::uint8_t byte = bytes[i];
        if (byte == kRecordSeparator || byte == 0) {
            break;
        }
        if (byte == kItemSeparator && field == &record.value) {
            field = &record.qualifier;
            limit = kMaxQualifierLength;
            continue;
        }
        if (field->size() < limit) {
            field->push_back(static_cast<char>(byte));
        }
    }
    return record;
}

// The answer to '[': records separated by TAB. Empty for no changes and for an invalid answer
// of 1 to 5 bytes; a record without its separator is skipped.
inline std::vector<ItemValueRecord> ParseChangeList(std::span<const std::uint8_t> answer)
{
    std::vector<ItemValueRecord> records;
    if (answer.size() <= 5) {
        return records;
    }
    std::size_t start = 0;
    while (start < answer.size()) {
        std::size_t end = start;
        while (end < answer.size() && answer[end] != kRecordSeparator) {
            ++end;
        }
        if (auto record = ParseItemValueRecord(answer.subspan(start, end - start))) {
            records.push_back(std::move(*record));
        }
        start = end + 1;
    }
    return records;
}

struct InstrumentBanner {
    bool largeModel = false;
    std::string identity;
    std::uint8_t typeCode = 0;
};

// The 16-byte answer to 'X'; any other length is a failed banner command.
inline std::optional<InstrumentBanner> ParseBanner(std::span<const std::uint8_t> answer)
{
    if (answer.size() != 16) {
        return std::nullopt;
    }
    InstrumentBanner banner;
    banner.largeModel = answer[0] == 1;
    for (std::size_t i = 2; i < 14 && answer[i] != 0; ++i) {
        banner.identity.push_back(static_cast<char>(answer[i]));
    }
    banner.typeCode = answer[14];
    return banner;
}

struct ServiceMessage {
    std::uint8_t processor = 0;
    std::uint8_t senderTask = 0;
    std::uint16_t code = 0;
};

// The answer to 'Z': 4-byte records; nullopt when it is shorter than one record ("Service
// Message response is too short"). Trailing bytes short of a record are ignored.
inline std::optional<std::vector<ServiceMessage>> ParseServiceMessages(std::span<const std::uint8_t> answer)
{
    if (answer.size() < 4) {
        return std::nullopt;
    }
    std::vector<ServiceMessage> messages;
    for (std::size_t at = 0; at + 4 <= answer.size(); at += 4) {
        messages.push_back({answer[at], answer[at + 1],
                            static_cast<std::uint16_t>(answer[at + 2] | (answer[at + 3] << 8))});
    }
    return messages;
}

enum class DataAnswer { NotReady, EndOfData, UnknownMarker, Packet, Empty };

inline DataAnswer ClassifyDataAnswer(std::span<const std::uint8_t> answer)
{
    if (answer.empty()) {
        return DataAnswer::Empty;
    }
    if (answer.size() > 1) {
        return DataAnswer::Packet;
    }
    if (answer[0] == kNak4NoData) {
        return DataAnswer::NotReady;
    }
    return answer[0] == kNak5EndOfData ? DataAnswer::EndOfData : DataAnswer::UnknownMarker;
}
