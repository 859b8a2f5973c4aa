#include "system/channelkit/widgets/EditListCtrl.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <numeric>

#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"

namespace {

// The editor's room on the right beyond its text.
constexpr int TextMargin = 5;
// A column narrower than this is not edited.
constexpr int NarrowestEditedColumn = 5;
// The longest heading a header tip takes.
constexpr int HeadingTipLength = 80;

} // namespace

int CEditListCtrl::lastClickedRow_ = -1;

// ---- The cell editor ------------------------------------------------------------------------

CEditListCell::CEditListCell(CEditListCtrl* list, int row, int column, const QString& text)
    : QLineEdit(list->viewport()), list_(list), row_(row), column_(column)
{
    setFont(list->font());
    setFrame(true);
    setText(text);
    connect(this, &QLineEdit::textEdited, this, &CEditListCell::WidenToText);
}

bool CEditListCell::event(QEvent* event)
{
    // Enter, Escape, Delete and the Ctrl keys belong to the editor, never to the dialog's
    // shortcuts and default buttons.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape ||
            key->key() == Qt::Key_Delete || (key->modifiers() & Qt::ControlModifier) != 0) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CEditListCell::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        cancelled_ = true;
        [[fallthrough]];
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        if (list_ != nullptr) {
            list_->setFocus(Qt::OtherFocusReason);
        } else {
            clearFocus();
        }
        return;
    default:
        QLineEdit::keyPressEvent(event);
        event->accept();
    }
}

void CEditListCell::WidenToText()
{
    if (list_ == nullptr) {
        return;
    }
    const int wanted = QFontMetrics(list_->font()).horizontalAdvance(text()) + TextMargin;
    if (width() >= wanted) {
        return;
    }
    const int room = list_->viewport()->width() - x();
    resize(std::min(wanted, std::max(room, width())), height());
}

void CEditListCell::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (ended_) {
        return;
    }
    ended_ = true;
    if (list_ != nullptr) {
        std::optional<std::string> value;
        if (!cancelled_) {
            value = text().toStdString();
        }
        list_->OnEndLabelEdit(row_, column_, value);
    }
    hide();
    deleteLater();
}

// ---- The list -------------------------------------------------------------------------------

CEditListCtrl::CEditListCtrl(QWidget* parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setMinimumSectionSize(0);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CEditListCtrl::OnColumnClick);
    // Scrolling ends an open edit: the list takes the focus first.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        connect(bar, &QScrollBar::actionTriggered, this, [this] {
            if (!hasFocus()) {
                setFocus(Qt::OtherFocusReason);
            }
        });
    }
}

CEditListCtrl::~CEditListCtrl()
{
    if (editor_ != nullptr) {
        editor_->Detach();
    }
}

void CEditListCtrl::SetRange(int column, double lower, double upper, int integerLimits)
{
    rules_.SetRange(column, lower, upper, integerLimits);
}

void CEditListCtrl::DisableEditColumn(int column)
{
    rules_.DisableEditColumn(column);
}

void CEditListCtrl::EnableEditColumn(int column)
{
    rules_.EnableEditColumn(column);
}

void CEditListCtrl::SetPaddingSpace(int spaces, int column)
{
    rules_.SetPaddingSpace(spaces, column);
}

void CEditListCtrl::SetColumnDataType(int column, int type)
{
    rules_.SetColumnDataType(column, type);
}

void CEditListCtrl::DisableEmptyField(int column)
{
    rules_.DisableEmptyField(column);
}

void CEditListCtrl::EnableEmptyField(int column)
{
    rules_.EnableEmptyField(column);
}

void CEditListCtrl::SetDisAllowDuplication(int column)
{
    rules_.SetDisAllowDuplication(column);
}

BOOL CEditListCtrl::AddHeaderToolTip(int column, const char* text)
{
    if (column < 0 || column >= columnCount()) {
        return FALSE;
    }
    QTableWidgetItem* heading = horizontalHeaderItem(column);
    if (text == nullptr && heading == nullptr) {
        return FALSE;
    }
    if (heading == nullptr) {
        heading = new QTableWidgetItem(QString::number(column + 1));
        setHorizontalHeaderItem(column, heading);
    }
    heading->setToolTip(text != nullptr ? QString::fromUtf8(text) : heading->text().left(HeadingTipLength));
    return TRUE;
}

