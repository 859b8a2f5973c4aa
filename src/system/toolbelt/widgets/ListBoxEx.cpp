#include "system/toolbelt/widgets/ListBoxEx.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "system/toolbelt/widgets/DlgItem.h"
#include "system/toolbelt/widgets/ListBoxExGeometry.h"

namespace {

constexpr int ItemDataRole = Qt::UserRole;
constexpr UINT EditorId = 1;
constexpr UINT BrowseId = 2;

// Items drawn as the original drew them: the selection in the highlight colour with a focus
// rectangle, the text 8 pixels in, and the placeholder item as "--- Last Item".
class ListBoxExDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        const QPalette& colors = option.palette;
        painter->save();
        painter->fillRect(option.rect, selected ? colors.color(QPalette::Highlight) : colors.color(QPalette::Base));
        painter->setPen(selected ? colors.color(QPalette::HighlightedText) : colors.color(QPalette::Text));
        const bool placeholder = index.data(ItemDataRole).toUInt() == CListBoxEx::LastItemData;
        const QString text = placeholder ? QStringLiteral("--- Last Item") : index.data(Qt::DisplayRole).toString();
        painter->drawText(option.rect.adjusted(8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          text);
        if (selected) {
            QStyleOptionFocusRect focus;
            focus.rect = option.rect;
            focus.state = option.state;
            focus.backgroundColor = colors.color(QPalette::Highlight);
            QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
        }
        painter->restore();
    }

    // The height of the default font's text with its leading, as the list box's own font is not
    // the one measured.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        const QFontMetrics metrics(QApplication::font());
        return QSize(option.rect.width(), metrics.height() + metrics.leading());
    }
};

} // namespace

CListBoxEx::CListBoxEx(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new ListBoxExDelegate(this));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setUniformItemSizes(true);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    CreateEdit();
}

CListBoxEx::~CListBoxEx()
{
    DeleteEdit();
}

void CListBoxEx::CreateEdit()
{
    if (!m_pEdit) {
        m_pEdit = new CInPlaceEdit(this);
        SetDlgCtrlID(m_pEdit, EditorId);
        m_pEdit->setFont(font());
        connect(m_pEdit, &CInPlaceEdit::Notified, this,
                [this](const InPlaceNotify& report, bool& hide) { hide = OnEndEditMessage(report) != FALSE; });
    }
    if (!m_pBrowse) {
        m_pBrowse = new CInPlaceButton(this, QStringLiteral("..."));
        SetDlgCtrlID(m_pBrowse, BrowseId);
        connect(m_pBrowse, &CInPlaceButton::Notified, this,
                [this](const InPlaceNotify& report, bool& hide) { hide = OnEndEditMessage(report) != FALSE; });
    }
}

void CListBoxEx::DeleteEdit()
{
    delete m_pEdit.data();
    delete m_pBrowse.data();
}

BOOL CListBoxEx::OnBeginEditing(int)
{
    return TRUE;
}

BOOL CListBoxEx::OnEndEditing(int, BOOL)
{
    return TRUE;
}

void CListBoxEx::OnBrowseButton(int) {}

void CListBoxEx::SetEditStyle(DWORD style)
{
    if (style == m_dwEditStyle) {
        return;
    }
    m_dwEditStyle = style;
    DeleteEdit();
    CreateEdit();
}

void CListBoxEx::SetEditText(const std::string& text) const
{
    if (m_pEdit && m_pEdit->isVisible()) {
        m_pEdit->setText(QString::fromStdString(text));
        m_pEdit->setFocus(Qt::OtherFocusReason);
    }
}

QWidget* CListBoxEx::GetEditHandle() const
{
    return m_pEdit;
}

QRect CListBoxEx::ItemRectInBox(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry != nullptr ? visualItemRect(entry).translated(viewport()->pos()) : QRect();
}

void CListBoxEx::BeginEditing(int index)
{
    if (!m_bAllowEditing || m_nEditIndex != -1 || !m_pEdit) {
        return;
    }
    if (index == -1) {
        index = m_nCurIndex;
        if (index == -1) {
            return;
        }
    }
    if (index >= count()) {
        index = count();
        AddString(std::string());
    }
    SetCurSel(index);
    m_nCurIndex = index;
    m_nEditIndex = index;

    const QRect itemRect = ItemRectInBox(index);
    const bool browse = (m_dwEditStyle & BrowseStyle) != 0;
    m_rcEdit = list_box_ex::EditorRect(itemRect, browse);
    m_pEdit->setText(item(index)->text());
    m_pEdit->BeginEdit(m_rcEdit);
    if (browse && m_pBrowse) {
        m_rcBrowse = list_box_ex::BrowseRect(itemRect);
        m_pBrowse->ShowAt(m_rcBrowse);
    }
}

