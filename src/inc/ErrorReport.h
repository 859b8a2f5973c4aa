#pragma once
// The error report stream of the class libraries, as far as its first callers use it: load and
// save code writes the text of an error to YxErr and raises it with YxeThrow,
//
//     YxErr << "Unexpected version in YxDictionary::Serialize" << YxeThrow;
//
// The text is kept per thread and stays in the stream for the catcher (which reads GetMsg or the
// exception's text and flushes the stream). Error codes, titles and the reports to a message
// box, log file or trace come with the stream's own subsystem.
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

class YxeReportStream;

// Something that acts on the stream when written to it (YxeThrow).
class YxeStreamFunctor {
public:
    virtual ~YxeStreamFunctor() = default;
    virtual YxeReportStream& operator()(YxeReportStream& stream) const = 0;
};

// What YxeThrow raises: the stream's message at the time of the throw.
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
    // The message holds at most this many bytes; longer text is cut.
    static constexpr std::size_t MessageCapacity = 8191;

    YxeReportStream& AppendMsg(std::string_view text)
    {
        std::string& message = Message();
        const std::size_t room = MessageCapacity - message.size();
        message.append(text.substr(0, room));
        return *this;
    }
    const char* GetMsg() const { return Message().c_str(); }
    YxeReportStream& Flush()
    {
        Message().clear();
        return *this;
    }

private:
    static std::string& Message()
    {
        thread_local std::string message;
        return message;
    }
};

inline YxeReportStream& operator<<(YxeReportStream& stream, std::string_view text)
{
    return stream.AppendMsg(text);
}

inline YxeReportStream& operator<<(YxeReportStream& stream, const char* text)
{
    return text == nullptr ? stream : stream.AppendMsg(text);
}

inline YxeReportStream& operator<<(YxeReportStream& stream, const YxeStreamFunctor& functor)
{
    return functor(stream);
}

class YxeThrowFunctor : public YxeStreamFunctor {
public:
    YxeReportStream& operator()(YxeReportStream& stream) const override { throw YxeException(stream.GetMsg()); }
};

inline YxeReportStream YxErr;
inline const YxeThrowFunctor YxeThrow;
