#include "dbase/rowbase/Odbc.h" // first: it orders the ODBC and Windows type names
#include "dbase/storecore/widgets/GAResultOpenDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "dbase/storecore/Storekeeper.h"
#include "dbase/storecore/widgets/TimeEdit.h"
#include "platform/base/Format.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"
#include "system/sysmaster/VazBaseApp.h"
#include "system/toolbelt/objects/SampleResultIDs.h"
#include "system/toolbelt/widgets/ControlNotify.h"
#include "system/toolbelt/widgets/DlgItem.h"
#include "system/toolbelt/widgets/ProgressControlDlg.h"
#include "system/toolbelt/widgets/SpinButtonCtrl.h"

namespace {

using storecore::GAResultOpenModel;

constexpr const char* HintLine = "Please set filter and click on Refresh...";
// The help topic of a dialog: the base of dialog help ids plus the dialog's template id.
constexpr DWORD DialogHelpBase = 0x20000;
constexpr UINT HelpContext = 1;

// The identifier behind a result line; null for the hint line.
CObSeqID* LineID(const QListWidgetItem* item)
{
    const QVariant data = item->data(Qt::UserRole);
    return data.isValid() ? reinterpret_cast<CObSeqID*>(data.value<quintptr>()) : nullptr;
}

platform::Time32 FirstTime()
{
    return platform::Time32(1972, 1, 1, 0, 0, 0);
}

} // namespace

CGAResultOpenDlg::CGAResultOpenDlg(DbConnection* connection, QWidget* parent)
    : CVazDlg("Open", parent),
      m_pConnection(connection),
      m_startTime(FirstTime()),
      m_endTime(FirstTime()),
      m_pSelection(std::make_unique<CObSeqIDList>()),
      m_pListed(std::make_unique<CObSeqIDList>())
{
    Build();
}

CGAResultOpenDlg::~CGAResultOpenDlg()
{
    // The lines point into the listed identifiers: they go first.
    m_pResults->clear();
    m_pListed->Destroy();
    m_pSelection->Destroy();
}

void CGAResultOpenDlg::Build()
{
    setWindowTitle("Open");
    MarkNotifyWindow(this);

    auto* filter = new QGroupBox("Filter", this);
    auto* grid = new QGridLayout(filter);

    auto dateField = [this, filter](UINT editId, UINT spinId, CTimeEdit*& edit, CSpinButtonCtrl*& spin) {
        edit = new CTimeEdit(filter);
        SetDlgCtrlID(edit, editId);
        spin = new CSpinButtonCtrl(filter);
        SetDlgCtrlID(spin, spinId);
        // The arrows only report their steps; the date does the counting.
        spin->SetRange(-30000, 30000);
        // As tall as its field, as a buddy arrow pair is.
        spin->setFixedHeight(edit->sizeHint().height());
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(edit);
        row->addWidget(spin);
        return row;
    };
    auto* startLabel = new QLabel("&Start Date:", filter);
    auto* endLabel = new QLabel("&End Date:", filter);
    grid->addWidget(startLabel, 0, 0);
    grid->addLayout(dateField(IdStartDate, IdStartSpin, m_pStartDate, m_pStartSpin), 0, 1);
    grid->addWidget(endLabel, 0, 2);
    grid->addLayout(dateField(IdEndDate, IdEndSpin, m_pEndDate, m_pEndSpin), 0, 3);
    startLabel->setBuddy(m_pStartDate);
    endLabel->setBuddy(m_pEndDate);

    auto* userLabel = new QLabel("&User:", filter);
    m_pUser = new QComboBox(filter);
    SetDlgCtrlID(m_pUser, IdUser);
    userLabel->setBuddy(m_pUser);
    auto* instrumentLabel = new QLabel("&Instrument:", filter);
    m_pInstrument = new QComboBox(filter);
    SetDlgCtrlID(m_pInstrument, IdInstrument);
    instrumentLabel->setBuddy(m_pInstrument);
    grid->addWidget(userLabel, 1, 0);
    grid->addWidget(m_pUser, 1, 1);
    grid->addWidget(instrumentLabel, 1, 2);
    grid->addWidget(m_pInstrument, 1, 3);

    m_pRefresh = new QPushButton("&Refresh", filter);
    SetDlgCtrlID(m_pRefresh, IdRefresh);
    m_pRefresh->setAutoDefault(false);
    auto* refreshRow = new QHBoxLayout;
    refreshRow->addStretch();
    refreshRow->addWidget(m_pRefresh);
    grid->addLayout(refreshRow, 2, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* resultsLabel = new QLabel("&Sequence Results:", this);
    m_pResults = new QListWidget(this);
    SetDlgCtrlID(m_pResults, IdResultList);
    m_pResults->setSelectionMode(QAbstractItemView::ExtendedSelection);
    resultsLabel->setBuddy(m_pResults);
    m_pCountLine = new QLabel(this);
    SetDlgCtrlID(m_pCountLine, IdCountLine);

    m_pOk = new QPushButton("OK", this);
    SetDlgCtrlID(m_pOk, IDOK);
    m_pOk->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    SetDlgCtrlID(cancel, IDCANCEL);
    cancel->setAutoDefault(false);
    auto* help = new QPushButton("&Help", this);
    SetDlgCtrlID(help, IdHelp);
    help->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pOk);
    buttons->addWidget(cancel);
    buttons->addWidget(help);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filter);
    layout->addWidget(resultsLabel);
    layout->addWidget(m_pResults, 1);
    layout->addWidget(m_pCountLine);
    layout->addLayout(buttons);
    // About the template's 236 x 239 dialog units.
    resize(430, 420);

    connect(m_pRefresh, &QPushButton::clicked, this, [this] { OnRefresh(); });
    connect(m_pResults, &QListWidget::itemSelectionChanged, this, [this] { UpdateCountLine(); });
    connect(m_pResults, &QListWidget::itemDoubleClicked, this, [this] { CloseDlg(IDOK); });
    connect(m_pOk, &QPushButton::clicked, this, [this] { CloseDlg(IDOK); });
    connect(cancel, &QPushButton::clicked, this, [this] { CloseDlg(IDCANCEL); });
    connect(help, &QPushButton::clicked, this, [] {
        if (CVazBaseApp* app = CVazBaseApp::GetVazApp(); app != nullptr)
            app->VazHelp(DialogHelpBase + IDD, HelpContext, 0);
    });
}

