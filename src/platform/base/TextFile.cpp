#include "platform/base/TextFile.h"

#include <algorithm>
#include <cstring>

#include "platform/base/FileException.h"

namespace platform {

namespace {
constexpr std::size_t BufferSize = 64 * 1024;
} // namespace

// The buffers start empty, so File's own Open is all a new text file needs.
TextFile::TextFile(std::string_view path, UINT openFlags)
    : File(path, openFlags)
{
}

TextFile::~TextFile()
{
    try {
        WriteOut();
    } catch (...) {
        // The destructor cannot report; Close does.
    }
}

BOOL TextFile::Open(std::string_view path, UINT openFlags, FileException* error)
{
    try {
        WriteOut();
    } catch (...) {
        // Data of the file being replaced: Close would have reported the failure.
    }
    ResetBuffers();
    return File::Open(path, openFlags, error);
}

void TextFile::ResetBuffers()
{
    readStart_ = 0;
    readEnd_ = 0;
    pendingWrite_.clear();
    lastWrittenWasCarriageReturn_ = false;
}

void TextFile::WriteOut()
{
    if (!pendingWrite_.empty() && IsOpen()) {
        std::string pending;
        pending.swap(pendingWrite_);
        File::Write(pending.data(), pending.size());
    }
}

void TextFile::DropReadAhead()
{
    if (readEnd_ > readStart_) {
        const auto unread = static_cast<std::int64_t>(readEnd_ - readStart_);
        readStart_ = readEnd_ = 0;
        File::Seek(-unread, current);
    }
    readStart_ = readEnd_ = 0;
}

bool TextFile::FillReadAhead()
{
    WriteOut();
    readAhead_.resize(BufferSize);
    readStart_ = 0;
    readEnd_ = File::Read(readAhead_.data(), readAhead_.size());
    return readEnd_ > 0;
}

void TextFile::WriteString(std::string_view text)
{
    if (text.empty()) {
        return;
    }
    DropReadAhead();
    if (IsBinary()) {
        pendingWrite_.append(text);
    } else {
        for (const char character : text) {
            if (character == '\n' && !lastWrittenWasCarriageReturn_) {
                pendingWrite_.push_back('\r');
            }
            pendingWrite_.push_back(character);
            lastWrittenWasCarriageReturn_ = character == '\r';
        }
    }
    if (pendingWrite_.size() >= BufferSize) {
        WriteOut();
    }
}

bool TextFile::ReadString(std::string& line)
{
    line.clear();
    bool readAny = false;
    for (;;) {
        if (readStart_ == readEnd_ && !FillReadAhead()) {
            break;
        }
        const char* begin = readAhead_.data() + readStart_;
        const char* end = readAhead_.data() + readEnd_;
        const char* lineFeed = std::find(begin, end, '\n');
        line.append(begin, lineFeed);
        readAny = true;
        if (lineFeed != end) {
            readStart_ = static_cast<std::size_t>(lineFeed - readAhead_.data()) + 1;
            break;
        }
        readStart_ = readEnd_;
    }
    if (!IsBinary()) {
        while (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
    }
    return readAny;
}

std::size_t TextFile::Read(void* buffer, std::size_t count)
{
    WriteOut();
    auto* bytes = static_cast<char*>(buffer);
    const std::size_t fromBuffer = std::min(count, readEnd_ - readStart_);
    if (fromBuffer > 0) {
        std::memcpy(bytes, readAhead_.data() + readStart_, fromBuffer);
        readStart_ += fromBuffer;
    }
    if (fromBuffer == count) {
        return count;
    }
    return fromBuffer + File::Read(bytes + fromBuffer, count - fromBuffer);
}

void TextFile::Write(const void* buffer, std::size_t count)
{
    DropReadAhead();
    WriteOut();
    File::Write(buffer, count);
    if (count > 0) {
        lastWrittenWasCarriageReturn_ = static_cast<const char*>(buffer)[count - 1] == '\r';
    }
}

std::uint64_t TextFile::Seek(std::int64_t offset, SeekPosition from)
{
    WriteOut();
    DropReadAhead();
    lastWrittenWasCarriageReturn_ = false;
    return File::Seek(offset, from);
}

std::uint64_t TextFile::GetPosition() const
{
    return File::GetPosition() - (readEnd_ - readStart_) + pendingWrite_.size();
}

std::uint64_t TextFile::GetLength() const
{
    const std::uint64_t written = pendingWrite_.empty() ? 0 : File::GetPosition() + pendingWrite_.size();
    return std::max(File::GetLength(), written);
}

void TextFile::SetLength(std::uint64_t length)
{
    WriteOut();
    DropReadAhead();
    File::SetLength(length);
}

void TextFile::Flush()
{
    WriteOut();
    File::Flush();
}

void TextFile::Close()
{
    try {
        WriteOut();
    } catch (...) {
        ResetBuffers();
        Abort();
        throw;
    }
    ResetBuffers();
    File::Close();
}

} // namespace platform
