#pragma once
// The "Report Format" dialog: the printer (list, properties and status), the page orientation
// and the five report elements. It works on its own copies of the report settings and the page
// format until the caller fetches them; the chosen printer's settings are values it owns.
//
// Calling order of the program: load the settings and the page format, SetOutputDefinitions and
// SetPageFormatDefinitions, DisplayDialog; on TRUE GetOutputDefinitions and
// GetPageFormatDefinitions, save the settings and print with them.
#include <QDialog>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/WinTypes.h"
#include "sequencing/verifyread/ConfirmSeqReportDef.h"
#include "sequencing/verifyread/PrinterCatalog.h"
#include "system/toolbelt/output/PageFormatDef.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

class CConfirmSeqPrintDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int ResourceId = 13199;
    static constexpr DWORD HelpContext = 0x20000 + ResourceId;
    // Control ids of the dialog (also the widgets' object names).
    enum ControlId : int {
        IdOk = 1,
        IdCancel = 2,
        IdHelp = 9,
        IdProperties = 1025,
        IdType = 1098,
        IdStatus = 1099,
        IdComment = 1100,
        IdWhere = 1101,
        IdPrinterList = 1139,
        IdCopies = 1154,
        IdHeader = 10223,
        IdAlignment = 10224,
        IdHistoryLog = 10233,
        IdStatistics = 10234,
        IdPortrait = 10235,
        IdLandscape = 10236,
        IdMutations = 10237,
    };
    enum Orientation : int { Portrait = 0, Landscape = 1 };
    static constexpr DWORD PrintSetupFlag = 0x40;
    static constexpr DWORD PrintTemplateFlag = 0x4000;
    static constexpr DWORD SetupTemplateFlag = 0x8000;

    // catalog null: the machine's printers through Qt.
    CConfirmSeqPrintDialog(BOOL printSetupOnly, DWORD flags, QWidget* parent, PrinterCatalog* catalog = nullptr);
    ~CConfirmSeqPrintDialog() override;

    CConfirmSeqPrintDialog& SetOutputDefinitions(const CConfirmSeqResultReportDef& settings);
    void GetOutputDefinitions(CConfirmSeqResultReportDef& settings) const;
    // Landscape is chosen when the format's orientation is 2.
    CConfirmSeqPrintDialog& SetPageFormatDefinitions(const CPageFormatDef& format);
    // The dialog's page format with the chosen printer, orientation and paper.
    void GetPageFormatDefinitions(CPageFormatDef& format);
    // Shown on the window only while it is open.
    CConfirmSeqPrintDialog& SetTitle(const std::string& title);

    // Runs the dialog; TRUE when it ended with OK.
    BOOL DisplayDialog();
    // Takes the named printer's current settings; a printer that cannot be opened changes
    // nothing (FALSE).
    BOOL ChangePrinter(const std::string& deviceName);

    std::string GetDriverName() const;
    std::string GetDeviceName() const;
    std::string GetPortName() const;
    // The chosen printer's settings; null before a printer was chosen.
    const PrinterSettings* GetDevMode() const { return m_printer ? &*m_printer : nullptr; }
    int GetOrientationChoice() const { return m_orientation; }
    const std::string& GetTitle() const { return m_title; }
    BOOL IsPrintSetupOnly() const { return m_printSetupOnly; }
    // The print dialog flags: the constructor's, with the template flags InitDialog adds.
    DWORD GetFlags() const { return m_flags; }

    // The control with that id (tests and help).
    QWidget* Control(int id) const;

protected:
    void InitDialog();
    BOOL OnInitDialog();
    // save: the controls into the members; else the members into the controls.
    void DoDataExchange(bool save);
    void UpdatePageFormatDef();
    void UpdateConfirmSeqResultReportDef(CConfirmSeqResultReportDef& settings) const;
    void accept() override;

private slots:
    void OnPrintPortrait();
    void OnPrintLandscape();
    void OnHelp();
    void OnPrintSetup();
    void OnPrinterChosen(int index);

private:
    void BuildControls();
    void FillPrinterList();
    void ShowPrinterStatus();

    PrinterCatalog* m_catalog;
    std::unique_ptr<PrinterCatalog> m_ownCatalog;
    BOOL m_printSetupOnly;
    DWORD m_flags;
    BOOL m_bPrintHeader = TRUE;
    BOOL m_bPrintAlignment = TRUE;
    BOOL m_bPrintHistoryLog = TRUE;
    BOOL m_bPrintStatistics = TRUE;
    BOOL m_bPrintMutations = TRUE;
    int m_orientation = Portrait;
    std::optional<PrinterSettings> m_printer;
    std::string m_title;
    std::unique_ptr<CPageFormatDef> m_pageFormat;
    std::map<int, QWidget*> m_controls;
    QComboBox* m_printerList = nullptr;
    QButtonGroup* m_orientationGroup = nullptr;
};
