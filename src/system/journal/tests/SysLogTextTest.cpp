#include "system/journal/SysLogText.h"

#include <gtest/gtest.h>

namespace {

TEST(SysLogTextTest, HeaderAndFooterAreTheFixedLines)
{
    EXPECT_EQ(SysLogHeaderText(),
              "<?xml version=\"1.0\"?>\r\n<?xml-stylesheet type=\"text/xsl\" href=\"Journal.xsl\"?>\r\n<SysLog>\r\n");
    EXPECT_EQ(SysLogFooterText(), "\r\n</SysLog>");
    EXPECT_EQ(SysLogFooterText().size() * 2, 22u) << "the footer takes 22 bytes in the file";
}

TEST(SysLogTextTest, AnEntryIsNineLinesWithEscapedInsertedTexts)
{
    const SysLogStamp stamp{3, 7, 2024, 9, 5, 2};
    EXPECT_EQ(SysLogEntryText(kSysLogOutputEntry, stamp, "BENCH<7>&", 2, -1, 4242, EscapeXmlText("a <b> & c")),
              "\t<SysLogEntry EntryType=\"0\">\r\n"
              "\t\t<SysLogDate>03/07/2024 09:05:02</SysLogDate>\r\n"
              "\t\t<SystemName>BENCH&lt;7&gt;&amp;</SystemName>\r\n"
              "\t\t<SysLogLevel>2</SysLogLevel>\r\n"
              "\t\t<MsgLevel>-1</MsgLevel>\r\n"
              "\t\t<MsgLevelDesc>Debug</MsgLevelDesc>\r\n"
              "\t\t<MsgThreadID>4242</MsgThreadID>\r\n"
              "\t\t<MsgBody>a &lt;b&gt; &amp; c</MsgBody>\r\n"
              "\t</SysLogEntry>\r\n");
}

TEST(SysLogTextTest, AnEventBodyIsARunOfElements)
{
    const SysLogStamp stamp{12, 31, 1999, 23, 59, 59};
    EXPECT_EQ(SysLogEntryText(kSysLogEventEntry, stamp, "PC", 2147483647, 0, 7,
                              EventBodyText(1, "Run<Pilot>", "Lamp & laser", "")),
              "\t<SysLogEntry EntryType=\"1\">\r\n"
              "\t\t<SysLogDate>12/31/1999 23:59:59</SysLogDate>\r\n"
              "\t\t<SystemName>PC</SystemName>\r\n"
              "\t\t<SysLogLevel>2147483647</SysLogLevel>\r\n"
              "\t\t<MsgLevel>0</MsgLevel>\r\n"
              "\t\t<MsgLevelDesc>Exception</MsgLevelDesc>\r\n"
              "\t\t<MsgThreadID>7</MsgThreadID>\r\n"
              "\t\t<MsgBody>\t\t<NTEventLogEntry>Error</NTEventLogEntry>\r\n"
              "\t\t<NTEventSource>Run&lt;Pilot&gt;</NTEventSource>\r\n"
              "\t\t<NTEventDescription>Lamp &amp; laser</NTEventDescription>\r\n"
              "</MsgBody>\r\n"
              "\t</SysLogEntry>\r\n");
    EXPECT_EQ(EventBodyText(4, "S", "D", "ann&bob"),
              "\t\t<NTEventLogEntry>Information</NTEventLogEntry>\r\n"
              "\t\t<NTEventSource>S</NTEventSource>\r\n"
              "\t\t<NTEventDescription>D</NTEventDescription>\r\n"
              "\t\t<NTEventUserName>ann&amp;bob</NTEventUserName>\r\n");
}

TEST(SysLogTextTest, LevelAndTypeNames)
{
    const std::pair<LONG, const char*> levels[] = {{0, "Exception"}, {1, "High"},  {2, "Medium"}, {3, "Low"},
                                                   {4, "Debug"},     {-1, "Debug"}, {99, "Debug"}};
    for (const auto& [level, name] : levels) {
        EXPECT_STREQ(LevelDescription(level), name) << level;
    }
    const std::pair<LONG, const char*> types[] = {{0, "Success"}, {1, "Error"},   {2, "Warning"},
                                                  {4, "Information"}, {3, "Unknown"}, {8, "Unknown"}};
    for (const auto& [type, name] : types) {
        EXPECT_STREQ(EventTypeName(type), name) << type;
    }
}

TEST(SysLogTextTest, TextsThatXmlCannotHoldAreReplaced)
{
    EXPECT_EQ(EscapeXmlText("tab\there\r\nnext"), "tab\there\r\nnext");
    EXPECT_EQ(EscapeXmlText(std::string("a\x01" "b\0c", 5)), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c");
    EXPECT_EQ(EscapeXmlText("\xC3\xA9 \"q\" 'a'"), "\xC3\xA9 \"q\" 'a'");
}

} // namespace
