#include "system/toolbelt/output/OutputObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "inc/ApplicationProfile.h"
#include "platform/base/ProfileFile.h"
#include "platform/base/TempFile.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedPrompter.h"
#include "system/toolbelt/output/ExportHandler.h"
#include "system/toolbelt/output/ObjectOutputDef.h"
#include "system/toolbelt/output/OutputInfo.h"

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void Touch(const std::string& path)
{
    std::ofstream(path, std::ios::binary) << "x";
}

// An object whose output is a fixed list of strings.
class LinesObject : public COutputObject {
public:
    explicit LinesObject(std::vector<std::string> strings) : strings_(std::move(strings)) {}

    BOOL GetTextOutput(COutputInfo* info, std::string& text) override
    {
        text = strings_.at(static_cast<std::size_t>(info->m_textStringCounter));
        return TRUE;
    }
    LONG GetNumberOfTextStrings() override { return static_cast<LONG>(strings_.size()); }

    using COutputObject::DoObjectExport;
    using COutputObject::OutputTextString;
    using COutputObject::StartExportObject;

    std::string& PendingText() { return m_pendingText; }

private:
    std::vector<std::string> strings_;
};

// Every test has its own application profile.
class OutputObjectTest : public testing::Test {
protected:
    void SetUp() override { ApplicationProfile::SetPath(folder_.PathOf("program.ini")); }
    void TearDown() override { ApplicationProfile::SetPath({}); }

    void SetProfile(const char* key, const char* value)
    {
        ASSERT_EQ(platform::ProfileFile(ApplicationProfile::Path()).WriteString("EXPORT", key, value), ERROR_SUCCESS);
    }

    platform::TempFolder folder_{"output-"};
    CObjectOutputDef definition_;
};

TEST_F(OutputObjectTest, TextExportOfEveryTextTypeWritesTheLinesUnderTheTypesExtension)
{
    struct Case {
        EEXPORT_TYPE type;
        const char* fileName;
    };
    const Case cases[] = {{EEXPORT_TEXT, "sample.txt"},          {EEXPORT_SEQ, "sample.seq"},
                          {EEXPORT_FASTA, "sample.fasta"},       {EEXPORT_ORI, "sample.ori"},
                          {static_cast<EEXPORT_TYPE>(9), "sample"}, {static_cast<EEXPORT_TYPE>(10), "sample"},
                          {static_cast<EEXPORT_TYPE>(11), "sample"}};
    for (const Case& c : cases) {
        LinesObject object({">A01 pos 3", "", "ACGTN\r\nTTGCA", "Quality\t12.5"});
        const std::string path = folder_.PathOf("sample");
        ASSERT_TRUE(object.ExportObject(c.type, path.c_str(), definition_)) << c.type;
        EXPECT_EQ(object.GetTransferFile(), folder_.PathOf(c.fileName));
        EXPECT_EQ(object.GetOutputType(), c.type);
        EXPECT_EQ(ReadBytes(folder_.PathOf(c.fileName)), ">A01 pos 3\r\nACGTN\r\nTTGCA\r\nQuality\t12.5\r\n")
            << c.type;
        std::filesystem::remove(folder_.PathOf(c.fileName));
    }
}

TEST_F(OutputObjectTest, EmptyStringsCountButWriteNoLine)
{
    LinesObject object({"a", "", "b"});
    const std::string path = folder_.PathOf("x.txt");
    ASSERT_TRUE(object.StartExportObject(EEXPORT_TEXT, path.c_str(), definition_));
    COutputInfo* info = object.GetOutputInfoPtr();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(object.DoObjectExport());
    EXPECT_EQ(info->m_textStringCounter, 3);
    EXPECT_TRUE(object.GetExportHandler()->EndExportDocument(FALSE));
    EXPECT_EQ(ReadBytes(path), "a\r\nb\r\n");
}

TEST_F(OutputObjectTest, StopFlagEndsTheExportAfterTheCurrentString)
{
    class StoppingObject : public LinesObject {
    public:
        StoppingObject() : LinesObject({"one", "two", "three"}) {}
        BOOL GetTextOutput(COutputInfo* info, std::string& text) override
        {
            LinesObject::GetTextOutput(info, text);
            if (text == "two") {
                SignalStopOutput();
            }
            return TRUE;
        }
    } object;
    const std::string path = folder_.PathOf("stop.txt");
    ASSERT_TRUE(object.ExportObject(EEXPORT_TEXT, path.c_str(), definition_));
    EXPECT_EQ(ReadBytes(path), "one\r\ntwo\r\n");
}

