#include "system/channelkit/widgets/EditListRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(EditListRulesTest, ColumnsStartEditableEmptyAllowedAsText)
{
    const EditListRules rules;
    for (int column : {0, 31}) {
        EXPECT_TRUE(rules.IsColumnEditable(column));
        EXPECT_TRUE(rules.IsEmptyFieldAllowed(column));
        EXPECT_EQ(rules.ColumnDataType(column), 2);
    }
    EXPECT_FALSE(rules.IsColumnEditable(32));
    EXPECT_FALSE(rules.IsColumnEditable(-1));
}

TEST(EditListRulesTest, SettingsOutsideTheColumnsAreIgnored)
{
    EditListRules rules;
    rules.DisableEditColumn(32);
    rules.SetColumnDataType(40, 0);
    rules.DisableEmptyField(-3);
    EXPECT_EQ(rules.ColumnDataType(40), 2);
    for (int column = 0; column < EditListRules::MaxColumns; ++column) {
        EXPECT_TRUE(rules.IsColumnEditable(column));
        EXPECT_TRUE(rules.IsEmptyFieldAllowed(column));
    }
    rules.DisableEditColumn(3);
    EXPECT_FALSE(rules.IsColumnEditable(3));
    rules.EnableEditColumn(3);
    EXPECT_TRUE(rules.IsColumnEditable(3));
}

TEST(EditListRulesTest, EachDataTypeAcceptsItsCharacters)
{
    struct Case {
        int type;
        const char* text;
        bool valid;
    } const cases[] = {
        {0, "123", true},    {0, "   123", true}, {0, "-123", false},  {0, "12a", false},  {0, "1.5", false},
        {1, "-123", true},   {1, "123", true},    {1, "1-2", false},   {1, "--1", false},  {1, "-1.5", false},
        {3, "-1.5", true},   {3, "1.2.3", true},  {3, "1e5", false},   {4, "-0.25", true}, {5, "7.", true},
        {6, "+3", false},    {2, "GS500 ladder", true}, {2, "a\tb", false}, {9, "any text", true},
        {9, "bell\a", false},
    };
    for (const Case& c : cases) {
        EditListRules rules;
        EXPECT_EQ(rules.ValidateInputValue(c.text, c.type, 0), c.valid) << c.type << " '" << c.text << "'";
    }
}

TEST(EditListRulesTest, ARejectedValueIsNamedInTheErrorText)
{
    EditListRules rules;
    EXPECT_FALSE(rules.ValidateInputValue("  -40", 0, 0));
    EXPECT_EQ(rules.ErrorMsg(), "Invalid input value = -40");
}

TEST(EditListRulesTest, EmptyValuesPassOnlyWhereAllowed)
{
    EditListRules rules;
    EXPECT_TRUE(rules.ValidateInputValue("", 0, 1));
    EXPECT_TRUE(rules.ValidateInputValue("   ", 0, 1));
    rules.DisableEmptyField(1);
    EXPECT_FALSE(rules.ValidateInputValue("", 0, 1));
    EXPECT_EQ(rules.ErrorMsg(), "Invalid input value = ");
    rules.EnableEmptyField(1);
    EXPECT_TRUE(rules.ValidateInputValue("", 0, 1));
}

TEST(EditListRulesTest, RangeMessagesWriteTheLimitsByTheIntegerFlag)
{
    EditListRules rules;
    rules.SetRange(0, 1, 30000, 1);
    rules.SetRange(1, 0.5, 2.5, 0);
    rules.DisableEmptyField(0);
    struct Case {
        int column;
        const char* text;
        bool passes;
        const char* error;
    } const cases[] = {
        {0, "0", false, "Input value 0 is under lower limit 1."},
        {0, "1", true, ""},
        {0, "30000", true, ""},
        {0, "30001", false, "Input value 30001 is over upper limit 30000."},
        {1, "0.25", false, "Input value 0.25 is under lower limit 0.50."},
        {1, "3", false, "Input value 3 is over upper limit 2.50."},
        {1, "", true, ""}, // an empty value where empty values are allowed
        {0, "", false, "Input value  is under lower limit 1."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rules.CheckRange(c.text, c.column), c.passes) << c.text;
        if (!c.passes) {
            EXPECT_EQ(rules.ErrorMsg(), c.error);
        }
    }
}

