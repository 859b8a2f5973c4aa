#include "system/toolbelt/widgets/ComboBoxAc.h"

#include <QKeyEvent>
#include <QLineEdit>

CComboBoxAc::CComboBoxAc(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // The list is the combo box's own; typing neither adds entries nor uses Qt's completer.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this, &CComboBoxAc::OnEditUpdate);
}

int CComboBoxAc::FindCompletion(const QStringList& entries, const QString& typed)
{
    if (typed.isEmpty()) {
        return -1;
    }
    for (qsizetype index = 0; index < entries.size(); ++index) {
        if (entries[index].startsWith(typed, Qt::CaseInsensitive)) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

bool CComboBoxAc::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        m_bAutoComplete = key == Qt::Key_Delete || key == Qt::Key_Backspace ? FALSE : TRUE;
    }
    return QComboBox::eventFilter(watched, event);
}

void CComboBoxAc::OnEditUpdate(const QString& typed)
{
    if (!m_bAutoComplete) {
        return;
    }
    QStringList entries;
    for (int index = 0; index < count(); ++index) {
        entries << itemText(index);
    }
    const int match = FindCompletion(entries, typed);
    QLineEdit* edit = lineEdit();
    if (match >= 0) {
        setCurrentIndex(match);
        edit->setText(entries[match]);
    } else {
        edit->setText(typed);
    }
    // The completed part is selected, so the next key replaces it.
    const int typedLength = static_cast<int>(typed.size());
    edit->setSelection(typedLength, static_cast<int>(edit->text().size()) - typedLength);
}
