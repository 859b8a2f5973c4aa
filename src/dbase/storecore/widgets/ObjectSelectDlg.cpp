#include "dbase/storecore/widgets/ObjectSelectDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTimer>

#include <algorithm>

#include "dbase/storecore/ObjectTypeCodes.h"
#include "dbase/storecore/Storekeeper.h"
#include "dbase/storecore/widgets/FindBarCode.h"
#include "dbase/storecore/widgets/ObjectListColumns.h"
#include "dbase/storecore/widgets/ObjectSelectListCtrl.h"
#include "dbase/storecore/widgets/ProjectNameComboBox.h"
#include "dbase/storecore/widgets/ScanBarcodeDlg.h"
#include "dbase/storecore/widgets/SelectionListStore.h"
#include "dbase/storecore/widgets/TimeEdit.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/StandardDialogs.h"
#include "system/sysmaster/SystemManager.h"
#include "system/sysmaster/VazBaseApp.h"
#include "system/toolbelt/widgets/ControlNotify.h"
#include "system/toolbelt/widgets/DialogUnits.h"
#include "system/toolbelt/widgets/DlgItem.h"
#include "system/toolbelt/widgets/ObSeqIDControls.h"
#include "system/toolbelt/widgets/SpinButtonCtrl.h"

namespace {

constexpr const char* DefaultCaption = "Batch analysis selection";
constexpr const char* DateFormat = "%m-%d-%Y";

// The template's place of a control, in dialog units.
struct Place {
    int x, y, width, height;
};

// The controls that go with the selected list and leave with it.
constexpr UINT SelectedListGroup[] = {
    CObjectSelectDlg::IdAdd,         CObjectSelectDlg::IdAddAll,     CObjectSelectDlg::IdRemove,
    CObjectSelectDlg::IdRemoveAll,   CObjectSelectDlg::IdAllGroup,   CObjectSelectDlg::IdSelected,
    CObjectSelectDlg::IdLoadList,    CObjectSelectDlg::IdSaveList,   CObjectSelectDlg::IdExportGroup,
    CObjectSelectDlg::IdExportPeaks, CObjectSelectDlg::IdExportPath, CObjectSelectDlg::IdExportBrowse,
    CObjectSelectDlg::IdNoSave,
};

} // namespace

// --- Icon button ---

CIconButton::CIconButton(QWidget* parent) : QPushButton(parent) {}

void CIconButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    // A disabled button gives its place to the icon the dialog paints there.
    if (event->type() == QEvent::EnabledChange && parentWidget() != nullptr) {
        setVisible(isEnabled());
        parentWidget()->update(geometry());
    }
}

// --- Dialog ---

CObjectSelectDlg::CObjectSelectDlg(const char* caption, BOOL multipleSelection, QWidget* parent, BOOL specialOpen)
    : CVazDlg(caption, parent)
{
    m_model.m_bMultipleSelection = multipleSelection ? 1 : 0;
    m_model.m_bSpecialOpen = specialOpen ? 1 : 0;
    BuildControls();
}

CObjectSelectDlg::CObjectSelectDlg(BOOL specialOpen)
{
    m_model.m_bSpecialOpen = specialOpen ? 1 : 0;
    BuildControls();
}

CObjectSelectDlg::~CObjectSelectDlg() = default;

BOOL CObjectSelectDlg::Create(const char* caption, QWidget* notifyWindow, QWidget* owner, BOOL multipleSelection,
                              BOOL disableOwner, UINT notifyId)
{
    m_model.m_bMultipleSelection = multipleSelection ? 1 : 0;
    return CVazDlg::Create(caption, notifyWindow, owner, disableOwner, notifyId);
}

int CObjectSelectDlg::DoModal()
{
    m_model.m_nSelectedCount = 0;
    return CVazDlg::DoModal();
}

void CObjectSelectDlg::SetSysDatabase(LONG databaseId)
{
    m_model.m_nSysDatabase = databaseId;
    m_pCandidates->SetSysDatabase(databaseId);
    m_pSelectionCtrl->SetSysDatabase(databaseId);
    m_pProjectBox->SetSysDatabase(databaseId);
}

void CObjectSelectDlg::SetDataDatabase(LONG databaseId)
{
    m_model.m_nDataDatabase = databaseId;
    m_pCandidates->SetDataDatabase(databaseId);
    m_pSelectionCtrl->SetDataDatabase(databaseId);
    m_pProjectBox->SetDataDatabase(databaseId);
}

void CObjectSelectDlg::SetSelectionData(LONG objType, const CProjectID* project)
{
    m_model.m_bTypeListMode = 0;
    m_model.m_nCurrentType = objType;
    m_model.SetSystemDataProject(project, storecore::ObjectSelectDlgModel::GetDatabaseSource(objType));
}

