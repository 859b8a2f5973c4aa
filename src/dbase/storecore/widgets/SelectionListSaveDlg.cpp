#include "dbase/storecore/widgets/SelectionListSaveDlg.h"

#include <algorithm>
#include <vector>

#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "platform/base/Format.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"
#include "system/toolbelt/objects/TypedIDs.h"

CSelectionListSaveDlg::CSelectionListSaveDlg(const char* caption, UINT templateId, QWidget* parent)
    : CSelectionListBaseDlg(caption, templateId, parent)
{
    setWindowTitle(QStringLiteral("Select or Enter Name for Saved List"));
    // A simple combo box: the edit field over the list that is always shown.
    auto* combo = new QWidget(this);
    IdentifyControl(combo, NameControlId);
    auto* layout = new QVBoxLayout(combo);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_pNameEdit = new QLineEdit(combo);
    m_pNameEdit->setObjectName(QStringLiteral("4224.edit"));
    m_pNameEdit->setMaxLength(static_cast<int>(MaxNameLength));
    m_pNameList = new QListWidget(combo);
    m_pNameList->setObjectName(QStringLiteral("4224.list"));
    m_pNameList->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_pNameEdit);
    layout->addWidget(m_pNameList, 1);
    PlaceControl(combo, 12, 12, 104, 144);

    AddButtons("&Save List", SaveButtonId);

    connect(m_pNameList, &QListWidget::currentTextChanged, m_pNameEdit, &QLineEdit::setText);
    OkOnDoubleClick(m_pNameList);
}

BOOL CSelectionListSaveDlg::OnInitDialog()
{
    // The template's caption stays; the caption handed to the constructor is not shown.
    m_pNameList->clear();
    std::vector<QString> names;
    for (POSITION position = m_ListSelections.GetHeadPosition(); position != nullptr;) {
        const CObSeqID* id = m_ListSelections.GetNext(position);
        if (id != nullptr) {
            names.push_back(QString::fromStdString(id->GetObName()));
        }
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& name : names) {
        m_pNameList->addItem(name);
    }
    const QString current = m_pListName ? QString::fromStdString(m_pListName->GetObName()) : QString();
    const QList<QListWidgetItem*> matches = m_pNameList->findItems(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!current.isEmpty() && !matches.isEmpty()) {
        m_pNameList->setCurrentItem(matches.front());
    }
    m_pNameEdit->setText(current);
    m_pNameEdit->selectAll();
    m_pNameEdit->setFocus(Qt::OtherFocusReason);
    return TRUE;
}

void CSelectionListSaveDlg::CloseDlg(UINT result)
{
    if (!m_pListName) {
        m_pListName = std::make_unique<CProjectID>();
    }
    if (result == static_cast<UINT>(IDOK)) {
        const std::string name = m_pNameEdit->text().toStdString();
        m_pListName->SetObName(name);
        const std::string& kept = m_pListName->GetObName();
        if (m_ListSelections.FindName(kept) == nullptr) {
            m_ListSelections.Insert(*m_pListName);
        } else {
            const int answer = platform::CurrentPrompter().MessageBox(
                platform::Format("%s already exists.\nDo you want to replace it?", kept.c_str()), std::string(),
                MB_YESNO | MB_ICONQUESTION);
            if (answer != IDYES) {
                return;
            }
        }
    } else {
        m_pListName->SetObName("");
    }
    CSelectionListBaseDlg::CloseDlg(result);
}
