#pragma once
// A file in memory: either its own growable block, or a caller's block of fixed size that it
// reads and writes in place but never frees.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/FileBase.h"
#include "platform/base/WinTypes.h"

namespace platform {

class MemFile : public FileBase {
public:
    MemFile() = default;
    // Takes over bytes as the file's own growable data, positioned at the start.
    explicit MemFile(std::vector<BYTE> bytes);

    std::size_t Read(void* buffer, std::size_t count) override;
    // Grows an own block as needed; writing past the end of an attached block raises
    // std::bad_alloc (it cannot grow), and writing into a read-only block raises
    // FileException(accessDenied). Nothing is written when either is raised.
    void Write(const void* buffer, std::size_t count) override;
    std::uint64_t Seek(std::int64_t offset, SeekPosition from) override;
    std::uint64_t GetPosition() const override { return position_; }
    std::uint64_t GetLength() const override { return length_; }
    // Growing fills with zero bytes; an attached block cannot grow past its size (std::bad_alloc).
    void SetLength(std::uint64_t length) override;
    void Flush() override {}
    // Drops the data (an attached block is left to its owner) and starts empty again.
    void Close() override;

    // Works on a caller's block of size bytes in place; the block must outlive the attachment.
    void Attach(BYTE* data, std::size_t size);
    void AttachReadOnly(const BYTE* data, std::size_t size);

    // Hands out the data (a copy when the block is attached) and starts empty again.
    std::vector<BYTE> Detach();

    // The data, valid until the next write or change of length.
    const BYTE* GetData() const;
    bool IsAttached() const { return attached_ != nullptr; }

private:
    void CheckWritable(std::uint64_t end) const;
    BYTE* WritableData();

    std::vector<BYTE> own_;
    const BYTE* attached_ = nullptr; // the caller's block, when attached
    bool attachedWritable_ = false;
    std::size_t attachedSize_ = 0;
    std::uint64_t length_ = 0;
    std::uint64_t position_ = 0;
};

} // namespace platform