void CListBoxEx::EditNew()
{
    BeginEditing(count());
}

void CListBoxEx::EndEditing(BOOL cancel)
{
    // The edit is over before the controls hide: the focus they pass on on their way out is
    // reported, and such reports no longer concern an edit.
    const int index = m_nEditIndex;
    m_nEditIndex = -1;
    if (m_pBrowse) {
        m_pBrowse->Hide();
    }
    if (m_pEdit) {
        m_pEdit->EndEdit();
    }
    const std::string text = m_pEdit ? m_pEdit->text().toStdString() : std::string();
    if (index >= 0 && index < count()) {
        if (text.empty()) {
            DeleteString(index);
        } else if (!cancel) {
            if (text != GetText(index)) {
                SetItemText(index, text.c_str());
                emit changed(index);
            }
            SetCurSel(index);
        }
    }
    viewport()->update();
}

BOOL CListBoxEx::OnEndEditMessage(const InPlaceNotify& report)
{
    if (m_nEditIndex == -1) {
        return TRUE;
    }
    switch (report.code) {
    case InPlaceKey:
        if (report.value == VK_ESCAPE) {
            OnEndEditing(m_nEditIndex, TRUE);
            EndEditing(TRUE);
        } else {
            const BOOL accepted = OnEndEditing(m_nEditIndex, FALSE);
            EndEditing(accepted ? FALSE : TRUE);
        }
        return TRUE;
    case InPlaceClick:
        emit browseRequested(m_nEditIndex);
        return FALSE;
    case InPlaceFocusLost: {
        // The focus going from the editor to the browse button, or back, does not end the edit.
        if (report.focusTo != nullptr && (report.focusTo == m_pEdit || report.focusTo == m_pBrowse)) {
            return FALSE;
        }
        const BOOL accepted = OnEndEditing(m_nEditIndex, FALSE);
        EndEditing(accepted ? FALSE : TRUE);
        return TRUE;
    }
    default:
        return TRUE;
    }
}

void CListBoxEx::SetItem(int index, const char* text, DWORD data)
{
    if (index < 0 || index >= count()) {
        return;
    }
    setUpdatesEnabled(false);
    delete takeItem(index);
    auto* entry = new QListWidgetItem(QString::fromUtf8(text != nullptr ? text : ""));
    entry->setData(ItemDataRole, static_cast<uint>(data));
    insertItem(index, entry);
    setUpdatesEnabled(true);
}

void CListBoxEx::SetItemText(int index, const char* text)
{
    SetItem(index, text, GetItemData(index));
}

void CListBoxEx::SwapItems(int first, int second)
{
    if (first == second || first < 0 || second < 0 || first >= count() || second >= count()) {
        return;
    }
    const std::string firstText = GetText(first);
    const DWORD firstData = GetItemData(first);
    SetItem(first, GetText(second).c_str(), GetItemData(second));
    SetItem(second, firstText.c_str(), firstData);
}

int CListBoxEx::MoveItemUp(int index)
{
    if (index > 0 && index < count()) {
        SwapItems(index, index - 1);
        SetCurSel(index - 1);
    }
    return index;
}

int CListBoxEx::MoveItemDown(int index)
{
    if (index >= 0 && index < count() - 1) {
        SwapItems(index, index + 1);
        SetCurSel(index + 1);
    }
    return index;
}

int CListBoxEx::AddString(const std::string& text, DWORD data)
{
    auto* entry = new QListWidgetItem(QString::fromStdString(text));
    entry->setData(ItemDataRole, static_cast<uint>(data));
    addItem(entry);
    return count() - 1;
}