TEST_F(OutputObjectTest, PendingTextContinuesAsAnIndentedLine)
{
    LinesObject object({"next"});
    const std::string path = folder_.PathOf("pending.txt");
    ASSERT_TRUE(object.StartExportObject(EEXPORT_TEXT, path.c_str(), definition_));
    object.PendingText() = "left over";
    EXPECT_TRUE(object.DoObjectExport());
    EXPECT_TRUE(object.GetExportHandler()->EndExportDocument(FALSE));
    EXPECT_EQ(ReadBytes(path), "   left over\r\n");
}

TEST_F(OutputObjectTest, ExportWithoutTypeOrNameChangesNothing)
{
    LinesObject object({"a"});
    EXPECT_FALSE(object.ExportObject(EXPORT_TYPE_PRINTER, folder_.PathOf("a").c_str(), definition_));
    EXPECT_FALSE(object.ExportObject(EEXPORT_TEXT, nullptr, definition_));
    EXPECT_FALSE(object.ExportObject(EEXPORT_TEXT, "", definition_));
    EXPECT_EQ(object.GetOutputType(), -1);
    EXPECT_EQ(object.GetTransferFile(), "");
    EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
}

TEST_F(OutputObjectTest, FailedStartShowsTheHandlersErrorAndFailsTheExport)
{
    LinesObject object({"a"});
    const std::string path = folder_.PathOf("missing/out.txt");
    // The failure's text comes from the system; what matters is that the box shows it.
    struct CaptureFirstBox : platform::Prompter {
        std::vector<platform::ShownPrompt> shown;
        int MessageBox(const std::string& text, const std::string& caption, UINT style) override
        {
            shown.push_back({platform::PromptKind::MessageBox, text, caption, style, {}, IDOK, {}});
            return IDOK;
        }
        std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override
        {
            return std::nullopt;
        }
    } capture;
    platform::ScopedPrompter scopedCapture(capture);
    EXPECT_FALSE(object.ExportObject(EEXPORT_TEXT, path.c_str(), definition_));
    ASSERT_EQ(capture.shown.size(), 1u);
    EXPECT_EQ(capture.shown[0].text, object.GetExportHandler()->GetLastErrorText());
    EXPECT_FALSE(capture.shown[0].text.empty());
    EXPECT_EQ(capture.shown[0].style & MB_ICONMASK, MB_ICONERROR);
}

TEST_F(OutputObjectTest, FailedWriteEndsTheLoopWithFalse)
{
    class FailingObject : public LinesObject {
    public:
        FailingObject() : LinesObject({"a", "b"}) {}
        BOOL GetTextOutput(COutputInfo* info, std::string& text) override
        {
            LinesObject::GetTextOutput(info, text);
            // A self-written type has no archive: every write fails.
            return TRUE;
        }
    } object;
    ASSERT_TRUE(object.StartExportObject(EEXPORT_SCF300, folder_.PathOf("t").c_str(), definition_));
    EXPECT_FALSE(object.DoObjectExport());
    EXPECT_EQ(object.PendingText(), "a");
    EXPECT_EQ(object.GetOutputInfoPtr()->m_textStringCounter, 0);
}

TEST_F(OutputObjectTest, EmbeddedExportWritesIntoTheEnclosingRun)
{
    LinesObject outer({"outer"});
    LinesObject inner({"inner 1", "inner 2"});
    const std::string path = folder_.PathOf("report.txt");
    ASSERT_TRUE(outer.StartExportObject(EEXPORT_TEXT, path.c_str(), definition_));
    COutputInfo* run = outer.GetOutputInfoPtr();
    run->m_textStringCounter = 5;
    ASSERT_TRUE(inner.ExportEmbeddedObject(definition_, run));
    EXPECT_EQ(inner.GetOutputType(), EEXPORT_TEXT);
    EXPECT_EQ(run->m_textStringCounter, 2) << "the inner object counted from 0";
    EXPECT_FALSE(inner.ExportEmbeddedObject(definition_, nullptr));
    std::string line = "outer";
    EXPECT_TRUE(outer.OutputTextString(line));
    EXPECT_TRUE(outer.GetExportHandler()->EndExportDocument(FALSE));
    EXPECT_EQ(ReadBytes(path), "inner 1\r\ninner 2\r\nouter\r\n");
}

