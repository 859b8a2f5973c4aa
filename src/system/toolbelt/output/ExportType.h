#pragma once
// The export and import file types of the output framework, and the file-type entries of the
// transfer-file dialogs. Kept apart from the output object so that the run state and the settings
// records can name a type without the whole output class chain.
#include <cstdint>
#include <string>

// The numbers are fixed (stored in settings, compared by callers). Values 9 to 11 belong to their
// exporting objects and have no name here.
enum EEXPORT_TYPE : std::int32_t {
    EXPORT_TYPE_NONE = -1,   // no output run
    EXPORT_TYPE_PRINTER = 0, // a printout
    EEXPORT_TEXT = 1,       // tab-delimited text
    EEXPORT_SEQ = 2,        // sequence text only
    EEXPORT_FASTA = 3,      // FASTA with a quality file
    EEXPORT_SCF210 = 4,     // SCF version 2.10
    EEXPORT_SCF300 = 5,     // SCF version 3.00
    EEXPORT_OBJECTFILE = 6, // the suite's own object file ("yx*")
    EEXPORT_ORI = 7,        // raw data text
    EEXPORT_PHRED = 8,      // Phred with SCF
    EEXPORT_ESD = 12,       // ESD trace file
    EEXPORT_ABI = 13,       // ABI trace file
    EEXPORT_CRV = 14,       // CRV curve files
};

// The importing objects give the values their own meanings; the framework only needs 0 or more.
enum EIMPORT_TYPE : std::int32_t {};

// Types whose files the exporting object writes itself: the export handler opens no file for them.
constexpr bool IsSelfWrittenExportType(std::int32_t type)
{
    return type == 4 || type == 5 || type == 6 || type == 8 || type == 12 || type == 13 || type == 14;
}

// One entry of a file-type list of the transfer-file dialogs; a plain record copied by value.
struct FileType {
    char szDescription[260]; // shown in the file-type box, e.g. "SCF (Ver 3.00)"
    char szExtension[260];   // without the dot, or a pattern such as "yx*"
    EEXPORT_TYPE nType;      // the type the entry selects (an EIMPORT_TYPE value for imports)
};

// The '|' filter text of a list of entries: "%s (*.%s)|*.%s|" per entry, then one closing "|"
// when there is at least one entry.
std::string MakeFileTypeFilter(const FileType* types, int count);