void CListBoxEx::SetCurSel(int index)
{
    if (index < 0 || index >= count()) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

std::string CListBoxEx::GetText(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry != nullptr ? entry->text().toStdString() : std::string();
}

DWORD CListBoxEx::GetItemData(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry != nullptr ? entry->data(ItemDataRole).toUInt() : 0;
}

void CListBoxEx::SetItemData(int index, DWORD data)
{
    if (QListWidgetItem* entry = item(index); entry != nullptr) {
        entry->setData(ItemDataRole, static_cast<uint>(data));
    }
}

void CListBoxEx::DeleteString(int index)
{
    if (index >= 0 && index < count()) {
        delete takeItem(index);
    }
}

int CListBoxEx::ItemFromPoint(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    return index.isValid() ? index.row() : -1;
}

void CListBoxEx::keyPressEvent(QKeyEvent* event)
{
    const bool alt = (event->modifiers() & Qt::AltModifier) != 0;
    const int key = event->key();
    if (m_bDragging && key == Qt::Key_Escape) {
        m_bDragging = false;
        m_nDragItem = -1;
        CancelDrag(mapFromGlobal(QCursor::pos()));
        event->accept();
        return;
    }
    if (alt && (key == Qt::Key_Up || key == Qt::Key_Left || key == Qt::Key_Down || key == Qt::Key_Right)) {
        const int selected = GetCurSel();
        if (m_bAllowDrag && selected >= 0) {
            if (key == Qt::Key_Up || key == Qt::Key_Left) {
                MoveItemUp(selected);
            } else {
                MoveItemDown(selected);
            }
        }
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
    if (key == Qt::Key_F2) {
        m_nCurIndex = GetCurSel();
        if (m_nCurIndex >= 0 && m_bAllowEditing && OnBeginEditing(m_nCurIndex)) {
            BeginEditing(m_nCurIndex);
        }
    } else if (key == Qt::Key_Delete) {
        m_nCurIndex = GetCurSel();
        DeleteString(m_nCurIndex);
    }
}

bool CListBoxEx::DragsRefused() const
{
    return m_nEditIndex != -1 || !m_bAllowDrag;
}

void CListBoxEx::mousePressEvent(QMouseEvent* event)
{
    const int pressed = ItemFromPoint(event->position().toPoint());
    if (pressed >= 0) {
        m_nCurIndex = pressed;
    }
    QListWidget::mousePressEvent(event);
    m_bDragging = false;
    m_nDragItem = (event->button() == Qt::LeftButton && !DragsRefused()) ? pressed : -1;
    m_dragStart = event->position().toPoint();
}

void CListBoxEx::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (m_nDragItem >= 0 && (event->buttons() & Qt::LeftButton) != 0) {
        if (!m_bDragging && (point - m_dragStart).manhattanLength() >= QApplication::startDragDistance()) {
            m_bDragging = !DragsRefused() && BeginDrag(point);
        }
        if (m_bDragging) {
            Dragging(point);
            return;
        }
    }
    QListWidget::mouseMoveEvent(event);
}

void CListBoxEx::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_bDragging) {
        m_bDragging = false;
        const int source = m_nDragItem;
        m_nDragItem = -1;
        Dropped(source, event->position().toPoint());
        return;
    }
    m_nDragItem = -1;
    QListWidget::mouseReleaseEvent(event);
}

void CListBoxEx::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    if (!m_bAllowEditing) {
        return;
    }
    const int clicked = ItemFromPoint(event->position().toPoint());
    if (clicked >= 0 && OnBeginEditing(clicked)) {
        BeginEditing(clicked);
    }
}

BOOL CListBoxEx::BeginDrag(const QPoint&)
{
    return TRUE;
}

void CListBoxEx::Dragging(const QPoint& point)
{
    DrawInsert(ItemFromPoint(point));
}

// The dragged item goes above the marked item, keeping its data, and is selected there.
void CListBoxEx::Dropped(int sourceIndex, const QPoint& point)
{
    DrawInsert(-1);
    int target = ItemFromPoint(point);
    if (sourceIndex < 0 || target < 0 || target == sourceIndex || target == sourceIndex + 1) {
        return;
    }
    const std::string text = GetText(sourceIndex);
    const DWORD data = GetItemData(sourceIndex);
    DeleteString(sourceIndex);
    if (sourceIndex < target) {
        --target;
    }
    auto* entry = new QListWidgetItem(QString::fromStdString(text));
    entry->setData(ItemDataRole, static_cast<uint>(data));
    insertItem(target, entry);
    SetCurSel(target);
}

void CListBoxEx::CancelDrag(const QPoint&)
{
    DrawInsert(-1);
}

void CListBoxEx::DrawInsert(int index)
{
    if (index != m_nInsertIndex) {
        m_nInsertIndex = index;
        viewport()->update();
    }
}

void CListBoxEx::paintEvent(QPaintEvent* event)
{
    QListWidget::paintEvent(event);
    const QListWidgetItem* marked = item(m_nInsertIndex);
    if (marked == nullptr) {
        return;
    }
    QPainter painter(viewport());
    painter.setClipRect(viewport()->rect());
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const QBrush halftone(Qt::white, Qt::Dense4Pattern);
    for (const QRect& part : list_box_ex::InsertMarkRects(visualItemRect(marked))) {
        painter.fillRect(part, halftone);
    }
}
