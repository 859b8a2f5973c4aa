#include "system/toolbelt/widgets/MultiListCtrl.h"

#include <QStandardItemModel>
#include <QStyle>

#include "system/toolbelt/widgets/DlgItem.h"
#include "system/toolbelt/widgets/MultiListColumnBox.h"
#include "system/toolbelt/widgets/MultiListGeometry.h"
#include "system/toolbelt/widgets/MultiListScrollBar.h"

CMultiListCtrl::CMultiListCtrl() : QHeaderView(Qt::Horizontal), m_pTitles(new QStandardItemModel(0, 0, this))
{
    setModel(m_pTitles);
    setDefaultAlignment(Qt::AlignCenter);
    setSectionsClickable(true);
    setSectionResizeMode(QHeaderView::Interactive);
    setStretchLastSection(false);
    setHighlightSections(false);
    setMinimumSectionSize(1);
    setFocusPolicy(Qt::ClickFocus);
    connect(this, &QHeaderView::sectionResized, this, &CMultiListCtrl::OnSectionResized);
    hide();
}

CMultiListCtrl::~CMultiListCtrl()
{
    // Deleting the first column deletes the chain, the last column first.
    delete m_pFirst.data();
    delete m_pScrollBar.data();
}

BOOL CMultiListCtrl::Create(QWidget* parent, const QRect& rect, UINT id)
{
    if (parent == nullptr) {
        return FALSE;
    }
    m_pParent = parent;
    m_nId = id;
    m_pScrollBar = new CMultiListScrollBar(parent);
    const int scrollWidth = m_pScrollBar->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_pScrollBar);
    m_pScrollBar->setGeometry(rect.x() + rect.width() - scrollWidth, rect.y(), scrollWidth, rect.height());
    m_pScrollBar->show();

    m_rcList = QRect(rect.x(), rect.y() + HeaderHeight, rect.width() - scrollWidth, rect.height() - HeaderHeight);
    setParent(parent);
    SetDlgCtrlID(this, id);
    setGeometry(rect.x(), rect.y(), m_rcList.width(), HeaderHeight);
    show();
    return TRUE;
}

CMultiListCtrl& CMultiListCtrl::AddColumn(const char* title)
{
    const int item = m_pTitles->columnCount();
    m_pTitles->insertColumn(item);
    m_pTitles->setHeaderData(item, Qt::Horizontal, QString::fromUtf8(title != nullptr ? title : ""));
    CMultiListColumnBox* box = nullptr;
    if (!m_pFirst) {
        m_pFirst = new CMultiListColumnBox(0);
        box = m_pFirst;
    } else {
        box = m_pFirst->AddColumn();
    }
    box->SetOwner(this, item);
    ++m_nColumns;
    update();
    if (m_pParent) {
        m_pParent->update();
    }
    return *this;
}

CMultiListCtrl& CMultiListCtrl::InitializeColumns()
{
    if (!m_pFirst || !m_pParent) {
        return *this;
    }
    m_rcList.adjust(0, -1, 0, -2);
    m_pFirst->Create(m_pParent, m_rcList);
    const std::vector<int> widths = multi_list::InitialHeaderWidths(m_rcList.width(), m_pTitles->columnCount());
    for (std::size_t item = 0; item < widths.size(); ++item) {
        SetHeaderItemWidth(static_cast<int>(item), widths[item]);
    }
    if (m_pScrollBar) {
        m_pScrollBar->AttachList(m_pFirst);
    }
    return *this;
}

CMultiListCtrl& CMultiListCtrl::SetColumnData(int column, const std::vector<std::string>& texts)
{
    if (CMultiListColumnBox* box = m_pFirst ? m_pFirst->FindColumn(column) : nullptr; box != nullptr) {
        box->clear();
        for (const std::string& text : texts) {
            box->addItem(QString::fromStdString(text));
        }
    }
    if (m_pScrollBar) {
        m_pScrollBar->AttachList(m_pFirst);
    }
    return *this;
}

CMultiListCtrl& CMultiListCtrl::AddRow(const std::vector<std::string>& texts)
{
    for (int column = 1; column <= m_nColumns; ++column) {
        CMultiListColumnBox* box = m_pFirst ? m_pFirst->FindColumn(column) : nullptr;
        if (box == nullptr) {
            break;
        }
        const std::size_t at = static_cast<std::size_t>(column - 1);
        box->addItem(QString::fromStdString(at < texts.size() ? texts[at] : std::string()));
    }
    if (m_pScrollBar) {
        m_pScrollBar->AttachList(m_pFirst);
    }
    return *this;
}