TEST_F(OutputObjectTest, ExtensionsComeFromTheProgramsProfileUnlessIllegal)
{
    EXPECT_EQ(COutputObject::GetExportExtension(EEXPORT_TEXT, TRUE), ".txt");
    EXPECT_EQ(COutputObject::GetExportExtension(EEXPORT_PHRED, FALSE), "scf.phd.1");
    EXPECT_EQ(COutputObject::GetExportExtension(EEXPORT_CRV, TRUE), ".CRV");
    EXPECT_EQ(COutputObject::GetExportExtension(EEXPORT_OBJECTFILE, TRUE), "");
    EXPECT_EQ(COutputObject::GetExportExtension(EXPORT_TYPE_PRINTER, TRUE), "");

    SetProfile("SEQ_EXT", "sq1");
    SetProfile("TXT_EXT", "t/x");
    SetProfile("FASTA_EXT", "");
    EXPECT_EQ(COutputObject::GetExportExtension(EEXPORT_SEQ, TRUE), ".sq1");
    EXPECT_EQ(COutputObject::GetExportExtension(EEXPORT_TEXT, FALSE), "txt");
    EXPECT_EQ(COutputObject::GetExportExtension(EEXPORT_FASTA, TRUE), "");

    LinesObject object({"a"});
    ASSERT_TRUE(object.ExportObject(EEXPORT_FASTA, folder_.PathOf("plain").c_str(), definition_));
    EXPECT_EQ(object.GetTransferFile(), folder_.PathOf("plain"));
}

TEST_F(OutputObjectTest, ExtensionIsAddedUnlessPresentInAnyCase)
{
    LinesObject object({"a"});
    ASSERT_TRUE(object.ExportObject(EEXPORT_TEXT, folder_.PathOf("data.TXT").c_str(), definition_));
    EXPECT_EQ(object.GetTransferFile(), folder_.PathOf("data.TXT"));
    ASSERT_TRUE(object.ExportObject(EEXPORT_TEXT, folder_.PathOf("data").c_str(), definition_));
    EXPECT_EQ(object.GetTransferFile(), folder_.PathOf("data.txt"));
}

TEST_F(OutputObjectTest, NameClashTakesTheFirstFreeNumber)
{
    std::string name = folder_.PathOf("x.seq");
    COutputObject::NameClashResolve(name, ".seq");
    EXPECT_EQ(name, folder_.PathOf("x.seq"));

    Touch(folder_.PathOf("x"));
    name = folder_.PathOf("x");
    COutputObject::NameClashResolve(name, ".seq");
    EXPECT_EQ(name, folder_.PathOf("x_1.seq"));

    Touch(folder_.PathOf("report.txt"));
    Touch(folder_.PathOf("report_1.txt"));
    name = folder_.PathOf("report.txt");
    COutputObject::NameClashResolve(name, EEXPORT_TEXT);
    EXPECT_EQ(name, folder_.PathOf("report_2.txt"));
}

TEST_F(OutputObjectTest, CrvNamesShareOneCounterOverDyesAndTraceOrder)
{
    Touch(folder_.PathOf("run_D3.CRV"));
    std::string name = folder_.PathOf("run.CRV");
    COutputObject::NameClashResolveCRV(name, ".CRV");
    EXPECT_EQ(name, folder_.PathOf("run_1.CRV"));

    std::string free = folder_.PathOf("other.CRV");
    COutputObject::NameClashResolveCRV(free, ".CRV");
    EXPECT_EQ(free, folder_.PathOf("other.CRV"));

    Touch(folder_.PathOf("run_1_CRV_TRACE_ORDER.txt"));
    name = folder_.PathOf("run.CRV");
    COutputObject::NameClashResolveCRV(name, ".CRV");
    EXPECT_EQ(name, folder_.PathOf("run_2.CRV"));
}

TEST_F(OutputObjectTest, CrvOverwriteQuestionListsTheExistingFiles)
{
    std::string name = folder_.PathOf("run.CRV");
    EXPECT_FALSE(COutputObject::CheckExistFileNameCRV(name, ".CRV")) << "nothing exists: no question";

    Touch(folder_.PathOf("run_D1.CRV"));
    Touch(folder_.PathOf("run_CRV_TRACE_ORDER.txt"));
    const std::string text = "CRV export will overwrite the following existed file names:\n\n" +
                             folder_.PathOf("run_D1.CRV") + ",\n" + folder_.PathOf("run_CRV_TRACE_ORDER.txt") +
                             "\n\nClick [OK] to overwrite files. Click [Cancel] to abort CRV export.\n";
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox(text, MB_OKCANCEL, IDOK).ExpectMessageBox(text, MB_OKCANCEL, IDCANCEL);
    platform::ScopedPrompter scoped(prompter);
    EXPECT_FALSE(COutputObject::CheckExistFileNameCRV(name, ".CRV"));
    EXPECT_TRUE(COutputObject::CheckExistFileNameCRV(name, ".CRV"));
    EXPECT_TRUE(prompter.Problems().empty());
    EXPECT_EQ(prompter.Shown().at(0).caption, "CRV Export");
}

