#pragma once
// Where the widget tests leave their pictures, so that a person can look at what a window shows.
#include <QString>

class QWidget;

namespace toolbelt_ui_testing {

// The screenshot folder: VAZ_SCREENSHOT_DIR when set, else <build>/screenshots. Made on demand.
QString ScreenshotFolder();

// Grabs the widget (laid out and polished first) into <folder>/<name>.png; false when the picture
// could not be written.
bool SaveScreenshot(QWidget& widget, const QString& name);

} // namespace toolbelt_ui_testing
