#include "dbase/storecore/widgets/PropertyGridCtrl.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <set>

#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"

namespace {

constexpr int InitialRowCount = 100;
constexpr int BaseCharacters[3] = {3, 22, 23};
constexpr int PropertyFontPoints = 9;

QString ToQt(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

// Reports the start and the end of every cell edit to the grid, which decides what is stored.
class PropertyGridDelegate : public QStyledItemDelegate {
public:
    explicit PropertyGridDelegate(CPropertyGridCtrl& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        grid_.OnStartEditing(index.row() + 1, index.column() + 1);
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        grid_.m_editor = editor;
        (void)option;
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const auto* line = qobject_cast<QLineEdit*>(editor);
        if (line == nullptr)
            return;
        const std::string text = line->text().toStdString();
        if (grid_.OnEndEditing(index.row() + 1, index.column() + 1, text))
            model->setData(index, ToQt(text), Qt::EditRole);
    }

private:
    CPropertyGridCtrl& grid_;
};

CPropertyGridCtrl::CPropertyGridCtrl(QWidget* parent) : QTableWidget(parent)
{
    setItemDelegate(new PropertyGridDelegate(*this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setWordWrap(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void CPropertyGridCtrl::Init()
{
    setColumnCount(2);
    setHorizontalHeaderLabels({"PROPERTY", "VALUE"});
    horizontalHeader()->setFixedHeight(2 * fontMetrics().height() + 4);
    SetRowCount(InitialRowCount);
    ReSetRowHeight(1, InitialRowCount);
    trimWindow();
    ReSizeGrid();
}

std::string CPropertyGridCtrl::GetCellValue(int row, int column) const
{
    if (row < 1 || row > rowCount() || column < 1 || column > 2) {
        if (row == 0 && column >= 1 && column <= 2)
            return horizontalHeaderItem(column - 1) != nullptr
                       ? horizontalHeaderItem(column - 1)->text().toStdString()
                       : std::string();
        return {};
    }
    const QModelIndex index = model()->index(row - 1, column - 1);
    if (state() == QAbstractItemView::EditingState && index == currentIndex() && m_editor != nullptr) {
        const std::string text = m_editor->text().toStdString();
        return text == " " ? std::string() : text;
    }
    const QTableWidgetItem* cell = item(row - 1, column - 1);
    return cell != nullptr ? cell->text().toStdString() : std::string();
}

void CPropertyGridCtrl::SetCellValue(int row, int column, const std::string& text)
{
    if (column < 1 || column > 2)
        return;
    if (row == 0) {
        auto* header = horizontalHeaderItem(column - 1);
        if (header == nullptr)
            setHorizontalHeaderItem(column - 1, header = new QTableWidgetItem);
        header->setText(ToQt(text));
        return;
    }
    if (row > rowCount())
        return;
    QTableWidgetItem* cell = item(row - 1, column - 1);
    if (cell == nullptr) {
        StyleRow(row - 1);
        cell = item(row - 1, column - 1);
    }
    cell->setText(ToQt(text));
}

void CPropertyGridCtrl::SetRowCount(int count)
{
    const int old = rowCount();
    setRowCount(std::max(count, 0));
    for (int tableRow = old; tableRow < rowCount(); ++tableRow)
        StyleRow(tableRow);
    ReSetRowHeight(old + 1, rowCount());
}

std::pair<int, int> CPropertyGridCtrl::GetCurrentCell() const
{
    const QModelIndex index = currentIndex();
    if (!index.isValid())
        return {0, 0};
    return {index.row() + 1, index.column() + 1};
}

void CPropertyGridCtrl::SetCurrentCell(int row, int column)
{
    if (row < 1 || row > rowCount())
        return;
    // The row-header column has no cell of its own here: its row's name cell stands for it.
    setCurrentCell(row - 1, std::clamp(column, 1, 2) - 1);
}

std::vector<int> CPropertyGridCtrl::GetSelectedRows() const
{
    std::set<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        rows.insert(index.row() + 1);
    return {rows.begin(), rows.end()};
}

void CPropertyGridCtrl::SelectRow(int row)
{
    if (row >= 1 && row <= rowCount())
        selectRow(row - 1);
}

void CPropertyGridCtrl::RemoveRows(int first, int last)
{
    for (int row = std::min(last, rowCount()); row >= std::max(first, 1); --row)
        removeRow(row - 1);
}

void CPropertyGridCtrl::MoveRows(int first, int last, int direction)
{
    if (first < 1 || last > rowCount() || first > last || (direction != -1 && direction != 1))
        return;
    const int from = direction < 0 ? first - 1 : last + 1; // the row that changes sides
    if (from < 1 || from > rowCount())
        return;
    QList<QTableWidgetItem*> moving;
    for (int column = 0; column < 2; ++column)
        moving.append(takeItem(from - 1, column));
    if (direction < 0) {
        for (int row = first; row <= last; ++row)
            for (int column = 0; column < 2; ++column)
                setItem(row - 2, column, takeItem(row - 1, column));
        for (int column = 0; column < 2; ++column)
            setItem(last - 1, column, moving[column]);
    } else {
        for (int row = last; row >= first; --row)
            for (int column = 0; column < 2; ++column)
                setItem(row, column, takeItem(row - 1, column));
        for (int column = 0; column < 2; ++column)
            setItem(first - 1, column, moving[column]);
    }
}

int CPropertyGridCtrl::CharacterWidth() const
{
    return std::max(fontMetrics().averageCharWidth(), 1);
}

int CPropertyGridCtrl::BaseWidth(int column) const
{
    return column >= 0 && column <= 2 ? BaseCharacters[column] * CharacterWidth() : 0;
}

void CPropertyGridCtrl::ReSizeGrid()
{
    verticalHeader()->setFixedWidth(BaseWidth(0));
    for (int column = 1; column <= 2; ++column)
        setColumnWidth(column - 1, BaseWidth(column));
}

void CPropertyGridCtrl::trimWindow()
{
    const int edge = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    resize(width() + 2 * edge + 1, height() + 2 * edge + 1);
}

void CPropertyGridCtrl::ReSetRowHeight(int firstRow, int lastRow)
{
    const int standard = fontMetrics().height() + 4;
    for (int row = std::max(firstRow, 1); row <= std::min(lastRow, rowCount()); ++row)
        setRowHeight(row - 1, standard * 3 / 2);
}

void CPropertyGridCtrl::StyleRow(int tableRow)
{
    QFont font = this->font();
    font.setPointSize(PropertyFontPoints);
    for (int column = 0; column < 2; ++column) {
        QTableWidgetItem* cell = item(tableRow, column);
        if (cell == nullptr)
            setItem(tableRow, column, cell = new QTableWidgetItem);
        cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        cell->setFont(font);
    }
}

void CPropertyGridCtrl::OnStartEditing(int row, int column)
{
    m_bEditing = true;
    const QTableWidgetItem* cell = item(row - 1, column - 1);
    m_strOldText = cell != nullptr ? cell->text().toStdString() : std::string();
}

bool CPropertyGridCtrl::OnEndEditing(int row, int column, const std::string& text)
{
    if (row < 1 || column < 1)
        return true;
    if (!m_bEditing || text == m_strOldText)
        return true;
    m_bEditing = false;
    if (column == 1 && text.empty()) {
        if (GetCellValue(row, 2).empty()) {
            // The editor still sits on the row; the row goes once the editor is closed.
            QMetaObject::invokeMethod(this, [this, row] { RemoveRows(row, row); }, Qt::QueuedConnection);
            return false;
        }
        platform::CurrentPrompter().MessageBox("Property name cannot be empty.\nThe original name will be restored.",
                                               "", MB_ICONERROR | MB_OK);
        if (QTableWidgetItem* cell = item(row - 1, 0))
            cell->setText(ToQt(m_strOldText));
        return false;
    }
    emit HeditorChange(m_id);
    AdjustColumnWidth(row, column, text);
    return true;
}

void CPropertyGridCtrl::AdjustColumnWidth(int row, int column, const std::string& text)
{
    if (column > 2)
        return;
    const int length = static_cast<int>(text.size());
    if (length > BaseCharacters[column]) {
        m_tooLongCells.emplace_back(row, column);
        setColumnWidth(column - 1, length * CharacterWidth() + 10);
        return;
    }
    auto listed = std::find(m_tooLongCells.begin(), m_tooLongCells.end(), std::make_pair(row, column));
    if (listed != m_tooLongCells.end())
        m_tooLongCells.erase(listed);
    if (m_tooLongCells.empty())
        setColumnWidth(column - 1, BaseWidth(column));
}

void CPropertyGridCtrl::MoveTab(bool forward)
{
    if (rowCount() == 0)
        return;
    auto [row, column] = GetCurrentCell();
    if (row == 0) {
        SetCurrentCell(1, 1);
        return;
    }
    if (forward) {
        if (++column > 2) {
            column = 1;
            if (++row > rowCount())
                row = 1;
        }
    } else if (--column < 1) {
        column = 2;
        if (--row < 1)
            row = rowCount();
    }
    SetCurrentCell(row, column);
}

void CPropertyGridCtrl::MoveDown()
{
    const auto [row, column] = GetCurrentCell();
    if (row >= 1 && row < rowCount())
        SetCurrentCell(row + 1, column);
}

void CPropertyGridCtrl::ClearSelectedCells()
{
    bool cleared = false;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        if (QTableWidgetItem* cell = item(index.row(), index.column()); cell != nullptr && !cell->text().isEmpty()) {
            cell->setText({});
            cleared = true;
        }
    }
    // The editor has to know the grid differs from the set it shows.
    if (cleared)
        emit HeditorChange(m_id);
}

void CPropertyGridCtrl::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers held = event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier);
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab ||
        (enter && m_enterKeyAction == EnterActionDown)) {
        MoveTab(event->key() != Qt::Key_Backtab && !(event->key() == Qt::Key_Tab && (held & Qt::ShiftModifier)));
        event->accept();
        return;
    }
    if (enter && m_enterKeyAction != EnterActionNone && held == Qt::NoModifier) {
        MoveDown();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        const int answer = platform::CurrentPrompter().MessageBox(
            "You are about to clear the contents of the selected cells.\nDo you want to continue?", "",
            MB_ICONERROR | MB_YESNO);
        if (answer == IDYES)
            ClearSelectedCells();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void CPropertyGridCtrl::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    m_bEditing = false;
    switch (hint) {
    case QAbstractItemDelegate::EditNextItem:
        MoveTab(true);
        break;
    case QAbstractItemDelegate::EditPreviousItem:
        MoveTab(false);
        break;
    case QAbstractItemDelegate::SubmitModelCache: // Enter in the editor: as Enter in the grid
        if (m_enterKeyAction == EnterActionDown)
            MoveTab(true);
        else if (m_enterKeyAction != EnterActionNone)
            MoveDown();
        break;
    default:
        break;
    }
}

void CPropertyGridCtrl::Paste()
{
    auto [row, column] = GetCurrentCell();
    if (row < 1)
        return;
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    bool changed = false;
    for (const QString& line : text.split('\n')) {
        if (row > rowCount())
            break;
        int target = column;
        for (const QString& field : QString(line).remove('\r').split('\t')) {
            if (target > 2)
                break; // a paste never adds columns
            SetCellValue(row, target++, field.toStdString());
            changed = true;
        }
        ++row;
    }
    if (changed)
        emit HeditorChange(m_id);
    viewport()->update();
}
