#include "system/sysmaster/widgets/QtAppDesktop.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <cstring>

#include "platform/base/WindowsPath.h"
#include "platform/print/QtPrintDevice.h"
#include "system/sysmaster/widgets/QtMainWindow.h"
#include "system/sysmaster/widgets/VazAboutDlg.h"
#include "system/sysmaster/widgets/WindowHandles.h"
#include "system/sysmaster/widgets/WindowImagePrint.h"

namespace {

std::unique_ptr<platform::PrintDevice> DefaultPrinter()
{
    return platform::QtPrintDevice::ForPrinter(std::string());
}

platform::RgbImage ToRgbImage(const QImage& source)
{
    const QImage rgb = source.convertToFormat(QImage::Format_RGB888);
    platform::RgbImage image;
    image.width = rgb.width();
    image.height = rgb.height();
    const std::size_t rowBytes = static_cast<std::size_t>(rgb.width()) * 3;
    image.pixels.resize(rowBytes * static_cast<std::size_t>(rgb.height()));
    for (int row = 0; row < rgb.height(); ++row) {
        std::memcpy(image.pixels.data() + rowBytes * static_cast<std::size_t>(row), rgb.constScanLine(row), rowBytes);
    }
    return image;
}

QImage WindowImage(DWORD window)
{
    if (window == 0) {
        QScreen* screen = QGuiApplication::primaryScreen();
        return screen != nullptr ? screen->grabWindow(0).toImage() : QImage();
    }
    QWidget* widget = WindowHandles::WindowOf(window);
    return widget != nullptr ? widget->grab().toImage() : QImage();
}

} // namespace

QtAppDesktop::QtAppDesktop() : QtAppDesktop(DefaultPrinter)
{
}

QtAppDesktop::QtAppDesktop(PrinterSource printers) : printers_(std::move(printers))
{
}

QtAppDesktop::~QtAppDesktop() = default;

void QtAppDesktop::ShowAboutBox(VazMainWindow* mainWindow)
{
    QWidget* owner = QtMainWindow::WidgetOf(mainWindow);
    auto* box = new CVazAboutDlg(system_);
    if (!box->Create(owner, owner)) {
        delete box;
        return;
    }
    box->showNormal();
    box->repaint();
}

void QtAppDesktop::ShowHelp(const std::string& helpFile, UINT command, DWORD /*data*/)
{
    switch (command) {
    case HH_CLOSE_ALL:
        if (helpViewer_) {
            helpViewer_->close();
        }
        return;
    case HH_DISPLAY_TOPIC:
    case HH_DISPLAY_INDEX:
    case HH_HELP_CONTEXT:
    case HH_TP_HELP_CONTEXTMENU:
    case HH_TP_HELP_WM_HELP: break;
    default: return;
    }
    const std::filesystem::path file = platform::LocalPath(platform::NormalizeSeparators(helpFile, '/'));
    if (!CHelpViewer::CanShow(file)) {
        return;
    }
    if (!helpViewer_) {
        helpViewer_ = std::make_unique<CHelpViewer>();
    }
    helpViewer_->Open(file);
}

BOOL QtAppDesktop::PrintWindow(DWORD window, WORD /*option1*/, WORD /*option2*/, WORD /*option3*/,
                               WORD /*option4*/, const std::string& title)
{
    const QImage image = WindowImage(window);
    if (image.isNull() || !printers_) {
        return FALSE;
    }
    std::unique_ptr<platform::PrintDevice> printer = printers_();
    if (!printer) {
        return FALSE;
    }
    return PrintWindowImage(*printer, ToRgbImage(image), title) ? TRUE : FALSE;
}