void CObjectSelectDlg::SetSelectionData(LONG objType, const CObSeqIDList* typeList, const CProjectID* project)
{
    m_model.m_bTypeListMode = 1;
    m_model.m_nCurrentType = objType;
    m_model.SetSystemDataProject(project, storecore::ObjectSelectDlgModel::GetDatabaseSource(objType));
    if (typeList != nullptr)
        typeList->CloneList(m_model.m_typeList);
    else
        m_model.m_typeList.Destroy();
}

int CObjectSelectDlg::SetSystemDataProject(const CProjectID* project, int source)
{
    return m_model.SetSystemDataProject(project, source);
}

void CObjectSelectDlg::SetDefaultList(const CObSeqIDList* list)
{
    if (list != nullptr)
        list->CloneList(m_model.m_defaultList);
    else
        m_model.m_defaultList.Destroy();
}

const CObSeqID* CObjectSelectDlg::GetDefaultID(LONG objType)
{
    return m_model.GetDefaultID(objType);
}

void CObjectSelectDlg::SetSelectedList(const CObSeqIDList* list)
{
    if (list != nullptr)
        list->CloneList(m_model.m_selectedList);
    m_model.m_bSelectedListEnabled = 1;
}

void CObjectSelectDlg::EnableSelectedList(BOOL enable)
{
    m_model.m_bSelectedListEnabled = enable ? 1 : 0;
}

// --- Building and arranging ---

void CObjectSelectDlg::BuildControls()
{
    MarkNotifyWindow(this);
    auto place = [](QWidget* control, UINT id) {
        SetDlgCtrlID(control, id);
        control->setObjectName(QString::number(id));
        return control;
    };
    auto button = [&](const char* text, UINT id) {
        auto* pushButton = new QPushButton(QString::fromUtf8(text), this);
        place(pushButton, id);
        return pushButton;
    };

    // The tab control's body frames the lower part; it comes first so that it lies beneath.
    m_pTabFrame = new QFrame(this);
    m_pTabFrame->setFrameShape(QFrame::StyledPanel);
    m_pTabs = new QTabBar(this);
    place(m_pTabs, IdTabs);
    m_pTabs->setFocusPolicy(Qt::NoFocus);
    m_pTabs->setExpanding(false);
    m_pTabs->setDrawBase(false);

    m_pNew = new QRadioButton(QStringLiteral("&New"), this);
    place(m_pNew, IdNew);
    m_pOpen = new QRadioButton(QStringLiteral("&Open"), this);
    place(m_pOpen, IdOpen);

    m_pDatabaseLabel = new QLabel(QStringLiteral("System Database:"), this);
    place(m_pDatabaseLabel, IdDatabaseLabel);
    m_pDatabaseName = new QLineEdit(this);
    place(m_pDatabaseName, IdDatabaseName);
    m_pDatabaseName->setReadOnly(true);

    m_pFilterGroup = new QGroupBox(QStringLiteral("Filter"), this);
    place(m_pFilterGroup, IdFilterGroup);
    place(new QLabel(QStringLiteral("Start Date:"), this), IdStartLabel);
    m_pStartDate = new CTimeEdit(this, [this] { return m_model.Now(); });
    place(m_pStartDate, IdStartDate);
    m_pStartSpin = new CSpinButtonCtrl(this);
    place(m_pStartSpin, IdStartSpin);
    place(new QLabel(QStringLiteral("End Date:"), this), IdEndLabel);
    m_pEndDate = new CTimeEdit(this, [this] { return m_model.Now(); });
    place(m_pEndDate, IdEndDate);
    m_pEndSpin = new CSpinButtonCtrl(this);
    place(m_pEndSpin, IdEndSpin);
    m_pEnableFilter = new QCheckBox(QStringLiteral("Enable"), this);
    place(m_pEnableFilter, IdEnableFilter);
    m_pRefresh = button("&Refresh", IdRefresh);

    // The export options have no behaviour of their own and stay hidden.
    auto* exportGroup = new QGroupBox(QStringLiteral("Export Options"), this);
    place(exportGroup, IdExportGroup);
    place(new QCheckBox(QStringLiteral("&Export Peak List"), this), IdExportPeaks);
    place(new QCheckBox(QStringLiteral("Do Not Save to Database"), this), IdNoSave);
    place(new QLineEdit(this), IdExportPath);
    QPushButton* browse = button("&Browse", IdExportBrowse);
    for (UINT id : {IdExportGroup, IdExportPeaks, IdNoSave, IdExportPath, IdExportBrowse})
        GetDlgItem(this, id)->hide();

    m_pCandidates = new CObjectSelectListCtrl(this);
    place(m_pCandidates, IdCandidates);
    m_pSelectionCtrl = m_pCandidates;
    // A click on a column sorts by that column's property (the dialog's own sort, not the view's).
    m_pCandidates->header()->setSectionsClickable(true);

    place(new QGroupBox(QStringLiteral("All"), this), IdAllGroup);
    m_pAdd = new CIconButton(this);
    place(m_pAdd, IdAdd);
    m_pRemove = new CIconButton(this);
    place(m_pRemove, IdRemove);
    m_pAddAll = button("", IdAddAll);
    m_pRemoveAll = button("", IdRemoveAll);
    // Icon buttons: the texts name them for tool tips and screen readers.
    const std::pair<QPushButton*, const char*> iconTexts[] = {
        {m_pAdd, "Add"}, {m_pRemove, "Remove"}, {m_pAddAll, "Add ALL"}, {m_pRemoveAll, "Remove ALL"}};
    for (const auto& [iconButton, text] : iconTexts) {
        iconButton->setToolTip(QString::fromUtf8(text));
        iconButton->setAccessibleName(QString::fromUtf8(text));
    }

    m_pSelectedBox = new CObSeqIDListBox(this);
    place(m_pSelectedBox, IdSelected);
    m_pSelectedBox->setSortingEnabled(true);
    m_pSelectedBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pLoadList = button("&Load List", IdLoadList);
    m_pSaveList = button("&Save List", IdSaveList);

    place(new QLabel(QStringLiteral("&Project Name:"), this), IdProjectLabel);
    m_pProjectBox = new CProjectNameComboBox(this);
    SetDlgCtrlID(m_pProjectBox, IdProject);
    m_pProjectBox->setObjectName(QString::number(IdProject));
    qobject_cast<QLabel*>(GetDlgItem(this, IdProjectLabel))->setBuddy(m_pProjectBox);
    m_pScanBarcode = button("Scan &Barcode", IdScanBarcode);

    m_pOkButton = button("OK", IdOk);
    m_pOkButton->setDefault(true);
    QPushButton* cancel = button("Cancel", IdCancel);
    QPushButton* help = button("&Help", IdHelp);

    connect(m_pOkButton, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(help, &QPushButton::clicked, this, [this] { OnHelp(); });
    connect(m_pCandidates, &QTreeWidget::itemSelectionChanged, this, [this] { OnEnableAdd(); });
    connect(m_pCandidates, &QTreeWidget::itemDoubleClicked, this, [this] { OnOK(); });
    connect(m_pCandidates->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        OnNotifyColumnClick(column);
    });
    connect(m_pSelectedBox, &QListWidget::itemSelectionChanged, this, [this] { OnEnableRemove(); });
    connect(m_pTabs, &QTabBar::currentChanged, this, [this] {
        if (m_bInitialized)
            OnObjTypeSelection();
    });
    connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_pAddAll, &QPushButton::clicked, this, [this] { OnAddAll(); });
    connect(m_pRemove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(m_pRemoveAll, &QPushButton::clicked, this, [this] { OnRemoveAll(); });
    connect(m_pSaveList, &QPushButton::clicked, this, [this] { OnSaveSelectionList(); });
    connect(m_pLoadList, &QPushButton::clicked, this, [this] { OnLoadSelectionList(); });
    connect(m_pRefresh, &QPushButton::clicked, this, [this] { OnFilterRefresh(); });
    connect(m_pEnableFilter, &QCheckBox::clicked, this, [this] { OnCheckEnableFilter(); });
    connect(browse, &QPushButton::clicked, this, [this] { OnExportBrowse(); });
    connect(m_pScanBarcode, &QPushButton::clicked, this, [this] { OnScanBarcode(); });
    connect(m_pNew, &QRadioButton::clicked, this, [this] { OnSelNew(); });
    connect(m_pOpen, &QRadioButton::clicked, this, [this] { OnSelOpen(); });

    const QStyle* look = style();
    m_pAdd->setIcon(look->standardIcon(QStyle::SP_ArrowRight));
    m_pAddAll->setIcon(look->standardIcon(QStyle::SP_MediaSeekForward));
    m_pRemove->setIcon(look->standardIcon(QStyle::SP_ArrowLeft));
    m_pRemoveAll->setIcon(look->standardIcon(QStyle::SP_MediaSeekBackward));
}

