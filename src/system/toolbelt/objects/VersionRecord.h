#pragma once
// The version information of a program file or library. Windows kept it in a version resource;
// here the build embeds a small record of our own as an ELF note (owner "VAZ", type 1), which
// ReadVersionRecord finds in any ELF file without loading it.
//
// Note payload (little-endian): format 1, product version high and low dwords (major << 16 |
// minor, build), file date high and low dwords (a FILETIME, 0 for none), then the version texts
// as NUL-terminated key and value pairs ("ProductName", "SpecialBuild", "LegalCopyright"), ended
// by an empty key or the end of the payload.
//
// A program or library embeds its record once, at namespace scope in one source file:
//
//     VAZ_EMBED_VERSION_RECORD(9, 0, 25, "ProductName\0VAZ Za2\0SpecialBuild\0\0");
//
// The suite's own programs and libraries embed the suite's release with
// VAZ_EMBED_SUITE_VERSION_RECORD(), so that they all name the same one.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/WinTypes.h"

struct VersionRecord {
    static constexpr std::uint32_t NoteType = 1;
    static constexpr std::uint32_t Format = 1;

    DWORD productVersionMS = 0;
    DWORD productVersionLS = 0;
    DWORD fileDateMS = 0;
    DWORD fileDateLS = 0;
    std::vector<std::pair<std::string, std::string>> texts;

    // The value of a text, or null when the record has no such key (exact case).
    const std::string* FindText(std::string_view key) const;
};

// The first version record of a 64-bit little-endian ELF file; nothing for a file that cannot be
// read, is not such a file, or holds no well-formed record. Every offset and size the file
// states is checked against the file's size before it is used.
std::optional<VersionRecord> ReadVersionRecord(const std::filesystem::path& file);

// The in-memory image of an embedded record; `Texts` is the size of the text literal.
template <std::size_t Texts>
struct alignas(4) VersionNote {
    std::uint32_t nameSize;
    std::uint32_t descriptionSize;
    std::uint32_t type;
    char name[4];
    std::uint32_t format;
    std::uint32_t productVersionMS;
    std::uint32_t productVersionLS;
    std::uint32_t fileDateMS;
    std::uint32_t fileDateLS;
    char texts[Texts];
};

// Sections whose names begin with ".note" become SHT_NOTE sections, where the reader looks.
#define VAZ_EMBED_VERSION_RECORD(major, minor, build, textLiteral)                                      \
    [[gnu::used, gnu::section(".note.vaz.version")]] static const VersionNote<sizeof(textLiteral)>        \
        vazEmbeddedVersionRecord = {4,                                                                  \
                                    static_cast<std::uint32_t>(20 + sizeof(textLiteral)),               \
                                    VersionRecord::NoteType,                                            \
                                    {'V', 'A', 'Z', '\0'},                                              \
                                    VersionRecord::Format,                                              \
                                    (static_cast<std::uint32_t>(major) << 16) | ((minor) & 0xFFFFu),    \
                                    static_cast<std::uint32_t>(build),                                  \
                                    0,                                                                  \
                                    0,                                                                  \
                                    textLiteral}

// The suite's release, and the copyright range whose end year every program shows.
#define VAZ_EMBED_SUITE_VERSION_RECORD()                                                                \
    VAZ_EMBED_VERSION_RECORD(0, 1, 0,                                                                   \
                             "ProductName\0VAZ\0SpecialBuild\0\0LegalCopyright\0Copyright (C) 1996-2026 "   \
                             "Orvane Tessaly, Inc.\0")