int CEditListCtrl::InsertColumn(int column, const char* heading, Qt::Alignment alignment, int width)
{
    column = std::clamp(column, 0, columnCount());
    insertColumn(column);
    auto* item = new QTableWidgetItem(QString::fromUtf8(heading != nullptr ? heading : ""));
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    setHorizontalHeaderItem(column, item);
    setColumnWidth(column, width);
    return column;
}

int CEditListCtrl::InsertItem(int row, const char* text)
{
    row = std::clamp(row, 0, rowCount());
    insertRow(row);
    SetItemText(row, 0, text);
    return row;
}

BOOL CEditListCtrl::SetItemText(int row, int column, const char* text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
        return FALSE;
    }
    QTableWidgetItem* cell = item(row, column);
    if (cell == nullptr) {
        cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row, column, cell);
    }
    cell->setText(QString::fromUtf8(text != nullptr ? text : ""));
    if (const QTableWidgetItem* heading = horizontalHeaderItem(column)) {
        cell->setTextAlignment(Qt::Alignment(heading->textAlignment()));
    }
    return TRUE;
}

std::string CEditListCtrl::GetItemText(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell != nullptr ? cell->text().toStdString() : std::string();
}

std::vector<std::string> CEditListCtrl::ColumnTexts(int column) const
{
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(rowCount()));
    for (int row = 0; row < rowCount(); ++row) {
        texts.push_back(GetItemText(row, column));
    }
    return texts;
}

CEditListCell* CEditListCtrl::EditSubLabel(int row, int column)
{
    if (row < 0 || row >= rowCount() || editCtrlId_ == 0) {
        return nullptr;
    }
    scrollTo(model()->index(row, 0), QAbstractItemView::EnsureVisible);
    if (column < 0 || column >= columnCount() || columnWidth(column) < NarrowestEditedColumn) {
        return nullptr;
    }
    editColumn_ = column;
    editRow_ = row;
    // A cell outside the view is scrolled in first.
    const int left = columnViewportPosition(column);
    if (left < 0 || left > viewport()->width()) {
        scrollTo(model()->index(row, column), QAbstractItemView::EnsureVisible);
    }
    const int x = columnViewportPosition(column) + 1;
    const int right = std::min(x + columnWidth(column) + 1, viewport()->width());
    const QRect cell(x, rowViewportPosition(row), std::max(right - x, 1), std::max(rowHeight(row) - 1, 1));

    auto* editor = new CEditListCell(this, row, column, QString::fromStdString(GetItemText(row, column)));
    const QTableWidgetItem* heading = horizontalHeaderItem(column);
    const Qt::Alignment alignment =
        heading != nullptr ? Qt::Alignment(heading->textAlignment()) & Qt::AlignHorizontal_Mask : Qt::AlignLeft;
    editor->setAlignment(alignment | Qt::AlignVCenter);
    editor->setGeometry(cell);
    // While the edit is open the list takes the focus from clicks only in its own handlers: a
    // click on the header must reach the header with the edit still open, because ending the
    // edit is then all the click does.
    setFocusPolicy(Qt::TabFocus);
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    editor->selectAll();
    editor_ = editor;
    Post(column, row, EditStarted);
    return editor;
}

void CEditListCtrl::OnEndLabelEdit(int row, int column, const std::optional<std::string>& text)
{
    if (editor_ != nullptr && editor_->Row() == row && editor_->Column() == column) {
        editor_ = nullptr;
    }
    setFocusPolicy(Qt::StrongFocus);
    const int editRow = editRow_ >= 0 ? editRow_ : row;
    const int editColumn = editColumn_ >= 0 ? editColumn_ : column;
    editRow_ = -1;
    editColumn_ = -1;
    if (!text) {
        Post(editColumn, editRow, EditEnded);
        return;
    }
    const EditListRules::Outcome outcome =
        rules_.EndEdit(editColumn, *text, ColumnTexts(editColumn), errorValueOverwrite_ != FALSE);
    Post(editColumn, editRow, EditEnded);
    if (!outcome.accepted) {
        if (warningBox_) {
            QMetaObject::invokeMethod(this, [this] { OnInputError(); }, Qt::QueuedConnection);
        } else {
            QMetaObject::invokeMethod(
                this, [this, editColumn, editRow] { emit InputError(editColumn, editRow); }, Qt::QueuedConnection);
        }
    }
    if (outcome.writeCell) {
        SetItemText(editRow, editColumn, outcome.cellText.c_str());
    }
}