void CObjectSelectDlg::ArrangeLayout()
{
    const DialogUnits units(font());
    auto pixels = [&](const Place& at) {
        return QRect(units.ToPixelsX(at.x), units.ToPixelsY(at.y), units.ToPixelsX(at.width),
                     units.ToPixelsY(at.height));
    };
    const std::pair<UINT, Place> places[] = {
        {IdNew, {8, 2, 109, 10}},          {IdOpen, {122, 2, 114, 10}},
        {IdDatabaseLabel, {10, 38, 58, 8}}, {IdDatabaseName, {73, 36, 100, 12}},
        {IdFilterGroup, {9, 48, 165, 48}},  {IdStartLabel, {13, 63, 41, 9}},
        {IdStartDate, {54, 60, 48, 15}},    {IdStartSpin, {102, 60, 11, 15}},
        {IdEndLabel, {13, 81, 41, 9}},      {IdEndDate, {54, 78, 48, 15}},
        {IdEndSpin, {102, 78, 11, 15}},     {IdEnableFilter, {117, 60, 42, 9}},
        {IdRefresh, {117, 78, 51, 15}},     {IdExportGroup, {182, 48, 193, 48}},
        {IdExportPeaks, {191, 60, 67, 10}}, {IdNoSave, {269, 60, 98, 10}},
        {IdExportPath, {191, 78, 126, 14}}, {IdExportBrowse, {322, 78, 50, 14}},
        {IdCandidates, {9, 99, 216, 170}},  {IdAdd, {235, 119, 24, 20}},
        {IdRemove, {235, 147, 24, 20}},     {IdAllGroup, {231, 175, 32, 68}},
        {IdAddAll, {235, 187, 24, 20}},     {IdRemoveAll, {235, 215, 24, 20}},
        {IdSelected, {267, 99, 160, 170}},  {IdProjectLabel, {9, 279, 45, 10}},
        {IdProject, {59, 277, 110, 14}},    {IdScanBarcode, {174, 276, 58, 14}},
        {IdLoadList, {267, 276, 75, 14}},   {IdSaveList, {349, 276, 75, 14}},
        {IdOk, {381, 36, 50, 14}},          {IdCancel, {381, 57, 50, 14}},
        {IdHelp, {381, 78, 50, 14}},
    };
    for (const auto& [id, at] : places) {
        if (QWidget* control = GetDlgItem(this, id))
            control->setGeometry(pixels(at));
    }
    // The filter group's title sits in the group box itself: the box goes behind its fields.
    m_pFilterGroup->lower();
    if (QWidget* all = GetDlgItem(this, IdAllGroup))
        all->lower();
    m_pTabFrame->lower();

    int width = units.ToPixelsX(440);
    int height = units.ToPixelsY(298);
    // Without the New/Open choice its row is given up: everything below moves up by it.
    int shift = m_model.m_bSpecialOpen ? 0 : -units.ToPixelsY(14);
    const int tabTop = units.ToPixelsY(16);
    const int stripHeight = m_model.m_bTypeListMode ? m_pTabs->sizeHint().height() : 0;
    // The template leaves the strip 14 units; a taller strip pushes the lower part down.
    shift += m_model.m_bTypeListMode ? stripHeight - units.ToPixelsY(14) : -units.ToPixelsY(14);
    m_pNew->setVisible(m_model.m_bSpecialOpen != 0);
    m_pOpen->setVisible(m_model.m_bSpecialOpen != 0);
    // The choice's texts are wider in this system's font than the template allowed for.
    m_pNew->resize(std::max(m_pNew->width(), m_pNew->sizeHint().width()), m_pNew->height());
    m_pOpen->setGeometry(std::max(m_pOpen->x(), m_pNew->geometry().right() + units.ToPixelsX(4)), m_pOpen->y(),
                         std::max(m_pOpen->width(), m_pOpen->sizeHint().width()), m_pOpen->height());

    // Without the selected list, its side of the dialog goes.
    for (UINT id : SelectedListGroup) {
        QWidget* control = GetDlgItem(this, id);
        if (control != nullptr && (id < IdExportPeaks || id > IdExportGroup))
            control->setVisible(m_model.m_bSelectedListEnabled != 0);
    }
    // A disabled icon button stays hidden behind its painted icon.
    for (CIconButton* iconButton : {m_pAdd, m_pRemove})
        iconButton->setVisible(m_model.m_bSelectedListEnabled != 0 && iconButton->isEnabled());
    // The arrows as large as the buttons allow, up to the system's icon size.
    const int iconSize = std::min(style()->pixelMetric(QStyle::PM_LargeIconSize), m_pAdd->height() - 10);
    for (QPushButton* iconButton : {static_cast<QPushButton*>(m_pAdd), static_cast<QPushButton*>(m_pRemove), m_pAddAll,
                                    m_pRemoveAll})
        iconButton->setIconSize(QSize(iconSize, iconSize));
    if (!m_model.m_bSelectedListEnabled) {
        const int sideWidth = (m_pSelectedBox->geometry().right() - m_pCandidates->geometry().right());
        width -= sideWidth;
        for (UINT id : {IdOk, IdCancel, IdHelp})
            GetDlgItem(this, id)->move(GetDlgItem(this, id)->pos() - QPoint(sideWidth, 0));
    }
    for (QWidget* control : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const UINT id = GetDlgCtrlID(control);
        if (id == 0 || id == IdNew || id == IdOpen || id == IdTabs)
            continue;
        control->move(control->pos() + QPoint(0, shift));
    }
    height += shift;
    if (m_model.m_bSpecialOpen)
        width = std::max(width, m_pOpen->geometry().right() + units.ToPixelsX(4));
    const int top = tabTop + (m_model.m_bSpecialOpen ? 0 : -units.ToPixelsY(14));
    m_pTabs->setVisible(m_model.m_bTypeListMode != 0);
    m_pTabs->setGeometry(units.ToPixelsX(1), top, width - 2 * units.ToPixelsX(1), std::max(stripHeight, 1));
    const int frameTop = top + stripHeight - (stripHeight > 0 ? 1 : 0);
    m_pTabFrame->setGeometry(units.ToPixelsX(1), frameTop, width - 2 * units.ToPixelsX(1), height - 2 - frameTop);
    setFixedSize(width, height);
}

