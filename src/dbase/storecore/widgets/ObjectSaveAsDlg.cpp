#include "dbase/storecore/widgets/ObjectSaveAsDlg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

#include "dbase/storecore/Storekeeper.h"
#include "dbase/storecore/widgets/ProjectNameComboBox.h"
#include "dbase/storecore/widgets/ScanBarcodeDlg.h"
#include "platform/ui/MessageBoxStyle.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/widgets/ControlNotify.h"
#include "system/toolbelt/widgets/DlgItem.h"
#include "system/toolbelt/widgets/ListEditSync.h"

namespace {

// The project combo, telling the dialog before its list drops down.
class SaveAsProjectCombo : public CProjectNameComboBox {
public:
    using CProjectNameComboBox::CProjectNameComboBox;
    std::function<void()> beforeDrop;

    void showPopup() override
    {
        if (beforeDrop)
            beforeDrop();
        CProjectNameComboBox::showPopup();
    }
};

constexpr int ManyProjects = 6;

} // namespace

CObjectSaveAsDlg::CObjectSaveAsDlg(QWidget* parent, const char* title)
    : CVazDlg(title != nullptr ? title : "Save As", parent), m_model(title != nullptr ? title : "Save As")
{
    auto* layout = new QGridLayout(this);

    m_pDatabaseLabel = new QLabel("System Database:", this);
    m_pDatabaseName = new QLineEdit(this);
    m_pDatabaseName->setReadOnly(true);
    SetDlgCtrlID(m_pDatabaseName, IdDatabaseName);
    layout->addWidget(m_pDatabaseLabel, 0, 0);
    layout->addWidget(m_pDatabaseName, 1, 0);

    m_pNameEdit = new QLineEdit(this);
    SetDlgCtrlID(m_pNameEdit, IdObjectName);
    layout->addWidget(m_pNameEdit, 2, 0);
    m_pObjectList = new QListWidget(this);
    SetDlgCtrlID(m_pObjectList, IdObjectList);
    layout->addWidget(m_pObjectList, 3, 0);

    auto* projectLabel = new QLabel("&Project Name:", this);
    auto* combo = new SaveAsProjectCombo(this);
    combo->beforeDrop = [this] { OnProjectNameDropList(); };
    m_pProjectCombo = combo;
    projectLabel->setBuddy(m_pProjectCombo);
    layout->addWidget(projectLabel, 4, 0);
    layout->addWidget(m_pProjectCombo, 5, 0);

    auto* side = new QVBoxLayout;
    m_pOk = new QPushButton("OK", this);
    SetDlgCtrlID(m_pOk, IDOK);
    m_pOk->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    SetDlgCtrlID(cancel, IDCANCEL);
    side->addWidget(m_pOk);
    side->addWidget(cancel);
    side->addStretch();
    m_pDatabaseGroup = new QGroupBox(this);
    SetDlgCtrlID(m_pDatabaseGroup, IdDatabaseGroup);
    auto* radios = new QVBoxLayout(m_pDatabaseGroup);
    m_pMdb = new QRadioButton("MDB", m_pDatabaseGroup);
    SetDlgCtrlID(m_pMdb, IdMdb);
    m_pGenstore = new QRadioButton("GENSTORE", m_pDatabaseGroup);
    SetDlgCtrlID(m_pGenstore, IdGenstore);
    radios->addWidget(m_pMdb);
    radios->addWidget(m_pGenstore);
    side->addWidget(m_pDatabaseGroup);
    m_pScanBarcode = new QPushButton("Scan &Barcode", this);
    SetDlgCtrlID(m_pScanBarcode, IdScanBarcode);
    side->addWidget(m_pScanBarcode);
    layout->addLayout(side, 0, 1, 6, 1);
    layout->setColumnStretch(0, 1);

    connect(m_pOk, &QPushButton::clicked, this, [this] { CloseDlg(IDOK); });
    connect(cancel, &QPushButton::clicked, this, [this] { CloseDlg(IDCANCEL); });
    connect(m_pNameEdit, &QLineEdit::textChanged, this, &CObjectSaveAsDlg::OnChangeObjname);
    connect(m_pMdb, &QRadioButton::clicked, this, &CObjectSaveAsDlg::OnSaveasMdb);
    connect(m_pGenstore, &QRadioButton::clicked, this, &CObjectSaveAsDlg::OnSaveasGenstore);
    connect(m_pScanBarcode, &QPushButton::clicked, this, &CObjectSaveAsDlg::OnSaveAsScanBarcode);
    resize(366, 400);
}

