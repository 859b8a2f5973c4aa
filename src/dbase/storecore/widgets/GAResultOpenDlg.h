#pragma once
// CGAResultOpenDlg: the "Open" dialog that picks sequence analysis results of the laboratory (GA)
// database, filtered by a date range, an operator and an instrument; at most 150 at a time. The
// multiple-object selection shows it in place of its selection control for a GA database. After
// OK the selection holds clones of the chosen results' identifiers (CSequenceResultID, record key
// AnalysisResultNo, database id of the connection) in list order. The decisions are
// GAResultOpenModel's; this is the window around them.
#include <memory>

#include "dbase/rowbase/DbConnection.h"
#include "dbase/storecore/widgets/GAResultOpenModel.h"
#include "platform/base/Time32.h"
#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/widgets/VazDlg.h"

class CSpinButtonCtrl;
class CTimeEdit;
class QComboBox;
class QEvent;
class QLabel;
class QListWidget;
class QPushButton;

class CGAResultOpenDlg : public CVazDlg {
    Q_OBJECT

public:
    static constexpr UINT IDD = 3210;
    static constexpr UINT IdResultList = 4240;
    static constexpr UINT IdUser = 4241;
    static constexpr UINT IdInstrument = 4242;
    static constexpr UINT IdRefresh = 4243;
    static constexpr UINT IdStartDate = 4244;
    static constexpr UINT IdEndDate = 4245;
    static constexpr UINT IdEndSpin = 4246;
    static constexpr UINT IdStartSpin = 4247;
    static constexpr UINT IdCountLine = 4251;
    static constexpr UINT IdHelp = 57670;
    static constexpr int MaxSelection = storecore::GAResultOpenModel::MaxSelection;
    // What DoModal answers when there is no GA database to open.
    static constexpr int NoDatabase = 3;

    // connection: the GA database (not owned); null lets DoModal open the process default one.
    explicit CGAResultOpenDlg(DbConnection* connection = nullptr, QWidget* parent = nullptr);
    ~CGAResultOpenDlg() override;

    // NoDatabase without a GA database (nothing shown), else the dialog's result (IDOK, IDCANCEL).
    int DoModal();

    // The chosen results after OK, in list order (owned by the dialog).
    const CObSeqIDList& GetSelection() const { return *m_pSelection; }
    CObSeqIDList& GetSelection() { return *m_pSelection; }
    // The start and end dates as read at the last Refresh or OK (1 January 1972 until then).
    platform::Time32 GetStartTime() const { return m_startTime; }
    platform::Time32 GetEndTime() const { return m_endTime; }

    // Lists the results of the filter (the Refresh button).
    void OnRefresh();
    // OK and the double click on a result: the date checks, then the selection is taken.
    void CloseDlg(UINT result) override;

    CTimeEdit* StartDateEdit() const { return m_pStartDate; }
    CTimeEdit* EndDateEdit() const { return m_pEndDate; }
    CSpinButtonCtrl* StartSpin() const { return m_pStartSpin; }
    CSpinButtonCtrl* EndSpin() const { return m_pEndSpin; }
    QComboBox* UserCombo() const { return m_pUser; }
    QComboBox* InstrumentCombo() const { return m_pInstrument; }
    QListWidget* ResultList() const { return m_pResults; }
    QLabel* CountLine() const { return m_pCountLine; }
    QPushButton* RefreshButton() const { return m_pRefresh; }
    QPushButton* OkButton() const { return m_pOk; }

protected:
    BOOL OnInitDialog() override;
    bool event(QEvent* event) override;

private:
    void Build();
    void FillFilter(QComboBox* combo, const std::vector<storecore::GAFilterEntry>& entries, const std::string& saved);
    // Reads both dates into m_startTime and m_endTime; FALSE after telling the user which is bad.
    BOOL ReadDates();
    void EmptyList();
    void UpdateCountLine();
    void OnSpinDelta(CTimeEdit* edit, int delta);
    // The selected lines' identifiers into the selection; FALSE when the dialog must stay open.
    BOOL TakeSelection();

    DbConnection* m_pConnection;
    platform::Time32 m_startTime;
    platform::Time32 m_endTime;
    std::unique_ptr<CObSeqIDList> m_pSelection;
    // One CSequenceResultID per result line; each line's item data points to its identifier.
    std::unique_ptr<CObSeqIDList> m_pListed;

    CTimeEdit* m_pStartDate = nullptr;
    CTimeEdit* m_pEndDate = nullptr;
    CSpinButtonCtrl* m_pStartSpin = nullptr;
    CSpinButtonCtrl* m_pEndSpin = nullptr;
    QComboBox* m_pUser = nullptr;
    QComboBox* m_pInstrument = nullptr;
    QListWidget* m_pResults = nullptr;
    QLabel* m_pCountLine = nullptr;
    QPushButton* m_pRefresh = nullptr;
    QPushButton* m_pOk = nullptr;
};