BOOL CObjectSelectDlg::OnInitDialog()
{
    if (m_strCaption.empty())
        m_strCaption = DefaultCaption;
    CVazDlg::OnInitDialog();

    // Tabs, one per type of the list; the current type's is selected (the first when none is).
    m_bInitialized = false;
    while (m_pTabs->count() > 0)
        m_pTabs->removeTab(0);
    if (m_model.m_bTypeListMode) {
        int current = -1;
        for (POSITION position = m_model.m_typeList.GetHeadPosition(); position != nullptr;) {
            const CObSeqID* entry = m_model.m_typeList.GetNext(position);
            if (entry == nullptr)
                continue;
            const int tab = m_pTabs->addTab(QString::fromStdString(entry->GetObName()));
            m_pTabs->setTabData(tab, static_cast<int>(entry->GetObToken()));
            if (entry->GetObToken() == m_model.m_nCurrentType && current < 0)
                current = tab;
        }
        if (current < 0 && m_pTabs->count() > 0) {
            current = 0;
            m_model.m_nCurrentType = m_pTabs->tabData(0).toInt();
        }
        if (current >= 0)
            m_pTabs->setCurrentIndex(current);
    }
    // The sample plate texts of the choice are known before the layout, which makes room for them.
    if (m_model.m_bSpecialOpen && m_model.m_nCurrentType == OBTYPE_SAMPLE_TABLE) {
        m_pNew->setText(QStringLiteral("Create a &new sample plate"));
        m_pOpen->setText(QStringLiteral("&Open an existing sample plate"));
    }
    ArrangeLayout();

    m_model.LoadFilterPersistence();
    m_model.LoadOpenChoice();
    CreateSelectionCtrl(m_model.m_nCurrentType);
    m_model.ReadCandidates();
    ShowCandidates();
    if (m_model.m_bSelectedListEnabled) {
        if (!m_pListStore)
            m_pListStore = std::make_unique<CSelectionListStore>();
        ShowSelectedList();
        m_pLoadList->setEnabled(m_pListStore->CountLists(m_strCaption.c_str()) > 0);
        m_pSaveList->setEnabled(!m_model.m_selectedList.IsEmpty());
    }
    m_pProjectBox->SubclassDlgItem(IdProject, this);
    DisplayDatabaseProject(m_model.m_nCurrentType);
    GetProjectDropListWidth();

    m_pStartDate->setText(QString::fromStdString(m_model.m_filterStart.Format(DateFormat)));
    m_pEndDate->setText(QString::fromStdString(m_model.m_filterEnd.Format(DateFormat)));
    m_pEnableFilter->setChecked(m_model.m_bFilterEnabled != 0);
    SetSysDatabase(m_model.m_nSysDatabase);
    SetDataDatabase(m_model.m_nDataDatabase);

    (m_model.m_nOpenChoice == 0 ? m_pNew : m_pOpen)->setChecked(true);
    if (m_model.m_bSpecialOpen && m_model.m_nOpenChoice == 0)
        UpdateControls(FALSE);

    OnEnableAdd();
    OnEnableRemove();
    OnCheckEnableFilter();
    m_pScanBarcode->setText(m_model.m_nCurrentType == OBTYPE_SAMPLE_TABLE ? QStringLiteral("&Find Barcode")
                                                                          : QStringLiteral("&Search"));
    m_bInitialized = true;
    return TRUE;
}

