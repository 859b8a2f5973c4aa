#include "system/toolbelt/widgets/ComboBoxAc.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "WidgetScreenshot.h"
#include "platform/ui/tests/QtTestApplication.h"

namespace {

class ComboBoxAcTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        host = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(host.get());
        layout->addWidget(new QLabel("Dye set:"));
        combo = new CComboBoxAc;
        combo->addItems({"Dye Set A", "dye set B", "Dyeless", "Custom 1", "custom 2"});
        combo->setCurrentIndex(-1);
        combo->lineEdit()->clear();
        layout->addWidget(combo);
    }

    QLineEdit& Edit() { return *combo->lineEdit(); }

    std::unique_ptr<QWidget> host;
    CComboBoxAc* combo = nullptr;
};

TEST_F(ComboBoxAcTest, TheFirstEntryThatBeginsWithTheTextIgnoringCase)
{
    const QStringList entries{"Dye Set A", "dye set B", "Dyeless", "Custom 1"};
    struct Case {
        const char* typed;
        int expected;
    } cases[] = {{"d", 0}, {"DYE S", 0}, {"dyel", 2}, {"cu", 3}, {"x", -1}, {"", -1}, {"Dye Set A+", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(CComboBoxAc::FindCompletion(entries, c.typed), c.expected);
    }
}

TEST_F(ComboBoxAcTest, TypingCompletesWithTheRestSelected)
{
    QTest::keyClicks(&Edit(), "dy");
    EXPECT_EQ(Edit().text(), "Dye Set A");
    EXPECT_EQ(Edit().selectedText(), "e Set A");
    EXPECT_EQ(combo->currentIndex(), 0);

    // Typing on replaces the completed part and completes again.
    QTest::keyClicks(&Edit(), "el");
    EXPECT_EQ(Edit().text(), "Dyeless");
    EXPECT_EQ(Edit().selectedText(), "ess");
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(combo->count(), 5);
}

TEST_F(ComboBoxAcTest, TextWithoutAMatchStaysAsTyped)
{
    QTest::keyClicks(&Edit(), "Cx");
    EXPECT_EQ(Edit().text(), "Cx");
    EXPECT_TRUE(Edit().selectedText().isEmpty());
}

TEST_F(ComboBoxAcTest, DeletingNeverCompletesAgainUntilTheNextOtherKey)
{
    QTest::keyClicks(&Edit(), "cus");
    EXPECT_EQ(Edit().text(), "Custom 1");
    QTest::keyClick(&Edit(), Qt::Key_Backspace); // removes the selected completion
    EXPECT_EQ(Edit().text(), "Cus");
    EXPECT_FALSE(combo->IsAutoComplete());
    QTest::keyClick(&Edit(), Qt::Key_Backspace);
    EXPECT_EQ(Edit().text(), "Cu");

    QTest::keyClicks(&Edit(), "stom 2");
    EXPECT_TRUE(combo->IsAutoComplete());
    EXPECT_EQ(Edit().text(), "custom 2");
    EXPECT_EQ(combo->currentIndex(), 4);

    QTest::keyClick(&Edit(), Qt::Key_End);
    QTest::keyClick(&Edit(), Qt::Key_Delete);
    EXPECT_FALSE(combo->IsAutoComplete());
}

TEST_F(ComboBoxAcTest, Screenshot)
{
    QTest::keyClicks(&Edit(), "dye s");
    host->resize(260, 40);
    EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(*host, "ComboBoxAc"));
}

} // namespace
