#include "dbase/storecore/widgets/YxPropertySetEditor.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "dbase/storecore/Storekeeper.h"
#include "dbase/storecore/widgets/PropertyGridCtrl.h"
#include "dbase/storecore/widgets/PropertySetNameDlg.h"
#include "platform/base/Format.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"
#include "system/toolbelt/widgets/DlgItem.h"

namespace {

QPushButton* MakeButton(QWidget* parent, const char* text, UINT id)
{
    auto* button = new QPushButton(text, parent);
    SetDlgCtrlID(button, id);
    // Enter must not press any button of the editor.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// Marks the editor's own changes of the set list, which are no user's choice.
class ListFilling {
public:
    explicit ListFilling(int& depth) : depth_(depth) { ++depth_; }
    ~ListFilling() { --depth_; }
    ListFilling(const ListFilling&) = delete;
    ListFilling& operator=(const ListFilling&) = delete;

private:
    int& depth_;
};

} // namespace

YxPropertySetEditor::YxPropertySetEditor(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Sample Property Sets");
    auto* layout = new QHBoxLayout(this);

    auto* sets = new QGroupBox(" Defined &Sets ", this);
    auto* setsLayout = new QVBoxLayout(sets);
    m_pSetList = new QListWidget(sets);
    m_pSetList->setSortingEnabled(true);
    SetDlgCtrlID(m_pSetList, IdSetList);
    setsLayout->addWidget(m_pSetList);
    auto* setButtons = new QHBoxLayout;
    setButtons->addWidget(MakeButton(sets, "&Create...", IdCreate));
    setButtons->addWidget(MakeButton(sets, "&Delete", IdDelete));
    setsLayout->addLayout(setButtons);
    layout->addWidget(sets, 2);

    auto* properties = new QGroupBox(" &Properties ", this);
    auto* propertiesLayout = new QHBoxLayout(properties);
    m_pGrid = new CPropertyGridCtrl(properties);
    m_pGrid->SetDlgCtrlId(IdGrid);
    SetDlgCtrlID(m_pGrid, IdGrid);
    propertiesLayout->addWidget(m_pGrid, 1);
    auto* rowButtons = new QVBoxLayout;
    rowButtons->addWidget(MakeButton(properties, "ADD", IdAddRow));
    rowButtons->addWidget(MakeButton(properties, "DELETE", IdDeleteRows));
    rowButtons->addWidget(MakeButton(properties, "UP", IdRowUp));
    rowButtons->addWidget(MakeButton(properties, "DOWN", IdRowDown));
    rowButtons->addStretch();
    propertiesLayout->addLayout(rowButtons);
    layout->addWidget(properties, 5);

    auto* closeButtons = new QVBoxLayout;
    closeButtons->addWidget(MakeButton(this, "OK", IdOk));
    closeButtons->addWidget(MakeButton(this, "Cancel", IDCANCEL));
    closeButtons->addStretch();
    layout->addLayout(closeButtons);

    connect(Button(IdOk), &QPushButton::clicked, this, &YxPropertySetEditor::OnOK);
    connect(Button(IDCANCEL), &QPushButton::clicked, this, [this] { done(IDCANCEL); });
    connect(Button(IdDelete), &QPushButton::clicked, this, &YxPropertySetEditor::OnDeleteSet);
    connect(Button(IdCreate), &QPushButton::clicked, this, &YxPropertySetEditor::OnCreateSet);
    connect(Button(IdAddRow), &QPushButton::clicked, this, &YxPropertySetEditor::OnAddRow);
    connect(Button(IdDeleteRows), &QPushButton::clicked, this, &YxPropertySetEditor::OnDeleteRows);
    connect(Button(IdRowUp), &QPushButton::clicked, this, &YxPropertySetEditor::OnRowUp);
    connect(Button(IdRowDown), &QPushButton::clicked, this, &YxPropertySetEditor::OnRowDown);
    connect(m_pSetList, &QListWidget::currentRowChanged, this, [this] {
        if (m_nFillingList == 0)
            OnSelChangeSet();
    });
    connect(m_pGrid, &CPropertyGridCtrl::HeditorChange, this, &YxPropertySetEditor::OnHeditorChange);
    resize(760, 380);
}

YxPropertySetEditor::~YxPropertySetEditor() = default;

QPushButton* YxPropertySetEditor::Button(UINT id) const
{
    return qobject_cast<QPushButton*>(GetDlgItem(this, id));
}

int YxPropertySetEditor::DoModal(const YxDictionary* dictionary)
{
    m_model.Begin(dictionary);
    m_bGridEdited = FALSE;
    if (!OnInitDialog())
        return IDCANCEL;
    const int result = exec();
    return result == IDOK ? IDOK : IDCANCEL;
}

bool YxPropertySetEditor::OnInitDialog()
{
    m_model.LoadSets(CStorekeeper().OpenDefaultDatabase(-1, 0));
    FillSetList();
    m_pGrid->Init();
    if (!m_model.Open([this] { return AskSaveName(); }))
        return false;
    FillSetList();
    TransferToControls();
    return true;
}

YxPropertySetEditorModel::SaveAnswer YxPropertySetEditor::AskSaveName()
{
    CPropertySetNameDlg dialog(CPropertySetNameDlg::IddSave, this);
    YxPropertySetEditorModel::SaveAnswer answer;
    switch (dialog.DoModal()) {
    case IDOK:
        answer.choice = YxPropertySetEditorModel::SaveAnswer::Save;
        answer.name = dialog.m_strName;
        break;
    case static_cast<int>(CPropertySetNameDlg::IdDontSave):
        answer.choice = YxPropertySetEditorModel::SaveAnswer::DontSave;
        break;
    default:
        answer.choice = YxPropertySetEditorModel::SaveAnswer::Cancel;
        break;
    }
    return answer;
}

void YxPropertySetEditor::FillSetList()
{
    const ListFilling filling(m_nFillingList);
    m_pSetList->clear();
    for (const std::string& name : m_model.Names())
        m_pSetList->addItem(QString::fromStdString(name));
}

void YxPropertySetEditor::TransferToControls()
{
    const ListFilling filling(m_nFillingList);
    const QString selected = QString::fromStdString(m_model.Selected());
    const QList<QListWidgetItem*> found = m_pSetList->findItems(selected, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!selected.isEmpty() && !found.isEmpty()) {
        m_pSetList->setCurrentItem(found.front());
    } else {
        m_pSetList->setCurrentRow(-1);
        m_pSetList->clearSelection();
    }
    const bool stored = m_model.LoadSelected();
    UpdateGridData(m_model.Working());
    Button(IdDelete)->setEnabled(stored);
}

void YxPropertySetEditor::TransferFromControls()
{
    const QListWidgetItem* current = m_pSetList->currentItem();
    m_model.Select(current != nullptr && current->isSelected() ? current->text().toStdString() : std::string());
    m_model.TakeGridContent(GetGridData());
    Button(IdDelete)->setEnabled(m_model.IsStored(m_model.Selected()));
}

void YxPropertySetEditor::fetchHeditorChanges()
{
    if (!m_bGridEdited)
        return;
    m_bGridEdited = FALSE;
    m_model.FetchGridEdits(GetGridData());
}

YxDictionary YxPropertySetEditor::GetGridData() const
{
    YxDictionary dictionary;
    for (int row = 1; row <= m_pGrid->GetRowCount(); ++row)
        dictionary.SetEntry(m_pGrid->GetCellValue(row, 1).c_str(), m_pGrid->GetCellValue(row, 2).c_str());
    return dictionary;
}

void YxPropertySetEditor::UpdateGridData(const YxDictionary& dictionary)
{
    if (m_pGrid == nullptr)
        return;
    const int count = static_cast<int>(dictionary.GetCount());
    m_pGrid->setRowCount(0);
    m_pGrid->SetRowCount(count);
    for (int entry = 0; entry < count; ++entry) {
        std::string value;
        const char* key = dictionary.GetAt(static_cast<UINT>(entry), value);
        m_pGrid->SetCellValue(entry + 1, 1, key != nullptr ? key : "");
        m_pGrid->SetCellValue(entry + 1, 2, value);
    }
    m_pGrid->viewport()->update();
}

bool YxPropertySetEditor::CheckPropertyListCells()
{
    for (int row = 1; row <= m_pGrid->GetRowCount(); ++row) {
        if (!m_pGrid->GetCellValue(row, 1).empty())
            continue;
        platform::CurrentPrompter().MessageBox("The property name cannot be empty.", windowTitle().toStdString(), MB_OK);
        m_pGrid->SelectRow(row);
        m_pGrid->SetCurrentCell(row, 1);
        m_pGrid->setFocus();
        return false;
    }
    return true;
}

void YxPropertySetEditor::OnSelChangeSet()
{
    fetchHeditorChanges();
    const QListWidgetItem* current = m_pSetList->currentItem();
    m_model.Select(current != nullptr ? current->text().toStdString() : std::string());
    TransferToControls();
}

void YxPropertySetEditor::OnOK()
{
    fetchHeditorChanges();
    TransferFromControls();
    if (!CheckPropertyListCells())
        return;
    if (m_model.IsModified())
        m_model.SaveSets(CStorekeeper().OpenDefaultDatabase(-1, 0));
    done(IDOK);
}

void YxPropertySetEditor::OnDeleteSet()
{
    fetchHeditorChanges();
    if (!m_model.IsStored(m_model.Selected()))
        return;
    const std::string question =
        platform::Format("Are you sure you want to delete\nproperty set '%s'?", m_model.Selected());
    if (platform::CurrentPrompter().MessageBox(question, "Delete Property Set", MB_ICONQUESTION | MB_YESNO) != IDYES)
        return;
    m_model.DeleteSelected();
    FillSetList();
    TransferToControls();
}

void YxPropertySetEditor::OnCreateSet()
{
    fetchHeditorChanges();
    for (;;) {
        CPropertySetNameDlg dialog(CPropertySetNameDlg::IddCreate, this);
        dialog.m_names = m_model.Names();
        if (dialog.DoModal() != IDOK)
            return;
        if (m_model.CreateSet(dialog.m_strName, dialog.m_strCopyFrom)) {
            FillSetList();
            TransferToControls();
            return;
        }
        const std::string message =
            platform::Format("Property set '%s' already exists.\nPlease choose another name.", dialog.m_strName);
        if (platform::CurrentPrompter().MessageBox(message, windowTitle().toStdString(),
                                                   MB_ICONINFORMATION | MB_OKCANCEL) != IDOK)
            return;
    }
}

void YxPropertySetEditor::OnAddRow()
{
    if (!CheckPropertyListCells())
        return;
    const int row = m_pGrid->GetRowCount() + 1;
    m_pGrid->SetRowCount(row);
    m_pGrid->SetCurrentCell(row, 1);
    m_pGrid->setFocus();
    m_bGridEdited = TRUE;
}

void YxPropertySetEditor::OnDeleteRows()
{
    const std::vector<int> selected = m_pGrid->GetSelectedRows();
    if (m_pGrid->GetRowCount() < 1 || selected.empty())
        return;
    if (platform::CurrentPrompter().MessageBox(
            "You are about to delete the selected rows from this property set.\n Do you want to continue?",
            windowTitle().toStdString(), MB_ICONERROR | MB_YESNO) != IDYES)
        return;
    for (auto row = selected.rbegin(); row != selected.rend(); ++row) {
        if (*row >= 1 && *row <= m_pGrid->GetRowCount())
            m_pGrid->RemoveRows(*row, *row);
    }
    m_bGridEdited = TRUE;
}

void YxPropertySetEditor::OnRowUp()
{
    const std::vector<int> selected = m_pGrid->GetSelectedRows();
    if (m_pGrid->GetRowCount() < 2 || selected.empty() || selected.front() <= 1)
        return;
    m_pGrid->MoveRows(selected.front(), selected.back(), -1);
    m_pGrid->clearSelection();
    m_pGrid->SetCurrentCell(selected.front() - 1, 0);
    m_bGridEdited = TRUE;
}

void YxPropertySetEditor::OnRowDown()
{
    const std::vector<int> selected = m_pGrid->GetSelectedRows();
    if (m_pGrid->GetRowCount() < 2 || selected.empty() || selected.back() >= m_pGrid->GetRowCount())
        return;
    m_pGrid->MoveRows(selected.front(), selected.back(), 1);
    m_pGrid->clearSelection();
    m_pGrid->SetCurrentCell(selected.front() + 1, 0);
    m_bGridEdited = TRUE;
}

void YxPropertySetEditor::OnHeditorChange(UINT gridId)
{
    (void)gridId;
    m_bGridEdited = TRUE;
}

void YxPropertySetEditor::keyPressEvent(QKeyEvent* event)
{
    // The standard OK command (Enter) does nothing here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
