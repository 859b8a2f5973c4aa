#pragma once
// A memory file that frees what it owns. Besides its own growable data it can take over a block
// handed to it, which it then frees when it is closed, detached, given another block or
// destroyed; platform::MemFile on its own never frees an attached block.
//
// Attach follows the memory file's rules for a block: with a grow size of 0 the block's bytes are
// the file's data, read and written in place, and the file cannot grow past them (writing beyond
// raises std::bad_alloc); with a grow size above 0 the block is only room to write into, so the
// file starts empty and grows as needed (the room is then the file's own data, and the block is
// freed at once).
#include <memory>

#include "platform/base/MemFile.h"
#include "platform/base/WinTypes.h"

class COwnedMemFile : public platform::MemFile {
public:
    // An empty file of its own data. The grow size is the step in which the original memory file
    // enlarged its block; this file grows as needed whatever it is.
    explicit COwnedMemFile(UINT growBytes = 1024);
    ~COwnedMemFile() override = default;

    // The file's current data (the attached block, or its own data); null when it has none.
    const BYTE* GetBuffer() const { return GetData(); }

    // Frees the current block (if any) and takes block over, size bytes long. A null block leaves
    // the file empty.
    void Attach(std::unique_ptr<BYTE[]> block, UINT size, UINT growBytes);

    // Drops the data and frees the block.
    void Close() override;

private:
    std::unique_ptr<BYTE[]> m_block;
};