CObjectSaveAsDlg::~CObjectSaveAsDlg() = default;

int CObjectSaveAsDlg::DoModal(const CObSeqID& id, const CProjectID* project)
{
    m_model.Prepare(id, project);
    return CVazDlg::DoModal() == IDOK ? IDOK : IDCANCEL;
}

BOOL CObjectSaveAsDlg::Create(QWidget* notifyWindow, QWidget* owner, UINT notifyId, const CObSeqID& id,
                              const CProjectID* project)
{
    m_model.Prepare(id, project);
    // Made for modal use by its constructor; Create makes it modeless.
    m_bModeless = TRUE;
    return CVazDlg::Create(m_model.GetTitle().c_str(), notifyWindow, owner, TRUE, notifyId);
}

void CObjectSaveAsDlg::SetTitle(const char* title)
{
    m_model.SetTitle(title != nullptr ? title : "");
    m_strCaption = m_model.GetTitle();
    setWindowTitle(QString::fromStdString(m_strCaption));
}

BOOL CObjectSaveAsDlg::OnInitDialog()
{
    m_model.InitDatabases();
    CVazDlg::OnInitDialog();
    if (!m_model.MultipleDatabases()) {
        for (QWidget* control : {static_cast<QWidget*>(m_pDatabaseGroup), static_cast<QWidget*>(m_pMdb),
                                 static_cast<QWidget*>(m_pGenstore)}) {
            control->setEnabled(false);
            control->hide();
        }
    }
    (m_model.GetDatabaseRadio() == 1 ? m_pGenstore : m_pMdb)->setChecked(true);

    m_pNameList = std::make_unique<CListEditSync>(this);
    m_pNameList->Attach(m_pNameEdit, m_pObjectList);
    m_pNameList->SetEditText(m_model.GetSelectedID().GetObName().c_str());
    m_pProjectCombo->SubclassDlgItem(IdProjectName, this);

    DisplayDatabaseProject();
    // The animated clip of the original has no player here; the dialog shows without it.
    setupObjList();
    m_pScanBarcode->hide();
    m_pScanBarcode->setEnabled(false);
    GetProjectDropListWidth();
    OnChangeObjname();
    m_pNameEdit->setFocus();
    return TRUE;
}

void CObjectSaveAsDlg::DisplayDatabaseProject()
{
    m_pDatabaseLabel->setText(QString::fromStdString(m_model.DatabaseLabel()));
    m_pDatabaseName->setText(QString::fromStdString(m_model.DatabaseDisplayName()));
    m_pDatabaseName->setCursorPosition(0);
    const LONG databaseId = m_model.GetDBId();
    if (ObjectSaveAsDlgModel::IsDataSideType(m_model.GetSelectedID().GetObType()))
        m_pProjectCombo->SetDataDatabase(databaseId);
    else
        m_pProjectCombo->SetSysDatabase(databaseId);
    m_model.DefaultProjectIfEmpty();
    m_pProjectCombo->DisplayList(&m_model.Project(), FALSE, databaseId);
}

void CObjectSaveAsDlg::RefillProjects()
{
    // The list and the chosen project both come from the database the object now goes to.
    m_pProjectCombo->DisplayList(&m_model.Project(), FALSE, m_model.GetDBId());
    CProjectID selected;
    if (m_pProjectCombo->GetSelectedID(selected) >= 0)
        m_model.Project() = selected;
    GetProjectDropListWidth();
}

void CObjectSaveAsDlg::setupObjList()
{
    m_pObjectList->clear();
    for (const std::string& name : m_model.ObjectNames())
        m_pNameList->AddString(name.c_str());
    // No name is chosen until the user picks one, so that picking the first one counts too.
    m_pObjectList->setCurrentRow(-1);
}

void CObjectSaveAsDlg::SetSysDatabase(LONG databaseId)
{
    m_model.SetSysDatabase(databaseId);
    if (m_pProjectCombo != nullptr)
        m_pProjectCombo->SetSysDatabase(m_model.GetSysDatabase());
    if (m_model.IsInitialised()) {
        std::string name;
        CStorekeeper().GetDatabaseName(m_model.GetSysDatabase(), name, 1, 0);
        m_pDatabaseName->setText(QString::fromStdString(name));
        m_pDatabaseName->setCursorPosition(0);
    }
}

