#include "platform/base/MsvcStrftime.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ctime>
#include <string>

namespace platform {
namespace {

// The test main pins TZ=America/New_York. Times are given in UTC so that the local parts come
// from the zone rules alone.
std::tm LocalFromUtc(int year, int month, int day, int hour, int minute, int second)
{
    std::tm utc{};
    utc.tm_year = year - 1900;
    utc.tm_mon = month - 1;
    utc.tm_mday = day;
    utc.tm_hour = hour;
    utc.tm_min = minute;
    utc.tm_sec = second;
    const std::time_t seconds = timegm(&utc);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

struct FormatCase {
    const char* format;
    const char* expected;
};

class MsvcStrftimeFormats : public testing::TestWithParam<FormatCase> {};

// Tuesday, 14 March 1995, 12:41:29 EST.
TEST_P(MsvcStrftimeFormats, MatchTheOriginalTexts)
{
    const std::tm time = LocalFromUtc(1995, 3, 14, 17, 41, 29);
    EXPECT_EQ(MsvcStrftime(GetParam().format, time), GetParam().expected) << GetParam().format;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MsvcStrftimeFormats,
    testing::Values(FormatCase{"%c", "03/14/95 12:41:29"}, FormatCase{"%x", "03/14/95"}, FormatCase{"%X", "12:41:29"},
                    FormatCase{"%#c", "Tuesday, March 14, 1995 12:41:29"},
                    FormatCase{"%#x", "Tuesday, March 14, 1995"}, FormatCase{"%#X", "12:41:29"},
                    FormatCase{"%a %c", "Tue 03/14/95 12:41:29"}, FormatCase{"%c%p", "03/14/95 12:41:29PM"},
                    FormatCase{"%A, %B %d, %Y %H:%M", "Tuesday, March 14, 1995 12:41"},
                    FormatCase{"%a %b %#a %#b", "Tue Mar Tue Mar"}, FormatCase{"%I %p", "12 PM"},
                    FormatCase{"%j %#j", "073 73"}, FormatCase{"%U %W %w", "11 11 2"},
                    FormatCase{"%y%m%d%H", "95031412"}, FormatCase{"%m%d%y%H%M%S", "031495124129"},
                    FormatCase{"%Z %z %#Z", "EST EST EST"}, FormatCase{"100%% %#%", "100% %"},
                    FormatCase{"%e|%D|%-m", "14|03/14/95|3"}, FormatCase{"50%", "50%"},
                    FormatCase{"no codes", "no codes"}, FormatCase{"", ""}));

TEST(MsvcStrftime, HashFlagRemovesLeadingZeros)
{
    // Friday, 4 June 2004, 03:05:07 EDT.
    const std::tm time = LocalFromUtc(2004, 6, 4, 7, 5, 7);
    EXPECT_EQ(MsvcStrftime("%d %m %H %I %M %S %y %j %w", time), "04 06 03 03 05 07 04 156 5");
    EXPECT_EQ(MsvcStrftime("%#d %#m %#H %#I %#M %#S %#y %#j %#w %#Y", time), "4 6 3 3 5 7 4 156 5 2004");
    EXPECT_EQ(MsvcStrftime("%#c", time), "Friday, June 04, 2004 03:05:07");
}

TEST(MsvcStrftime, LocalTimeInSummerAndWinter)
{
    EXPECT_EQ(MsvcStrftime("%c %Z", LocalFromUtc(2001, 7, 4, 18, 25, 30)), "07/04/01 14:25:30 EDT");
    EXPECT_EQ(MsvcStrftime("%c %Z", LocalFromUtc(2001, 1, 15, 14, 5, 3)), "01/15/01 09:05:03 EST");
}

TEST(MsvcStrftime, DaylightSavingEdges)
{
    // Spring forward on 1 April 2001 at 02:00 EST, fall back on 28 October 2001 at 02:00 EDT.
    EXPECT_EQ(MsvcStrftime("%c %Z", LocalFromUtc(2001, 4, 1, 6, 59, 59)), "04/01/01 01:59:59 EST");
    EXPECT_EQ(MsvcStrftime("%c %Z", LocalFromUtc(2001, 4, 1, 7, 0, 0)), "04/01/01 03:00:00 EDT");
    EXPECT_EQ(MsvcStrftime("%c %Z", LocalFromUtc(2001, 10, 28, 5, 59, 59)), "10/28/01 01:59:59 EDT");
    EXPECT_EQ(MsvcStrftime("%c %Z", LocalFromUtc(2001, 10, 28, 6, 0, 0)), "10/28/01 01:00:00 EST");
}

TEST(MsvcStrftime, ZoneNameOfAHandBuiltTimeFollowsItsDaylightFlag)
{
    std::tm time{};
    time.tm_year = 101;
    time.tm_mon = 6;
    time.tm_mday = 4;
    time.tm_hour = 12;
    time.tm_isdst = -1;
    EXPECT_EQ(MsvcStrftime("%Z", time), "EDT");
    time.tm_isdst = 0;
    EXPECT_EQ(MsvcStrftime("%Z", time), "EST");
}

TEST(MsvcStrftime, NullFormatGivesEmptyText)
{
    EXPECT_EQ(MsvcStrftime(nullptr, LocalFromUtc(2001, 1, 1, 0, 0, 0)), "");
}

TEST(MsvcStrftime, NamesStayEnglishUnderAnotherLocale)
{
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr && std::setlocale(LC_ALL, "fr_FR.UTF-8") == nullptr) {
        GTEST_SKIP() << "no non-English locale is installed";
    }
    const std::string text = MsvcStrftime("%A %B %p %#c", LocalFromUtc(1995, 3, 14, 17, 41, 29));
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(text, "Tuesday March PM Tuesday, March 14, 1995 12:41:29");
}

} // namespace
} // namespace platform
