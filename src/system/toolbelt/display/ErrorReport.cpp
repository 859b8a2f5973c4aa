#include "inc/ErrorReport.h"

#include <array>
#include <memory>

#include "platform/base/AtomicWrite.h"
#include "platform/base/DebugTrace.h"
#include "platform/base/LastError.h"
#include "platform/base/WindowsPath.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"

namespace {

struct ReportRecord {
    std::array<YxErrorCode, YxeReportStream::CodeCapacity> codes{};
    UINT codeCount = 0;
    std::string message;
    std::string title;
};

// Freed when its thread ends, or earlier by ThreadCleanup.
thread_local std::unique_ptr<ReportRecord> t_record;

ReportRecord& Record()
{
    if (!t_record) {
        t_record = std::make_unique<ReportRecord>();
    }
    return *t_record;
}

void AppendLimited(std::string& target, std::string_view text, std::size_t capacity)
{
    if (target.size() >= capacity) {
        return;
    }
    target.append(text.substr(0, capacity - target.size()));
}

void Trace(const std::string& message)
{
    platform::DebugTrace(message + "\n");
}

// The log holds the last reported message only; a log that cannot be written is skipped.
void WriteLogFile(const std::string& message)
{
    const std::filesystem::path path = platform::LocalPath(YxeReportStream::LogFileName);
    if (!path.empty()) {
        (void)platform::WriteFileAtomically(path, message);
    }
}

constexpr std::size_t ExceptionMessageCapacity = 127;

} // namespace

YxeReportStream YxErr;
const YxeThrowFunctor YxeThrow;
const YxeLastErrorFunctor YxeLastError;
YxeReportFunctor YxeReport(YxeReportStream::ReportTrace);
YxeReportFunctor YxeTrace(YxeReportStream::ReportKeep | YxeReportStream::ReportTraceOnce);
const YxePrintfFunctor YxePrintf;
const YxePrependFunctor YxePrepend;

YxeReportStream::YxeReportStream()
{
    tlInit();
}

void YxeReportStream::tlInit()
{
    Record();
}

void YxeReportStream::ThreadCleanup()
{
    t_record.reset();
}

YxeReportStream& YxeReportStream::Flush()
{
    ReportRecord& record = Record();
    record.message.clear();
    record.title.clear();
    record.codeCount = 0;
    return *this;
}

const char* YxeReportStream::GetTitle() const
{
    return Record().title.c_str();
}

const char* YxeReportStream::GetMsg() const
{
    return Record().message.c_str();
}

UINT YxeReportStream::GetCodeCount() const
{
    return Record().codeCount;
}

YxErrorCode* YxeReportStream::GetCodes()
{
    return Record().codes.data();
}

YxeReportStream& YxeReportStream::AppendTitle(std::string_view text)
{
    AppendLimited(Record().title, text, TitleCapacity);
    return *this;
}

YxeReportStream& YxeReportStream::AppendMsg(std::string_view text)
{
    AppendLimited(Record().message, text, MessageCapacity);
    return *this;
}

YxeReportStream& YxeReportStream::PrependMsg(std::string_view text)
{
    ReportRecord& record = Record();
    std::string message(text.substr(0, MessageCapacity));
    AppendLimited(message, record.message, MessageCapacity);
    record.message = std::move(message);
    return *this;
}

YxeReportStream& YxeReportStream::AppendErrCode(YxErrorCode code)
{
    ReportRecord& record = Record();
    if (record.codeCount < CodeCapacity) {
        record.codes[record.codeCount++] = code;
    }
    return *this;
}

UINT YxeReportStream::DoReport(UINT flags)
{
    ReportRecord& record = Record();
    if (record.title.empty()) {
        record.title = "Error";
    }
    UINT result = 0;
    const bool traced = (flags & ReportTrace) != 0;
    if (traced) {
        Trace(record.message);
    }
    if ((flags & ReportMessageBox) != 0) {
        result = static_cast<UINT>(
            platform::CurrentPrompter().MessageBox(record.message, record.title, MB_ICONWARNING | MB_OK));
    }
    if ((flags & ReportTraceOnce) != 0 && !traced) {
        Trace(record.message);
    }
    if ((flags & ReportLogFile) != 0) {
        WriteLogFile(record.message);
    }
    if ((flags & ReportKeep) == 0) {
        Flush();
    }
    return result;
}

YxeReportStream& operator<<(YxeReportStream& stream, std::string_view text)
{
    return stream.AppendMsg(text);
}

YxeReportStream& operator<<(YxeReportStream& stream, const char* text)
{
    return text == nullptr ? stream : stream.AppendMsg(text);
}

YxeReportStream& operator<<(YxeReportStream& stream, const int& number)
{
    return stream.AppendMsg(std::to_string(number));
}

YxeReportStream& operator<<(YxeReportStream& stream, const YxErrorCode& code)
{
    return stream.AppendErrCode(code);
}

YxeReportStream& operator<<(YxeReportStream& stream, const std::exception& exception)
{
    const char* message = exception.what();
    if (message == nullptr) {
        return stream;
    }
    return stream.AppendMsg(std::string_view(message).substr(0, ExceptionMessageCapacity));
}

YxeReportStream& operator<<(YxeReportStream& stream, const YxeStreamFunctor& functor)
{
    return functor(stream);
}

YxeReportStream& YxeThrowFunctor::operator()(YxeReportStream& stream) const
{
    throw YxeException(stream.GetMsg());
}

YxeReportStream& YxeLastErrorFunctor::operator()(YxeReportStream& stream) const
{
    return stream.AppendMsg(platform::Win32ErrorMessage(GetLastError()));
}

YxeReportStream& YxeReportFunctor::operator()(YxeReportStream& stream) const
{
    stream.DoReport(GetReportFlags());
    return stream;
}

YxeFormattedText::YxeFormattedText(std::string text, bool prepend) : m_text(std::move(text)), m_prepend(prepend)
{
    if (m_text.size() > Capacity) {
        m_text.resize(Capacity);
    }
}

YxeReportStream& YxeFormattedText::operator()(YxeReportStream& stream) const
{
    return m_prepend ? stream.PrependMsg(m_text) : stream.AppendMsg(m_text);
}