CMultiListCtrl& CMultiListCtrl::RemoveAll()
{
    for (CMultiListColumnBox* box = m_pFirst; box != nullptr; box = box->GetNext()) {
        box->clear();
    }
    if (m_pScrollBar) {
        m_pScrollBar->AttachList(m_pFirst);
    }
    return *this;
}

CMultiListColumnBox* CMultiListCtrl::GetFirstColumn() const
{
    return m_pFirst;
}

CMultiListScrollBar* CMultiListCtrl::GetScrollBar() const
{
    return m_pScrollBar;
}

QSize CMultiListCtrl::GetTableSize() const
{
    return QSize(m_nColumns, GetRowCount());
}

int CMultiListCtrl::GetRowCount() const
{
    return m_pFirst ? m_pFirst->GetCount() : 0;
}

QRect CMultiListCtrl::GetRect() const
{
    QRect united(mapToGlobal(QPoint(0, 0)), size());
    for (CMultiListColumnBox* box = m_pFirst; box != nullptr; box = box->GetNext()) {
        united = united.united(QRect(box->mapToGlobal(QPoint(0, 0)), box->size()));
    }
    return united;
}

int CMultiListCtrl::GetColumnData(int column, std::vector<std::string>& texts) const
{
    texts.clear();
    return m_pFirst ? m_pFirst->GetColumnData(column, texts) : 0;
}

int CMultiListCtrl::GetRowData(int row, std::vector<std::string>& texts) const
{
    texts.clear();
    return m_pFirst ? m_pFirst->GetRowData(row, texts) : 0;
}

CMultiListCtrl& CMultiListCtrl::Enable(BOOL enable)
{
    setEnabled(enable != FALSE);
    if (m_pFirst) {
        m_pFirst->Enable(enable);
    }
    if (m_pScrollBar) {
        m_pScrollBar->setEnabled(enable != FALSE);
    }
    return *this;
}

CMultiListCtrl& CMultiListCtrl::ShowMultiList(BOOL show)
{
    setVisible(show != FALSE);
    for (CMultiListColumnBox* box = m_pFirst; box != nullptr; box = box->GetNext()) {
        box->setVisible(show != FALSE);
    }
    if (m_pScrollBar) {
        m_pScrollBar->setVisible(show != FALSE);
    }
    return *this;
}

CMultiListCtrl& CMultiListCtrl::SetSelection(int row, int topRow)
{
    if (m_pFirst) {
        m_pFirst->SetSelection(row, topRow);
    }
    if (m_pScrollBar) {
        m_pScrollBar->RecalcRange();
    }
    return *this;
}

CMultiListCtrl& CMultiListCtrl::MakeTopControl()
{
    raise();
    if (m_pScrollBar) {
        m_pScrollBar->raise();
    }
    if (m_pFirst) {
        m_pFirst->SetParents();
    }
    return *this;
}

UINT CMultiListCtrl::EnumWindows(QWidget** windows, UINT max) const
{
    UINT count = 2;
    if (windows != nullptr && max >= 1) {
        windows[0] = const_cast<CMultiListCtrl*>(this);
    }
    if (windows != nullptr && max >= 2) {
        windows[1] = m_pScrollBar;
    }
    for (CMultiListColumnBox* box = m_pFirst; box != nullptr; box = box->GetNext()) {
        if (windows != nullptr && count < max) {
            windows[count] = box;
        }
        ++count;
    }
    return count;
}

bool CMultiListCtrl::OnCommand(UINT command)
{
    if (command < ID_NEW_ITEM || command > ID_MOVE_ITEM_DOWN) {
        return false;
    }
    setFocus(Qt::OtherFocusReason);
    if (m_pFirst) {
        switch (command) {
        case ID_NEW_ITEM:
            m_pFirst->OnNewItem();
            break;
        case ID_DELETE_ITEM:
            m_pFirst->OnDeleteSelectedItem();
            break;
        case ID_MOVE_ITEM_UP:
            m_pFirst->OnMoveUpSelectedItem();
            break;
        default:
            m_pFirst->OnMoveDownSelectedItem();
            break;
        }
    }
    if (m_pScrollBar) {
        m_pScrollBar->RecalcRange();
    }
    PostTableChanged(m_nId);
    return true;
}

void CMultiListCtrl::PostTableChanged(UINT id)
{
    QMetaObject::invokeMethod(this, [this, id] { emit tableChanged(id); }, Qt::QueuedConnection);
}

void CMultiListCtrl::OnSectionResized(int item, int, int newWidth)
{
    if (m_bSettingWidth || !m_pFirst) {
        return;
    }
    m_pFirst->OnHeaderTrack(item, newWidth);
}

void CMultiListCtrl::SetHeaderItemWidth(int item, int width)
{
    m_bSettingWidth = true;
    resizeSection(item, std::max(width, 1));
    m_bSettingWidth = false;
}