void CObjectSelectDlg::DoDataExchange(CDataExchange* exchange)
{
    CVazDlg::DoDataExchange(exchange);
    // The New/Open choice is the one value the dialog keeps in a member between its events; the
    // filter fields are taken when their buttons are used.
    if (m_pNew != nullptr)
        m_model.m_nOpenChoice = m_pOpen->isChecked() ? 1 : 0;
}

void CObjectSelectDlg::CreateSelectionCtrl(LONG objType)
{
    m_model.m_nCurrentType = objType;
    m_pCandidates->setSelectionMode(m_model.m_bMultipleSelection ? QAbstractItemView::ExtendedSelection
                                                                 : QAbstractItemView::SingleSelection);
    SetListColumns(objType, *m_pCandidates);
    const std::vector<int> widths = storecore::ObjectSelectDlgModel::ColumnWidths(objType, m_pCandidates->width());
    for (int column = 0; column < static_cast<int>(widths.size()) && column < m_pCandidates->columnCount(); ++column)
        m_pCandidates->setColumnWidth(column, widths[static_cast<std::size_t>(column)]);
    m_pSelectionCtrl = m_pCandidates;
    m_pSelectionCtrl->SetSysDatabase(m_model.m_nSysDatabase);
    m_pSelectionCtrl->SetDataDatabase(m_model.m_nDataDatabase);
}