TEST(EditListRulesTest, BothLimitsZeroSwitchTheRangeOff)
{
    EditListRules rules;
    rules.SetRange(0, 1, 10, 1);
    EXPECT_FALSE(rules.CheckRange("11", 0));
    rules.SetRange(0, 0, 0, 1);
    EXPECT_TRUE(rules.CheckRange("11", 0));
}

TEST(EditListRulesTest, DuplicatesAreFoundAmongTheColumnsTextsWithoutLeadingBlanks)
{
    EditListRules rules;
    const std::vector<std::string> sizes = {"  100", "  200", "  250"};
    EXPECT_FALSE(rules.IsDuplicateValue("200", 0, sizes)); // allowed until forbidden
    rules.SetDisAllowDuplication(0);
    EXPECT_TRUE(rules.IsDuplicateValue("200", 0, sizes));
    EXPECT_EQ(rules.ErrorMsg(), "Duplicate values detected. Please check.");
    EXPECT_FALSE(rules.IsDuplicateValue("300", 0, sizes));
    EXPECT_FALSE(rules.IsDuplicateValue("200.0", 0, sizes)); // texts, not values
}

TEST(EditListRulesTest, EndEditPadsAnAcceptedValueAndRunsTheChecksInOrder)
{
    EditListRules rules;
    rules.SetColumnDataType(0, 0);
    rules.SetRange(0, 1, 30000, 1);
    rules.SetDisAllowDuplication(0);
    rules.SetPaddingSpace(2, 0);
    const std::vector<std::string> sizes = {"  100", "  200"};

    EditListRules::Outcome accepted = rules.EndEdit(0, "   150", sizes, true);
    EXPECT_TRUE(accepted.accepted);
    EXPECT_TRUE(accepted.writeCell);
    EXPECT_EQ(accepted.cellText, "  150");

    // The character check comes before the range check, which comes before duplicates.
    EXPECT_FALSE(rules.EndEdit(0, "-5", sizes, true).accepted);
    EXPECT_EQ(rules.ErrorMsg(), "Invalid input value = -5");
    EXPECT_FALSE(rules.EndEdit(0, "40000", sizes, true).accepted);
    EXPECT_EQ(rules.ErrorMsg(), "Input value 40000 is over upper limit 30000.");
    const EditListRules::Outcome duplicate = rules.EndEdit(0, "100", sizes, true);
    EXPECT_FALSE(duplicate.accepted);
    EXPECT_FALSE(duplicate.writeCell);
    EXPECT_EQ(rules.ErrorMsg(), "Duplicate values detected. Please check.");

    // Without the overwrite flag a rejected value is written as typed, without padding.
    const EditListRules::Outcome written = rules.EndEdit(0, "100", sizes, false);
    EXPECT_FALSE(written.accepted);
    EXPECT_TRUE(written.writeCell);
    EXPECT_EQ(written.cellText, "100");
}

TEST(EditListRulesTest, PaddingForEveryColumnAndNoPaddingKeepTheText)
{
    EditListRules rules;
    rules.SetPaddingSpace(1, -1);
    EXPECT_EQ(rules.EndEdit(31, "x", {}, true).cellText, " x");
    rules.SetPaddingSpace(0, 31);
    EXPECT_EQ(rules.EndEdit(31, "  x", {}, true).cellText, "  x");
}

TEST(EditListRulesTest, SortKeysOrderByTheColumnsType)
{
    const auto compare = [](int type, const char* first, const char* second) {
        return EditListRules::CompareSortKeys(EditListRules::MakeSortKey(type, first),
                                              EditListRules::MakeSortKey(type, second));
    };
    EXPECT_EQ(compare(0, "  20", " 100"), -1); // integers by value
    EXPECT_EQ(compare(2, "20", "100"), 1);     // texts byte by byte
    EXPECT_EQ(compare(1, "-5", "-10"), 1);     // type 1 sorts as text
    EXPECT_EQ(compare(3, "2.5", "10.25"), -1); // floats
    EXPECT_EQ(compare(5, "1e3", "999.5"), 1);  // doubles
    EXPECT_EQ(compare(5, "7", "7.0"), 0);
    EXPECT_EQ(compare(2, "same", "same"), 0);

    const std::string longText(100, 'x');
    const auto key = EditListRules::MakeSortKey(2, longText);
    EXPECT_EQ(std::get<std::string>(key).size(), 63u);
}

} // namespace
