#include "platform/ui/QtStandardDialogs.h"

#include "platform/ui/ModalLoop.h"
#include "QtTestApplication.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace platform {
namespace {

using testing::ElementsAre;
using testing_support::TestApplication;
using testing_support::WhenModal;

class QtStandardDialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        folder_ = std::filesystem::path(std::getenv("VAZ_HOME")) / "dialogs";
        std::filesystem::create_directories(folder_ / "export");
        for (const char* name : {"a.plt", "b.plt", "notes.txt"}) {
            std::ofstream(folder_ / name) << "x";
        }
    }

    std::filesystem::path folder_;
    QtStandardDialogs dialogs_;
};

TEST_F(QtStandardDialogsTest, OpenDialogShowsConvertedFiltersAndReturnsTheChosenFiles)
{
    FileDialogRequest request;
    request.title = "Open Plates";
    request.filter = "Plates (*.plt)|*.plt|All Files (*.*)|*.*||";
    request.filterIndex = 2;
    request.initialFolder = folder_.string();
    request.multipleSelection = true;
    WhenModal<QFileDialog> user([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Open Plates");
        EXPECT_EQ(dialog.nameFilters(), QStringList({"Plates (*.plt)", "All Files (*)"}));
        EXPECT_EQ(dialog.selectedNameFilter(), "All Files (*)");
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
        EXPECT_EQ(dialog.directory().absolutePath().toStdString(), folder_.string());
        EXPECT_EQ(ModalLoopDepth(), 1);
        dialog.selectNameFilter("Plates (*.plt)");
        dialog.selectFile("\"a.plt\" \"b.plt\"");
        static_cast<QDialog&>(dialog).accept(); // QFileDialog::accept, which checks the choice
    });
    const auto result = dialogs_.ChooseFile(request);
    ASSERT_TRUE(result);
    EXPECT_THAT(result->paths, ElementsAre((folder_ / "a.plt").string(), (folder_ / "b.plt").string()));
    EXPECT_EQ(result->filterIndex, 1);
}

TEST_F(QtStandardDialogsTest, SaveDialogAddsTheDefaultExtension)
{
    FileDialogRequest request;
    request.mode = FileDialogMode::Save;
    request.filter = "Plates (*.plt)|*.plt||";
    request.defaultExtension = "plt";
    request.initialFolder = folder_.string();
    WhenModal<QFileDialog> user([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        dialog.selectFile("new plate");
        static_cast<QDialog&>(dialog).accept(); // QFileDialog::accept, which checks the choice
    });
    const auto result = dialogs_.ChooseFile(request);
    ASSERT_TRUE(result);
    EXPECT_THAT(result->paths, ElementsAre((folder_ / "new plate.plt").string()));
}

TEST_F(QtStandardDialogsTest, CancelledFileDialogGivesNothing)
{
    WhenModal<QFileDialog> user([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(dialogs_.ChooseFile({}), std::nullopt);
}

TEST_F(QtStandardDialogsTest, FolderDialogShowsTheAcceptTextAndReturnsTheFolder)
{
    WhenModal<QFileDialog> user([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Select Directory");
        EXPECT_EQ(dialog.labelText(QFileDialog::Accept), "Export");
        EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
        dialog.selectFile(QString::fromStdString((folder_ / "export").string()));
        static_cast<QDialog&>(dialog).accept(); // QFileDialog::accept, which checks the choice
    });
    EXPECT_EQ(dialogs_.ChooseFolder({"Select Directory", folder_.string(), "Export"}), (folder_ / "export").string());
}

TEST_F(QtStandardDialogsTest, PrintDialogReturnsThePageRangeChosen)
{
    PrintSetupRequest request;
    request.allowPageRange = true;
    request.minPage = 1;
    request.maxPage = 5;
    request.copies = 2;
    WhenModal<QPrintDialog> user([](QPrintDialog& dialog) {
        EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintPageRange));
        dialog.printer()->setPrintRange(QPrinter::PageRange);
        dialog.printer()->setFromTo(2, 3);
        dialog.done(QDialog::Accepted);
    });
    const auto result = dialogs_.SetUpPrint(request);
    ASSERT_TRUE(user.Ran());
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->allPages);
    EXPECT_EQ(result->fromPage, 2);
    EXPECT_EQ(result->toPage, 3);
    EXPECT_EQ(result->copies, 2);
}

} // namespace
} // namespace platform
