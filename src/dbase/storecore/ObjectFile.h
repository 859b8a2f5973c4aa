#pragma once
// The object file: one stored object exported to a single file, the export format every storage
// class of the main database shares (CBasePermStgObject::SaveToDisk / LoadFromDisk).
//
// Byte form: the object type code as an unsigned 32-bit little-endian number, then the object's
// archive bytes as its own export wrote them; an append save adds further archives behind them
// with no separator and no further type code. The extension names the object type (".YXM" for
// a run method ...).
//
// Paths may use either separator. Only the file name part of a path takes part in the
// extension and numbering rules, so a dot in a folder name never moves a file elsewhere.
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

class CMemArchive;

namespace storecore {

// The extension of the object files of the type, dot included; empty for a type without one.
const char* ObjectFileExtension(LONG type);

// Puts the type's extension on the path: a dot in the last four characters of the file name,
// not its first character, starts an extension that is cut first; then the type's extension is
// appended. A type without an extension leaves the path as it is.
void StickOnObjectFileExtension(std::string& path, LONG type);

// Saves the bytes as an object file of the type; path gets the extension first (and so changes
// for the caller). A save that is not an append never overwrites: when the file exists it is
// numbered ("run.YXM", then "run-1.YXM", "run-2.YXM" ...), and the numbered name is remembered
// for the process. An append save adds the bytes, without a type code, to the remembered file of
// the last numbering save, or to path when that save kept its name. A new file appears only once
// complete. 1 when written; 0 for an empty path (left as it is) and on any file error, after
// which the file being written is gone.
//
// The remembered name is one per process: a save and the appends that follow it must not be
// interleaved with another object-file save.
int SaveObjectFile(std::string& path, std::string_view bytes, LONG type, int append);

// Loads the archive bytes of an object file of the type into the archive (a copy). 0 when the
// file cannot be read, is shorter than the type code, or holds another type (the archive is then
// unchanged); 1 otherwise. A file holding only the type code leaves the archive's data as it is
// (empty for a new archive).
int LoadObjectFile(const char* path, CMemArchive& archive, LONG type);

} // namespace storecore
