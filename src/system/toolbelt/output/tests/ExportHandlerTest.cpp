#include "system/toolbelt/output/ExportHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/TempFile.h"
#include "platform/testing/FileSizeLimit.h"
#include "system/toolbelt/output/OutputInfo.h"

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

using platform::testing_support::FileSizeLimit;

class ExportHandlerTest : public testing::Test {
protected:
    platform::TempFolder folder_{"export-"};
    CExportHandler handler_;
};

TEST_F(ExportHandlerTest, TextDocumentEmptiesTheFileAndEndsEveryStringWithCrLf)
{
    const std::string path = folder_.PathOf("out.txt");
    WriteBytes(path, "an older and longer export that must go\r\n");

    ASSERT_TRUE(handler_.StartExportDocument(EEXPORT_TEXT, path.c_str()));
    for (std::string text : {"first", "second", "third"}) {
        EXPECT_TRUE(handler_.OutputTextString(text));
        EXPECT_EQ(text, "");
    }
    std::string withBreaks = "a\r\nb";
    EXPECT_TRUE(handler_.OutputTextString(withBreaks));
    EXPECT_TRUE(handler_.EndExportDocument(FALSE));

    EXPECT_EQ(handler_.GetOutputInfo(), nullptr);
    EXPECT_EQ(ReadBytes(path), "first\r\nsecond\r\nthird\r\na\r\nb\r\n");
    EXPECT_EQ(FolderEntries(folder_.Path()), std::vector<std::string>{"out.txt"});
    EXPECT_EQ(handler_.GetLastError(), 0);
}

TEST_F(ExportHandlerTest, HeadingJoinsLabelAndValueByTheTypesSeparator)
{
    struct Case {
        EEXPORT_TYPE type;
        const char* expected;
    };
    for (const Case& c : {Case{EEXPORT_TEXT, "Sample Name\tA01\r\n"}, Case{EEXPORT_SEQ, "Sample Name: A01\r\n"},
                          Case{EEXPORT_FASTA, "Sample Name: A01\r\n"}, Case{EEXPORT_ORI, "Sample Name: A01\r\n"}}) {
        const std::string path = folder_.PathOf("heading" + std::to_string(c.type));
        ASSERT_TRUE(handler_.StartExportDocument(c.type, path.c_str()));
        EXPECT_TRUE(handler_.OutputHeading(1, "Sample Name", "A01"));
        EXPECT_TRUE(handler_.EndExportDocument(FALSE));
        EXPECT_EQ(ReadBytes(path), c.expected) << "type " << c.type;
    }
    EXPECT_FALSE(handler_.OutputHeading(1, "Sample Name", "A01")) << "no run";
}

TEST_F(ExportHandlerTest, TypesTheObjectWritesItselfOpenNoFile)
{
    for (EEXPORT_TYPE type : {EEXPORT_SCF210, EEXPORT_SCF300, EEXPORT_OBJECTFILE, EEXPORT_PHRED, EEXPORT_ESD,
                              EEXPORT_ABI, EEXPORT_CRV}) {
        const std::string path = folder_.PathOf("self");
        ASSERT_TRUE(handler_.StartExportDocument(type, path.c_str())) << type;
        ASSERT_NE(handler_.GetOutputInfo(), nullptr);
        std::string text = "line";
        EXPECT_FALSE(handler_.OutputTextString(text));
        EXPECT_EQ(text, "line");
        EXPECT_TRUE(handler_.EndExportDocument(FALSE));
        EXPECT_NE(handler_.GetOutputInfo(), nullptr) << "the run stays current";
        EXPECT_TRUE(FolderEntries(folder_.Path()).empty()) << type;
    }
}

TEST_F(ExportHandlerTest, BadArgumentsChangeNothing)
{
    const std::string path = folder_.PathOf("a.txt");
    ASSERT_TRUE(handler_.StartExportDocument(EEXPORT_TEXT, path.c_str()));
    COutputInfo* run = handler_.GetOutputInfo();
    EXPECT_FALSE(handler_.StartExportDocument(EXPORT_TYPE_PRINTER, path.c_str()));
    EXPECT_FALSE(handler_.StartExportDocument(EXPORT_TYPE_NONE, path.c_str()));
    EXPECT_FALSE(handler_.StartExportDocument(EEXPORT_TEXT, nullptr));
    EXPECT_EQ(handler_.GetOutputInfo(), run);
    std::string text = "kept";
    EXPECT_TRUE(handler_.OutputTextString(text));
    EXPECT_TRUE(handler_.EndExportDocument(FALSE));
    EXPECT_EQ(ReadBytes(path), "kept\r\n");
}

