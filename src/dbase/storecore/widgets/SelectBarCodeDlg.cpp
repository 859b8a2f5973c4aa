#include "dbase/storecore/widgets/SelectBarCodeDlg.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include "dbase/storecore/widgets/BarCodeSearch.h"
#include "dbase/storecore/widgets/ObjectListColumns.h"
#include "dbase/storecore/widgets/ObjectSelectListCtrl.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ModalLoop.h"
#include "system/toolbelt/widgets/DialogUnits.h"
#include "system/toolbelt/widgets/DlgItem.h"

namespace {

void Identify(QWidget* control, UINT id)
{
    control->setObjectName(QString::number(id));
    SetDlgCtrlID(control, id);
}

void Place(const DialogUnits& units, QWidget* control, int x, int y, int width, int height)
{
    control->setGeometry(units.ToPixelsX(x), units.ToPixelsY(y), units.ToPixelsX(width), units.ToPixelsY(height));
}

} // namespace

CSelectBarCodeDlg::CSelectBarCodeDlg(const char* caption, BOOL multiple, QWidget* parent)
    : QDialog(parent),
      m_pSysProject(std::make_unique<CProjectID>()),
      m_pDataProject(std::make_unique<CProjectID>()),
      m_bMultipleSelection(multiple),
      m_strCaption(caption != nullptr ? caption : "")
{
    m_pSysProject->SetObName("");
    m_pDataProject->SetObName("");
    setWindowTitle(QStringLiteral("Select Objects"));
    const DialogUnits units(font());

    auto* typeCaption = new QLabel(QStringLiteral("Searched Type:"), this);
    Place(units, typeCaption, 5, 10, 66, 8);
    m_pTypeLabel = new QLabel(QStringLiteral("Object Type"), this);
    Identify(m_pTypeLabel, TypeLabelId);
    Place(units, m_pTypeLabel, 75, 10, 137, 11);
    auto* barcodeCaption = new QLabel(QStringLiteral("Searched Barcode:"), this);
    Place(units, barcodeCaption, 5, 25, 66, 8);
    m_pBarCodeLabel = new QLabel(QStringLiteral("barcode"), this);
    Identify(m_pBarCodeLabel, BarCodeLabelId);
    Place(units, m_pBarCodeLabel, 75, 25, 137, 11);

    m_pListCtrl = new CObjectSelectListCtrl(this);
    Identify(m_pListCtrl, ListControlId);
    Place(units, m_pListCtrl, 7, 49, 153, 151);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    Identify(ok, IDOK);
    ok->setDefault(true);
    Place(units, ok, 166, 50, 46, 14);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    Identify(cancel, IDCANCEL);
    cancel->setAutoDefault(false);
    Place(units, cancel, 166, 77, 46, 14);
    setFixedSize(units.ToPixelsX(219), units.ToPixelsY(207));

    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pListCtrl, &QTreeWidget::itemDoubleClicked, this, [this] { OnOK(); });
    m_pListCtrl->header()->setSectionsClickable(true);
    connect(m_pListCtrl->header(), &QHeaderView::sectionClicked, this, [this](int column) { OnNotifyColumnClick(column); });
}

CSelectBarCodeDlg::~CSelectBarCodeDlg() = default;

void CSelectBarCodeDlg::SetBarCode(const char* barcode)
{
    m_strBarCode = barcode != nullptr ? barcode : "";
}

void CSelectBarCodeDlg::SetObjType(LONG objType)
{
    m_nObjType = objType;
}

void CSelectBarCodeDlg::SetSysDatabase(LONG databaseId)
{
    m_nSysDatabaseID = databaseId;
    m_pListCtrl->SetSysDatabase(databaseId);
}

void CSelectBarCodeDlg::SetDataDatabase(LONG databaseId)
{
    m_nDataDatabaseID = databaseId;
    m_pListCtrl->SetDataDatabase(databaseId);
}

BOOL CSelectBarCodeDlg::SetSystemDataProject(const CProjectID* project, int source)
{
    std::unique_ptr<CProjectID>& kept = source == 1 ? m_pDataProject : m_pSysProject;
    if (!kept) {
        kept = std::make_unique<CProjectID>();
        kept->SetObName("");
    }
    if (project != nullptr) {
        project->CopyID(*kept);
    } else {
        kept->SetObName("");
    }
    return TRUE;
}

