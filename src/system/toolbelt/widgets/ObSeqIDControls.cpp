#include "system/toolbelt/widgets/ObSeqIDControls.h"

#include <QApplication>
#include <QHeaderView>

#include <optional>

#include "system/toolbelt/widgets/ControlNotify.h"
#include "system/toolbelt/widgets/DlgItem.h"
#include "system/toolbelt/widgets/ObSeqIDDisplay.h"

namespace {

constexpr int IdRole = Qt::UserRole;

QVariant IdData(CObSeqID* id)
{
    return QVariant::fromValue(reinterpret_cast<quintptr>(id));
}

CObSeqID* IdOf(const QVariant& data)
{
    return reinterpret_cast<CObSeqID*>(data.value<quintptr>());
}

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string DisplayString(const CObSeqID& id)
{
    std::string text;
    id.GetIDString(text);
    return text;
}

// The common start of the controls' DisplayList: the control is emptied and keeps its copy of
// the identifier to select. The answer when there is nothing to show: FALSE for no list, TRUE
// for an empty one.
template <class Control>
std::optional<BOOL> StartDisplay(Control& control, const CObSeqIDList* list, const CObSeqID* select,
                                 std::unique_ptr<CObSeqID>& kept)
{
    control.clear();
    if (list == nullptr) {
        return FALSE;
    }
    obseqid_display::KeepSelected(kept, select);
    if (list->IsEmpty()) {
        return TRUE;
    }
    return std::nullopt;
}

} // namespace

// --- List box ---

CObSeqIDListBox::CObSeqIDListBox(QWidget* parent) : QListWidget(parent) {}

CObSeqIDListBox::~CObSeqIDListBox() = default;

BOOL CObSeqIDListBox::DisplayList(CObSeqIDList* list, const CObSeqID* select)
{
    if (const std::optional<BOOL> answer = StartDisplay(*this, list, select, m_pSelected)) {
        return *answer;
    }
    for (POSITION position = list->GetHeadPosition(); position != nullptr;) {
        CObSeqID* id = list->GetNext(position);
        if (id != nullptr) {
            auto* entry = new QListWidgetItem(Text(DisplayString(*id)), this);
            entry->setData(IdRole, IdData(id));
        }
    }
    int selected = 0;
    if (m_pSelected) {
        const QString prefix = Text(DisplayString(*m_pSelected));
        for (int row = 0; row < count(); ++row) {
            if (item(row)->text().startsWith(prefix, Qt::CaseInsensitive)) {
                selected = row;
                break;
            }
        }
    }
    if (count() > 0) {
        if (selectionMode() == QAbstractItemView::SingleSelection) {
            setCurrentRow(selected);
        } else {
            setCurrentRow(selected, QItemSelectionModel::Select);
        }
    }
    return TRUE;
}

int CObSeqIDListBox::GetSelectedList(std::vector<CObSeqID*>& out) const
{
    out.clear();
    if (selectionMode() == QAbstractItemView::SingleSelection) {
        const QListWidgetItem* entry = currentItem();
        if (entry != nullptr && entry->isSelected() && IdOf(entry->data(IdRole)) != nullptr) {
            out.push_back(IdOf(entry->data(IdRole)));
        }
        return static_cast<int>(out.size());
    }
    for (int row = 0; row < count(); ++row) {
        if (item(row)->isSelected() && IdOf(item(row)->data(IdRole)) != nullptr) {
            out.push_back(IdOf(item(row)->data(IdRole)));
        }
    }
    return static_cast<int>(out.size());
}

// --- List view ---

CObSeqIDListCtrl::CObSeqIDListCtrl(BOOL barcodeColumn, QWidget* parent)
    : QTreeWidget(parent), m_bBarcodeColumn(barcodeColumn)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAllColumnsShowFocus(true);
}

CObSeqIDListCtrl::~CObSeqIDListCtrl() = default;

