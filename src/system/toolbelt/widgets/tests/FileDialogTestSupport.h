#pragma once
// Helpers of the file chooser tests: a scratch folder of files, a profile of the test's own, and
// a way to wait until the file dialog has listed a folder.
#include "inc/ApplicationProfile.h"
#include "platform/base/Roots.h"
#include "system/toolbelt/widgets/VazFileDialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace toolbelt_ui_testing {

// A folder under the test's private root, removed afterwards.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name) : path_(platform::WritableRoot() / name)
    {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    void AddFile(const std::string& name, const std::string& content = "x") const
    {
        std::filesystem::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name) << content;
    }
    void AddFolder(const std::string& name) const { std::filesystem::create_directories(path_ / name); }
    std::string Path() const { return path_.string(); }
    // The folder with a trailing separator, as the choosers report a chosen folder.
    std::string Folder() const { return path_.string() + "/"; }

private:
    std::filesystem::path path_;
};

// Points the program's profile at a file of the test's own for the scope.
class ScopedProfile {
public:
    explicit ScopedProfile(const std::string& name) : previous_(ApplicationProfile::Path())
    {
        ApplicationProfile::SetPath(name);
        std::filesystem::remove(platform::WritableRoot() / name);
    }
    ~ScopedProfile() { ApplicationProfile::SetPath(previous_); }
    ScopedProfile(const ScopedProfile&) = delete;
    ScopedProfile& operator=(const ScopedProfile&) = delete;

private:
    std::string previous_;
};

// Lets the file dialog's model list the folder it shows.
inline void WaitForListing(QFileDialog& dialog)
{
    if (auto* model = dialog.findChild<QFileSystemModel*>(); model != nullptr) {
        (void)QTest::qWaitFor([&] { return !model->canFetchMore(model->index(dialog.directory().absolutePath())); }, 2000);
    }
    QApplication::processEvents();
}

// Clicks a file in the dialog's list of the folder it shows.
inline void ClickFile(QFileDialog& dialog, const std::string& path, Qt::KeyboardModifiers modifiers)
{
    auto* view = dialog.findChild<QAbstractItemView*>("listView");
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(model, nullptr);
    // The model lists a folder on a thread of its own: the file appears when it is done.
    const QString file = QString::fromStdString(path);
    (void)QTest::qWaitFor([&] { return model->index(file).isValid(); }, 3000);
    const QModelIndex index = model->index(file);
    ASSERT_TRUE(index.isValid()) << path;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, view->visualRect(index).center());
}

// Presses the dialog's OK button; a dialog that stays open fails the test and is cancelled, so
// that the test ends instead of waiting for a user.
inline void AcceptAndExpectClosed(VazFileDialog& dialog)
{
    QPushButton* ok = dialog.AcceptButton();
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    if (dialog.isVisible()) {
        ADD_FAILURE() << "the dialog stayed open";
        dialog.reject();
    }
}

} // namespace toolbelt_ui_testing
