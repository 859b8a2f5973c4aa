#pragma once
// A text file read and written line by line. Lines are written with CR LF whatever the system's
// own convention, and read back without their CR LF or LF, so files keep the form the suite's
// text formats have on every system. Reads and writes are buffered.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/File.h"

namespace platform {

class TextFile : public File {
public:
    TextFile() = default;
    // Opens or throws FileException.
    TextFile(std::string_view path, UINT openFlags);
    // Writes what is still buffered; errors at this point are lost, so call Close to see them.
    ~TextFile() override;

    BOOL Open(std::string_view path, UINT openFlags, FileException* error = nullptr) override;

    // Writes text, each LF as CR LF (an LF already preceded by CR gets no second CR). With
    // typeBinary the text is written unchanged.
    void WriteString(std::string_view text);
    // Reads the next line without its line break (LF, CR LF; trailing CRs are dropped too, except
    // with typeBinary). A last line without line break is returned as well. Returns false at the
    // end of the file, when nothing was left to read.
    bool ReadString(std::string& line);

    std::size_t Read(void* buffer, std::size_t count) override;
    void Write(const void* buffer, std::size_t count) override;
    std::uint64_t Seek(std::int64_t offset, SeekPosition from) override;
    std::uint64_t GetPosition() const override;
    std::uint64_t GetLength() const override;
    void SetLength(std::uint64_t length) override;
    void Flush() override;
    void Close() override;

private:
    bool IsBinary() const { return (OpenFlagsGiven() & typeBinary) != 0; }
    void WriteOut();      // hands buffered writes to the file
    void DropReadAhead(); // moves the file back to where the reader stands
    bool FillReadAhead(); // false at the end of the file
    void ResetBuffers();

    std::vector<char> readAhead_;
    std::size_t readStart_ = 0;
    std::size_t readEnd_ = 0;
    std::string pendingWrite_;
    bool lastWrittenWasCarriageReturn_ = false;
};

} // namespace platform
