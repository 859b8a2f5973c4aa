#include "platform/ui/QtPrompter.h"

#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ModalLoop.h"
#include "platform/ui/QtGuiThread.h"

#include <QApplication>
#include <QCloseEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <map>

namespace platform {
namespace {

QMessageBox::StandardButton StandardButtonFor(int id)
{
    switch (id) {
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDABORT:
        return QMessageBox::Abort;
    case IDRETRY:
        return QMessageBox::Retry;
    case IDIGNORE:
        return QMessageBox::Ignore;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon IconFor(UINT style)
{
    switch (MessageBoxIconOf(style)) {
    case MessageBoxIcon::Error:
        return QMessageBox::Critical;
    case MessageBoxIcon::Question:
        return QMessageBox::Question;
    case MessageBoxIcon::Warning:
        return QMessageBox::Warning;
    case MessageBoxIcon::Information:
        return QMessageBox::Information;
    case MessageBoxIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A box without Cancel (Yes/No, Abort/Retry/Ignore) can only be answered with one of its
// buttons; Qt would otherwise let Escape and the close box pick one.
class AnswerRequired : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            return true;
        }
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

QString CaptionOrDefault(const std::string& caption)
{
    // An empty caption is shown as "Error", as the original boxes showed it.
    return caption.empty() ? QStringLiteral("Error") : QString::fromStdString(caption);
}

int ShowMessageBox(const std::string& text, const std::string& caption, UINT style)
{
    QMessageBox box(IconFor(style), CaptionOrDefault(caption), QString::fromStdString(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    std::map<QAbstractButton*, int> ids;
    const int defaultId = MessageBoxDefaultButton(style);
    const int escapeId = MessageBoxEscapeButton(style);
    for (const int id : MessageBoxButtons(style)) {
        QPushButton* button = box.addButton(StandardButtonFor(id));
        ids[button] = id;
        if (id == defaultId) {
            box.setDefaultButton(button);
        }
        if (id == escapeId) {
            box.setEscapeButton(button);
        }
    }
    AnswerRequired answerRequired;
    if (escapeId == 0) {
        box.installEventFilter(&answerRequired);
    }
    {
        ModalLoopScope modal;
        box.exec();
    }
    const auto pressed = ids.find(box.clickedButton());
    return pressed != ids.end() ? pressed->second : (escapeId != 0 ? escapeId : defaultId);
}

std::optional<std::string> ShowInputBox(const std::string& prompt, const std::string& caption,
                                        const std::string& defaultText)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(QString::fromStdString(caption));
    dialog.setLabelText(QString::fromStdString(prompt));
    dialog.setTextValue(QString::fromStdString(defaultText));
    int result = QDialog::Rejected;
    {
        ModalLoopScope modal;
        result = dialog.exec();
    }
    if (result != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.textValue().toStdString();
}

} // namespace

int QtPrompter::MessageBox(const std::string& text, const std::string& caption, UINT style)
{
    int answer = 0;
    if (!RunOnGuiThread([&] { answer = ShowMessageBox(text, caption, style); })) {
        return UnattendedPrompter().MessageBox(text, caption, style);
    }
    return answer;
}

std::optional<std::string> QtPrompter::InputBox(const std::string& prompt, const std::string& caption,
                                                const std::string& defaultText)
{
    std::optional<std::string> answer;
    if (!RunOnGuiThread([&] { answer = ShowInputBox(prompt, caption, defaultText); })) {
        return UnattendedPrompter().InputBox(prompt, caption, defaultText);
    }
    return answer;
}

} // namespace platform
