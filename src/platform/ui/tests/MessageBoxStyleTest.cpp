#include "platform/ui/MessageBoxStyle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

using testing::ElementsAreArray;

struct StyleCase {
    UINT style;
    std::vector<int> buttons;
    int defaultButton;
    int escapeButton;
};

class MessageBoxStyleTest : public testing::TestWithParam<StyleCase> {};

TEST_P(MessageBoxStyleTest, GivesButtonsDefaultAndEscapeOfTheStyle)
{
    const StyleCase& c = GetParam();
    EXPECT_THAT(MessageBoxButtons(c.style), ElementsAreArray(c.buttons));
    EXPECT_EQ(MessageBoxDefaultButton(c.style), c.defaultButton);
    EXPECT_EQ(MessageBoxEscapeButton(c.style), c.escapeButton);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxStyleTest,
    testing::Values(StyleCase{MB_OK, {IDOK}, IDOK, IDOK},
                    StyleCase{MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL, IDCANCEL},
                    StyleCase{MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE, 0},
                    StyleCase{MB_YESNOCANCEL | MB_ICONQUESTION, {IDYES, IDNO, IDCANCEL}, IDYES, IDCANCEL},
                    StyleCase{MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO, 0},
                    // A default button beyond the last one falls back to the first.
                    StyleCase{MB_RETRYCANCEL | MB_DEFBUTTON3, {IDRETRY, IDCANCEL}, IDRETRY, IDCANCEL},
                    // Button sets the suite never uses show OK alone.
                    StyleCase{0x6, {IDOK}, IDOK, IDOK}));

TEST(MessageBoxIconTest, ReadsTheIconBitsOnly)
{
    EXPECT_EQ(MessageBoxIconOf(MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2), MessageBoxIcon::Error);
    EXPECT_EQ(MessageBoxIconOf(MB_ICONQUESTION), MessageBoxIcon::Question);
    EXPECT_EQ(MessageBoxIconOf(MB_OKCANCEL | MB_ICONWARNING), MessageBoxIcon::Warning);
    EXPECT_EQ(MessageBoxIconOf(MB_ICONINFORMATION | MB_DEFBUTTON3), MessageBoxIcon::Information);
    EXPECT_EQ(MessageBoxIconOf(MB_YESNOCANCEL), MessageBoxIcon::None);
}

} // namespace
} // namespace platform
