#include "platform/base/Archive.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "platform/base/Utf.h"

namespace platform {

namespace {

// Numbers of the largest kind need this much; a smaller buffer would make them unreadable.
constexpr std::size_t SmallestBuffer = 64;

constexpr BYTE StringLengthEscape = 0xFF;
constexpr WORD WideStringMarker = 0xFFFE;
constexpr WORD WordEscape = 0xFFFF;
constexpr DWORD DwordEscape = 0xFFFFFFFFu;

} // namespace

Archive::Archive(FileBase& file, UINT mode, std::size_t bufferSize)
    : file_(&file)
    , mode_(mode)
    , buffer_(std::max(bufferSize, SmallestBuffer))
{
}

Archive::~Archive()
{
    if (file_ == nullptr) {
        return;
    }
    try {
        if (IsLoading() || (mode_ & bNoFlushOnDelete) == 0) {
            Flush();
        }
    } catch (...) {
        // A destructor cannot report; callers who care call Close.
    }
}

void Archive::SetMode(UINT mode)
{
    Flush();
    mode_ = mode;
}

void Archive::Flush()
{
    if (file_ == nullptr) {
        return;
    }
    if (IsLoading()) {
        const std::size_t unread = end_ - current_;
        current_ = end_ = 0;
        if (unread > 0) {
            file_->Seek(-static_cast<std::int64_t>(unread), FileBase::current);
        }
    } else if (current_ > 0) {
        const std::size_t pending = current_;
        current_ = 0;
        file_->Write(buffer_.data(), pending);
    }
}

void Archive::Close()
{
    Flush();
    file_ = nullptr;
}

void Archive::Abort()
{
    current_ = end_ = 0;
    file_ = nullptr;
}

std::uint64_t Archive::GetPosition() const
{
    if (file_ == nullptr) {
        throw ArchiveException(ArchiveException::genericException);
    }
    const std::uint64_t filePosition = file_->GetPosition();
    return IsLoading() ? filePosition - (end_ - current_) : filePosition + current_;
}

std::uint64_t Archive::GetBytesRemaining() const
{
    CheckCanRead();
    const std::uint64_t length = file_->GetLength();
    const std::uint64_t position = file_->GetPosition();
    return (end_ - current_) + (length > position ? length - position : 0);
}

void Archive::CheckCanRead() const
{
    if (file_ == nullptr) {
        throw ArchiveException(ArchiveException::genericException);
    }
    if (!IsLoading()) {
        throw ArchiveException(ArchiveException::writeOnly, file_->GetFilePath());
    }
}

void Archive::CheckCanWrite() const
{
    if (file_ == nullptr) {
        throw ArchiveException(ArchiveException::genericException);
    }
    if (IsLoading()) {
        throw ArchiveException(ArchiveException::readOnly, file_->GetFilePath());
    }
}

void Archive::ThrowEndOfFile() const
{
    throw ArchiveException(ArchiveException::endOfFile, file_->GetFilePath());
}

void Archive::Require(std::size_t count)
{
    CheckCanRead();
    if (end_ - current_ >= count) {
        return;
    }
    std::memmove(buffer_.data(), buffer_.data() + current_, end_ - current_);
    end_ -= current_;
    current_ = 0;
    while (end_ < count) {
        const std::size_t got = file_->Read(buffer_.data() + end_, buffer_.size() - end_);
        if (got == 0) {
            ThrowEndOfFile();
        }
        end_ += got;
    }
}

std::size_t Archive::Read(void* buffer, std::size_t count)
{
    CheckCanRead();
    auto* bytes = static_cast<BYTE*>(buffer);
    std::size_t done = std::min(count, end_ - current_);
    if (done > 0) {
        std::memcpy(bytes, buffer_.data() + current_, done);
        current_ += done;
    }
    while (done < count) {
        const std::size_t wanted = count - done;
        if (wanted >= buffer_.size()) {
            const std::size_t got = file_->Read(bytes + done, wanted);
            if (got == 0) {
                break;
            }
            done += got;
            continue;
        }
        current_ = 0;
        end_ = file_->Read(buffer_.data(), buffer_.size());
        if (end_ == 0) {
            break;
        }
        const std::size_t taken = std::min(wanted, end_);
        std::memcpy(bytes + done, buffer_.data(), taken);
        current_ = taken;
        done += taken;
    }
    return done;
}

void Archive::ReadExactly(void* buffer, std::size_t count)
{
    if (Read(buffer, count) != count) {
        ThrowEndOfFile();
    }
}

void Archive::WriteBuffered(const void* bytes, std::size_t count)
{
    if (count == 0) {
        return;
    }
    if (count <= buffer_.size() - current_) {
        std::memcpy(buffer_.data() + current_, bytes, count);
        current_ += count;
        return;
    }
    Flush();
    if (count >= buffer_.size()) {
        file_->Write(bytes, count);
        return;
    }
    std::memcpy(buffer_.data(), bytes, count);
    current_ = count;
}

void Archive::Write(const void* buffer, std::size_t count)
{
    CheckCanWrite();
    WriteBuffered(buffer, count);
}

void Archive::WriteString(std::string_view text)
{
    Write(text.data(), text.size());
}

bool Archive::ReadString(std::string& line)
{
    CheckCanRead();
    line.clear();
    bool readAny = false;
    for (;;) {
        if (current_ == end_) {
            current_ = 0;
            end_ = file_->Read(buffer_.data(), buffer_.size());
            if (end_ == 0) {
                return readAny;
            }
        }
        readAny = true;
        const BYTE* begin = buffer_.data() + current_;
        const BYTE* end = buffer_.data() + end_;
        const BYTE* stop = std::find_if(begin, end, [](BYTE byte) { return byte == '\n' || byte == '\r'; });
        line.append(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(stop - begin));
        current_ += static_cast<std::size_t>(stop - begin);
        if (stop == end) {
            continue;
        }
        ++current_;
        if (*stop == '\r') {
            BYTE next = 0;
            if (Read(&next, 1) == 1 && next != '\n') {
                --current_; // the byte just read is the start of the next line and still buffered
            }
        }
        return true;
    }
}

void Archive::WriteCount(DWORD count)
{
    if (count < WordEscape) {
        *this << static_cast<WORD>(count);
    } else {
        *this << WordEscape << count;
    }
}

DWORD Archive::ReadCount()
{
    WORD shortCount = 0;
    *this >> shortCount;
    if (shortCount != WordEscape) {
        return shortCount;
    }
    DWORD count = 0;
    *this >> count;
    return count;
}

// The checks are spelled out here rather than called, so that the common case (the buffer has
// room, the direction is right) stays a few instructions.
template <typename Unsigned>
void Archive::PutLittleEndian(Unsigned value)
{
    if (file_ == nullptr || IsLoading()) {
        CheckCanWrite();
    }
    if (buffer_.size() - current_ < sizeof(Unsigned)) {
        Flush();
    }
    BYTE* out = buffer_.data() + current_;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, &value, sizeof(Unsigned));
    } else {
        for (std::size_t index = 0; index < sizeof(Unsigned); ++index) {
            out[index] = static_cast<BYTE>(value >> (8 * index));
        }
    }
    current_ += sizeof(Unsigned);
}

