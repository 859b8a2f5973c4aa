#include "system/toolbelt/objects/ObjHeaderOutput.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/TempFile.h"
#include "platform/base/Time32.h"
#include "platform/print/RecordingPrintDevice.h"
#include "system/toolbelt/objects/ObjHeader.h"
#include "system/toolbelt/objects/ObjInfo.h"
#include "system/toolbelt/objects/RevisionRecord.h"
#include "system/toolbelt/objects/tests/ArchiveBytes.h"
#include "system/toolbelt/output/ObjectOutputDef.h"
#include "system/toolbelt/output/OutputInfo.h"
#include "system/toolbelt/output/PageFormatDef.h"
#include "system/toolbelt/output/PrinterAccess.h"
#include "system/toolbelt/output/tests/ReportObject.h"

namespace {

using toolbelt_test::Put16;
using toolbelt_test::Put32;
using toolbelt_test::PutText;
using toolbelt_test::ReadFrom;

// Local times of the tests' time zone (America/New_York), made once the test main has set it;
// "%c" prints them as "%m/%d/%y %H:%M:%S".
platform::Time32 CreatedTime()
{
    return platform::Time32(2024, 3, 5, 9, 30, 15);
}

platform::Time32 EditedTime()
{
    return platform::Time32(2024, 7, 1, 16, 45, 0);
}

// Revision numbers are only ever read, never set: the records get theirs from archived bytes.
void LoadRecord(CRevisionRecord& record, const std::string& project, const std::string& system,
                platform::Time32 time, WORD revision)
{
    std::vector<BYTE> bytes;
    Put32(bytes, CRevisionRecord::Version);
    PutText(bytes, project);
    PutText(bytes, project);
    PutText(bytes, system);
    Put32(bytes, static_cast<DWORD>(time.ToStored32()));
    Put16(bytes, revision);
    ASSERT_EQ(ReadFrom(record, bytes), bytes.size());
}

// Created in "Project A" on "Station 1" (revision 1), never edited.
CObjHeader UneditedHeader()
{
    CObjHeader header;
    const platform::Time32 created = CreatedTime();
    header.SetCreateValues("Project A", "Station 1", &created);
    CObjInfo& info = *header.GetObjInfoPtr();
    LoadRecord(info.GetCreateRecord(), "Project A", "Station 1", created, 1);
    LoadRecord(info.GetEditRecord(), "Project A", "Station 1", created, 1);
    info.SetNote("First line\r\nSecond line");
    return header;
}

// The same, later edited in "Project B" on "Station 2" (revision 4).
CObjHeader EditedHeader()
{
    CObjHeader header = UneditedHeader();
    const platform::Time32 edited = EditedTime();
    header.SetEditValues("Project B", "Station 2", &edited);
    LoadRecord(header.GetObjInfoPtr()->GetEditRecord(), "Project B", "Station 2", edited, 4);
    return header;
}

const std::string kCreatedText =
    "\r\nCreated:\t03/05/24 09:30:15\tProject:\tProject A\r\n\t\tSystem:\tStation 1 [Rev 1]";
const std::string kUneditedModifiedText =
    "\r\nModified:\t03/05/24 09:30:15\tProject:\tProject A\r\n\t\tSystem:\tStation 1 [Rev 1]";
const std::string kEditedModifiedText =
    "\r\nModified:\t07/01/24 16:45:00\tProject:\tProject B\r\n\t\tSystem:\tStation 2 [Rev 4]";
const std::string kNoteText = "\r\nNote:\tFirst line\r\nSecond line";

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(CObjHeaderOutputTest, WithoutHeaderOrInfoNothingIsOutput)
{
    COutputInfo info(EXPORT_TYPE_NONE);
    CObjHeaderOutput none;
    EXPECT_EQ(none.GetNumberOfTextStrings(), 0);
    std::string text = "kept";
    EXPECT_FALSE(none.GetTextOutput(&info, text));
    EXPECT_EQ(text, "kept");
    EXPECT_FALSE(info.m_stop);

    CObjHeader header = UneditedHeader();
    CObjHeaderOutput output(&header);
    EXPECT_EQ(output.GetNumberOfTextStrings(), 3);
    EXPECT_FALSE(output.GetTextOutput(nullptr, text));
    EXPECT_EQ(text, "kept");
}

// The string counter selects the line; an edited header skips its note.
TEST(CObjHeaderOutputTest, CounterSelectsTheLine)
{
    struct Case {
        bool edited;
        int counter;
        BOOL answer;
        std::string text; // "kept" when the text is left alone
        BOOL stops;
    };
    const Case cases[] = {
        {false, 0, TRUE, kCreatedText, FALSE},
        {false, 1, TRUE, kUneditedModifiedText, FALSE},
        {false, 2, FALSE, kNoteText, TRUE},
        {false, 3, FALSE, "kept", FALSE},
        {true, 0, TRUE, kCreatedText, FALSE},
        {true, 1, TRUE, kEditedModifiedText, FALSE},
        {true, 2, FALSE, "kept", FALSE},
        {true, 5, FALSE, "kept", FALSE},
    };
    for (const Case& c : cases) {
        CObjHeader header = c.edited ? EditedHeader() : UneditedHeader();
        CObjHeaderOutput output(&header);
        COutputInfo info(EXPORT_TYPE_NONE);
        info.m_textStringCounter = c.counter;
        std::string text = "kept";
        EXPECT_EQ(output.GetTextOutput(&info, text), c.answer) << c.edited << " " << c.counter;
        EXPECT_EQ(text, c.text) << c.edited << " " << c.counter;
        EXPECT_EQ(info.m_stop, c.stops) << c.edited << " " << c.counter;
    }
}

TEST(CObjHeaderOutputTest, CopiesReferToTheSameHeader)
{
    CObjHeader first = UneditedHeader();
    CObjHeader second = EditedHeader();
    CObjHeaderOutput output(&first);
    const CObjHeaderOutput copy(output);
    EXPECT_EQ(copy.GetObjHeader(), &first);
    CObjHeaderOutput other(&second);
    other = output;
    EXPECT_EQ(other.GetObjHeader(), &first);
    EXPECT_EQ(&first.GetObjInfoPtr()->GetNote(), &copy.GetObjHeader()->GetObjInfoPtr()->GetNote());
}

// The export writes each string as it is, followed by CR LF; the empty closing string of an
// edited header writes nothing.
TEST(CObjHeaderOutputTest, TextExportGoldenLines)
{
    platform::TempFolder folder("objheader-");
    struct Case {
        CObjHeader header;
        const char* name;
        std::string expected;
    };
    const Case cases[] = {
        {UneditedHeader(), "unedited",
         "\r\nCreated:\t03/05/24 09:30:15\tProject:\tProject A\r\n\t\tSystem:\tStation 1 [Rev 1]\r\n"
         "\r\nModified:\t03/05/24 09:30:15\tProject:\tProject A\r\n\t\tSystem:\tStation 1 [Rev 1]\r\n"
         "\r\nNote:\tFirst line\r\nSecond line\r\n"},
        {EditedHeader(), "edited",
         "\r\nCreated:\t03/05/24 09:30:15\tProject:\tProject A\r\n\t\tSystem:\tStation 1 [Rev 1]\r\n"
         "\r\nModified:\t07/01/24 16:45:00\tProject:\tProject B\r\n\t\tSystem:\tStation 2 [Rev 4]\r\n"},
    };
    for (const Case& c : cases) {
        CObjHeader header = c.header;
        CObjHeaderOutput output(&header);
        const std::string path = folder.PathOf(c.name);
        ASSERT_TRUE(output.ExportObject(EEXPORT_TEXT, path.c_str(), CObjectOutputDef())) << c.name;
        EXPECT_EQ(ReadBytes(path + ".txt"), c.expected) << c.name;
    }
}

class CObjHeaderOutputPrintTest : public testing::Test {
protected:
    CObjHeaderOutputPrintTest() : printer_(toolbelt_test::SmallPage()), access_(printer_), scoped_(access_)
    {
        printer_.SetFont({"Arial", 14, 400});
        printer_.ClearCalls();
    }

