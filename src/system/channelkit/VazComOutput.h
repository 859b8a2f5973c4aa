#pragma once
// A report that its caller composes line by line and then prints: the parameter printer and the
// locus-tag editor's result printer append text lines (tabs for columns, and control records for
// sub-headings, rules, tab changes, font changes and page breaks), set a title and the page-header
// facts, and print once.
//
// The lines wait in a private temporary file of fixed 256-byte records, so a printout of any
// length costs no memory; the file is made in the system's temporary folder ($TMPDIR or /tmp)
// with a unique name that only this user can open, and is removed when printing ends (or when
// the object goes without printing). The print loop of the output framework then asks for one
// record after another.
//
// Record n starts at byte n * 256 and holds at most 255 bytes of text and a zero byte; the blank
// record is a single space. A record whose first byte is one of these is a control record:
//   0x07, 0x19  sub-heading "left TAB right" (no tab: " " on the left, all of it on the right)
//   0x08        a rule across the output rectangle (on the next page when it does not fit)
//   0x0B        the default tab, in inches, from the next record on ("\v0.5")
//   0x0C        "<font number> ESC <text>": text printed in that font, one record only
//   0x1A        page break
// A message longer than 255 bytes is cut to the whole characters that fit; a font record without
// ESC prints nothing.
//
// One object serves one printout: after printing has ended every append fails.
#include <cstdint>
#include <string>

#include "platform/base/File.h"
#include "platform/base/WinTypes.h"
#include "system/channelkit/VazComBaseTools.h"
#include "system/toolbelt/output/FontDef.h"
#include "system/toolbelt/output/OutputObject.h"

class COutputDeviceDef;
class CPageFormatDef;
class CObjectOutputDef;

// The suite settings come first so that they are there before the output object and outlive it.
class VazComOutput : public VazComBaseTools, public COutputObject {
public:
    static constexpr std::size_t RecordSize = 256;
    static constexpr char SubHeadingRecord = 0x19;
    static constexpr char OldSubHeadingRecord = 0x07;
    static constexpr char RuleRecord = 0x08;
    static constexpr char TabSizeRecord = 0x0B;
    static constexpr char FontRecord = 0x0C;
    static constexpr char FontTextStart = 0x1B;
    static constexpr char PageBreakRecord = 0x1A;
    // Width of the rule and its distance above and below, in logical units.
    static constexpr int RuleWidth = 3;
    static constexpr int RuleSpace = 10;
    // Records read for one line at most, so a run of control records cannot hold the loop.
    static constexpr int ReadsPerLine = 10;

    // Dialogs are allowed when there is a parent window.
    explicit VazComOutput(CWnd* parent);
    explicit VazComOutput(int allowUI);
    VazComOutput(const VazComOutput&) = delete;
    VazComOutput& operator=(const VazComOutput&) = delete;
    // Removes the temporary file when it is still there.
    ~VazComOutput() override;

    // --- Composing ---
    // Null gives an empty text. The title and subtitle head the first page.
    void SetTitle(const char* title, const char* subtitle);
    // Leading and trailing line feeds become blank records around one record of the rest.
    // FALSE when a record could not be written (the message is then partly or wholly lost).
    BOOL AppendOutputMsg(const std::string& message);
    BOOL SetSubTitle(const char* left, const char* right);
    BOOL SetNewTab(double size);
    BOOL SetNewPage();
    void SetTabSize(double size) { m_tabSize = size; }
    LONG GetMsgCount() const { return m_recordCount; }

    void SetProjectName(const std::string& name) { m_project = name; }
    void SetSystemName(const std::string& name) { m_system = name; }
    void SetOperatorName(const std::string& name) { m_operator = name; }
    void SetDBaseName(const std::string& name) { m_database = name; }
    // The printer used when no dialog is shown; empty means the default printer.
    void SetDestination(const char* destination) { m_destination = destination == nullptr ? "" : destination; }
    // Kept for the callers that hand it over; nothing reads it.
    void SetExtOptions(const char* options) { m_extOptions = options == nullptr ? "" : options; }
    void SetLandscape(int landscape) { m_landscape = landscape; }
    void SetAllowUI(int allowUI) { m_allowUI = allowUI; }
    // "key=value" items separated by commas; the keys database, project, system and operator
    // (any case) set the page-header facts, other items are ignored.
    void SetSystemInfo(const char* list);
    // Seconds since 1970; a value below 1 means now.
    void SetObjectTime(LONG created, LONG modified);

    // The page-header facts; they start as the suite settings of the same names.
    const std::string& GetProjectName() const { return m_project; }
    const std::string& GetSystemName() const { return m_system; }
    const std::string& GetOperatorName() const { return m_operator; }
    const std::string& GetDBaseName() const { return m_database; }
    const std::string& GetDestination() const { return m_destination; }
    int GetLandscape() const { return m_landscape; }
    int GetAllowUI() const { return m_allowUI; }
    LONG GetCreatedTime() const { return m_created; }
    LONG GetModifiedTime() const { return m_modified; }
    // Where the records wait; empty before the first append. For callers that must know the file
    // is gone.
    const std::string& GetTempFilePath() const { return m_tempPath; }

    // --- Printing ---
    // Prints everything appended with the page header of project, system, operator, database
    // and the object times; returns 1 (also when the dialog was cancelled or printing failed).
    int DoPrinting();
    // The same; the arguments are not consulted (the page format is built afresh).
    void StartPrinting(CPageFormatDef& format, CObjectOutputDef& definition);
    // The framework's default page format under the name, without the page header.
    void StartPrinting(const char* name);
    // The printer: the destination and orientation without dialogs, else the print dialog's
    // choice. FALSE when the dialog was cancelled.
    virtual BOOL SetPrintOptions(COutputDeviceDef& device);

    // --- Answers to the print loop ---
    BOOL GetTextOutput(COutputInfo* info, std::string& text) override;
    void OnStartOutput(COutputInfo* info, BOOL& startOnNewPage) override;
    std::string GetDefaultTitle(BOOL& insert) override;
    LONG GetNumberOfTextStrings() override;

protected:
    // Closes and removes the temporary file, then ends the printout.
    BOOL EndPrintObject() override;

private:
    using Record = char[RecordSize];

    void CreateTempFile();
    void RemoveTempFile();
    BOOL WriteRecord(const std::string& text);
    BOOL WriteBlankRecords(std::size_t count);
    // Reads record n and acts on a control record; TRUE with text when there is a line to print.
    BOOL GetOutputMsg(LONG n, std::string& text);
    BOOL ReadRecord(LONG n, Record& record);
    void PrintSubHeading(const std::string& rest);
    void PrintRule();
    // Below 0 the saved body font comes back; 0 to 3 a font of the table; above, the body font.
    void SetPrintFont(int number);
    void PrintWithPageHeader();

    std::string m_title;
    std::string m_subtitle;
    LONG m_recordCount = 0;
    platform::File m_tempFile;
    std::string m_tempPath;
    BOOL m_fileMade = FALSE;
    std::string m_project;
    std::string m_system;
    std::string m_operator;
    std::string m_database;
    std::string m_dataDatabase;
    double m_tabSize = 0.0;
    BOOL m_fontChanged = FALSE;
    FontDef m_savedFont;
    CWnd* m_parent = nullptr;
    int m_landscape = 0;
    int m_allowUI = 0;
    std::string m_destination;
    std::string m_extOptions;
    LONG m_created = 0;
    LONG m_modified = 0;
};
