#include "system/toolbelt/widgets/DataExchange.h"

#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/tests/QtTestApplication.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class DataExchangeTest : public testing::Test {
protected:
    void SetUp() override { platform::testing_support::TestApplication(); }

    void Type(const QString& text)
    {
        field.clear();
        QTest::keyClicks(&field, text);
    }

    QLineEdit field;
};

TEST_F(DataExchangeTest, ShowingFormatsWithDecimalsOrTheCallersFormat)
{
    CDataExchange show(false);
    double value = 2.5;
    DDX_Double(&show, &field, value, 3);
    EXPECT_EQ(field.text(), "2.500");
    float single = 0.125F;
    DDX_Float(&show, &field, single, "%.1f mm");
    EXPECT_EQ(field.text(), "0.1 mm");
}

TEST_F(DataExchangeTest, SavingReadsTypedNumbers)
{
    struct Case {
        const char* typed;
        double expected;
    } cases[] = {{" 12.25 ", 12.25}, {"0", 0.0}, {"1e3", 1000.0}, {"-7.5", -7.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(c.typed);
        CDataExchange save(true);
        double value = -1.0;
        DDX_Double(&save, &field, value, 2);
        EXPECT_FALSE(save.Failed());
        EXPECT_DOUBLE_EQ(value, c.expected);
    }
}

TEST_F(DataExchangeTest, RefusedTextTellsTheUserAndKeepsTheValue)
{
    for (const char* typed : {"", "abc", "12x", "1 2", ".0"}) {
        SCOPED_TRACE(typed);
        platform::ScriptedPrompter prompter;
        prompter.ExpectMessageBox(ParseRealMessage(), IDOK);
        platform::ScopedPrompter scope(prompter);
        Type(typed);
        CDataExchange save(true);
        float value = 4.0F;
        DDX_Float(&save, &field, value, 1);
        EXPECT_TRUE(save.Failed());
        EXPECT_EQ(value, 4.0F);
        EXPECT_TRUE(prompter.Problems().empty());
    }
}

TEST_F(DataExchangeTest, ExchangeStopsAtTheFirstRefusedField)
{
    QLineEdit second;
    second.setText("3");
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox(ParseRealMessage(), IDOK);
    platform::ScopedPrompter scope(prompter);
    Type("none");
    CDataExchange save(true);
    double first = 1.0;
    double later = 1.0;
    DDX_Double(&save, &field, first, 0);
    DDX_Double(&save, &second, later, 0);
    EXPECT_EQ(later, 1.0);
    EXPECT_TRUE(prompter.Problems().empty());
}

} // namespace