    // The body's text calls: page header and footer left out.
    std::vector<std::string> PrintedBody(CObjHeader& header)
    {
        CObjHeaderOutput output(&header);
        CPageFormatDef format;
        format.m_headerLines[0] = "Report";
        format.m_footerLines[0] = "Page %Page";
        EXPECT_TRUE(output.PrintObject(format, CObjectOutputDef()));
        std::vector<std::string> body;
        for (const std::string& call : printer_.Calls()) {
            if (call.rfind("TextOut", 0) == 0 && call.find("\"Report\"") == std::string::npos &&
                call.find("\"Page 1\"") == std::string::npos) {
                body.push_back(call);
            }
        }
        return body;
    }

    platform::RecordingPrintDevice printer_;
    toolbelt_test::OnePrinter access_;
    ScopedPrinterAccess scoped_;
};

// 100 dots an inch, the body's left edge at 13 and its first line at 80, 16 dots a line, 7 dots a
// character. The tab stops 1, 3 and 4 inches are x 100, 300 and 400; each string's leading CR LF
// is an empty line; the note's second line is indented to the end of "Note:<tab>" (x 100).
TEST_F(CObjHeaderOutputPrintTest, UneditedHeaderPrintsCreatedModifiedAndNoteEditedOneNoNote)
{
    const std::vector<std::string> created = {
        "TextOut 13,96 \"Created:\"",  "TextOut 100,96 \"03/05/24 09:30:15\"",
        "TextOut 300,96 \"Project:\"", "TextOut 400,96 \"Project A\"",
        "TextOut 300,112 \"System:\"", "TextOut 400,112 \"Station 1 [Rev 1]\""};
    struct Case {
        bool edited;
        std::vector<std::string> rest; // after the created record
    };
    const Case cases[] = {
        {false,
         {"TextOut 13,144 \"Modified:\"", "TextOut 100,144 \"03/05/24 09:30:15\"", "TextOut 300,144 \"Project:\"",
          "TextOut 400,144 \"Project A\"", "TextOut 300,160 \"System:\"", "TextOut 400,160 \"Station 1 [Rev 1]\"",
          "TextOut 13,192 \"Note:\"", "TextOut 100,192 \"First line\"", "TextOut 100,208 \"Second line\""}},
        {true,
         {"TextOut 13,144 \"Modified:\"", "TextOut 100,144 \"07/01/24 16:45:00\"", "TextOut 300,144 \"Project:\"",
          "TextOut 400,144 \"Project B\"", "TextOut 300,160 \"System:\"", "TextOut 400,160 \"Station 2 [Rev 4]\""}},
    };
    for (const Case& c : cases) {
        printer_.ClearCalls();
        CObjHeader header = c.edited ? EditedHeader() : UneditedHeader();
        std::vector<std::string> expected = created;
        expected.insert(expected.end(), c.rest.begin(), c.rest.end());
        EXPECT_EQ(PrintedBody(header), expected) << "edited " << c.edited;
    }
}

} // namespace