void CObjectSaveAsDlg::SetDataDatabase(LONG databaseId)
{
    m_model.SetDataDatabase(databaseId);
    if (m_pProjectCombo != nullptr)
        m_pProjectCombo->SetDataDatabase(m_model.GetDataDatabase());
    if (m_model.IsInitialised()) {
        std::string name;
        CStorekeeper().GetDatabaseName(m_model.GetDataDatabase(), name, 1, 1);
        m_pDatabaseName->setText(QString::fromStdString(name));
        m_pDatabaseName->setCursorPosition(0);
    }
}

void CObjectSaveAsDlg::CloseDlg(UINT result)
{
    if (result != static_cast<UINT>(IDOK)) {
        CVazDlg::CloseDlg(result);
        return;
    }
    CProjectID selected;
    m_pProjectCombo->GetSelectedID(selected);
    m_model.Project() = selected;
    switch (m_model.OnOK(m_pNameEdit->text().toStdString())) {
    case ObjectSaveAsDlgModel::OkOutcome::Accept:
        CVazDlg::CloseDlg(IDOK);
        break;
    case ObjectSaveAsDlgModel::OkOutcome::Cancel:
        CVazDlg::CloseDlg(IDCANCEL);
        break;
    default:
        break;
    }
}

bool CObjectSaveAsDlg::event(QEvent* event)
{
    if (event->type() == ControlNotifyEvent::Type()) {
        const auto* notify = static_cast<ControlNotifyEvent*>(event);
        if (notify->Message() == WM_COMMAND && notify->ControlId() == IdProjectName &&
            notify->Code() == CObSeqIDComboBox::SelectionNotifyCode) {
            OnChangeProjectname();
            return true;
        }
    }
    return CVazDlg::event(event);
}

void CObjectSaveAsDlg::OnChangeObjname()
{
    m_pOk->setEnabled(!m_pNameEdit->text().isEmpty());
}

void CObjectSaveAsDlg::OnChangeProjectname()
{
    CProjectID selected;
    m_pProjectCombo->GetSelectedID(selected);
    m_model.Project() = selected;
    setupObjList();
}

void CObjectSaveAsDlg::OnSaveasGenstore()
{
    if (!m_model.ChooseGenstore())
        return;
    SetSysDatabase(m_model.GetSysDatabase());
    RefillProjects();
    setupObjList();
}

void CObjectSaveAsDlg::OnSaveasMdb()
{
    if (!m_model.ChooseMain())
        return;
    SetSysDatabase(m_model.GetSysDatabase());
    RefillProjects();
    setupObjList();
}

void CObjectSaveAsDlg::OnSaveAsScanBarcode()
{
    CScanBarcodeDlg scan(FALSE, this, FALSE);
    if (scan.DoModal() != IDOK || scan.GetText().empty())
        return;
    m_pNameEdit->setText(QString::fromStdString(scan.GetText()));
    CloseDlg(IDOK);
}

void CObjectSaveAsDlg::GetProjectDropListWidth()
{
    CObSeqIDList projects;
    if (m_pProjectCombo == nullptr || m_pProjectCombo->GetProjectList(projects) == 0) {
        m_nProjectListWidth = 50;
        m_nProjectCount = 0;
        return;
    }
    const QFontMetrics metrics(m_pProjectCombo->font());
    int widest = 0;
    int count = 0;
    for (POSITION position = projects.GetHeadPosition(); position != nullptr; ++count)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(projects.GetNext(position)->GetObName())));
    m_nProjectListWidth = widest * 4 / 5;
    m_nProjectCount = count;
}

int CObjectSaveAsDlg::DropListWidth(int screenRight, int dropLeft) const
{
    const QStyle* style = m_pProjectCombo != nullptr ? m_pProjectCombo->style() : QApplication::style();
    int width = m_nProjectListWidth + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    if (m_nProjectCount > ManyProjects)
        width += style->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int overflow = dropLeft + width - screenRight;
    if (overflow > 0)
        width -= overflow;
    return width;
}

void CObjectSaveAsDlg::OnProjectNameDropList()
{
    if (m_pProjectCombo == nullptr)
        return;
    const QScreen* screen = m_pProjectCombo->screen();
    const int screenRight = screen != nullptr ? screen->geometry().right() + 1 : 1 << 20;
    const int width = DropListWidth(screenRight, m_pProjectCombo->mapToGlobal(QPoint(0, 0)).x());
    m_pProjectCombo->view()->setMinimumWidth(width);
}
