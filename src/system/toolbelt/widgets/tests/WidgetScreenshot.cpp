#include "WidgetScreenshot.h"

#include <QApplication>
#include <QDir>
#include <QLayout>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>

namespace toolbelt_ui_testing {

QString ScreenshotFolder()
{
    const char* fromEnvironment = std::getenv("VAZ_SCREENSHOT_DIR");
    const QString folder = (fromEnvironment != nullptr && *fromEnvironment != '\0')
                               ? QString::fromLocal8Bit(fromEnvironment)
                               : QDir(QStringLiteral(VAZ_BINARY_DIR)).filePath(QStringLiteral("screenshots"));
    QDir().mkpath(folder);
    return folder;
}

bool SaveScreenshot(QWidget& widget, const QString& name)
{
    widget.ensurePolished();
    if (widget.layout() != nullptr) {
        widget.layout()->activate();
    }
    QApplication::processEvents();
    return widget.grab().save(QDir(ScreenshotFolder()).filePath(name + QStringLiteral(".png")));
}

} // namespace toolbelt_ui_testing
