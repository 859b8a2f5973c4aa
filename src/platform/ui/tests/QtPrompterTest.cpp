#include "platform/ui/QtPrompter.h"

#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ModalLoop.h"
#include "QtTestApplication.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace platform {
namespace {

using testing_support::TestApplication;
using testing_support::WhenModal;

QStringList ButtonTexts(QMessageBox& box)
{
    QStringList texts;
    for (QAbstractButton* button : box.buttons()) {
        texts.append(button->text().remove('&'));
    }
    texts.sort();
    return texts;
}

void PressEscape(QMessageBox& box)
{
    QWidget* target = box.focusWidget() != nullptr ? box.focusWidget() : &box;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

TEST(QtPrompterTest, ShowsTheBoxOfTheStyleAndReturnsThePressedButton)
{
    TestApplication();
    QtPrompter prompter;
    int depthWhileShown = 0;
    WhenModal<QMessageBox> user([&](QMessageBox& box) {
        depthWhileShown = ModalLoopDepth();
        EXPECT_EQ(box.windowTitle(), "Sample Sheet");
        EXPECT_EQ(box.text(), "Save the changes to plate P-17?");
        EXPECT_EQ(box.icon(), QMessageBox::Question);
        EXPECT_EQ(ButtonTexts(box), QStringList({"Cancel", "No", "Yes"}));
        EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
        const std::filesystem::path folder = std::filesystem::path(VAZ_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(box.grab().save(QString::fromStdString((folder / "prompter.png").string())));
        box.button(QMessageBox::No)->click();
    });
    const int answer = prompter.MessageBox("Save the changes to plate P-17?", "Sample Sheet",
                                           MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_TRUE(user.Ran());
    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(depthWhileShown, 1);
    EXPECT_EQ(ModalLoopDepth(), 0);
}

struct PressCase {
    UINT style;
    QMessageBox::StandardButton press;
    int answer;
    QMessageBox::Icon icon;
};

class QtPrompterPressTest : public testing::TestWithParam<PressCase> {};

TEST_P(QtPrompterPressTest, MapsEveryButtonToItsId)
{
    TestApplication();
    QtPrompter prompter;
    WhenModal<QMessageBox> user([&](QMessageBox& box) {
        EXPECT_EQ(box.icon(), GetParam().icon);
        ASSERT_NE(box.button(GetParam().press), nullptr);
        box.button(GetParam().press)->click();
    });
    EXPECT_EQ(prompter.MessageBox("Text", "Caption", GetParam().style), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, QtPrompterPressTest,
    testing::Values(PressCase{MB_OK | MB_ICONINFORMATION, QMessageBox::Ok, IDOK, QMessageBox::Information},
                    PressCase{MB_OKCANCEL | MB_ICONWARNING, QMessageBox::Cancel, IDCANCEL, QMessageBox::Warning},
                    PressCase{MB_ABORTRETRYIGNORE | MB_ICONERROR, QMessageBox::Abort, IDABORT, QMessageBox::Critical},
                    PressCase{MB_ABORTRETRYIGNORE, QMessageBox::Retry, IDRETRY, QMessageBox::NoIcon},
                    PressCase{MB_ABORTRETRYIGNORE, QMessageBox::Ignore, IDIGNORE, QMessageBox::NoIcon},
                    PressCase{MB_YESNO, QMessageBox::Yes, IDYES, QMessageBox::NoIcon},
                    PressCase{MB_RETRYCANCEL, QMessageBox::Retry, IDRETRY, QMessageBox::NoIcon}));

TEST(QtPrompterTest, EscapeCancelsOnlyABoxThatHasCancel)
{
    TestApplication();
    QtPrompter prompter;
    {
        WhenModal<QMessageBox> user([](QMessageBox& box) { PressEscape(box); });
        EXPECT_EQ(prompter.MessageBox("Stop the run?", "Run", MB_OKCANCEL), IDCANCEL);
    }
    {
        bool stayedOpen = false;
        WhenModal<QMessageBox> user([&](QMessageBox& box) {
            PressEscape(box);
            box.close();
            stayedOpen = box.isVisible();
            box.button(QMessageBox::Yes)->click();
        });
        EXPECT_EQ(prompter.MessageBox("Stop the run?", "Run", MB_YESNO | MB_DEFBUTTON2), IDYES);
        EXPECT_TRUE(stayedOpen);
    }
}

TEST(QtPrompterTest, EmptyCaptionIsShownAsError)
{
    TestApplication();
    QtPrompter prompter;
    QString title;
    WhenModal<QMessageBox> user([&](QMessageBox& box) {
        title = box.windowTitle();
        box.button(QMessageBox::Ok)->click();
    });
    prompter.MessageBox("No instrument found.", "", MB_OK | MB_ICONERROR);
    EXPECT_EQ(title, "Error");
}

TEST(QtPrompterTest, InputBoxReturnsTheTextOrNothingWhenCancelled)
{
    TestApplication();
    QtPrompter prompter;
    {
        QString shownDefault;
        WhenModal<QInputDialog> user([&](QInputDialog& dialog) {
            shownDefault = dialog.textValue();
            EXPECT_EQ(dialog.labelText(), "Plate name");
            EXPECT_EQ(dialog.windowTitle(), "Input");
            EXPECT_EQ(ModalLoopDepth(), 1);
            dialog.setTextValue("Plate 9");
            dialog.accept();
        });
        EXPECT_EQ(prompter.InputBox("Plate name", "Input", "Plate 1"), "Plate 9");
        EXPECT_EQ(shownDefault, "Plate 1");
    }
    {
        WhenModal<QInputDialog> user([](QInputDialog& dialog) { dialog.reject(); });
        EXPECT_EQ(prompter.InputBox("Plate name", "Input", "Plate 1"), std::nullopt);
    }
}

TEST(QtPrompterTest, PromptFromAWorkerThreadIsShownOnTheUserInterfaceThread)
{
    TestApplication();
    QtPrompter prompter;
    bool shownOnGuiThread = false;
    WhenModal<QMessageBox> user([&](QMessageBox& box) {
        shownOnGuiThread = box.thread() == QApplication::instance()->thread();
        box.button(QMessageBox::Retry)->click();
    });
    QEventLoop loop;
    int answer = 0;
    std::thread worker([&] {
        answer = prompter.MessageBox("Instrument busy", "Run", MB_RETRYCANCEL);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    EXPECT_EQ(answer, IDRETRY);
    EXPECT_TRUE(shownOnGuiThread);
}

} // namespace
} // namespace platform