void CObjectSelectDlg::DisplayDatabaseProject(LONG objType)
{
    const int source = storecore::ObjectSelectDlgModel::GetDatabaseSource(objType);
    if (CSystemManager().IsSplitDatabaseEnable())
        m_pDatabaseLabel->setText(source == 1 ? QStringLiteral("Data Database:") : QStringLiteral("System Database:"));
    else
        m_pDatabaseLabel->setText(QStringLiteral("Database:"));
    std::string name;
    const LONG databaseId = m_model.DatabaseOf(objType);
    CStorekeeper().GetDatabaseName(databaseId, name, 1, source);
    m_pDatabaseName->setText(QString::fromStdString(name));
    const CProjectID project = m_model.ProjectOf(objType);
    m_pProjectBox->DisplayList(&project, TRUE, databaseId);
}

void CObjectSelectDlg::GetProjectDropListWidth()
{
    CObSeqIDList projects;
    m_nProjectCount = 0;
    m_nProjectDropWidth = 50;
    if (!m_pProjectBox->GetProjectList(projects))
        return;
    m_nProjectCount = projects.GetCount();
    const QFontMetrics metrics(m_pProjectBox->font());
    int widest = 0;
    for (POSITION position = projects.GetHeadPosition(); position != nullptr;) {
        const CObSeqID* project = projects.GetNext(position);
        if (project != nullptr)
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(project->GetObName())));
    }
    m_nProjectDropWidth = widest * 4 / 5;
    // The drop-down may be wider than the box, within the screen.
    int dropWidth = m_nProjectDropWidth + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    if (m_nProjectCount > 6)
        dropWidth += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (const QScreen* screen = this->screen()) {
        const int right = m_pProjectBox->mapToGlobal(QPoint(0, 0)).x() + dropWidth;
        dropWidth -= std::max(0, right - screen->availableGeometry().right());
    }
    m_pProjectBox->view()->setMinimumWidth(std::max(dropWidth, m_pProjectBox->width()));
}

void CObjectSelectDlg::ShowCandidates()
{
    m_pCandidates->DisplayList(&m_model.Candidates(), GetDefaultID(m_model.m_nCurrentType));
}

void CObjectSelectDlg::ShowSelectedList()
{
    m_pSelectedBox->DisplayList(&m_model.m_selectedList, nullptr);
}

std::vector<const CObSeqID*> CObjectSelectDlg::ChosenCandidates() const
{
    std::vector<CObSeqID*> raw;
    m_pSelectionCtrl->GetRawSelectedList(raw);
    return {raw.begin(), raw.end()};
}

// --- Handlers ---

void CObjectSelectDlg::OnOK()
{
    CloseDlg(IDOK);
}

void CObjectSelectDlg::OnEnableAdd()
{
    if (m_model.m_bSelectedListEnabled)
        m_pAdd->setEnabled(m_pSelectionCtrl->GetSelectedCount() > 0);
}

void CObjectSelectDlg::OnEnableRemove()
{
    if (!m_model.m_bSelectedListEnabled)
        return;
    m_pRemove->setEnabled(m_pSelectedBox->count() > 0);
    m_pSaveList->setEnabled(m_pSelectedBox->count() > 0);
}

void CObjectSelectDlg::OnAdd()
{
    m_model.Add(ChosenCandidates());
    ShowCandidates();
    ShowSelectedList();
    OnEnableAdd();
    OnEnableRemove();
}

void CObjectSelectDlg::OnAddAll()
{
    m_model.AddAll();
    ShowCandidates();
    ShowSelectedList();
    OnEnableAdd();
    OnEnableRemove();
}

void CObjectSelectDlg::OnRemove()
{
    std::vector<CObSeqID*> chosen;
    m_pSelectedBox->GetSelectedList(chosen);
    m_model.Remove({chosen.begin(), chosen.end()});
    ShowCandidates();
    ShowSelectedList();
    OnEnableAdd();
    OnEnableRemove();
}

void CObjectSelectDlg::OnRemoveAll()
{
    m_model.RemoveAll();
    ShowCandidates();
    ShowSelectedList();
    OnEnableAdd();
    OnEnableRemove();
}

void CObjectSelectDlg::EnableFilterControls(bool enable)
{
    for (QWidget* control : {static_cast<QWidget*>(m_pStartDate), static_cast<QWidget*>(m_pEndDate),
                             static_cast<QWidget*>(m_pStartSpin), static_cast<QWidget*>(m_pEndSpin)})
        control->setEnabled(enable);
}

BOOL CObjectSelectDlg::TakeFilterControls()
{
    UpdateData(TRUE);
    const bool enabled = m_pEnableFilter->isChecked();
    EnableFilterControls(enabled);
    platform::Time32 start;
    platform::Time32 end;
    const std::optional<platform::Time32> startDate =
        m_pStartDate->GetEditTime(start) ? std::optional<platform::Time32>(start) : std::nullopt;
    const std::optional<platform::Time32> endDate =
        m_pEndDate->GetEditTime(end) ? std::optional<platform::Time32>(end) : std::nullopt;
    return m_model.TakeFilter(enabled ? 1 : 0, startDate, endDate);
}

