#include "system/journal/SysLogText.h"

#include "platform/base/Format.h"

std::string_view SysLogHeaderText()
{
    return "<?xml version=\"1.0\"?>\r\n"
           "<?xml-stylesheet type=\"text/xsl\" href=\"Journal.xsl\"?>\r\n"
           "<SysLog>\r\n";
}

std::string_view SysLogFooterText()
{
    return "\r\n</SysLog>";
}

std::string EscapeXmlText(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '\t':
        case '\n':
        case '\r':
            escaped += c;
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                escaped += "\xEF\xBF\xBD";
            } else {
                escaped += c;
            }
            break;
        }
    }
    return escaped;
}

const char* LevelDescription(LONG level)
{
    switch (level) {
    case 0:
        return "Exception";
    case 1:
        return "High";
    case 2:
        return "Medium";
    case 3:
        return "Low";
    default:
        return "Debug";
    }
}

const char* EventTypeName(LONG type)
{
    switch (type) {
    case 0:
        return "Success";
    case 1:
        return "Error";
    case 2:
        return "Warning";
    case 4:
        return "Information";
    default:
        return "Unknown";
    }
}

std::string SysLogEntryText(int entryType, const SysLogStamp& stamp, std::string_view systemName, LONG logLevel,
                            LONG messageLevel, DWORD threadId, std::string_view body)
{
    std::string entry = platform::Format("\t<SysLogEntry EntryType=\"%d\">\r\n", entryType);
    entry += platform::Format("\t\t<SysLogDate>%02d/%02d/%04d %02d:%02d:%02d</SysLogDate>\r\n", stamp.month, stamp.day,
                              stamp.year, stamp.hour, stamp.minute, stamp.second);
    entry += platform::Format("\t\t<SystemName>%s</SystemName>\r\n", EscapeXmlText(systemName));
    entry += platform::Format("\t\t<SysLogLevel>%d</SysLogLevel>\r\n", logLevel);
    entry += platform::Format("\t\t<MsgLevel>%d</MsgLevel>\r\n", messageLevel);
    entry += platform::Format("\t\t<MsgLevelDesc>%s</MsgLevelDesc>\r\n", LevelDescription(messageLevel));
    entry += platform::Format("\t\t<MsgThreadID>%d</MsgThreadID>\r\n", threadId);
    entry += "\t\t<MsgBody>";
    entry += body;
    entry += "</MsgBody>\r\n";
    entry += "\t</SysLogEntry>\r\n";
    return entry;
}

std::string EventBodyText(LONG type, std::string_view source, std::string_view description, std::string_view userName)
{
    std::string body = "\t\t<NTEventLogEntry>";
    body += EventTypeName(type);
    body += "</NTEventLogEntry>\r\n\t\t<NTEventSource>";
    body += EscapeXmlText(source);
    body += "</NTEventSource>\r\n\t\t<NTEventDescription>";
    body += EscapeXmlText(description);
    body += "</NTEventDescription>\r\n";
    if (!userName.empty()) {
        body += "\t\t<NTEventUserName>";
        body += EscapeXmlText(userName);
        body += "</NTEventUserName>\r\n";
    }
    return body;
}
