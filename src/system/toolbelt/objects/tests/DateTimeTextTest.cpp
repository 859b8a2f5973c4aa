#include "system/toolbelt/objects/DateTimeText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sets the process's locale variables for one test and puts them back afterwards.
class LocaleEnvironment {
public:
    explicit LocaleEnvironment(const char* locale)
    {
        for (const char* name : Names) {
            const char* value = std::getenv(name);
            saved_.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        setenv("LC_ALL", locale, 1);
    }
    ~LocaleEnvironment()
    {
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i]) {
                setenv(Names[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(Names[i]);
            }
        }
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

    static bool Installed(const char* locale)
    {
        const locale_t handle = newlocale(LC_TIME_MASK, locale, static_cast<locale_t>(nullptr));
        if (handle == static_cast<locale_t>(nullptr)) {
            return false;
        }
        freelocale(handle);
        return true;
    }

private:
    static constexpr const char* Names[] = {"LC_ALL", "LC_TIME", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

TEST(DateTimeTextTest, FormatFromLocaleSettingsTable)
{
    using Settings = CVazDateTime::LocaleSettings;
    struct Case {
        Settings settings;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {{'0', "/", ":"}, "%m/%d/%y %H:%M:%S"},
        {{'1', ".", ":"}, "%d.%m.%y %H:%M:%S"},
        {{'2', "-", "."}, "%y-%m-%d %H.%M.%S"},
        {{'7', "-", ":"}, "%m-%d-%y %H:%M:%S"},        // an unknown order is month-day-year
        {{std::nullopt, std::nullopt, std::nullopt}, "%m/%d/%y %H:%M:%S"}, // every query failed
        {{'1', std::nullopt, "h"}, "%d/%m/%y %Hh%Mh%S"},
        {{'1', "", ""}, "%m/%d/%y %H:%M:%S"},           // shorter than 14: the fallback
        {{'1', "", ":"}, "%d%m%y %H:%M:%S"},            // 15 characters stay
        {{'2', ". ", ":"}, "%y. %m. %d %H:%M:%S"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CVazDateTime::MakeFormat(c.settings), c.expected) << c.expected;
    }
}

TEST(DateTimeTextTest, LocaleSettingsComeFromTheEnvironment)
{
    {
        LocaleEnvironment environment("C");
        const auto settings = CVazDateTime::QueryLocale();
        EXPECT_EQ(settings.dateOrder, '0');
        EXPECT_EQ(settings.dateSeparator, "/");
        EXPECT_EQ(settings.timeSeparator, ":");
        EXPECT_EQ(CVazDateTime::DateTimeFormatString(), "%m/%d/%y %H:%M:%S");
    }
    {
        LocaleEnvironment environment("xx_NOWHERE.UTF-8");
        const auto settings = CVazDateTime::QueryLocale();
        EXPECT_FALSE(settings.dateOrder.has_value());
        EXPECT_FALSE(settings.dateSeparator.has_value());
        EXPECT_EQ(CVazDateTime::DateTimeFormatString(), "%m/%d/%y %H:%M:%S");
    }
    if (!LocaleEnvironment::Installed("de_DE.UTF-8")) {
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed (scripts/setup generates it)";
    }
    LocaleEnvironment environment("de_DE.UTF-8");
    EXPECT_EQ(CVazDateTime::DateTimeFormatString(), "%d.%m.%y %H:%M:%S");
}

TEST(DateTimeTextTest, FormatIntoABuffer)
{
    LocaleEnvironment environment("C");
    char buffer[64];
    EXPECT_EQ(CVazDateTime::DateTimeFormatString(nullptr, 64), nullptr);
    std::strcpy(buffer, "old");
    EXPECT_EQ(CVazDateTime::DateTimeFormatString(buffer, 39), buffer);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(CVazDateTime::DateTimeFormatString(buffer, 40), buffer);
    EXPECT_STREQ(buffer, "%m/%d/%y %H:%M:%S");
}

std::tm Tm(int year, int month, int day, int hour, int minute, int second)
{
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

// 5 March 2001 14:07:09 in New York (the test time zone) in each input form.
TEST(DateTimeTextTest, EveryInputFormGivesTheSameText)
{
    LocaleEnvironment environment("C");
    const SYSTEMTIME system = {2001, 3, 1, 5, 14, 7, 9, 500};
    EXPECT_EQ(CVazDateTime::DateTimeFormat(Tm(2001, 3, 5, 14, 7, 9)), "03/05/01 14:07:09");
    EXPECT_EQ(CVazDateTime::DateTimeFormat(system), "03/05/01 14:07:09");
    EXPECT_EQ(CVazDateTime::DateTimeFormat(platform::Time32(983819229)), "03/05/01 14:07:09");
    EXPECT_EQ(CVazDateTime::DateTimeFormat(std::int32_t{983819229}), "03/05/01 14:07:09");
    EXPECT_EQ(CVazDateTime::DateTimeFormat(platform::OleDate::FromParts(2001, 3, 5, 14, 7, 9)), "03/05/01 14:07:09");
    // Summer time.
    EXPECT_EQ(CVazDateTime::DateTimeFormat(platform::Time32(994356429)), "07/05/01 14:07:09");
}

TEST(DateTimeTextTest, GermanLocaleOrdersDayFirst)
{
    if (!LocaleEnvironment::Installed("de_DE.UTF-8")) {
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed (scripts/setup generates it)";
    }
    LocaleEnvironment environment("de_DE.UTF-8");
    EXPECT_EQ(CVazDateTime::DateTimeFormat(Tm(2001, 3, 5, 14, 7, 9)), "05.03.01 14:07:09");
}

TEST(DateTimeTextTest, ImpossibleDatesSayTheyAreInvalid)
{
    LocaleEnvironment environment("C");
    EXPECT_EQ(CVazDateTime::DateTimeFormat(Tm(2001, 13, 5, 14, 7, 9)), "Invalid DateTime");
    std::tm farAway = Tm(2001, 3, 5, 14, 7, 9);
    farAway.tm_year = 2147483647;
    EXPECT_EQ(CVazDateTime::DateTimeFormat(farAway), "Invalid DateTime");
    const SYSTEMTIME system = {2001, 2, 0, 30, 0, 0, 0, 0};
    EXPECT_EQ(CVazDateTime::DateTimeFormat(system), "Invalid DateTime");
}

TEST(DateTimeTextTest, CurrentTimeUsesTheFormat)
{
    LocaleEnvironment environment("C");
    const platform::Time32 before = platform::Time32::GetCurrentTime();
    const std::string text = CVazDateTime::DateTimeFormat();
    const platform::Time32 after = platform::Time32::GetCurrentTime();
    // The text is one of the two readings around the call.
    EXPECT_TRUE(text == before.Format("%m/%d/%y %H:%M:%S") || text == after.Format("%m/%d/%y %H:%M:%S")) << text;
}

} // namespace