TEST_F(OutputObjectTest, IllegalFileNameCharactersBecomeUnderscores)
{
    std::string name = R"(a\b/c:d*e?f"g<h>i|j.txt)";
    COutputObject::UnIllegalifyTheFilename(name);
    EXPECT_EQ(name, "a_b_c_d_e_f_g_h_i_j.txt");
}

TEST_F(OutputObjectTest, FileTypeFilterListsEveryEntryAndEndsWithABar)
{
    FileType types[2] = {{"SEQ (Sequence Text only)", "seq", EEXPORT_SEQ},
                         {"FASTA (FASTA and QUAL)", "fasta", EEXPORT_FASTA}};
    EXPECT_EQ(MakeFileTypeFilter(types, 2),
              "SEQ (Sequence Text only) (*.seq)|*.seq|FASTA (FASTA and QUAL) (*.fasta)|*.fasta||");
    EXPECT_EQ(MakeFileTypeFilter(types, 0), "");
}

TEST_F(OutputObjectTest, TransferDialogGivesPathAndTypeOfTheChosenEntry)
{
    FileType types[2] = {{"SEQ (Sequence Text only)", "seq", EEXPORT_SEQ},
                         {"FASTA (FASTA and QUAL)", "fasta", EEXPORT_FASTA}};
    platform::ScriptedDialogs dialogs;
    dialogs.ExpectFileDialog(platform::FileDialogMode::Save, platform::FileDialogResult{{"/data/out"}, 2})
        .ExpectFileDialog(platform::FileDialogMode::Open, platform::FileDialogResult{{"/data/in.seq"}, 1})
        .ExpectFileDialog(platform::FileDialogMode::Save, std::nullopt);
    platform::ScopedStandardDialogs scoped(dialogs);

    LinesObject object({});
    std::string path;
    int type = 0;
    ASSERT_TRUE(object.GetTransferFileInfo(path, type, types, 2, FALSE, "A01:run?"));
    EXPECT_EQ(path, "/data/out.fasta");
    EXPECT_EQ(type, EEXPORT_FASTA);
    ASSERT_TRUE(object.GetTransferFileInfo(path, type, types, 2, TRUE, nullptr));
    EXPECT_EQ(path, "/data/in.seq");
    EXPECT_EQ(type, EEXPORT_SEQ);
    EXPECT_FALSE(object.GetTransferFileInfo(path, type, types, 2, FALSE, "x"));
    EXPECT_EQ(path, "/data/in.seq");

    const std::vector<platform::DialogRequest> shown = dialogs.Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(dialogs.Problems().empty());
    const auto& first = std::get<platform::FileDialogRequest>(shown[0]);
    EXPECT_EQ(first.title, "Export");
    EXPECT_EQ(first.initialName, "A01_run_");
    EXPECT_EQ(first.filter, MakeFileTypeFilter(types, 2));
    EXPECT_EQ(std::get<platform::FileDialogRequest>(shown[1]).title, "Import");
}

TEST_F(OutputObjectTest, ImportRecordsTypeAndFile)
{
    LinesObject object({});
    EXPECT_FALSE(object.ImportObject(static_cast<EIMPORT_TYPE>(-1), "in.txt"));
    EXPECT_FALSE(object.ImportObject(static_cast<EIMPORT_TYPE>(2), nullptr));
    EXPECT_TRUE(object.ImportObject(static_cast<EIMPORT_TYPE>(2), "in.txt"));
    EXPECT_EQ(object.GetImportType(), 2);
    EXPECT_EQ(object.GetTransferFile(), "in.txt");
}

TEST_F(OutputObjectTest, CopyHasItsOwnExportHandler)
{
    LinesObject object({"a"});
    LinesObject copy(object);
    EXPECT_NE(copy.GetExportHandler(), nullptr);
    EXPECT_NE(copy.GetExportHandler(), object.GetExportHandler());
}

} // namespace
