// The set-up helper's library and the database core's library can be loaded into one process:
// both have a class named CStorekeeper, and a symbol that both libraries define would bind every
// caller in the process to the copy of the library loaded first.
#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string FileBytes(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

template <class Record>
bool ReadRecord(const std::string& bytes, std::uint64_t offset, Record& record)
{
    if (offset > bytes.size() || bytes.size() - offset < sizeof record)
        return false;
    std::memcpy(&record, bytes.data() + offset, sizeof record);
    return true;
}

// The names of the functions and data a 64-bit shared library defines for other modules with
// strong binding (weak definitions, such as inline functions and templates, may stand in several
// libraries: the loader takes any one of them). Nothing when the file is no such library.
std::set<std::string> StrongExports(const char* path)
{
    const std::string bytes = FileBytes(path);
    std::set<std::string> names;
    Elf64_Ehdr header;
    if (!ReadRecord(bytes, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64)
        return names;
    for (unsigned index = 0; index < header.e_shnum; ++index) {
        Elf64_Shdr symbols;
        Elf64_Shdr strings;
        if (!ReadRecord(bytes, header.e_shoff + std::uint64_t(index) * header.e_shentsize, symbols) ||
            symbols.sh_type != SHT_DYNSYM ||
            !ReadRecord(bytes, header.e_shoff + std::uint64_t(symbols.sh_link) * header.e_shentsize, strings))
            continue;
        for (std::uint64_t at = 0; at + sizeof(Elf64_Sym) <= symbols.sh_size; at += sizeof(Elf64_Sym)) {
            Elf64_Sym symbol;
            if (!ReadRecord(bytes, symbols.sh_offset + at, symbol))
                break;
            const int type = ELF64_ST_TYPE(symbol.st_info);
            if (symbol.st_shndx == SHN_UNDEF || ELF64_ST_BIND(symbol.st_info) != STB_GLOBAL ||
                (type != STT_FUNC && type != STT_OBJECT) || symbol.st_name >= strings.sh_size ||
                strings.sh_offset + symbol.st_name >= bytes.size())
                continue;
            const char* name = bytes.data() + strings.sh_offset + symbol.st_name;
            names.emplace(name, strnlen(name, bytes.size() - (strings.sh_offset + symbol.st_name)));
        }
    }
    return names;
}

TEST(ExportedSymbolsTest, SetupHelperAndDatabaseCoreDefineNoSymbolInCommon)
{
    const std::set<std::string> setup = StrongExports(VAZ_STOREKEEPER_LIBRARY);
    const std::set<std::string> core = StrongExports(VAZ_STORECORE_LIBRARY);
    // Both are read: each defines the functions of its own manager class.
    ASSERT_GT(setup.size(), 10u);
    ASSERT_GT(core.size(), 10u);
    std::set<std::string> common;
    std::set_intersection(setup.begin(), setup.end(), core.begin(), core.end(), std::inserter(common, common.end()));
    for (const std::string& name : common)
        ADD_FAILURE() << "both libraries define " << name;
}

} // namespace
