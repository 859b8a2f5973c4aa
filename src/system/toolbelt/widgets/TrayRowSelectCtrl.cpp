#include "system/toolbelt/widgets/TrayRowSelectCtrl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "system/toolbelt/widgets/DibImage.h"
#include "system/toolbelt/widgets/DlgItem.h"
#include "system/toolbelt/widgets/PaletteManager.h"
#include "system/toolbelt/widgets/ToolbeltBitmaps.h"

namespace {

constexpr int RowDataRole = Qt::UserRole;

struct Pictures {
    UINT tray;
    UINT selected;
    UINT unselected;
    UINT selectedFocused;
};

Pictures PicturesFor(TRAYTYPE type, bool compact, bool confirmation)
{
    switch (type) {
    case TT_SAMPLE_PLATE:
        if (compact) {
            return {confirmation ? IDB_PLATE_SMALL_CONFIRM : IDB_SAMPLEPLATE_SMALL, IDB_SAMPLEPLATE_SMALL_ROW_SEL,
                    confirmation ? IDB_SAMPLEPLATE_SMALL_ROW_CONFIRM : IDB_SAMPLEPLATE_SMALL_ROW,
                    IDB_SAMPLEPLATE_SMALL_ROW_SELFOCUS};
        }
        return {IDB_SAMPLEPLATE, IDB_SAMPLEPLATE_ROW_SEL, IDB_SAMPLEPLATE_ROW, IDB_SAMPLEPLATE_ROW_SELFOCUS};
    case TT_BUFFER_PLATE:
        if (compact) {
            return {confirmation ? IDB_PLATE_SMALL_CONFIRM : IDB_BUFFERPLATE_SMALL, IDB_BUFFERPLATE_SMALL_ROW_SEL,
                    IDB_BUFFERPLATE_SMALL_ROW, IDB_BUFFERPLATE_SMALL_ROW_SELFOCUS};
        }
        return {IDB_BUFFERPLATE, IDB_BUFFERPLATE_ROW_SEL, IDB_BUFFERPLATE_ROW, IDB_BUFFERPLATE_ROW_SELFOCUS};
    case TT_WETTING_TRAY:
        if (compact) {
            return {IDB_WETTINGTRAY_SMALL, IDB_WETTINGTRAY_SMALL_ROW_SEL, IDB_WETTINGTRAY_SMALL_ROW,
                    IDB_WETTINGTRAY_SMALL_ROW_SELFOCUS};
        }
        return {IDB_WETTINGTRAY, IDB_WETTINGTRAY_ROW_SEL, IDB_WETTINGTRAY_ROW, IDB_WETTINGTRAY_ROW_SELFOCUS};
    default:
        return {0, 0, 0, 0};
    }
}

// Each row draws the band of the tray picture under it and, when selected or focused, its row
// picture on top.
class TrayRowDelegate : public QStyledItemDelegate {
public:
    explicit TrayRowDelegate(CTrayRowSelectCtrl* tray) : QStyledItemDelegate(tray), tray_(tray) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        CPaletteManager::DoRealize(tray_->isActiveWindow(), true);
        // A row spans the whole width of the list, whatever its measured width.
        const QRect band(0, option.rect.y(), tray_->viewport()->width(), option.rect.height());
        tray_->DrawItem(*painter, band, index.row(), (option.state & QStyle::State_Selected) != 0,
                        (option.state & QStyle::State_HasFocus) != 0);
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        return QSize(tray_->MeasureItemWidth(), tray_->MeasureItemHeight(index.row()));
    }

private:
    CTrayRowSelectCtrl* tray_;
};

} // namespace