void CEditListCtrl::OnInputError()
{
    platform::CurrentPrompter().MessageBox(rules_.ErrorMsg(), title_, MB_OK | MB_ICONSTOP);
}

int CEditListCtrl::HitTestEx(const QPoint& point, int* column) const
{
    const int row = rowAt(point.y());
    const int col = row >= 0 ? columnAt(point.x()) : -1;
    if (row < 0 || col < 0) {
        if (column != nullptr) {
            *column = -1;
        }
        return -1;
    }
    if (column != nullptr) {
        *column = col;
    }
    return row;
}

void CEditListCtrl::SelectAndFocusRow(int row)
{
    setCurrentCell(row, std::max(currentColumn(), 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void CEditListCtrl::mousePressEvent(QMouseEvent* event)
{
    if (editor_ != nullptr) {
        // The click ends the open edit first.
        setFocus(Qt::MouseFocusReason);
    }
    const int focusedRow = currentRow();
    QTableWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    int column = -1;
    const int row = HitTestEx(event->position().toPoint(), &column);
    if (row < 0) {
        return;
    }
    if (row != focusedRow) {
        SelectAndFocusRow(row);
        return;
    }
    if (rules_.IsColumnEditable(column) && (!entireRow_ || row == lastClickedRow_)) {
        if (editLabels_) {
            EditSubLabel(row, column);
        }
        return;
    }
    lastClickedRow_ = rules_.IsColumnEditable(column) ? row : -1;
    SelectAndFocusRow(row);
}

void CEditListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    int column = -1;
    const int row = HitTestEx(event->position().toPoint(), &column);
    if (row < 0) {
        return;
    }
    if (rules_.IsColumnEditable(column) && editLabels_) {
        EditSubLabel(row, column);
    } else {
        SelectAndFocusRow(row);
    }
}

void CEditListCtrl::OnColumnClick(int column)
{
    if (editor_ != nullptr) {
        // The click ends the edit and does nothing else.
        QWidget* owner = parentWidget() != nullptr ? parentWidget() : static_cast<QWidget*>(this);
        owner->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!rules_.IsColumnEditable(column)) {
        return;
    }
    LayoutColumnData(column);
    SortRows();
    Post(column, 0, ColumnSorted);
}

void CEditListCtrl::LayoutColumnData(int column)
{
    const int type = rules_.ColumnDataType(column);
    sortKeys_.clear();
    sortKeys_.reserve(static_cast<std::size_t>(rowCount()));
    for (int row = 0; row < rowCount(); ++row) {
        sortKeys_.push_back(EditListRules::MakeSortKey(type, GetItemText(row, column)));
    }
}

void CEditListCtrl::CleanupItemDataPointer(int /*column*/)
{
    sortKeys_.clear();
}

int CEditListCtrl::SortColumn(const EditListRules::SortKey& first, const EditListRules::SortKey& second)
{
    return EditListRules::CompareSortKeys(first, second);
}

void CEditListCtrl::SortRows()
{
    const int rows = rowCount();
    if (static_cast<int>(sortKeys_.size()) != rows) {
        return;
    }
    std::vector<int> order(static_cast<std::size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return SortColumn(sortKeys_[static_cast<std::size_t>(a)], sortKeys_[static_cast<std::size_t>(b)]) < 0;
    });
    std::vector<std::vector<QTableWidgetItem*>> cells(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            cells[static_cast<std::size_t>(row)].push_back(takeItem(row, column));
        }
    }
    std::vector<EditListRules::SortKey> keys;
    keys.reserve(sortKeys_.size());
    for (int row = 0; row < rows; ++row) {
        const std::size_t from = static_cast<std::size_t>(order[static_cast<std::size_t>(row)]);
        for (int column = 0; column < columnCount(); ++column) {
            setItem(row, column, cells[from][static_cast<std::size_t>(column)]);
        }
        keys.push_back(sortKeys_[from]);
    }
    sortKeys_ = std::move(keys);
}

void CEditListCtrl::Post(int column, int row, int code)
{
    QMetaObject::invokeMethod(this, [this, column, row, code] { emit EditNotify(column, row, code); },
                              Qt::QueuedConnection);
}