BOOL CObSeqIDListCtrl::DisplayList(CObSeqIDList* list, const CObSeqID* select)
{
    if (const std::optional<BOOL> answer = StartDisplay(*this, list, select, m_pSelected)) {
        return *answer;
    }
    for (POSITION position = list->GetHeadPosition(); position != nullptr;) {
        CObSeqID* id = list->GetNext(position);
        if (id == nullptr) {
            return TRUE;
        }
        auto* row = new QTreeWidgetItem(this);
        const std::vector<std::string> texts = obseqid_display::ListRowTexts(*id, m_bBarcodeColumn);
        for (std::size_t column = 0; column < texts.size(); ++column) {
            row->setText(static_cast<int>(column), Text(texts[column]));
        }
        row->setData(0, IdRole, IdData(id));
    }
    int selected = 0;
    if (m_pSelected) {
        const QString name = Text(DisplayString(*m_pSelected));
        for (int row = 0; row < topLevelItemCount(); ++row) {
            if (topLevelItem(row)->text(0) == name) {
                selected = row;
                break;
            }
        }
    }
    SetSel(selected);
    return TRUE;
}

int CObSeqIDListCtrl::GetSelectedList(std::vector<CObSeqID*>& out) const
{
    out.clear();
    for (int row = 0; row < topLevelItemCount(); ++row) {
        const QTreeWidgetItem* entry = topLevelItem(row);
        if (entry->isSelected() && IdOf(entry->data(0, IdRole)) != nullptr) {
            out.push_back(IdOf(entry->data(0, IdRole)));
        }
    }
    return static_cast<int>(out.size());
}

BOOL CObSeqIDListCtrl::GetSel(int row) const
{
    const QTreeWidgetItem* entry = row >= 0 ? topLevelItem(row) : nullptr;
    return entry != nullptr && entry->isSelected() ? TRUE : FALSE;
}

int CObSeqIDListCtrl::SetSel(int row)
{
    QTreeWidgetItem* entry = row >= 0 ? topLevelItem(row) : nullptr;
    if (entry == nullptr) {
        return -1;
    }
    entry->setSelected(true);
    return row;
}

UINT CObSeqIDListCtrl::GetSelectedCount() const
{
    return static_cast<UINT>(selectedItems().size());
}

BOOL CObSeqIDListCtrl::SetSelectText(const std::string& name, BOOL keepOthers)
{
    QTreeWidgetItem* match = nullptr;
    for (int row = 0; row < topLevelItemCount() && match == nullptr; ++row) {
        const CObSeqID* id = IdOf(topLevelItem(row)->data(0, IdRole));
        if (id != nullptr && id->GetObName() == name) {
            match = topLevelItem(row);
        }
    }
    if (match == nullptr) {
        return FALSE;
    }
    if (!keepOthers) {
        for (int row = 0; row < topLevelItemCount(); ++row) {
            if (topLevelItem(row) != match) {
                topLevelItem(row)->setSelected(false);
            }
        }
    }
    match->setSelected(true);
    scrollToItem(match);
    return TRUE;
}

// --- Combo box ---

CObSeqIDComboBox::CObSeqIDComboBox(bool sorted, QWidget* parent) : QComboBox(parent), m_bSorted(sorted)
{
    connect(this, &QComboBox::activated, this, &CObSeqIDComboBox::OnSelChange);
}

BOOL CObSeqIDComboBox::SubclassDlgItem(UINT id, QWidget* parent)
{
    if (parent == nullptr || id == 0) {
        return FALSE;
    }
    m_nID = id;
    m_pParent = parent;
    QWidget* placeholder = GetDlgItem(parent, id);
    if (placeholder != nullptr && placeholder != this) {
        QWidget* holder = placeholder->parentWidget();
        setParent(holder);
        setGeometry(placeholder->geometry());
        delete placeholder;
    } else if (parentWidget() == nullptr) {
        setParent(parent);
    }
    SetDlgCtrlID(this, id);
    show();
    return TRUE;
}

