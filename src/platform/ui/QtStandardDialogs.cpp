#include "platform/ui/QtStandardDialogs.h"

#include "platform/ui/FileFilter.h"
#include "platform/ui/ModalLoop.h"
#include "platform/ui/QtGuiThread.h"

#include <QApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace platform {
namespace {

bool Run(QDialog& dialog)
{
    ModalLoopScope modal;
    return dialog.exec() == QDialog::Accepted;
}

QStringList ToQStringList(const std::vector<std::string>& texts)
{
    QStringList list;
    for (const std::string& text : texts) {
        list.append(QString::fromStdString(text));
    }
    return list;
}

std::optional<FileDialogResult> ShowFileDialog(const FileDialogRequest& request,
                                               const std::vector<FileFilterEntry>& filters)
{
    const bool save = request.mode == FileDialogMode::Save;
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save                         ? QFileDialog::AnyFile
                       : request.multipleSelection ? QFileDialog::ExistingFiles
                                                   : QFileDialog::ExistingFile);
    const QStringList nameFilters = ToQStringList(QtNameFilters(filters));
    if (!nameFilters.isEmpty()) {
        dialog.setNameFilters(nameFilters);
        if (request.filterIndex >= 1 && request.filterIndex <= nameFilters.size()) {
            dialog.selectNameFilter(nameFilters[request.filterIndex - 1]);
        }
    }
    if (!request.initialFolder.empty()) {
        dialog.setDirectory(QString::fromStdString(request.initialFolder));
    }
    if (!request.initialName.empty()) {
        dialog.selectFile(QString::fromStdString(request.initialName));
    }
    std::string extension = request.defaultExtension;
    if (!extension.empty() && extension.front() == '.') {
        extension.erase(0, 1);
    }
    dialog.setDefaultSuffix(QString::fromStdString(extension));
    if (!Run(dialog)) {
        return std::nullopt;
    }
    FileDialogResult result;
    for (const QString& path : dialog.selectedFiles()) {
        result.paths.push_back(save ? ApplyDefaultExtension(path.toStdString(), extension) : path.toStdString());
    }
    result.filterIndex = std::max<int>(1, static_cast<int>(nameFilters.indexOf(dialog.selectedNameFilter())) + 1);
    if (result.paths.empty()) {
        return std::nullopt;
    }
    return result;
}

std::optional<std::string> ShowFolderDialog(const FolderDialogRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title),
                       QString::fromStdString(request.initialFolder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (!request.acceptText.empty()) {
        dialog.setLabelText(QFileDialog::Accept, QString::fromStdString(request.acceptText));
    }
    if (!Run(dialog) || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front().toStdString();
}

std::optional<PrintSetupResult> ShowPrintDialog(const PrintSetupRequest& request)
{
    QPrinter printer;
    if (!request.printerName.empty()) {
        printer.setPrinterName(QString::fromStdString(request.printerName));
    }
    printer.setCopyCount(std::max(1, request.copies));
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, request.allowPageRange);
    if (request.allowPageRange) {
        dialog.setMinMax(request.minPage, request.maxPage);
        printer.setFromTo(request.fromPage, request.toPage);
    }
    if (!Run(dialog)) {
        return std::nullopt;
    }
    PrintSetupResult result;
    result.printerName = printer.printerName().toStdString();
    result.outputFile = printer.outputFileName().toStdString();
    result.copies = printer.copyCount();
    result.allPages = printer.printRange() != QPrinter::PageRange;
    result.fromPage = result.allPages ? request.minPage : printer.fromPage();
    result.toPage = result.allPages ? request.maxPage : printer.toPage();
    return result;
}

// Runs show on the user-interface thread, or gives the unattended answer without an application.
template <typename Result, typename Request, typename Show, typename Fallback>
Result OnGuiThread(const Request& request, Show show, Fallback fallback)
{
    Result result;
    if (!RunOnGuiThread([&] { result = show(); })) {
        UnattendedStandardDialogs unattended;
        return (unattended.*fallback)(request);
    }
    return result;
}

} // namespace

std::optional<FileDialogResult> QtStandardDialogs::ChooseFile(const FileDialogRequest& request)
{
    const std::vector<FileFilterEntry> filters = ParseMfcFileFilter(request.filter);
    return OnGuiThread<std::optional<FileDialogResult>>(
        request, [&] { return ShowFileDialog(request, filters); }, &UnattendedStandardDialogs::ChooseFile);
}

std::optional<std::string> QtStandardDialogs::ChooseFolder(const FolderDialogRequest& request)
{
    return OnGuiThread<std::optional<std::string>>(
        request, [&] { return ShowFolderDialog(request); }, &UnattendedStandardDialogs::ChooseFolder);
}

std::optional<PrintSetupResult> QtStandardDialogs::SetUpPrint(const PrintSetupRequest& request)
{
    return OnGuiThread<std::optional<PrintSetupResult>>(
        request, [&] { return ShowPrintDialog(request); }, &UnattendedStandardDialogs::SetUpPrint);
}

} // namespace platform