template <typename Unsigned>
Unsigned Archive::TakeLittleEndian()
{
    if (file_ == nullptr || !IsLoading() || end_ - current_ < sizeof(Unsigned)) {
        Require(sizeof(Unsigned));
    }
    const BYTE* in = buffer_.data() + current_;
    Unsigned value = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&value, in, sizeof(Unsigned));
    } else {
        for (std::size_t index = 0; index < sizeof(Unsigned); ++index) {
            value |= static_cast<Unsigned>(static_cast<Unsigned>(in[index]) << (8 * index));
        }
    }
    current_ += sizeof(Unsigned);
    return value;
}

Archive& Archive::operator<<(BYTE value) { PutLittleEndian<std::uint8_t>(value); return *this; }
Archive& Archive::operator<<(char value) { PutLittleEndian<std::uint8_t>(static_cast<std::uint8_t>(value)); return *this; }
Archive& Archive::operator<<(std::int16_t value) { PutLittleEndian<std::uint16_t>(static_cast<std::uint16_t>(value)); return *this; }
Archive& Archive::operator<<(WORD value) { PutLittleEndian<std::uint16_t>(value); return *this; }
Archive& Archive::operator<<(std::int32_t value) { PutLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(value)); return *this; }
Archive& Archive::operator<<(DWORD value) { PutLittleEndian<std::uint32_t>(value); return *this; }
Archive& Archive::operator<<(std::int64_t value) { PutLittleEndian<std::uint64_t>(static_cast<std::uint64_t>(value)); return *this; }
Archive& Archive::operator<<(std::uint64_t value) { PutLittleEndian<std::uint64_t>(value); return *this; }
Archive& Archive::operator<<(float value) { PutLittleEndian<std::uint32_t>(std::bit_cast<std::uint32_t>(value)); return *this; }
Archive& Archive::operator<<(double value) { PutLittleEndian<std::uint64_t>(std::bit_cast<std::uint64_t>(value)); return *this; }