int CGAResultOpenDlg::DoModal()
{
    if (m_pConnection == nullptr)
        m_pConnection = CStorekeeper().OpenDefaultDatabase(1, 0);
    if (m_pConnection == nullptr)
        return NoDatabase;
    return CVazDlg::DoModal();
}

BOOL CGAResultOpenDlg::OnInitDialog()
{
    CVazDlg::OnInitDialog();
    const platform::Time32 today = platform::Time32::GetCurrentTime();
    const platform::Time32 start = CTimeEdit::CalcNewDeltaTime(today, EDITDATE_DAY, -21);
    m_pEndDate->setText(QString::fromStdString(
        storecore::TimeEditLogic::FormatDate(today.GetMonth(), today.GetDay(), today.GetYear())));
    m_pStartDate->setText(QString::fromStdString(
        storecore::TimeEditLogic::FormatDate(start.GetMonth(), start.GetDay(), start.GetYear())));

    std::string savedInstrument;
    std::string savedOperator;
    if (m_pConnection != nullptr) {
        savedInstrument = GAResultOpenModel::ReadSaved(GAResultOpenModel::InstrumentKey);
        savedOperator = GAResultOpenModel::ReadSaved(GAResultOpenModel::OperatorKey);
    }
    const GAResultOpenModel model(m_pConnection);
    FillFilter(m_pUser, model.OperatorEntries(), savedOperator);
    FillFilter(m_pInstrument, model.InstrumentEntries(), savedInstrument);

    EmptyList();
    m_pResults->addItem(HintLine);
    UpdateCountLine();
    return TRUE;
}

void CGAResultOpenDlg::FillFilter(QComboBox* combo, const std::vector<storecore::GAFilterEntry>& entries,
                                  const std::string& saved)
{
    combo->clear();
    for (const storecore::GAFilterEntry& entry : entries)
        combo->addItem(QString::fromStdString(entry.text), QVariant::fromValue<qlonglong>(entry.data));
    combo->setCurrentIndex(GAResultOpenModel::FindSaved(entries, saved));
}

