#include "system/toolbelt/objects/VersionRecord.h"

#include <cstring>
#include <fstream>

namespace {

// Offsets of the 64-bit ELF header and section header fields the reader needs.
constexpr std::size_t ElfHeaderSize = 64;
constexpr std::size_t SectionTableOffsetAt = 0x28;
constexpr std::size_t SectionEntrySizeAt = 0x3A;
constexpr std::size_t SectionCountAt = 0x3C;
constexpr std::size_t SectionHeaderSize = 64;
constexpr std::size_t SectionTypeAt = 0x04;
constexpr std::size_t SectionOffsetAt = 0x18;
constexpr std::size_t SectionSizeAt = 0x20;
constexpr std::uint32_t SectionTypeNote = 7;
constexpr std::size_t NoteHeaderSize = 12;
constexpr std::size_t FixedPartSize = 20;
// Version notes are small; a note section beyond this is not ours and is not read.
constexpr std::uint64_t MaxNoteSectionSize = 1 << 20;

std::uint64_t Little(const unsigned char* bytes, std::size_t count)
{
    std::uint64_t value = 0;
    for (std::size_t i = count; i > 0; --i) {
        value = (value << 8) | bytes[i - 1];
    }
    return value;
}

std::uint32_t Little32(const unsigned char* bytes) { return static_cast<std::uint32_t>(Little(bytes, 4)); }

std::uint64_t Padded4(std::uint64_t size) { return (size + 3) & ~std::uint64_t{3}; }

class FileReader {
public:
    explicit FileReader(const std::filesystem::path& path) : stream_(path, std::ios::binary)
    {
        if (stream_) {
            stream_.seekg(0, std::ios::end);
            const auto end = stream_.tellg();
            size_ = end < 0 ? 0 : static_cast<std::uint64_t>(end);
        }
    }

    std::uint64_t Size() const { return size_; }

    bool ReadAt(std::uint64_t offset, std::size_t count, std::vector<unsigned char>& bytes)
    {
        if (offset > size_ || count > size_ - offset) {
            return false;
        }
        bytes.resize(count);
        stream_.clear();
        stream_.seekg(static_cast<std::streamoff>(offset));
        stream_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
        return stream_.gcount() == static_cast<std::streamsize>(count);
    }

private:
    std::ifstream stream_;
    std::uint64_t size_ = 0;
};

std::optional<VersionRecord> ParseDescription(const unsigned char* bytes, std::size_t size)
{
    if (size < FixedPartSize || Little32(bytes) != VersionRecord::Format) {
        return std::nullopt;
    }
    VersionRecord record;
    record.productVersionMS = Little32(bytes + 4);
    record.productVersionLS = Little32(bytes + 8);
    record.fileDateMS = Little32(bytes + 12);
    record.fileDateLS = Little32(bytes + 16);
    const std::string_view texts(reinterpret_cast<const char*>(bytes + FixedPartSize), size - FixedPartSize);
    std::size_t at = 0;
    while (at < texts.size()) {
        const std::size_t keyEnd = texts.find('\0', at);
        if (keyEnd == std::string_view::npos || keyEnd == at) {
            break; // an empty key or the padding ends the texts
        }
        const std::size_t valueEnd = texts.find('\0', keyEnd + 1);
        if (valueEnd == std::string_view::npos) {
            return std::nullopt; // a value without terminator: the record is damaged
        }
        record.texts.emplace_back(std::string(texts.substr(at, keyEnd - at)),
                                  std::string(texts.substr(keyEnd + 1, valueEnd - keyEnd - 1)));
        at = valueEnd + 1;
    }
    return record;
}

std::optional<VersionRecord> FindInNotes(const std::vector<unsigned char>& section)
{
    std::uint64_t at = 0;
    while (section.size() - at >= NoteHeaderSize) {
        const std::uint64_t nameSize = Little32(&section[at]);
        const std::uint64_t descriptionSize = Little32(&section[at + 4]);
        const std::uint32_t type = Little32(&section[at + 8]);
        const std::uint64_t nameAt = at + NoteHeaderSize;
        const std::uint64_t descriptionAt = nameAt + Padded4(nameSize);
        const std::uint64_t left = section.size() - nameAt;
        if (Padded4(nameSize) > left || descriptionSize > left - Padded4(nameSize)) {
            return std::nullopt;
        }
        if (type == VersionRecord::NoteType && nameSize == 4 && std::memcmp(&section[nameAt], "VAZ", 4) == 0) {
            return ParseDescription(&section[descriptionAt], static_cast<std::size_t>(descriptionSize));
        }
        const std::uint64_t next = descriptionAt + Padded4(descriptionSize);
        if (next >= section.size()) {
            break;
        }
        at = next;
    }
    return std::nullopt;
}

} // namespace

const std::string* VersionRecord::FindText(std::string_view key) const
{
    for (const auto& [name, value] : texts) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

std::optional<VersionRecord> ReadVersionRecord(const std::filesystem::path& file)
{
    FileReader reader(file);
    std::vector<unsigned char> header;
    if (!reader.ReadAt(0, ElfHeaderSize, header)) {
        return std::nullopt;
    }
    // 64-bit, little-endian ELF only: the platform this suite builds for.
    if (std::memcmp(header.data(), "\x7F" "ELF", 4) != 0 || header[4] != 2 || header[5] != 1) {
        return std::nullopt;
    }
    const std::uint64_t tableAt = Little(&header[SectionTableOffsetAt], 8);
    const std::uint64_t entrySize = Little(&header[SectionEntrySizeAt], 2);
    const std::uint64_t count = Little(&header[SectionCountAt], 2);
    if (entrySize < SectionHeaderSize || tableAt > reader.Size() || count > (reader.Size() - tableAt) / entrySize) {
        return std::nullopt;
    }
    std::vector<unsigned char> entry;
    std::vector<unsigned char> section;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (!reader.ReadAt(tableAt + i * entrySize, SectionHeaderSize, entry)
            || Little32(&entry[SectionTypeAt]) != SectionTypeNote) {
            continue;
        }
        const std::uint64_t offset = Little(&entry[SectionOffsetAt], 8);
        const std::uint64_t size = Little(&entry[SectionSizeAt], 8);
        if (size > MaxNoteSectionSize || !reader.ReadAt(offset, static_cast<std::size_t>(size), section)) {
            continue;
        }
        if (auto record = FindInNotes(section)) {
            return record;
        }
    }
    return std::nullopt;
}
