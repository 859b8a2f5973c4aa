#include "system/toolbelt/widgets/DatePick.h"

#include "WidgetScreenshot.h"
#include "platform/ui/tests/QtTestApplication.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QFormLayout>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::OleDate;

OleDate Day(int year, int month, int day)
{
    return OleDate::FromParts(year, month, day, 0, 0, 0);
}

class DatePickTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        fromPlace = new QWidget(&dialog);
        toPlace = new QWidget(&dialog);
        fromPlace->setMinimumWidth(180);
        auto* layout = new QFormLayout(&dialog);
        layout->addRow("From:", fromPlace);
        layout->addRow("To:", toPlace);
        dialog.setWindowTitle("Find Runs");
    }

    // Links from -> to and attaches both, as a dialog does in its initialisation.
    void AttachRange(const OleDate& fromDate, const OleDate& toDate)
    {
        from.SetBuddy(&to);
        from.SetCurDate(fromDate);
        to.SetCurDate(toDate);
        ASSERT_TRUE(to.Attach(toPlace, DTS_SHOWNONE));
        ASSERT_TRUE(from.Attach(fromPlace, DTS_SHOWNONE));
        from.SetFormat("MM/dd/yyyy");
        to.SetFormat("MM/dd/yyyy");
    }

    QDialog dialog;
    QWidget* fromPlace = nullptr;
    QWidget* toPlace = nullptr;
    CDatePick from;
    CDatePick to;
};

TEST_F(DatePickTest, ChoosingAFromDateAfterTheToDateMovesTheToDateUp)
{
    AttachRange(Day(2024, 3, 1), Day(2024, 3, 10));
    // Attaching the from date raised the to date's minimum to it and set the to date there.
    EXPECT_EQ(*to.GetCurDate(), Day(2024, 3, 1));
    to.SetCurDate(Day(2024, 3, 10));
    dialog.show();
    int notices = 0;
    QObject::connect(&from, &CDatePick::DateChanged, [&](bool valid) { notices += valid ? 1 : 100; });
    from.DateEdit()->setDate(QDate(2024, 3, 20)); // as the user's choice arrives
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(*from.GetCurDate(), Day(2024, 3, 20));
    EXPECT_EQ(*to.GetCurDate(), Day(2024, 3, 20));
    EXPECT_EQ(to.DateEdit()->minimumDate(), QDate(2024, 3, 20));
    EXPECT_EQ(to.DateEdit()->date(), QDate(2024, 3, 20));
    toolbelt_ui_testing::SaveScreenshot(dialog, "DatePick");

    from.DateEdit()->setDate(QDate(2024, 3, 5)); // earlier again: the to date may stay
    EXPECT_EQ(*to.GetCurDate(), Day(2024, 3, 20));
    EXPECT_EQ(to.DateEdit()->minimumDate(), QDate(2024, 3, 5));
}

TEST_F(DatePickTest, ClearingTheFromDateClearsTheToDateAndTickingGivesItBack)
{
    AttachRange(Day(2024, 3, 1), Day(2024, 3, 10));
    dialog.show();
    QTest::mouseClick(from.NoneCheck(), Qt::LeftButton);
    EXPECT_TRUE(from.IsNullDate());
    EXPECT_TRUE(to.IsNullDate());
    EXPECT_FALSE(to.NoneCheck()->isChecked());
    EXPECT_FALSE(from.DateEdit()->isEnabled());

    QTest::mouseClick(from.NoneCheck(), Qt::LeftButton);
    EXPECT_FALSE(from.IsNullDate());
    EXPECT_EQ(*to.GetCurDate(), *from.GetCurDate()); // a null to date takes the from date
    EXPECT_TRUE(to.NoneCheck()->isChecked());
}

TEST_F(DatePickTest, RangeKeepsADateInsideItAndRaisesOneBeforeIt)
{
    CDatePick pick;
    const OleDate now = *pick.GetCurDate();
    pick.SetRange(30, 0, FALSE, FALSE);
    EXPECT_EQ(*pick.GetCurDate(), now);
    EXPECT_LT(pick.m_dtMin, now);
    EXPECT_NEAR(now - pick.m_dtMin, 30.0, 0.01);
    EXPECT_NEAR(pick.m_dtMax - now, 0.0, 0.01);

    pick.SetCurDate(Day(2020, 1, 1));
    const OleDate minimum = Day(2021, 6, 1);
    const OleDate maximum = Day(2021, 12, 31);
    pick.SetRange(&minimum, &maximum, FALSE, FALSE);
    EXPECT_EQ(*pick.GetCurDate(), minimum);

    const OleDate none = OleDate::Null();
    pick.SetRange(&none, &maximum, FALSE, FALSE); // a null minimum keeps the earlier one
    EXPECT_EQ(pick.m_dtMin, minimum);
    pick.SetRange(&none, &maximum, TRUE, FALSE);
    EXPECT_TRUE(pick.IsNullDate());
    const OleDate later = Day(2021, 7, 4);
    pick.SetRange(&later, &maximum, FALSE, TRUE);
    EXPECT_EQ(*pick.GetCurDate(), later);
}

TEST_F(DatePickTest, ShownRangeFollowsTheMinimumAndMaximum)
{
    CDatePick pick;
    ASSERT_TRUE(pick.Attach(fromPlace, 0));
    EXPECT_EQ(pick.NoneCheck(), nullptr);
    const OleDate minimum = Day(2022, 2, 1);
    const OleDate maximum = Day(2022, 2, 28);
    pick.SetRange(&minimum, &maximum, FALSE, TRUE);
    EXPECT_EQ(pick.DateEdit()->minimumDate(), QDate(2022, 2, 1));
    EXPECT_EQ(pick.DateEdit()->maximumDate(), QDate(2022, 2, 28));
    EXPECT_EQ(pick.DateEdit()->date(), QDate(2022, 2, 1));
    EXPECT_FALSE(pick.Attach(nullptr, 0));
    EXPECT_TRUE(pick.SetFormat("yyyy-MM-dd"));
    EXPECT_EQ(pick.DateEdit()->text(), "2022-02-01");
}

TEST_F(DatePickTest, DateOutlivesThePickerAndANullDateTakesTheBuddysWhenItGoes)
{
    auto place = std::make_unique<QWidget>();
    CDatePick pick;
    CDatePick buddy;
    pick.SetBuddy(&buddy);
    pick.SetCurDate(OleDate::Null());
    buddy.SetCurDate(Day(2023, 5, 6));
    ASSERT_TRUE(pick.Attach(place.get(), DTS_SHOWNONE));
    pick.SetCurDate(OleDate::Null());
    buddy.SetCurDate(Day(2023, 5, 6));
    place.reset();
    EXPECT_EQ(pick.DateEdit(), nullptr);
    EXPECT_EQ(*pick.GetCurDate(), Day(2023, 5, 6));
    EXPECT_FALSE(pick.SetFormat("yyyy"));
}

} // namespace
