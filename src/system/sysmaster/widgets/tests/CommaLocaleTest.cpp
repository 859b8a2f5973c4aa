// A Qt program of the suite started under a locale that writes numbers with a decimal comma
// (de_DE.UTF-8) still reads and writes every number of its files, profiles and variants with a
// decimal point. Each case runs in a child of this test program started with that locale; the
// child's application object is the one every program makes (platform::QtApplication). The data
// cases also switch the number category itself to the comma while they run, so that they show
// that the code does not lean on the start-up alone.
#include <gtest/gtest.h>

#include <QLineEdit>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/base/Roots.h"
#include "platform/com/Variant.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/sysmaster/LogFile.h"
#include "system/sysmaster/tests/SystemTestSupport.h"
#include "system/toolbelt/widgets/DataExchange.h"
#include "system/toolbelt/widgets/VazDlg.h"

namespace {

using platform::VT_BSTR;
using platform::VT_DECIMAL;
using platform::VT_R8;

constexpr const char* CommaLocale = "de_DE.UTF-8";

// 9 June 2004 17:49:39 in New York, where the test main pins the time zone.
constexpr std::int32_t June9 = 1086817779;

// The process's number category set to the comma locale for the life of the object.
class CommaNumbers {
public:
    CommaNumbers() { switched_ = std::setlocale(LC_NUMERIC, CommaLocale) != nullptr; }
    ~CommaNumbers() { std::setlocale(LC_NUMERIC, "C"); }
    CommaNumbers(const CommaNumbers&) = delete;
    CommaNumbers& operator=(const CommaNumbers&) = delete;
    bool Switched() const { return switched_; }

private:
    bool switched_ = false;
};

std::string PrintedQuarter()
{
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", 0.25);
    return text;
}

class CommaLocaleTest : public testing::TestWithParam<const char*> {};

TEST_P(CommaLocaleTest, ChildReadsAndWritesNumbersWithADecimalPoint)
{
    auto child = ipctest::SpawnTestChild(std::string("DISABLED_CommaLocaleChild.") + GetParam(),
                                         {{"LC_ALL", CommaLocale}, {"LANG", CommaLocale}});
    ASSERT_TRUE(child.has_value());
    EXPECT_EQ(child->ExitCode(), ipctest::ChildPassed);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommaLocaleTest,
                         testing::Values("StartUpKeepsTheUsersLocaleButCNumbers", "ProfileNumbers",
                                         "VariantNumbers", "LogFileDatesAndTexts", "DialogNumberField"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

class DISABLED_CommaLocaleChild : public testing::Test {
protected:
    void SetUp() override { platform::testing_support::TestApplication(); }
    void TearDown() override { ipctest::FinishChild(); }

    void UseCommaNumbers()
    {
        numbers_.emplace();
        ASSERT_TRUE(numbers_->Switched()) << "scripts/setup generates the " << CommaLocale << " locale";
        ASSERT_EQ(PrintedQuarter(), "0,25");
    }

private:
    std::optional<CommaNumbers> numbers_;
};

// Qt took the user's locale for every category when the application started; the number
// category went back to "C" at once.
TEST_F(DISABLED_CommaLocaleChild, StartUpKeepsTheUsersLocaleButCNumbers)
{
    EXPECT_EQ(std::string(std::setlocale(LC_TIME, nullptr)), CommaLocale);
    EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), "C");
    EXPECT_EQ(PrintedQuarter(), "0.25");
    EXPECT_EQ(std::atof("0.25"), 0.25);
}

TEST_F(DISABLED_CommaLocaleChild, ProfileNumbers)
{
    ASSERT_NO_FATAL_FAILURE(UseCommaNumbers());
    sysmastertest::ClearWritableRoot(false);
    sysmastertest::WriteFile(platform::WritableRoot() / "vaz.ini",
                             "[DefaultDyeSpectra]\r\nDye1_Ch2=0.25\r\nDye3_Ch0=1.5e-3\r\n"
                             "[CapillaryConstants33cm]\r\nScaleModel1=0.75\r\nOffsetModel2=-2.5\r\n");
    sysmastertest::TestSystem system;
    ASSERT_TRUE(system.Manager().InitINIFile());
    float spectra[16] = {};
    ASSERT_TRUE(system.Manager().GetDyeSpectraInfo(spectra));
    EXPECT_EQ(spectra[2 * 4 + 1], 0.25f);
    EXPECT_EQ(spectra[0 * 4 + 3], 0.0015f);
    double model[5] = {};
    ASSERT_TRUE(system.Manager().GetScaleModel33cm(model));
    EXPECT_EQ(model[0], 0.75);
    ASSERT_TRUE(system.Manager().GetOffsetModel33cm(model));
    EXPECT_EQ(model[1], -2.5);

    // Written back, the numbers keep their point.
    spectra[2 * 4 + 1] = 0.125f;
    ASSERT_TRUE(system.Manager().SetDyeSpectraInfo(spectra));
    EXPECT_EQ(system.Manager().GetVAZSystemProfileString("DefaultDyeSpectra", "Dye1_Ch2", ""), "0.125");
}

TEST_F(DISABLED_CommaLocaleChild, VariantNumbers)
{
    ASSERT_NO_FATAL_FAILURE(UseCommaNumbers());
    struct Case {
        platform::Variant value;
        const char* text;
    };
    const Case cases[] = {
        {platform::Variant(3.25), "3.25"},
        {platform::Variant(0.1f), "0.1"},
        {platform::Variant(-1.5e-20), "-1.5E-20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        platform::Variant text;
        ASSERT_EQ(c.value.ConvertTo(VT_BSTR, &text), S_OK);
        EXPECT_EQ(text.Bstr(), c.text);
        platform::Variant back;
        ASSERT_EQ(text.ConvertTo(c.value.Type(), &back), S_OK);
        platform::Variant same;
        ASSERT_EQ(back.ConvertTo(VT_BSTR, &same), S_OK);
        EXPECT_EQ(same.Bstr(), c.text);
    }
    platform::Variant decimal;
    ASSERT_EQ(platform::Variant(2.75).ConvertTo(VT_DECIMAL, &decimal), S_OK);
    platform::Variant decimalText;
    ASSERT_EQ(decimal.ConvertTo(VT_BSTR, &decimalText), S_OK);
    EXPECT_EQ(decimalText.Bstr(), "2.75");
    platform::Variant parsed;
    ASSERT_EQ(platform::Variant("0.25").ConvertTo(VT_R8, &parsed), S_OK);
    EXPECT_EQ(parsed.R8(), 0.25);
}

TEST_F(DISABLED_CommaLocaleChild, LogFileDatesAndTexts)
{
    ASSERT_NO_FATAL_FAILURE(UseCommaNumbers());
    const std::filesystem::path folder = platform::WritableRoot() / "comma-locale-logs";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "run.log").string();
    CLogFile log;
    LOGMSG record;
    std::memset(&record, 0, sizeof record);
    record.time = June9;
    record.messageNumber = 3;
    std::strcpy(record.fieldText, "peak at 0.25 min");
    ASSERT_TRUE(log.AppendLogMsg(record));
    ASSERT_TRUE(log.SaveLog(path, LOGLEVEL_SERVICE, -1));
    const std::string saved = sysmastertest::ReadFile(path);
    EXPECT_EQ(saved, "06/09/04 17:49:39\tError: peak at 0.25 min [3,0] \r\n");

    CLogFile loaded;
    ASSERT_TRUE(loaded.Load(path));
    ASSERT_TRUE(loaded.SaveLog(path, LOGLEVEL_SERVICE, -1));
    EXPECT_EQ(sysmastertest::ReadFile(path), saved);
}

// A dialog of the kind programs derive: one real-number field bound to a member.
class DilutionDlg : public CVazDlg {
public:
    DilutionDlg() : CVazDlg("Dilution") { field = new QLineEdit(this); }

    double factor = 7.125;
    QLineEdit* field = nullptr;

protected:
    void DoDataExchange(CDataExchange* exchange) override { DDX_Double(exchange, field, factor, 3); }
};

TEST_F(DISABLED_CommaLocaleChild, DialogNumberField)
{
    ASSERT_NO_FATAL_FAILURE(UseCommaNumbers());
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(prompter);
    DilutionDlg dialog;
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    EXPECT_EQ(dialog.field->text().toStdString(), "7.125");
    dialog.field->setText("2.5");
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.factor, 2.5);
    // 2.5 lies in the range; read as 2 it would not.
    EXPECT_TRUE(dialog.SpinEditVerify(dialog.field, 2.25, 2.75, 2));
    EXPECT_TRUE(prompter.Problems().empty());
}

} // namespace
