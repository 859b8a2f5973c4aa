#pragma once
// The error record that failing code builds on the stack: filled through chainable setters and
// stream operators, and posted as the thread's error information (a new ComErrInfo entry that
// chains to whatever the thread held) when it goes out of scope, unless it was posted already.
//
//     ComErr().SetSourceFile(__FILE_NAME__).SetLineNumber(__LINE__) << "Cannot open the plate.";
//     return E_UNEXPECTED;
//
// Texts are UTF-8; wide texts are converted. The record notes the code address it was made at,
// which names the reporting place within one build.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Format.h"
#include "platform/base/WinTypes.h"
#include "platform/com/Guid.h"
#include "inc/IComErrInfo.h"

class ComError;

class ComErr {
public:
    // Formatted pieces are cut to this many bytes.
    static constexpr std::size_t MaxFormattedLength = 32767;

    [[gnu::noinline]] ComErr();
    // As ComErr() followed by Printf(format, args...).
    template <class... Args>
    [[gnu::noinline]] explicit ComErr(std::string_view format, const Args&... args)
        : ComErr(CallerAddress{AddressOf(__builtin_return_address(0))})
    {
        Printf(format, args...);
    }
    // Re-posts the error information the exception carries (it becomes this record's
    // predecessor when this record is posted); without any, the message starts with the
    // standard text of its HRESULT. The HRESULT itself is not copied.
    [[gnu::noinline]] explicit ComErr(const ComError& error);
    // A trapped processor exception: the exception code and "Win32 exception trapped"; the
    // exception details are not read.
    [[gnu::noinline]] ComErr(DWORD exceptionCode, const void* exceptionInfo);
    // Posts the record unless it was posted already.
    ~ComErr();

    ComErr(const ComErr&) = delete;
    ComErr& operator=(const ComErr&) = delete;

    ComErr& SetSource(std::string_view source);
    ComErr& SetSourceFile(std::string_view fileName);
    ComErr& SetHelpFile(std::string_view helpFile);
    ComErr& SetGUID(const platform::Guid& guid);
    ComErr& SetHRESULT(LONG result);
    ComErr& SetLineNumber(LONG line);
    ComErr& SetExceptionCode(DWORD code);
    ComErr& SetLastError(DWORD error);
    ComErr& SetHelpContext(DWORD helpContext);

    // Copies the last error to *out when `out` is not null.
    void GetLastError(DWORD* out) const;

    // Append to the message; nothing is put between the pieces.
    ComErr& operator<<(const char* text);
    ComErr& operator<<(std::string_view text);
    ComErr& operator<<(const char16_t* text);
    ComErr& operator<<(std::u16string_view text);
    ComErr& operator<<(LONG value);         // "%d"
    ComErr& operator<<(std::int16_t value); // "%d"
    ComErr& operator<<(double value);       // "%lf"

    // Appends the formatted text (MSVC printf rules, C locale), cut to MaxFormattedLength.
    template <class... Args>
    ComErr& Printf(std::string_view format, const Args&... args)
    {
        return AppendFormatted(platform::Format(format, args...));
    }

    // Posts the record now; a later post (explicit, or none by the destructor) adds nothing
    // unless SetErrorInfo is called again, which posts a second entry chained to the first.
    void SetErrorInfo();

    // The text of the thread's error information (taken): GetMessageText(15, options) of a chain
    // entry, the description of another error object, "" when there is none. With `clear` the
    // slot is emptied again afterwards.
    static std::string GetMessageText(eComErrOptions options, bool clear);
    // The same copied into `buffer` (at most size - 1 bytes and a terminator); returns the
    // number of bytes copied.
    static int GetMessageText(char* buffer, int size, eComErrOptions options, bool clear);

    const std::string& Message() const { return message_; }
    std::uint32_t SourceAddress() const { return sourceAddress_; }

private:
    struct CallerAddress {
        std::uint32_t value;
    };
    explicit ComErr(CallerAddress address);
    static std::uint32_t AddressOf(const void* address)
    {
        return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address));
    }
    ComErr& AppendFormatted(std::string text);

    std::uint32_t sourceAddress_ = 0;
    std::string sourceFile_;
    LONG lineNumber_ = 0;
    LONG hresult_ = 0;
    DWORD lastError_ = 0;
    DWORD exceptionCode_ = 0;
    platform::Guid guid_;
    std::string message_;
    std::string source_;
    std::string helpFile_;
    DWORD helpContext_ = 0;
    bool postPending_ = true;
};