int CSelectBarCodeDlg::GetDatabaseSource(LONG objType)
{
    return GetObjectDatabaseSource(objType);
}

LONG CSelectBarCodeDlg::GetObListByBarcode()
{
    const CProjectID& project = GetDatabaseSource(m_nObjType) == 1 ? *m_pDataProject : *m_pSysProject;
    storecore::GetObListByBarcode(m_ObjectMgr, m_nObjType, m_nSysDatabaseID, m_nDataDatabaseID, project, m_strBarCode,
                                  m_FoundList);
    return GetObListCount();
}

LONG CSelectBarCodeDlg::GetObListCount() const
{
    return m_FoundList.GetCount();
}

int CSelectBarCodeDlg::DisplayList()
{
    m_pListCtrl->DisplayList(&m_FoundList, nullptr);
    m_pListCtrl->clearSelection();
    return 1;
}

namespace {

void ReplaceByCopies(const CObSeqIDList& from, CObSeqIDList& list)
{
    if (from.IsEmpty()) {
        return;
    }
    list.Destroy();
    for (POSITION position = from.GetHeadPosition(); position != nullptr;) {
        if (const CObSeqID* id = from.GetNext(position)) {
            list.AddTail(id->CloneID().release());
        }
    }
}

} // namespace

void CSelectBarCodeDlg::GetIDSelected(CObSeqIDList& list) const
{
    ReplaceByCopies(m_FoundList, list);
}

void CSelectBarCodeDlg::GetIDSelectList(CObSeqIDList& list) const
{
    ReplaceByCopies(m_SelectedList, list);
}

void CSelectBarCodeDlg::SetObIDList(const CObSeqIDList& list)
{
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        if (const CObSeqID* id = list.GetNext(position)) {
            m_SelectedList.AddTail(id->CloneID().release());
        }
    }
}

int CSelectBarCodeDlg::DoModal()
{
    OnInitDialog();
    platform::ModalLoopScope modal;
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

BOOL CSelectBarCodeDlg::OnInitDialog()
{
    m_pBarCodeLabel->setText(QString::fromStdString(m_strBarCode));
    const std::string typeName = storecore::BarCodeTypeName(m_nObjType);
    m_pTypeLabel->setText(QString::fromStdString(typeName));
    if (m_strCaption.empty()) {
        m_strCaption = "Select " + typeName;
    }
    setWindowTitle(QString::fromStdString(m_strCaption));
    m_pListCtrl->setSelectionMode(m_bMultipleSelection ? QAbstractItemView::ExtendedSelection
                                                       : QAbstractItemView::SingleSelection);
    SetListColumns(m_nObjType, *m_pListCtrl);
    CreateSelectionCtrl(m_nObjType);
    DisplayList();
    return TRUE;
}

void CSelectBarCodeDlg::CreateSelectionCtrl(LONG objType)
{
    m_nObjType = objType;
    const std::vector<int> widths =
        storecore::BarCodeColumnWidths(objType, m_pListCtrl->width(), storecore::ReadBarCodeShares(objType));
    for (int column = 0; column < static_cast<int>(widths.size()) && column < m_pListCtrl->columnCount(); ++column) {
        m_pListCtrl->setColumnWidth(column, widths[static_cast<std::size_t>(column)]);
    }
}

void CSelectBarCodeDlg::OnOK()
{
    m_pListCtrl->GetSelectedList(m_SelectedList);
    std::vector<int> widths;
    for (int column = 0; column < m_pListCtrl->columnCount(); ++column) {
        widths.push_back(m_pListCtrl->columnWidth(column));
    }
    storecore::WriteBarCodeShares(m_nObjType,
                                  storecore::BarCodeSharesToStore(m_nObjType, m_pListCtrl->width(), widths));
    if (!m_SelectedList.IsEmpty()) {
        QDialog::accept();
    }
}

void CSelectBarCodeDlg::accept()
{
    OnOK();
}

void CSelectBarCodeDlg::OnNotifyColumnClick(int column)
{
    m_pListCtrl->SortByProperty(m_nObjType, storecore::SortPropertyOfColumn(column));
}
