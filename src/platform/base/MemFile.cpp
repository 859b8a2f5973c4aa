#include "platform/base/MemFile.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "platform/base/FileException.h"
#include "platform/base/LastError.h"

namespace platform {

MemFile::MemFile(std::vector<BYTE> bytes)
    : own_(std::move(bytes))
    , length_(own_.size())
{
}

std::size_t MemFile::Read(void* buffer, std::size_t count)
{
    if (position_ >= length_ || count == 0) {
        return 0;
    }
    const std::size_t available = static_cast<std::size_t>(length_ - position_);
    const std::size_t taken = std::min(count, available);
    std::memcpy(buffer, GetData() + position_, taken);
    position_ += taken;
    return taken;
}

void MemFile::CheckWritable(std::uint64_t end) const
{
    if (attached_ == nullptr) {
        if (end > own_.max_size()) {
            throw std::bad_alloc();
        }
        return;
    }
    if (!attachedWritable_) {
        throw FileException(FileException::accessDenied, static_cast<LONG>(ERROR_ACCESS_DENIED));
    }
    if (end > attachedSize_) {
        throw std::bad_alloc();
    }
}

BYTE* MemFile::WritableData()
{
    return attached_ != nullptr ? const_cast<BYTE*>(attached_) : own_.data();
}

void MemFile::Write(const void* buffer, std::size_t count)
{
    if (count == 0) {
        return;
    }
    const std::uint64_t end = position_ + count;
    if (end < position_) {
        throw std::bad_alloc();
    }
    CheckWritable(end);
    const auto* bytes = static_cast<const BYTE*>(buffer);
    if (attached_ == nullptr && position_ == length_) {
        // Appending, the usual case: no need to zero the new bytes first.
        own_.insert(own_.end(), bytes, bytes + count);
        length_ = own_.size();
    } else {
        if (end > length_) {
            SetLength(end);
        }
        std::memcpy(WritableData() + position_, bytes, count);
    }
    position_ = end;
}

std::uint64_t MemFile::Seek(std::int64_t offset, SeekPosition from)
{
    std::uint64_t origin = 0;
    switch (from) {
    case begin: origin = 0; break;
    case current: origin = position_; break;
    case end: origin = length_; break;
    default: throw FileException(FileException::badSeek, static_cast<LONG>(ERROR_INVALID_PARAMETER));
    }
    const std::uint64_t target = origin + static_cast<std::uint64_t>(offset);
    if (offset < 0 ? target > origin : target < origin) {
        throw FileException(FileException::badSeek, static_cast<LONG>(ERROR_SEEK));
    }
    position_ = target;
    return position_;
}

void MemFile::SetLength(std::uint64_t length)
{
    if (length > length_) {
        CheckWritable(length);
    }
    if (attached_ == nullptr) {
        own_.resize(static_cast<std::size_t>(length), 0);
    } else if (length > length_) {
        std::memset(WritableData() + length_, 0, static_cast<std::size_t>(length - length_));
    }
    length_ = length;
    position_ = std::min(position_, length_);
}

void MemFile::Close()
{
    own_ = {};
    attached_ = nullptr;
    attachedWritable_ = false;
    attachedSize_ = 0;
    length_ = 0;
    position_ = 0;
}

void MemFile::Attach(BYTE* data, std::size_t size)
{
    Close();
    attached_ = data;
    attachedWritable_ = true;
    attachedSize_ = size;
    length_ = size;
}

void MemFile::AttachReadOnly(const BYTE* data, std::size_t size)
{
    Close();
    attached_ = data;
    attachedSize_ = size;
    length_ = size;
}

std::vector<BYTE> MemFile::Detach()
{
    std::vector<BYTE> bytes;
    if (attached_ != nullptr) {
        bytes.assign(attached_, attached_ + length_);
    } else {
        bytes = std::move(own_);
    }
    Close();
    return bytes;
}

const BYTE* MemFile::GetData() const
{
    return attached_ != nullptr ? attached_ : own_.data();
}

} // namespace platform