TEST_F(ExportHandlerTest, MissingFolderFailsTheStartWithTheFailuresText)
{
    const std::string path = folder_.PathOf("no-such-folder/out.txt");
    EXPECT_FALSE(handler_.StartExportDocument(EEXPORT_TEXT, path.c_str()));
    EXPECT_EQ(handler_.GetOutputInfo(), nullptr);
    EXPECT_EQ(handler_.GetLastError(), 1);
    EXPECT_FALSE(handler_.GetLastErrorText().empty());
    std::string text = "x";
    EXPECT_FALSE(handler_.OutputTextString(text));
    EXPECT_TRUE(handler_.EndExportDocument(FALSE)) << "no run: nothing to end";
    EXPECT_TRUE(FolderEntries(folder_.Path()).empty());
}

TEST_F(ExportHandlerTest, FailedWriteKeepsTheOldFileAndLeavesNoPartialFile)
{
    const std::string path = folder_.PathOf("result.txt");
    WriteBytes(path, "previous export\r\n");
    ASSERT_TRUE(handler_.StartExportDocument(EEXPORT_TEXT, path.c_str()));

    BOOL written = TRUE;
    std::string text;
    {
        FileSizeLimit limit(8192);
        for (int line = 0; line < 1000 && written; ++line) {
            text = "line " + std::to_string(line) + " of an export that does not fit";
            written = handler_.OutputTextString(text);
        }
    }
    ASSERT_FALSE(written) << "the size limit never stopped a write";
    EXPECT_FALSE(text.empty()) << "the string that failed stays with the caller";
    EXPECT_TRUE(handler_.GetOutputInfo()->m_error);

    EXPECT_TRUE(handler_.EndExportDocument(FALSE)) << "ending an aborted run raises nothing";
    EXPECT_EQ(handler_.GetLastError(), 1);
    EXPECT_FALSE(handler_.GetLastErrorText().empty());
    EXPECT_EQ(ReadBytes(path), "previous export\r\n");
    EXPECT_EQ(FolderEntries(folder_.Path()), std::vector<std::string>{"result.txt"});
}

TEST_F(ExportHandlerTest, NewStartAbandonsAnUnfinishedDocument)
{
    const std::string first = folder_.PathOf("first.txt");
    const std::string second = folder_.PathOf("second.txt");
    ASSERT_TRUE(handler_.StartExportDocument(EEXPORT_TEXT, first.c_str()));
    std::string text = "one";
    ASSERT_TRUE(handler_.OutputTextString(text));
    // The first run never ended, but it recorded no error: its file is closed and kept.
    ASSERT_TRUE(handler_.StartExportDocument(EEXPORT_TEXT, second.c_str()));
    text = "two";
    ASSERT_TRUE(handler_.OutputTextString(text));
    EXPECT_TRUE(handler_.EndExportDocument(FALSE));
    EXPECT_EQ(ReadBytes(first), "one\r\n");
    EXPECT_EQ(ReadBytes(second), "two\r\n");
}

TEST_F(ExportHandlerTest, LentRunIsPreparedAndOnlyForgotten)
{
    const std::string path = folder_.PathOf("outer.txt");
    CExportHandler outer;
    ASSERT_TRUE(outer.StartExportDocument(EEXPORT_TEXT, path.c_str()));
    COutputInfo* run = outer.GetOutputInfo();
    run->m_stop = TRUE;
    run->m_textStringCounter = 7;
    run->m_headerOn = FALSE;

    handler_.StartExportOutput(run);
    EXPECT_EQ(handler_.GetOutputInfo(), run);
    EXPECT_FALSE(run->m_stop);
    EXPECT_EQ(run->m_textStringCounter, 0);
    EXPECT_TRUE(run->m_headerOn);
    EXPECT_TRUE(run->m_footerOn);
    std::string text = "inner";
    EXPECT_TRUE(handler_.OutputTextString(text));
    run->m_stop = TRUE;
    EXPECT_TRUE(handler_.EndExportOutput());
    EXPECT_FALSE(run->m_stop);

    handler_.StartExportOutput(nullptr); // forgets the lent run without deleting it
    EXPECT_FALSE(handler_.EndExportOutput());
    text = "outer";
    EXPECT_TRUE(outer.OutputTextString(text));
    EXPECT_TRUE(outer.EndExportDocument(FALSE));
    EXPECT_EQ(ReadBytes(path), "inner\r\nouter\r\n");
}

} // namespace
