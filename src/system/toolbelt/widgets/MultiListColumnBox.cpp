#include "system/toolbelt/widgets/MultiListColumnBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "system/toolbelt/widgets/DlgItem.h"
#include "system/toolbelt/widgets/MultiListCtrl.h"
#include "system/toolbelt/widgets/MultiListGeometry.h"
#include "system/toolbelt/widgets/MultiListScrollBar.h"

CMultiListCellEdit::CMultiListCellEdit(CMultiListColumnBox* column) : QLineEdit(column), m_pColumn(column)
{
    SetDlgCtrlID(this, ControlId);
    hide();
}

bool CMultiListCellEdit::event(QEvent* event)
{
    // The editor wants Tab for itself: it moves the edit on instead of the dialog's focus.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            m_pColumn->OnTabFromEdit();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CMultiListCellEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    m_pColumn->OnEditorFocusLost();
}

CMultiListColumnBox::CMultiListColumnBox(int index) : m_nColumn(index + 1)
{
    m_pEdit = new CMultiListCellEdit(this);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    // The shared scroll bar scrolls every column; the boxes have none of their own.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { BeginEdit(); });
    connect(this, &QListWidget::currentRowChanged, this, [this] { UserChangedRow(); });
    hide();
}

CMultiListColumnBox::~CMultiListColumnBox()
{
    delete m_pNext.data();
}

BOOL CMultiListColumnBox::Create(QWidget* parent, const QRect& area)
{
    if (parent == nullptr) {
        return FALSE;
    }
    m_rcArea = area;
    m_pParent = parent;
    setParent(parent);
    setGeometry(multi_list::ColumnRect(area, GetColumnCount(), m_nColumn - 1));
    show();
    return m_pNext ? m_pNext->Create(parent, area) : TRUE;
}

void CMultiListColumnBox::Enable(BOOL enable)
{
    if (m_pNext) {
        m_pNext->Enable(enable);
    }
    setEnabled(enable != FALSE);
    m_pEdit->setEnabled(enable != FALSE);
}

void CMultiListColumnBox::SetParents()
{
    raise();
    if (m_pNext) {
        m_pNext->SetParents();
    }
}

void CMultiListColumnBox::SetOwner(CMultiListCtrl* owner, int headerItem)
{
    m_pOwner = owner;
    m_nHeaderItem = headerItem;
}

CMultiListColumnBox* CMultiListColumnBox::AddColumn()
{
    CMultiListColumnBox* last = this;
    while (last->m_pNext) {
        last = last->m_pNext;
    }
    last->m_pNext = new CMultiListColumnBox(GetColumnCount());
    return last->m_pNext;
}

int CMultiListColumnBox::GetColumnCount() const
{
    if (m_pOwner != nullptr) {
        return m_pOwner->GetColumnCount();
    }
    int count = 1;
    for (const CMultiListColumnBox* box = m_pNext; box != nullptr; box = box->m_pNext) {
        ++count;
    }
    return count;
}

CMultiListColumnBox* CMultiListColumnBox::FindColumn(int column)
{
    for (CMultiListColumnBox* box = this; box != nullptr; box = box->m_pNext) {
        if (box->m_nColumn == column) {
            return box;
        }
    }
    return nullptr;
}

void CMultiListColumnBox::GetItemText(int row, int column, std::string& text)
{
    CMultiListColumnBox* box = FindColumn(column);
    text = box != nullptr ? box->GetText(row) : std::string();
}

int CMultiListColumnBox::GetColumnData(int column, std::vector<std::string>& strings)
{
    strings.clear();
    CMultiListColumnBox* box = FindColumn(column);
    const int rows = GetCount();
    for (int row = 0; row < rows; ++row) {
        strings.push_back(box != nullptr ? box->GetText(row) : std::string());
    }
    return rows;
}

int CMultiListColumnBox::GetRowData(int row, std::vector<std::string>& strings)
{
    strings.clear();
    for (CMultiListColumnBox* box = this; box != nullptr; box = box->m_pNext) {
        strings.push_back(box->GetText(row));
    }
    return static_cast<int>(strings.size());
}

void CMultiListColumnBox::InsertRow(int row, const std::vector<std::string>& strings)
{
    const int columns = GetColumnCount();
    for (int column = 1; column <= columns; ++column) {
        if (CMultiListColumnBox* box = FindColumn(column); box != nullptr) {
            const std::size_t at = static_cast<std::size_t>(column - 1);
            box->InsertString(row, at < strings.size() ? strings[at] : std::string());
        }
    }
}