void CObjectSelectDlg::OnFilterRefresh()
{
    if (!TakeFilterControls())
        return;
    m_model.ReadCandidates();
    ShowCandidates();
}

void CObjectSelectDlg::OnCheckEnableFilter()
{
    if (!TakeFilterControls())
        return;
    if (m_model.m_bFilterEnabled) {
        m_model.ApplyDateFilter();
    } else {
        m_model.ReadCandidates();
    }
    ShowCandidates();
}

void CObjectSelectDlg::SavePersistence()
{
    std::vector<int> widths;
    for (int column = 0; column < m_pCandidates->columnCount(); ++column)
        widths.push_back(m_pCandidates->columnWidth(column));
    storecore::ObjectSelectDlgModel::SaveColumnShares(m_model.m_nCurrentType, widths, m_pCandidates->width());
}

void CObjectSelectDlg::OnObjTypeSelection()
{
    const int tab = m_pTabs->currentIndex();
    if (tab < 0)
        return;
    SavePersistence();
    const LONG type = m_pTabs->tabData(tab).toInt();
    if (type != m_model.m_nCurrentType && m_model.m_bSelectedListEnabled) {
        m_model.m_selectedList.Destroy();
        ShowSelectedList();
    }
    DisplayDatabaseProject(type);
    ChangeObjectTypeList(type);
    OnEnableAdd();
    OnEnableRemove();
    OnFilterRefresh();
}

void CObjectSelectDlg::ChangeObjectTypeList(LONG objType)
{
    if (objType == m_model.m_nCurrentType)
        return;
    CreateSelectionCtrl(objType);
    m_model.ReadCandidates();
    ShowCandidates();
    m_pScanBarcode->setText(objType == OBTYPE_SAMPLE_TABLE ? QStringLiteral("&Find Barcode") : QStringLiteral("&Search"));
}

void CObjectSelectDlg::SetObjectTypeTab(LONG objType)
{
    for (int tab = 0; tab < m_pTabs->count(); ++tab) {
        if (m_pTabs->tabData(tab).toInt() == objType) {
            m_pTabs->setCurrentIndex(tab);
            return;
        }
    }
}

void CObjectSelectDlg::OnProjectNameChange()
{
    CProjectID project;
    m_pProjectBox->GetSelectedID(project);
    m_model.ChangeProject(project);
    ShowCandidates();
    OnFilterRefresh();
    OnEnableAdd();
    OnEnableRemove();
}

void CObjectSelectDlg::OnNotifyColumnClick(int column)
{
    m_pSelectionCtrl->SortByProperty(m_model.m_nCurrentType, storecore::SortPropertyOfColumn(column));
    // The list control keeps the sorted order; the candidates follow it.
    m_model.SetCandidates(*m_pSelectionCtrl->GetCurrentList());
}

void CObjectSelectDlg::OnSaveSelectionList()
{
    if (!m_pListStore)
        m_pListStore = std::make_unique<CSelectionListStore>();
    const CProjectID project = m_model.ProjectOf(m_model.m_nCurrentType);
    m_pListStore->SaveList(this, m_strCaption.c_str(), m_model.m_selectedList, &project, m_model.m_nCurrentType,
                           m_model.m_lastListName);
    m_pLoadList->setEnabled(m_pListStore->CountLists(m_strCaption.c_str()) > 0);
}

void CObjectSelectDlg::OnLoadSelectionList()
{
    if (!m_pListStore)
        m_pListStore = std::make_unique<CSelectionListStore>();
    CObSeqIDList loaded;
    CProjectID project("");
    LONG type = m_model.m_nCurrentType;
    CProjectID name("");
    if (m_pListStore->LoadList(this, m_strCaption.c_str(), loaded, &project, type, name) != IDOK || loaded.IsEmpty())
        return;
    BOOL typeChanged = FALSE;
    if (!m_model.ApplyLoadedList(loaded, type, name.GetObName(), typeChanged))
        return;
    if (typeChanged) {
        // The tab follows the loaded type without a second change of type.
        m_bInitialized = false;
        SetObjectTypeTab(type);
        m_bInitialized = true;
        CreateSelectionCtrl(type);
        DisplayDatabaseProject(type);
    }
    ShowCandidates();
    ShowSelectedList();
    OnEnableAdd();
    OnEnableRemove();
}

void CObjectSelectDlg::OnScanBarcode()
{
    const bool plates = m_model.m_nCurrentType == OBTYPE_SAMPLE_TABLE;
    CScanBarcodeDlg scan(TRUE, this, plates ? TRUE : FALSE);
    if (scan.DoModal() != IDOK || scan.GetText().empty())
        return;
    const std::string text = scan.GetText();
    if (!plates) {
        m_pSelectionCtrl->SetSelectText(text, m_model.m_bMultipleSelection);
        return;
    }
    CFindBarCode finder;
    CObSeqIDList found;
    const CProjectID project = m_model.ProjectOf(OBTYPE_SAMPLE_TABLE);
    const int n = finder.FindObSeqList(found, OBTYPE_SAMPLE_TABLE, text.c_str(), m_model.m_bMultipleSelection,
                                       nullptr, &project);
    if (m_model.TakeBarcodeResult(n, text, found))
        CVazDlg::CloseDlg(IDOK); // the search's objects are the result: no closing work
}