void CObSeqIDComboBox::AddName(const QString& name)
{
    int at = count();
    if (m_bSorted) {
        at = m_bWithNone ? 1 : 0;
        while (at < count() && itemText(at).compare(name, Qt::CaseInsensitive) <= 0) {
            ++at;
        }
    }
    insertItem(at, name);
}

void CObSeqIDComboBox::DisplayList(const CObSeqID& select, CObSeqIDList* list, BOOL withNone)
{
    m_bWithNone = withNone;
    m_bFilling = true;
    clear();
    if (list == nullptr) {
        m_bFilling = false;
        return;
    }
    if (withNone) {
        addItem(QString::fromLatin1(NoneEntry));
    }
    for (POSITION position = list->GetHeadPosition(); position != nullptr;) {
        const CObSeqID* id = list->GetNext(position);
        if (id != nullptr) {
            AddName(Text(id->GetObName()));
        }
    }
    const QString prefix = Text(select.GetObName());
    int selected = -1;
    for (int index = 0; index < count(); ++index) {
        if (itemText(index).startsWith(prefix, Qt::CaseInsensitive)) {
            selected = index;
            break;
        }
    }
    setCurrentIndex(selected);
    m_bFilling = false;
}

int CObSeqIDComboBox::GetSelectedID(CObSeqID& id) const
{
    const int selected = currentIndex();
    if (selected < 0 || (m_bWithNone && selected == 0)) {
        id.SetObName("");
        return selected;
    }
    id.SetObName(itemText(selected).toStdString());
    return selected;
}

void CObSeqIDComboBox::OnSelChange(int index)
{
    if (m_bFilling) {
        return;
    }
    if (index < 0 || (m_bWithNone && index == 0)) {
        setCurrentIndex(-1);
    }
    if (m_pParent) {
        ControlNotifyEvent notify(WM_COMMAND, this, m_nID, SelectionNotifyCode);
        QApplication::sendEvent(m_pParent, &notify);
    }
}

// --- Tree ---

CObSeqIDTreeCtrl::CObSeqIDTreeCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

CObSeqIDTreeCtrl::~CObSeqIDTreeCtrl() = default;

BOOL CObSeqIDTreeCtrl::DisplayList(CObSeqIDList* list, const CObSeqID* select)
{
    const std::optional<BOOL> answer = StartDisplay(*this, list, select, m_pSelected);
    if (answer && *answer == FALSE) {
        return FALSE;
    }
    m_strSelected = m_pSelected ? DisplayString(*m_pSelected) : std::string();
    const obseqid_display::Tree tree = obseqid_display::BuildTree(*list, m_pSelected ? &m_strSelected : nullptr);
    std::vector<QTreeWidgetItem*> made;
    for (const obseqid_display::TreeItem& node : tree.items) {
        QTreeWidgetItem* item = node.parent < 0 ? new QTreeWidgetItem(this)
                                                : new QTreeWidgetItem(made[static_cast<std::size_t>(node.parent)]);
        item->setText(0, Text(node.text));
        item->setData(0, IdRole, IdData(node.id));
        item->setChildIndicatorPolicy(node.childCount > 0 ? QTreeWidgetItem::ShowIndicator
                                                          : QTreeWidgetItem::DontShowIndicatorWhenChildless);
        made.push_back(item);
    }
    for (std::size_t index = 0; index < made.size(); ++index) {
        made[index]->setExpanded(tree.items[index].expanded);
    }
    QTreeWidgetItem* selected = tree.selected >= 0 ? made[static_cast<std::size_t>(tree.selected)] : topLevelItem(0);
    if (selected != nullptr) {
        setCurrentItem(selected);
    }
    return TRUE;
}

int CObSeqIDTreeCtrl::GetSelectedList(std::vector<CObSeqID*>& out) const
{
    out.clear();
    const QTreeWidgetItem* selected = currentItem();
    if (selected != nullptr && IdOf(selected->data(0, IdRole)) != nullptr) {
        out.push_back(IdOf(selected->data(0, IdRole)));
    }
    return static_cast<int>(out.size());
}