int CMultiListColumnBox::AddStringAll(const std::string& text)
{
    if (m_pNext) {
        m_pNext->AddStringAll(text);
    }
    addItem(QString::fromStdString(text));
    return count() - 1;
}

void CMultiListColumnBox::DeleteStringAll(int row)
{
    if (m_pNext) {
        m_pNext->DeleteStringAll(row);
    }
    DeleteString(row);
}

void CMultiListColumnBox::SetTopIndexAll(int row)
{
    if (m_pNext) {
        m_pNext->SetTopIndexAll(row);
    }
    SetTopIndex(row);
}

void CMultiListColumnBox::SetSelection(int row, int topRow)
{
    if (GetTopIndex() != topRow) {
        SetTopIndex(topRow);
    }
    SelectRow(row);
    if (m_pNext) {
        m_pNext->SetSelection(row, topRow);
    }
}

int CMultiListColumnBox::GetTopIndex()
{
    executeDelayedItemsLayout();
    return count() > 0 ? verticalScrollBar()->value() : 0;
}

void CMultiListColumnBox::SetTopIndex(int row)
{
    executeDelayedItemsLayout();
    verticalScrollBar()->setValue(row);
}

std::string CMultiListColumnBox::GetText(int row) const
{
    const QListWidgetItem* entry = item(row);
    return entry != nullptr ? entry->text().toStdString() : std::string();
}

void CMultiListColumnBox::InsertString(int row, const std::string& text)
{
    ++m_nChanging;
    insertItem(row < 0 || row > count() ? count() : row, QString::fromStdString(text));
    --m_nChanging;
}

void CMultiListColumnBox::DeleteString(int row)
{
    if (row < 0 || row >= count()) {
        return;
    }
    ++m_nChanging;
    delete takeItem(row);
    --m_nChanging;
}

int CMultiListColumnBox::GetItemHeight(int row)
{
    executeDelayedItemsLayout();
    if (const QListWidgetItem* entry = item(row); entry != nullptr) {
        return visualItemRect(entry).height();
    }
    return fontMetrics().height();
}

int CMultiListColumnBox::GetClientHeight() const
{
    return viewport()->height();
}

void CMultiListColumnBox::OnHeaderTrack(int headerItem, int width)
{
    if (headerItem != m_nHeaderItem) {
        if (m_pNext) {
            m_pNext->OnHeaderTrack(headerItem, width);
        }
        return;
    }
    CMultiListColumnBox* first = m_pOwner != nullptr && m_pOwner->GetFirstColumn() != nullptr
                                     ? m_pOwner->GetFirstColumn()
                                     : this;
    std::vector<CMultiListColumnBox*> boxes;
    std::vector<QRect> rects;
    for (CMultiListColumnBox* box = first; box != nullptr; box = box->m_pNext) {
        boxes.push_back(box);
        rects.push_back(box->geometry());
    }
    const int tracked = static_cast<int>(std::find(boxes.begin(), boxes.end(), this) - boxes.begin());
    const multi_list::HeaderTrack track = multi_list::TrackHeader(rects, m_rcArea, tracked, width);
    for (std::size_t index = 0; index < boxes.size(); ++index) {
        if (boxes[index]->geometry() != track.columns[index]) {
            boxes[index]->setGeometry(track.columns[index]);
        }
    }
    if (m_pOwner != nullptr) {
        for (const auto& [column, itemWidth] : track.headerWidths) {
            m_pOwner->SetHeaderItemWidth(boxes[static_cast<std::size_t>(column)]->m_nHeaderItem, itemWidth);
        }
    }
}

CMultiListColumnBox* CMultiListColumnBox::FindEditingColumn()
{
    for (CMultiListColumnBox* box = this; box != nullptr; box = box->m_pNext) {
        if (box->m_bEditing) {
            return box;
        }
    }
    return nullptr;
}

namespace {

void EndAnyEdit(CMultiListColumnBox* first)
{
    if (CMultiListColumnBox* editing = first->FindEditingColumn(); editing != nullptr) {
        editing->EndEdit();
    }
}

} // namespace

BOOL CMultiListColumnBox::OnNewItem()
{
    EndAnyEdit(this);
    const int row = AddStringAll(std::string());
    SelectRow(row);
    OnSelChange();
    BeginEdit();
    return TRUE;
}

BOOL CMultiListColumnBox::OnDeleteSelectedItem()
{
    EndAnyEdit(this);
    if (GetCount() == 0) {
        return FALSE;
    }
    int selected = GetCurSel();
    DeleteStringAll(selected);
    if (selected >= GetCount()) {
        selected = GetCount() - 1;
    }
    SelectRow(selected);
    OnSelChange();
    return TRUE;
}

