#include "platform/ui/FileFilter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace platform {
namespace {

struct Conversion {
    const char* mfc;
    const char* qt;
};

class MfcToQtTest : public testing::TestWithParam<Conversion> {};

TEST_P(MfcToQtTest, TakesPatternsFromThePatternPart)
{
    EXPECT_EQ(QtFileFilterFromMfc(GetParam().mfc), GetParam().qt);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, MfcToQtTest,
    testing::Values(
        Conversion{"Text Files (*.txt)|*.txt|All Files (*.*)|*.*||", "Text Files (*.txt);;All Files (*)"},
        // The description's own list is replaced by what the pattern part says.
        Conversion{"Sequence Files (*.seq)|*.seq;*.ab1||", "Sequence Files (*.seq *.ab1)"},
        Conversion{"Run Folders|*.run||", "Run Folders (*.run)"},
        // Parentheses without wildcards belong to the description.
        Conversion{"Plate (old format)|*.plt||", "Plate (old format) (*.plt)"},
        Conversion{"Data| *.dat ; *.bak ;||", "Data (*.dat *.bak)"},
        Conversion{"Export|*.csv", "Export (*.csv)"},
        // The list ends at the empty description, as in the original dialogs.
        Conversion{"Logs|*.log||Ignored|*.x||", "Logs (*.log)"},
        Conversion{"", ""}));

class QtToMfcTest : public testing::TestWithParam<Conversion> {};

TEST_P(QtToMfcTest, TakesPatternsFromTheParentheses)
{
    EXPECT_EQ(MfcFileFilterFromQt(GetParam().qt), GetParam().mfc);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, QtToMfcTest,
    testing::Values(
        Conversion{"Text Files (*.txt)|*.txt|All Files (*)|*||", "Text Files (*.txt);;All Files (*)"},
        Conversion{"Sequences (*.seq *.ab1)|*.seq;*.ab1||", "Sequences (*.seq *.ab1)"},
        Conversion{"*.txt *.log|*.txt;*.log||", "*.txt *.log"},
        Conversion{"Plate (old format) (*.plt)|*.plt||", "Plate (old format) (*.plt)"},
        Conversion{"", ""}));

TEST(FileFilterTest, RefusesAnEntryWithoutPattern)
{
    for (const char* filter : {"Text Files", "Text Files|", "Text Files||", "A|*.a|Text Files| ; |"}) {
        try {
            ParseMfcFileFilter(filter);
            ADD_FAILURE() << filter;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "file filter entry \"Text Files\" has no pattern") << filter;
        }
    }
}

TEST(FileFilterTest, DefaultExtensionIsAddedOnlyToNamesWithoutExtension)
{
    EXPECT_EQ(ApplyDefaultExtension("/data/plate", "plt"), "/data/plate.plt");
    EXPECT_EQ(ApplyDefaultExtension("/data/plate", ".plt"), "/data/plate.plt");
    EXPECT_EQ(ApplyDefaultExtension("/data/plate.txt", "plt"), "/data/plate.txt");
    EXPECT_EQ(ApplyDefaultExtension("/data.d/plate", "plt"), "/data.d/plate.plt");
    EXPECT_EQ(ApplyDefaultExtension("/data/plate", ""), "/data/plate");
    EXPECT_EQ(ApplyDefaultExtension("/data/", "plt"), "/data/");
}

} // namespace
} // namespace platform
