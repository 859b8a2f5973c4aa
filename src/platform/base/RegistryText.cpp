#include "platform/base/RegistryText.h"

#include <charconv>
#include <optional>
#include <vector>

#include "platform/base/Collation.h"
#include "platform/base/Utf.h"

namespace platform::registry {
namespace {

constexpr std::string_view kFileHeading = "; VAZ registry hive, format 1. Keys in [brackets], one value a line:\n"
                                          "; \"name\" = string|expand-string \"text\" | multi-string \"a\" \"b\" | "
                                          "dword N | qword N | binary 0a ff | raw TYPE 0a ff\n";

char HexDigit(unsigned value)
{
    return "0123456789abcdef"[value & 0xF];
}

std::string Quoted(std::string_view text)
{
    const bool utf8 = IsValidUtf8(text);
    std::string quoted = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && !utf8)) {
            quoted += "\\x";
            quoted += HexDigit(byte >> 4);
            quoted += HexDigit(byte);
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string HexBytes(std::string_view data)
{
    std::string text;
    for (char c : data) {
        const auto byte = static_cast<unsigned char>(c);
        text += ' ';
        text += HexDigit(byte >> 4);
        text += HexDigit(byte);
    }
    return text;
}

// A text value whose bytes are exactly one UTF-8 text and its NUL.
bool IsPlainText(std::string_view data)
{
    return !data.empty() && data.back() == '\0' && data.find('\0') == data.size() - 1 &&
           IsValidUtf8(data.substr(0, data.size() - 1));
}

// Texts each ended by a NUL, then one more NUL; no text empty.
std::optional<std::vector<std::string_view>> PlainTextList(std::string_view data)
{
    std::vector<std::string_view> texts;
    if (data == std::string_view("\0", 1)) {
        return texts;
    }
    if (data.size() < 2 || data.substr(data.size() - 2) != std::string_view("\0\0", 2)) {
        return std::nullopt;
    }
    data.remove_suffix(1);
    while (!data.empty()) {
        const std::size_t end = data.find('\0');
        const std::string_view text = data.substr(0, end);
        if (text.empty() || !IsValidUtf8(text)) {
            return std::nullopt;
        }
        texts.push_back(text);
        data.remove_prefix(end + 1);
    }
    return texts;
}

// The readable form of a value's type and bytes; bytes that a readable form would not give back
// exactly are written raw.
std::string ValueText(const Value& value)
{
    const std::string_view data = value.data;
    switch (value.type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        if (IsPlainText(data)) {
            return (value.type == REG_SZ ? "string " : "expand-string ") + Quoted(data.substr(0, data.size() - 1));
        }
        break;
    case REG_MULTI_SZ:
        if (const auto texts = PlainTextList(data)) {
            std::string text = "multi-string";
            for (std::string_view item : *texts) {
                text += ' ' + Quoted(item);
            }
            return text;
        }
        break;
    case REG_DWORD:
        if (data.size() == 4) {
            return "dword " + std::to_string(LittleEndian(data));
        }
        break;
    case REG_QWORD:
        if (data.size() == 8) {
            return "qword " + std::to_string(LittleEndian(data));
        }
        break;
    case REG_BINARY:
        return "binary" + HexBytes(data);
    default:
        break;
    }
    return "raw " + std::to_string(value.type) + HexBytes(data);
}

// A key without values that has sub-keys needs no heading of its own: the headings of its
// sub-keys make it again.
void SerializeKey(const Key& key, const std::string& path, std::string& text)
{
    if (!key.values.empty() || key.subkeys.empty()) {
        text += "\n[" + path + "]\n";
    }
    for (const Value& value : key.values) {
        text += Quoted(value.name) + " = " + ValueText(value) + "\n";
    }
    for (const auto& [folded, child] : key.subkeys) {
        SerializeKey(*child, path + "\\" + child->name, text);
    }
}

class HiveParser {
public:
    explicit HiveParser(std::string_view text) : rest_(text) {}

    bool Parse(Key& top)
    {
        Key* current = nullptr;
        while (!rest_.empty()) {
            const std::size_t end = rest_.find('\n');
            line_ = rest_.substr(0, end);
            rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
            while (!line_.empty() && (line_.back() == '\r' || line_.back() == ' ' || line_.back() == '\t')) {
                line_.remove_suffix(1);
            }
            SkipBlanks();
            if (line_.empty() || line_.front() == ';') {
                continue;
            }
            if (line_.front() == '[') {
                current = ParseHeader(top);
                if (current == nullptr) {
                    return false;
                }
            } else if (current == nullptr || !ParseValue(*current)) {
                return false;
            }
        }
        return true;
    }

private:
    void SkipBlanks()
    {
        while (!line_.empty() && (line_.front() == ' ' || line_.front() == '\t')) {
            line_.remove_prefix(1);
        }
    }

    Key* ParseHeader(Key& top)
    {
        if (line_.size() < 3 || line_.back() != ']') {
            return nullptr;
        }
        std::string_view path = line_.substr(1, line_.size() - 2);
        Key* key = &top;
        while (!path.empty()) {
            const std::size_t end = path.find('\\');
            const std::string_view name = path.substr(0, end);
            if (name.empty()) {
                return nullptr;
            }
            key = &key->ChildOrNew(FoldCase(name), name);
            path.remove_prefix(end == std::string_view::npos ? path.size() : end + 1);
        }
        return key;
    }

    std::optional<std::string> QuotedText()
    {
        SkipBlanks();
        if (line_.empty() || line_.front() != '"') {
            return std::nullopt;
        }
        line_.remove_prefix(1);
        std::string text;
        while (!line_.empty()) {
            const char c = line_.front();
            line_.remove_prefix(1);
            if (c == '"') {
                return text;
            }
            if (c != '\\') {
                text += c;
                continue;
            }
            if (line_.empty()) {
                return std::nullopt;
            }
            const char escaped = line_.front();
            line_.remove_prefix(1);
            if (escaped == '"' || escaped == '\\') {
                text += escaped;
            } else if (escaped == 'x' && line_.size() >= 2) {
                const auto byte = HexByte(line_.substr(0, 2));
                if (!byte) {
                    return std::nullopt;
                }
                text += static_cast<char>(*byte);
                line_.remove_prefix(2);
            } else {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    std::string_view Word()
    {
        SkipBlanks();
        const std::size_t end = line_.find_first_of(" \t");
        const std::string_view word = line_.substr(0, end);
        line_.remove_prefix(word.size());
        return word;
    }

    // The whole word as a number in the base, at most `maximum`.
    static std::optional<std::uint64_t> Number(std::string_view word, int base, std::uint64_t maximum)
    {
        std::uint64_t number = 0;
        const char* end = word.data() + word.size();
        const auto [stop, error] = std::from_chars(word.data(), end, number, base);
        if (word.empty() || error != std::errc() || stop != end || number > maximum) {
            return std::nullopt;
        }
        return number;
    }

    static std::optional<std::uint64_t> HexByte(std::string_view digits) { return Number(digits, 16, 0xFF); }

    std::optional<std::string> Bytes()
    {
        std::string data;
        for (std::string_view word = Word(); !word.empty(); word = Word()) {
            const auto byte = word.size() == 2 ? HexByte(word) : std::nullopt;
            if (!byte) {
                return std::nullopt;
            }
            data += static_cast<char>(*byte);
        }
        return data;
    }

    std::optional<std::string> Texts()
    {
        std::string data;
        for (SkipBlanks(); !line_.empty(); SkipBlanks()) {
            const auto text = QuotedText();
            if (!text || text->empty()) {
                return std::nullopt;
            }
            data += *text;
            data += '\0';
        }
        return data + '\0';
    }

    bool ParseValue(Key& key)
    {
        Value value;
        const auto name = QuotedText();
        if (!name || Word() != "=") {
            return false;
        }
        value.name = *name;
        value.folded = FoldCase(*name);
        const std::string_view kind = Word();
        std::optional<std::string> data;
        if (kind == "string" || kind == "expand-string") {
            value.type = kind == "string" ? REG_SZ : REG_EXPAND_SZ;
            if (auto text = QuotedText()) {
                data = *text + '\0';
            }
        } else if (kind == "multi-string") {
            value.type = REG_MULTI_SZ;
            data = Texts();
        } else if (kind == "dword" || kind == "qword") {
            value.type = kind == "dword" ? REG_DWORD : REG_QWORD;
            const std::size_t width = kind == "dword" ? 4 : 8;
            if (const auto number = Number(Word(), 10, width == 4 ? 0xFFFFFFFFu : UINT64_MAX)) {
                data = LittleEndianBytes(*number, width);
            }
        } else if (kind == "binary") {
            value.type = REG_BINARY;
            data = Bytes();
        } else if (kind == "raw") {
            const auto type = Number(Word(), 10, 0xFFFFFFFFu);
            if (type) {
                value.type = static_cast<DWORD>(*type);
                data = Bytes();
            }
        }
        SkipBlanks();
        if (!data || !line_.empty()) {
            return false;
        }
        value.data = std::move(*data);
        if (Value* existing = key.FindValue(value.folded)) {
            *existing = std::move(value);
        } else {
            key.values.push_back(std::move(value));
        }
        return true;
    }

    std::string_view rest_;
    std::string_view line_;
};

} // namespace

std::uint64_t LittleEndian(std::string_view data)
{
    std::uint64_t number = 0;
    for (std::size_t i = data.size(); i > 0; --i) {
        number = (number << 8) | static_cast<unsigned char>(data[i - 1]);
    }
    return number;
}

std::string LittleEndianBytes(std::uint64_t number, std::size_t count)
{
    std::string data;
    for (std::size_t i = 0; i < count; ++i) {
        data += static_cast<char>((number >> (8 * i)) & 0xFF);
    }
    return data;
}

std::string Serialize(const Key& top)
{
    std::string text(kFileHeading);
    for (const auto& [folded, child] : top.subkeys) {
        SerializeKey(*child, child->name, text);
    }
    return text;
}

bool ParseHive(std::string_view text, Key& top)
{
    return HiveParser(text).Parse(top);
}

} // namespace platform::registry