CTrayRowSelectCtrl::CTrayRowSelectCtrl(int compact, int selectorId) : m_bCompact(compact), m_nSelectorId(selectorId)
{
    setItemDelegate(new TrayRowDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSpacing(0);
    setUniformItemSizes(false);
    hide();
}

CTrayRowSelectCtrl::~CTrayRowSelectCtrl() = default;

void CTrayRowSelectCtrl::LoadPictures()
{
    const Pictures ids = PicturesFor(m_nType, m_bCompact != 0, m_bConfirmation != FALSE);
    if (ids.tray == 0) {
        return;
    }
    m_dibTray.Load(ids.tray, ToolbeltResourceModule);
    m_dibSelected.Load(ids.selected, ToolbeltResourceModule);
    m_dibUnselected.Load(ids.unselected, ToolbeltResourceModule);
    m_dibSelectedFocused.Load(ids.selectedFocused, ToolbeltResourceModule);
    m_trayImage = DibToImage(m_dibTray);
    m_selectedImage = DibToImage(m_dibSelected);
    m_unselectedImage = DibToImage(m_dibUnselected);
    m_focusedImage = DibToImage(m_dibSelectedFocused);
}

void CTrayRowSelectCtrl::DrawItem(QPainter& painter, const QRect& band, int row, bool selected, bool focused) const
{
    if (!m_trayImage.isNull()) {
        painter.drawImage(band, m_trayImage, band);
    }
    if (row < 0 || (!selected && !focused)) {
        return;
    }
    const QImage& picture = selected && focused ? m_focusedImage : selected ? m_selectedImage : m_unselectedImage;
    if (!picture.isNull()) {
        painter.drawImage(RowPictureOrigin(row), picture);
    }
}

BOOL CTrayRowSelectCtrl::Attach(QWidget* placeholder, TRAYTYPE type, DWORD style)
{
    if (placeholder == nullptr) {
        return FALSE;
    }
    const UINT id = GetDlgCtrlID(placeholder);
    const QRect rect = placeholder->geometry();
    QWidget* parent = placeholder->parentWidget();
    delete placeholder;

    m_nType = type;
    LoadPictures();

    setParent(parent);
    SetDlgCtrlID(this, id);
    if ((style & LBS_MULTIPLESEL) != 0) {
        setSelectionMode(QAbstractItemView::MultiSelection);
    } else if ((style & LBS_EXTENDEDSEL) != 0) {
        setSelectionMode(QAbstractItemView::ExtendedSelection);
    } else {
        setSelectionMode(QAbstractItemView::SingleSelection);
    }
    setFocusPolicy((style & WS_TABSTOP) != 0 ? Qt::StrongFocus : Qt::ClickFocus);

    const int rows = type == TT_WETTING_TRAY ? 1 : 12;
    for (int row = 0; row < rows; ++row) {
        auto* entry = new QListWidgetItem(QStringLiteral("yo"), this);
        entry->setData(RowDataRole, static_cast<uint>(RowData));
    }
    setGeometry(rect.x(), rect.y(), m_dibTray.GetWidth(), std::abs(m_dibTray.GetHeight()));
    if ((style & WS_VISIBLE) != 0) {
        show();
    }
    return TRUE;
}

int CTrayRowSelectCtrl::MeasureItemHeight(int row) const
{
    if (m_bCompact) {
        return row == 0 && m_nType == TT_WETTING_TRAY ? 22 : 16;
    }
    if (row == 0) {
        return m_nType == TT_WETTING_TRAY ? 32 : 58;
    }
    if (row <= 10) {
        return PlateRowTops[row + 1] - PlateRowTops[row];
    }
    return std::abs(m_dibTray.GetHeight()) - PlateRowTops[std::min(row, 11)];
}

int CTrayRowSelectCtrl::MeasureItemWidth() const
{
    if (m_bCompact) {
        return m_nType == TT_WETTING_TRAY ? 153 : 147;
    }
    return 100;
}

QPoint CTrayRowSelectCtrl::RowPictureOrigin(int row) const
{
    const QModelIndex index = model()->index(row, 0);
    QPoint origin(0, visualRect(index).y());
    if (!m_bCompact) {
        if (m_nType == TT_WETTING_TRAY) {
            origin += QPoint(25, 5);
        } else {
            origin += QPoint(28, row == 0 ? 35 : 0);
        }
    }
    return origin;
}

BOOL CTrayRowSelectCtrl::GetSel(int row) const
{
    const QListWidgetItem* entry = item(row);
    return entry != nullptr && entry->isSelected() ? TRUE : FALSE;
}

void CTrayRowSelectCtrl::SetSel(int row, BOOL select)
{
    if (QListWidgetItem* entry = item(row); entry != nullptr) {
        entry->setSelected(select != FALSE);
    }
}

void CTrayRowSelectCtrl::SetCurSel(int row)
{
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

DWORD CTrayRowSelectCtrl::GetItemData(int row) const
{
    const QListWidgetItem* entry = item(row);
    return entry != nullptr ? entry->data(RowDataRole).toUInt() : 0;
}

void CTrayRowSelectCtrl::SetItemData(int row, DWORD data)
{
    if (QListWidgetItem* entry = item(row); entry != nullptr) {
        entry->setData(RowDataRole, static_cast<uint>(data));
    }
}

int CTrayRowSelectCtrl::RowAt(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    return index.isValid() ? index.row() : -1;
}

void CTrayRowSelectCtrl::mousePressEvent(QMouseEvent* event)
{
    m_nPressedRow = -1;
    const int row = RowAt(event->position().toPoint());
    if (row < 0 || GetItemData(row) != RowData) {
        return;
    }
    m_nPressedRow = row;
    QListWidget::mousePressEvent(event);
    m_bPressedRowState = GetSel(row);
    if (selectedItems().isEmpty() && m_nType != TT_WETTING_TRAY) {
        // A plate keeps one selected row: the press that cleared the last one is undone.
        m_bPressedRowState = !m_bPressedRowState;
        QListWidget::mousePressEvent(event);
    }
}

void CTrayRowSelectCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    const int row = RowAt(event->position().toPoint());
    if (m_nPressedRow < 0) {
        return;
    }
    if (row != m_nPressedRow) {
        const int pressed = m_nPressedRow;
        SetSel(pressed, m_bPressedRowState);
        emit rowReleasedAway(pressed, m_bPressedRowState, m_nSelectorId);
        QListWidget::mouseReleaseEvent(event);
        return;
    }
    if (GetItemData(row) == RowData) {
        QListWidget::mouseReleaseEvent(event);
    }
}