void CObjectSelectDlg::UpdateControls(BOOL enable)
{
    for (UINT id : {IdEnableFilter, IdTabs, IdCandidates, IdProject, IdProjectLabel, IdFilterGroup, IdStartLabel,
                    IdEndLabel, IdStartDate, IdEndDate, IdStartSpin, IdEndSpin, IdRefresh, IdScanBarcode}) {
        QWidget* control = GetDlgItem(this, id);
        if (control == nullptr)
            continue;
        if (id == IdCandidates) {
            control->setEnabled(enable != FALSE);
            control->setVisible(enable != FALSE);
        } else if (id >= IdStartDate && id <= IdEndSpin) {
            if (m_pEnableFilter->isChecked())
                control->setEnabled(enable != FALSE);
        } else {
            control->setEnabled(enable != FALSE);
        }
    }
}

void CObjectSelectDlg::OnSelNew()
{
    m_model.m_nOpenChoice = 0;
    UpdateControls(FALSE);
}

void CObjectSelectDlg::OnSelOpen()
{
    m_model.m_nOpenChoice = 1;
    UpdateControls(TRUE);
}

void CObjectSelectDlg::OnExportBrowse()
{
    platform::FileDialogRequest request;
    request.mode = platform::FileDialogMode::Save;
    request.title = "Export Batch Report";
    request.filter = "Text (Tab Delimited) (*.txt)|*.txt|Comma Separated Values (*.csv)|*.csv||";
    request.initialName = m_strExportPath;
    const std::optional<platform::FileDialogResult> chosen = platform::CurrentStandardDialogs().ChooseFile(request);
    if (!chosen || chosen->paths.empty())
        return;
    m_strExportPath = chosen->paths.front();
    m_nExportFormat = chosen->filterIndex == 2 ? 1 : 0;
}

void CObjectSelectDlg::OnHelp()
{
    // Posted: the help runs once this click is over.
    QTimer::singleShot(0, qApp, [] {
        if (CVazBaseApp* app = CVazBaseApp::GetVazApp())
            app->OnCommand(HelpCommand);
    });
}

void CObjectSelectDlg::CloseDlg(UINT result)
{
    const std::vector<const CObSeqID*> chosen = ChosenCandidates();
    if (result == IDOK) {
        SavePersistence();
        UpdateData(TRUE);
        platform::Time32 start;
        platform::Time32 end;
        if (!m_pStartDate->GetEditTime(start) || !m_pEndDate->GetEditTime(end))
            start = end = m_model.Now();
        m_model.m_filterStart = start;
        m_model.m_filterEnd = end;
        m_model.m_bFilterEnabled = m_pEnableFilter->isChecked() ? 1 : 0;
        m_model.SaveFilterPersistence();
        m_model.SaveOpenChoice();
        if (!m_model.FillResult(chosen))
            return; // nothing chosen: the dialog stays
    }
    CProjectID project;
    m_pProjectBox->GetSelectedID(project);
    m_model.Close(static_cast<int>(result), chosen, project);
    CVazDlg::CloseDlg(result);
}

bool CObjectSelectDlg::event(QEvent* event)
{
    if (event->type() == ControlNotifyEvent::Type()) {
        const auto* notify = static_cast<ControlNotifyEvent*>(event);
        if (notify->ControlId() == IdProject && notify->Code() == CObSeqIDComboBox::SelectionNotifyCode) {
            OnProjectNameChange();
            return true;
        }
        if (notify->Message() == WM_NOTIFY && notify->Code() == UDN_DELTAPOS
            && (notify->ControlId() == IdStartSpin || notify->ControlId() == IdEndSpin)) {
            CTimeEdit* edit = notify->ControlId() == IdStartSpin ? m_pStartDate : m_pEndDate;
            edit->setFocus(Qt::OtherFocusReason);
            edit->AdjustEditTime(-notify->Delta());
            return true;
        }
        return true;
    }
    return CVazDlg::event(event);
}

void CObjectSelectDlg::paintEvent(QPaintEvent* event)
{
    CVazDlg::paintEvent(event);
    if (!m_model.m_bSelectedListEnabled)
        return;
    QPainter painter(this);
    for (CIconButton* iconButton : {m_pAdd, m_pRemove}) {
        if (iconButton->isEnabled())
            continue;
        // The same size as on the button, so that the picture does not jump when it is disabled.
        const int size = iconButton->iconSize().width();
        const QRect place = iconButton->geometry();
        const QRect target(place.center().x() - size / 2 + 1, place.center().y() - size / 2 + 1, size, size);
        iconButton->icon().paint(&painter, target);
    }
}