BOOL CMultiListColumnBox::OnMoveUpSelectedItem()
{
    EndAnyEdit(this);
    const int rows = GetCount();
    const int selected = GetCurSel();
    if (rows <= 1 || selected <= 0) {
        return FALSE;
    }
    std::vector<std::string> texts;
    if (GetRowData(selected, texts) != GetColumnCount()) {
        return FALSE;
    }
    DeleteStringAll(selected);
    InsertRow(selected - 1, texts);
    SelectRow(selected - 1);
    OnSelChange();
    return TRUE;
}

BOOL CMultiListColumnBox::OnMoveDownSelectedItem()
{
    EndAnyEdit(this);
    const int rows = GetCount();
    const int selected = GetCurSel();
    if (rows <= 1 || selected < 0 || selected >= rows - 1) {
        return FALSE;
    }
    std::vector<std::string> texts;
    if (GetRowData(selected, texts) != GetColumnCount()) {
        return FALSE;
    }
    DeleteStringAll(selected);
    InsertRow(selected + 1, texts);
    SelectRow(selected + 1);
    OnSelChange();
    return TRUE;
}

void CMultiListColumnBox::BeginEdit()
{
    const int row = GetCurSel();
    const QListWidgetItem* entry = item(row);
    if (entry == nullptr) {
        return;
    }
    m_pEdit->setFont(font());
    m_pEdit->setText(QString::fromStdString(GetText(row)));
    m_pEdit->selectAll();
    const QRect itemRect = visualItemRect(entry).translated(viewport()->pos());
    m_pEdit->setGeometry(itemRect.adjusted(-3, -3, 3, 3));
    m_pEdit->raise();
    m_pEdit->show();
    m_bEditing = true;
    m_pEdit->setFocus(Qt::OtherFocusReason);
}

void CMultiListColumnBox::EndEdit()
{
    // Cleared first: hiding the editor takes its focus away, which would end the edit again.
    m_bEditing = false;
    const int row = GetCurSel();
    const std::string text = m_pEdit->text().toStdString();
    if (row >= 0 && text != GetText(row)) {
        DeleteString(row);
        InsertString(row, text);
        SelectRow(row);
        OnSelChange();
        ReportChange();
    }
    m_pEdit->hide();
    m_pEdit->clear();
}

void CMultiListColumnBox::OnSelChange()
{
    if (m_pOwner != nullptr) {
        m_pOwner->SetSelection(GetCurSel(), GetTopIndex());
    }
}

void CMultiListColumnBox::OnTabFromEdit()
{
    if (m_pNext) {
        m_pNext->BeginEdit();
    } else {
        FocusNextDialogControl();
    }
    // Normally the editor's loss of the focus has ended the edit already.
    if (m_bEditing) {
        EndEdit();
    }
}

void CMultiListColumnBox::OnEditorFocusLost()
{
    if (m_bEditing) {
        EndEdit();
    }
}

void CMultiListColumnBox::wheelEvent(QWheelEvent* event)
{
    // The wheel scrolls the table through the shared scroll bar, so the columns stay together.
    if (m_pOwner != nullptr && m_pOwner->GetScrollBar() != nullptr) {
        QApplication::sendEvent(m_pOwner->GetScrollBar(), event);
        return;
    }
    event->ignore();
}

void CMultiListColumnBox::SelectRow(int row)
{
    ++m_nChanging;
    if (row < 0 || row >= count()) {
        setCurrentRow(-1);
        clearSelection();
    } else {
        setCurrentRow(row);
    }
    --m_nChanging;
}

void CMultiListColumnBox::UserChangedRow()
{
    if (m_nChanging == 0) {
        OnSelChange();
    }
}

void CMultiListColumnBox::FocusNextDialogControl()
{
    // The next control of the dialog after the table: the first one in the focus chain after this
    // box that takes the focus with Tab and is not one of the table's own windows.
    QWidget* dialog = window();
    for (QWidget* candidate = nextInFocusChain(); candidate != nullptr && candidate != this;
         candidate = candidate->nextInFocusChain()) {
        const bool ownWindow = qobject_cast<CMultiListColumnBox*>(candidate) != nullptr ||
                               qobject_cast<CMultiListCellEdit*>(candidate) != nullptr;
        if (!ownWindow && candidate->window() == dialog && candidate->isEnabled() && candidate->isVisibleTo(dialog) &&
            (candidate->focusPolicy() & Qt::TabFocus) != 0) {
            candidate->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    setFocus(Qt::TabFocusReason);
}

void CMultiListColumnBox::ReportChange()
{
    if (m_pOwner != nullptr) {
        m_pOwner->PostTableChanged(0);
    }
}