Archive& Archive::operator>>(BYTE& value) { value = TakeLittleEndian<std::uint8_t>(); return *this; }
Archive& Archive::operator>>(char& value) { value = static_cast<char>(TakeLittleEndian<std::uint8_t>()); return *this; }
Archive& Archive::operator>>(std::int16_t& value) { value = static_cast<std::int16_t>(TakeLittleEndian<std::uint16_t>()); return *this; }
Archive& Archive::operator>>(WORD& value) { value = TakeLittleEndian<std::uint16_t>(); return *this; }
Archive& Archive::operator>>(std::int32_t& value) { value = static_cast<std::int32_t>(TakeLittleEndian<std::uint32_t>()); return *this; }
Archive& Archive::operator>>(DWORD& value) { value = TakeLittleEndian<std::uint32_t>(); return *this; }
Archive& Archive::operator>>(std::int64_t& value) { value = static_cast<std::int64_t>(TakeLittleEndian<std::uint64_t>()); return *this; }
Archive& Archive::operator>>(std::uint64_t& value) { value = TakeLittleEndian<std::uint64_t>(); return *this; }
Archive& Archive::operator>>(float& value) { value = std::bit_cast<float>(TakeLittleEndian<std::uint32_t>()); return *this; }
Archive& Archive::operator>>(double& value) { value = std::bit_cast<double>(TakeLittleEndian<std::uint64_t>()); return *this; }
Archive& Archive::operator>>(bool& value) { value = TakeLittleEndian<std::uint8_t>() != 0; return *this; }

void Archive::WriteStringLength(std::uint64_t length)
{
    if (length < StringLengthEscape) {
        *this << static_cast<BYTE>(length);
    } else if (length < WideStringMarker) {
        *this << StringLengthEscape << static_cast<WORD>(length);
    } else if (length < DwordEscape) {
        *this << StringLengthEscape << WordEscape << static_cast<DWORD>(length);
    } else {
        *this << StringLengthEscape << WordEscape << DwordEscape << length;
    }
}

std::uint64_t Archive::ReadStringLength(bool& wide)
{
    wide = false;
    BYTE byteLength = 0;
    *this >> byteLength;
    if (byteLength < StringLengthEscape) {
        return byteLength;
    }
    WORD wordLength = 0;
    *this >> wordLength;
    if (wordLength == WideStringMarker) {
        // The same prefix once more, counting UTF-16 units.
        wide = true;
        *this >> byteLength;
        if (byteLength < StringLengthEscape) {
            return byteLength;
        }
        *this >> wordLength;
    }
    if (wordLength < WordEscape) {
        return wordLength;
    }
    DWORD dwordLength = 0;
    *this >> dwordLength;
    if (dwordLength < DwordEscape) {
        return dwordLength;
    }
    std::uint64_t length = 0;
    *this >> length;
    return length;
}

Archive& Archive::operator<<(std::string_view text)
{
    WriteStringLength(text.size());
    Write(text.data(), text.size());
    return *this;
}

Archive& Archive::operator>>(std::string& text)
{
    bool wide = false;
    const std::uint64_t length = ReadStringLength(wide);
    const std::uint64_t buffered = end_ - current_;
    if (length > (wide ? buffered / 2 : buffered)) {
        const std::uint64_t remaining = GetBytesRemaining();
        if (length > (wide ? remaining / 2 : remaining)) {
            ThrowEndOfFile();
        }
    }
    const auto byteCount = static_cast<std::size_t>(wide ? length * 2 : length);
    if (!wide && byteCount <= buffered) {
        text.assign(reinterpret_cast<const char*>(buffer_.data() + current_), byteCount);
        current_ += byteCount;
        return *this;
    }
    if (!wide) {
        text.resize(byteCount);
        ReadExactly(text.data(), byteCount);
        return *this;
    }
    std::vector<BYTE> bytes(byteCount);
    ReadExactly(bytes.data(), byteCount);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    for (std::size_t index = 0; index < units.size(); ++index) {
        units[index] = static_cast<char16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
    }
    text = Utf16ToUtf8(units);
    return *this;
}

} // namespace platform
