#pragma once
// The error report stream of the class libraries: code builds an error message piece by piece on
// the stream YxErr and then reports it (message box, log file, trace) or raises it:
//
//     YxErr << "Error saving object header. " << YxeThrow;            // load and save code
//     YxErr << "Cannot save. " << caughtException << YxeReport(28);    // its catch handler
//
// The message, the title and up to ten error codes live in a record of the calling thread; every
// thread that writes to the stream has its own record, made on first use, so errors on worker
// threads are reported like those of the main thread. The stream objects themselves hold no data.
// Message boxes go through the process's Prompter, traces to the debugger output, and the log
// file "\YxeLog.txt" lands under the writable root.
#include <atomic>
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/Format.h"
#include "platform/base/WinTypes.h"

class YxeReportStream;

// One error code of the stream.
class YxErrorCode {
public:
    YxErrorCode(int code = 0) : m_code(code) {}
    operator int&() { return m_code; }
    operator const int&() const { return m_code; }

private:
    int m_code;
};

// Something that acts on the stream when written to it.
class YxeStreamFunctor {
public:
    virtual ~YxeStreamFunctor() = default;
    virtual YxeReportStream& operator()(YxeReportStream& stream) const = 0;
};

// What YxeThrow raises: the stream's message at the time of the throw (the text also stays in the
// stream for the catcher).
class YxeException : public std::exception {
public:
    explicit YxeException(std::string message) : message_(std::move(message)) {}
    const std::string& GetErrorMessage() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

class YxeReportStream {
public:
    // Report flags, combined in the argument of DoReport.
    static constexpr UINT ReportTrace = 0x01;
    static constexpr UINT ReportKeep = 0x02; // the message stays in the stream after the report
    static constexpr UINT ReportTraceOnce = 0x04;
    static constexpr UINT ReportLogFile = 0x08;
    static constexpr UINT ReportMessageBox = 0x10;

    // Longest message and title in bytes (the buffers hold one more for the terminator), and the
    // number of error codes kept; more text is cut, more codes are dropped.
    static constexpr std::size_t MessageCapacity = 8191;
    static constexpr std::size_t TitleCapacity = 255;
    static constexpr std::size_t CodeCapacity = 10;

    // The log file of ReportLogFile, a path from the original's data (see WindowsPath.h).
    static constexpr const char* LogFileName = "\\YxeLog.txt";

    // Also makes the constructing thread's record.
    YxeReportStream();
    YxeReportStream(const YxeReportStream&) = delete;
    YxeReportStream& operator=(const YxeReportStream&) = delete;
    virtual ~YxeReportStream() = default;

    // Makes the calling thread's record when it has none (the stream's operations do this on
    // their own; threads that end without ThreadCleanup lose nothing either).
    void InitThread() { tlInit(); }
    void tlInit();
    // Frees the calling thread's record; the next operation makes a new, empty one.
    void Cleanup() { ThreadCleanup(); }
    static void ThreadCleanup();

    // Empties the message and the title and drops the codes.
    YxeReportStream& Flush();

    // Valid until the thread's next operation on the stream.
    const char* GetTitle() const;
    const char* GetMsg() const;
    UINT GetCodeCount() const;
    // The codes in the order appended (GetCodeCount of them).
    YxErrorCode* GetCodes();

    YxeReportStream& AppendTitle(std::string_view text);
    YxeReportStream& AppendMsg(std::string_view text);
    // The text followed by the old message, cut at the capacity.
    YxeReportStream& PrependMsg(std::string_view text);
    YxeReportStream& AppendErrCode(YxErrorCode code);

    // Reports with the flags above: traces, shows the message (warning icon, OK; the title is the
    // caption, "Error" when none was given) and writes the log file, then flushes unless
    // ReportKeep. Returns the message box's answer, else 0.
    virtual UINT DoReport(UINT flags);
};

YxeReportStream& operator<<(YxeReportStream& stream, std::string_view text);
YxeReportStream& operator<<(YxeReportStream& stream, const char* text);
// Appends the number in decimal.
YxeReportStream& operator<<(YxeReportStream& stream, const int& number);
YxeReportStream& operator<<(YxeReportStream& stream, const YxErrorCode& code);
// Appends the exception's message, at most 127 bytes; an exception without one adds nothing.
YxeReportStream& operator<<(YxeReportStream& stream, const std::exception& exception);
YxeReportStream& operator<<(YxeReportStream& stream, const YxeStreamFunctor& functor);

// Raises YxeException with the stream's message.
class YxeThrowFunctor : public YxeStreamFunctor {
public:
    YxeReportStream& operator()(YxeReportStream& stream) const override;
};

// Appends the system's text for the thread's last error.
class YxeLastErrorFunctor : public YxeStreamFunctor {
public:
    YxeReportStream& operator()(YxeReportStream& stream) const override;
};

// Reports with its flags. Calling it with flags changes the flags for every later use of that
// functor object (YxeReport(28) makes YxeReport report with 28 from then on).
class YxeReportFunctor : public YxeStreamFunctor {
public:
    explicit YxeReportFunctor(UINT flags) : m_flags(flags) {}
    YxeReportFunctor& operator()(UINT flags) { return SetReportFlags(flags); }
    YxeReportStream& operator()(YxeReportStream& stream) const override;
    UINT GetReportFlags() const { return m_flags.load(); }
    YxeReportFunctor& SetReportFlags(UINT flags)
    {
        m_flags.store(flags);
        return *this;
    }

private:
    std::atomic<UINT> m_flags;
};

// A formatted text that appends itself to the stream or puts itself in front of the message.
// Made by YxePrintf and YxePrepend: each use carries its own text, so threads never share one.
class YxeFormattedText : public YxeStreamFunctor {
public:
    // Formatted texts are cut at this many bytes.
    static constexpr std::size_t Capacity = 511;

    YxeFormattedText(std::string text, bool prepend);
    YxeReportStream& operator()(YxeReportStream& stream) const override;
    const std::string& GetText() const { return m_text; }

private:
    std::string m_text;
    bool m_prepend;
};

// YxePrintf("%d wells", count): printf-style text appended to the message.
class YxePrintfFunctor : public YxeStreamFunctor {
public:
    template <typename... Args>
    YxeFormattedText operator()(std::string_view format, const Args&... args) const
    {
        return YxeFormattedText(platform::Format(format, args...), false);
    }
    // Applied without a text it adds nothing.
    YxeReportStream& operator()(YxeReportStream& stream) const override { return stream; }
};

// YxePrepend("Run %s: ", name): printf-style text put in front of the message.
class YxePrependFunctor : public YxeStreamFunctor {
public:
    template <typename... Args>
    YxeFormattedText operator()(std::string_view format, const Args&... args) const
    {
        return YxeFormattedText(platform::Format(format, args...), true);
    }
    YxeReportStream& operator()(YxeReportStream& stream) const override { return stream; }
};

extern YxeReportStream YxErr;
extern const YxeThrowFunctor YxeThrow;
extern const YxeLastErrorFunctor YxeLastError;
extern YxeReportFunctor YxeReport; // flags 1: trace
extern YxeReportFunctor YxeTrace;  // flags 6: trace, keep the message
extern const YxePrintfFunctor YxePrintf;
extern const YxePrependFunctor YxePrepend;
