#pragma once
// Builds small ELF files holding a version record, for the version record and version id tests.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace version_fixture {

using Bytes = std::vector<std::uint8_t>;

inline void Put(Bytes& bytes, std::uint64_t value, int size)
{
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

inline void PadTo4(Bytes& bytes)
{
    while (bytes.size() % 4 != 0) {
        bytes.push_back(0);
    }
}

// The payload of a version note: format 1, the four dwords, the texts (keys and values with
// their NULs, as in the literal given).
inline Bytes Description(std::uint32_t high, std::uint32_t low, std::string_view texts, std::uint32_t dateHigh = 0,
                         std::uint32_t dateLow = 0)
{
    Bytes bytes;
    Put(bytes, 1, 4);
    Put(bytes, high, 4);
    Put(bytes, low, 4);
    Put(bytes, dateHigh, 4);
    Put(bytes, dateLow, 4);
    bytes.insert(bytes.end(), texts.begin(), texts.end());
    return bytes;
}

inline Bytes Note(std::string_view name, std::uint32_t type, const Bytes& description)
{
    Bytes bytes;
    Put(bytes, name.size(), 4);
    Put(bytes, description.size(), 4);
    Put(bytes, type, 4);
    bytes.insert(bytes.end(), name.begin(), name.end());
    PadTo4(bytes);
    bytes.insert(bytes.end(), description.begin(), description.end());
    PadTo4(bytes);
    return bytes;
}

// A 64-bit little-endian ELF file: header, the note section, then a section table with a null
// entry and the note section's entry.
inline Bytes Elf(const Bytes& noteSection)
{
    Bytes bytes = {0x7F, 'E', 'L', 'F', 2, 1, 1, 0};
    bytes.resize(16, 0);
    Put(bytes, 3, 2);    // e_type: shared object
    Put(bytes, 62, 2);   // e_machine: x86-64
    Put(bytes, 1, 4);    // e_version
    Put(bytes, 0, 8);    // e_entry
    Put(bytes, 0, 8);    // e_phoff
    const std::uint64_t tableAt = (64 + noteSection.size() + 7) & ~std::uint64_t{7};
    Put(bytes, tableAt, 8); // e_shoff
    Put(bytes, 0, 4);    // e_flags
    Put(bytes, 64, 2);   // e_ehsize
    Put(bytes, 56, 2);   // e_phentsize
    Put(bytes, 0, 2);    // e_phnum
    Put(bytes, 64, 2);   // e_shentsize
    Put(bytes, 2, 2);    // e_shnum
    Put(bytes, 0, 2);    // e_shstrndx
    bytes.insert(bytes.end(), noteSection.begin(), noteSection.end());
    bytes.resize(tableAt, 0);
    bytes.resize(bytes.size() + 64, 0); // the null section
    Put(bytes, 0, 4);                   // sh_name
    Put(bytes, 7, 4);                   // sh_type: SHT_NOTE
    Put(bytes, 2, 8);                   // sh_flags: SHF_ALLOC
    Put(bytes, 0, 8);                   // sh_addr
    Put(bytes, 64, 8);                  // sh_offset
    Put(bytes, noteSection.size(), 8);  // sh_size
    Put(bytes, 0, 4);                   // sh_link
    Put(bytes, 0, 4);                   // sh_info
    Put(bytes, 4, 8);                   // sh_addralign
    Put(bytes, 0, 8);                   // sh_entsize
    return bytes;
}

inline std::filesystem::path WriteFile(const std::string& name, const Bytes& bytes)
{
    const std::filesystem::path path = std::filesystem::path(std::getenv("VAZ_HOME")) / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

inline std::filesystem::path WriteVersionFile(const std::string& name, std::uint32_t high, std::uint32_t low,
                                              std::string_view texts, std::uint32_t dateHigh = 0,
                                              std::uint32_t dateLow = 0)
{
    return WriteFile(name, Elf(Note(std::string_view("VAZ\0", 4), 1, Description(high, low, texts, dateHigh, dateLow))));
}

} // namespace version_fixture