BOOL CGAResultOpenDlg::ReadDates()
{
    if (m_pStartDate->GetEditTime(m_startTime) == 0) {
        platform::CurrentPrompter().MessageBox("Invalid Start Time.", "Date Validation", MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    if (m_pEndDate->GetEditTime(m_endTime) == 0) {
        platform::CurrentPrompter().MessageBox("Invalid End Time.", "Date Validation", MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    return TRUE;
}

void CGAResultOpenDlg::EmptyList()
{
    m_pResults->clear();
    m_pListed->Destroy();
}

void CGAResultOpenDlg::OnRefresh()
{
    UpdateData(TRUE);
    if (!ReadDates() || m_pConnection == nullptr)
        return;
    EmptyList();

    storecore::GAResultFilter filter;
    m_pStartDate->GetEditTime(filter.from);
    m_pEndDate->GetEditTime(filter.to);
    filter.to.hour = 23;
    filter.to.minute = 59;
    filter.to.second = 59;
    if (m_pInstrument->currentIndex() >= 0)
        filter.instrument = static_cast<LONG>(m_pInstrument->currentData().toLongLong());
    if (m_pUser->currentIndex() >= 0 && m_pUser->currentData().toLongLong() != GAResultOpenModel::AllData) {
        filter.useOperator = true;
        filter.operatorName = m_pUser->currentText().toStdString();
    }

    CProgressControlDlg progress("Building List...", this, FALSE);
    progress.SetTotalCount(10);
    const LONG databaseId = m_pConnection->DatabaseId();
    int count = 0;
    const GAResultOpenModel model(m_pConnection);
    model.ListResults(filter, [&](const std::string& name, LONG resultNo) {
        if (!progress.Continue())
            return false;
        ++count;
        progress.DisplayNext(platform::Format("%6i:  %s", count, name.c_str()).c_str());
        if (count % 10 == 0)
            progress.Reset();
        auto* id = new CSequenceResultID(name.c_str());
        id->SetObToken(resultNo);
        id->SetDatabaseID(databaseId);
        m_pListed->AddTail(id);
        auto* line = new QListWidgetItem(QString::fromStdString(name), m_pResults);
        line->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(id)));
        return true;
    });

    if (m_pResults->count() > 0) {
        m_pResults->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    }
    UpdateCountLine();
}

void CGAResultOpenDlg::UpdateCountLine()
{
    m_pCountLine->setText(QString::fromStdString(
        GAResultOpenModel::CountLine(m_pResults->count(), static_cast<int>(m_pResults->selectedItems().size()))));
}

BOOL CGAResultOpenDlg::TakeSelection()
{
    std::vector<const QListWidgetItem*> chosen;
    for (int row = 0; row < m_pResults->count(); ++row) {
        if (m_pResults->item(row)->isSelected())
            chosen.push_back(m_pResults->item(row));
    }
    switch (GAResultOpenModel::CheckSelectionSize(static_cast<int>(chosen.size()))) {
    case GAResultOpenModel::SelectionCheck::Nothing:
        return FALSE;
    case GAResultOpenModel::SelectionCheck::TooMany:
        platform::CurrentPrompter().MessageBox(GAResultOpenModel::TooManyMessage(), "Open",
                                               MB_OK | MB_ICONINFORMATION);
        return FALSE;
    case GAResultOpenModel::SelectionCheck::Accepted:
        break;
    }
    m_pSelection->Destroy();
    for (const QListWidgetItem* line : chosen) {
        const CObSeqID* id = LineID(line);
        if (id == nullptr) {
            m_pSelection->Destroy();
            return FALSE;
        }
        m_pSelection->AddTail(id->CloneID().release());
    }
    return TRUE;
}

void CGAResultOpenDlg::CloseDlg(UINT result)
{
    if (result != static_cast<UINT>(IDOK)) {
        CVazDlg::CloseDlg(result);
        return;
    }
    UpdateData(TRUE);
    if (!ReadDates() || !TakeSelection())
        return;
    if (m_pInstrument->currentIndex() >= 0)
        GAResultOpenModel::WriteSaved(GAResultOpenModel::InstrumentKey, m_pInstrument->currentText().toStdString());
    if (m_pUser->currentIndex() >= 0)
        GAResultOpenModel::WriteSaved(GAResultOpenModel::OperatorKey, m_pUser->currentText().toStdString());
    CVazDlg::CloseDlg(IDOK);
}

void CGAResultOpenDlg::OnSpinDelta(CTimeEdit* edit, int delta)
{
    edit->setFocus(Qt::OtherFocusReason);
    edit->AdjustEditTime(delta);
}

bool CGAResultOpenDlg::event(QEvent* event)
{
    if (event->type() == ControlNotifyEvent::Type()) {
        const auto* notify = static_cast<ControlNotifyEvent*>(event);
        if (notify->Message() == WM_NOTIFY && notify->Code() == UDN_DELTAPOS) {
            if (notify->ControlId() == IdStartSpin) {
                OnSpinDelta(m_pStartDate, notify->Delta());
                return true;
            }
            if (notify->ControlId() == IdEndSpin) {
                OnSpinDelta(m_pEndDate, notify->Delta());
                return true;
            }
        }
    }
    return CVazDlg::event(event);
}
