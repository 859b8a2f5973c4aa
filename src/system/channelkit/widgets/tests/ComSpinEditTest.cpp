#include "system/channelkit/widgets/ComSpinEdit.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/tests/WidgetScreenshot.h"

namespace {

constexpr UINT SpinId = 1207;

// A parameter page with one validated field, its spin button and a second field to move to.
class ThresholdPage : public QWidget {
public:
    ThresholdPage()
    {
        field = new CComSpinEdit(SpinId, this);
        other = new QLineEdit(this);
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(field);
        row->addWidget(field->GetSpinButton());
        auto* layout = new QFormLayout(this);
        layout->addRow(new QLabel("Peak threshold (%):"), row);
        layout->addRow(new QLabel("Comment:"), other);
        QObject::connect(field, &CComSpinEdit::RangeError, field,
                         [this](UINT id, const std::string& text) { errors.emplace_back(id, text); });
    }

    CComSpinEdit* field;
    QLineEdit* other;
    std::vector<std::pair<UINT, std::string>> errors;
};

class ComSpinEditTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        page_ = std::make_unique<ThresholdPage>();
        page_->field->SetRange(75, 99.9, 0.5);
        page_->field->SetDecimalPlace(1);
        page_->field->SetValue(80, 0);
        page_->show();
        page_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page_.get()));
    }

    // Types the text into the field and moves the focus on.
    void TypeAndLeave(const char* text)
    {
        Field()->setFocus();
        Field()->selectAll();
        QTest::keyClicks(Field(), text);
        page_->other->setFocus();
    }

    CComSpinEdit* Field() { return page_->field; }
    std::vector<std::pair<UINT, std::string>>& Errors() { return page_->errors; }

    std::unique_ptr<ThresholdPage> page_;
};

TEST_F(ComSpinEditTest, CorrectsATooHighEntryWhenTheFieldIsLeft)
{
    TypeAndLeave("120");
    EXPECT_EQ(Field()->text(), "99.9");
    EXPECT_TRUE(Field()->hasFocus());
    EXPECT_EQ(Field()->selectedText(), "99.9");
    EXPECT_DOUBLE_EQ(Field()->GetValue(), 99.9);

    // The parent hears of it after the correction, as from a posted message.
    EXPECT_TRUE(Errors().empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].first, SpinId);
    EXPECT_EQ(Errors()[0].second, "New value exceeds limit");
    EXPECT_EQ(Field()->GetErrorText(), "New value exceeds limit");

    EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(*page_, "ComSpinEdit"));
}

TEST_F(ComSpinEditTest, ReformatsAnInRangeEntryAndLeavesTheFocusAlone)
{
    TypeAndLeave("81");
    EXPECT_EQ(Field()->text(), "81.0");
    EXPECT_TRUE(page_->other->hasFocus());
    QCoreApplication::processEvents();
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ComSpinEditTest, ATooLowEntryBecomesTheMinimumAndReportsBothLinesWithAFormat)
{
    Field()->SetErrorFormat("Please enter a value from %.1f to %.1f.");
    TypeAndLeave("12");
    EXPECT_EQ(Field()->text(), "75.0");
    QCoreApplication::processEvents();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].second, "New value is below limit\nPlease enter a value from 75.0 to 99.9.");
}

TEST_F(ComSpinEditTest, WithoutDecimalsAFractionIsRoundedWhenTheFieldIsLeft)
{
    Field()->SetRange(1, 1000, 1);
    Field()->SetDecimalPlace(0);
    TypeAndLeave("5.7");
    EXPECT_EQ(Field()->text(), "6");
    EXPECT_DOUBLE_EQ(Field()->GetValue(), 6);
}

TEST_F(ComSpinEditTest, TheSpinArrowsStepByTheIncrementAndMoveTheButton)
{
    QTest::mouseClick(Field()->GetSpinButton()->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Field()->text(), "80.5");
    EXPECT_EQ(Field()->GetSpinButton()->GetPos(), 11);
    QTest::mouseClick(Field()->GetSpinButton()->DownButton(), Qt::LeftButton);
    QTest::mouseClick(Field()->GetSpinButton()->DownButton(), Qt::LeftButton);
    EXPECT_EQ(Field()->text(), "79.5");
    EXPECT_EQ(Field()->GetSpinButton()->GetPos(), 9);
}

TEST_F(ComSpinEditTest, AStepBeyondTheMaximumIsRefused)
{
    Field()->SetValue(99.9, 0);
    QTest::mouseClick(Field()->GetSpinButton()->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Field()->text(), "99.9");
    EXPECT_DOUBLE_EQ(Field()->GetStoredValue(), 99.9);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Errors().empty()); // a spin step checks quietly
}

TEST_F(ComSpinEditTest, SetValueOutsideTheRangeKeepsTheOldValue)
{
    Field()->SetRange(1, 1000, 1);
    Field()->SetValue(0, 0);
    EXPECT_EQ(Field()->text(), "80.0");
    EXPECT_DOUBLE_EQ(Field()->GetStoredValue(), 80);
    QCoreApplication::processEvents();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].second, "New value is below limit");
}

TEST_F(ComSpinEditTest, SetValueCanKeepTheText)
{
    Field()->SetValue(90, 1);
    EXPECT_EQ(Field()->text(), "80.0");
    EXPECT_DOUBLE_EQ(Field()->GetStoredValue(), 90);
    EXPECT_EQ(Field()->GetSpinButton()->GetPos(), 30);
}

TEST_F(ComSpinEditTest, TheButtonsPositionStaysInItsDefaultRange)
{
    Field()->SetRange(0, 1000, 1);
    Field()->SetValue(500, 0);
    EXPECT_EQ(Field()->GetSpinButton()->GetPos(), CComSESpin::DefaultLower);
    EXPECT_EQ(Field()->text(), "500.0");
}

TEST_F(ComSpinEditTest, ForcedValidationCorrectsAndAnswers)
{
    Field()->setText("99.9");
    EXPECT_TRUE(Field()->ForceValidateData());
    Field()->setText("300");
    EXPECT_FALSE(Field()->ForceValidateData());
    EXPECT_EQ(Field()->text(), "99.9");
    EXPECT_TRUE(Field()->hasFocus());
}

TEST(ComSpinEditWithoutButtonTest, HasNoSpinButtonForIdZero)
{
    platform::testing_support::TestApplication();
    QWidget page;
    CComSpinEdit field(0, &page);
    EXPECT_EQ(field.GetSpinButton(), nullptr);
    // Until the decimals are set a step shows an empty text, which reads back as 0.
    field.UpdatePosition(-1);
    EXPECT_EQ(field.text(), "");
    EXPECT_DOUBLE_EQ(field.GetStoredValue(), 0);
    field.SetDecimalPlace(0);
    field.UpdatePosition(-1);
    EXPECT_EQ(field.text(), "1");
}

} // namespace
