#include "system/toolbelt/output/OwnedMemFile.h"

#include <utility>

COwnedMemFile::COwnedMemFile(UINT /*growBytes*/)
{
}

void COwnedMemFile::Attach(std::unique_ptr<BYTE[]> block, UINT size, UINT growBytes)
{
    Close();
    if (!block || growBytes != 0) {
        // Room to write into is as good as the file's own growing data, which needs no block.
        return;
    }
    // MemFile::Attach closes the file again first, which would free m_block; it is still empty.
    MemFile::Attach(block.get(), size);
    m_block = std::move(block);
}

void COwnedMemFile::Close()
{
    MemFile::Close();
    m_block.reset();
}
