#include "system/sysmaster/widgets/QtMainWindow.h"

#include <QMetaObject>

#include "system/sysmaster/widgets/WindowHandles.h"

QtMainWindow::QtMainWindow(QWidget* window) : window_(window)
{
    WindowHandles::HandleOf(window);
}

QWidget* QtMainWindow::WidgetOf(VazMainWindow* window)
{
    auto* qtWindow = dynamic_cast<QtMainWindow*>(window);
    return qtWindow != nullptr ? qtWindow->Widget() : nullptr;
}

DWORD QtMainWindow::Handle() const
{
    return WindowHandles::HandleOf(window_);
}

bool QtMainWindow::IsWindow() const
{
    return window_ != nullptr;
}

std::string QtMainWindow::Caption() const
{
    return window_ != nullptr ? window_->windowTitle().toStdString() : std::string();
}

bool QtMainWindow::IsVisible() const
{
    return window_ != nullptr && window_->isVisible();
}

bool QtMainWindow::IsEnabled() const
{
    return window_ != nullptr && window_->isEnabled();
}

BOOL QtMainWindow::GetWindowPlacement(WINDOWPLACEMENT& placement) const
{
    if (window_ == nullptr) {
        return FALSE;
    }
    placement = {};
    placement.length = sizeof(WINDOWPLACEMENT);
    placement.showCmd = window_->isMinimized()   ? SW_SHOWMINIMIZED
                        : window_->isMaximized() ? SW_SHOWMAXIMIZED
                                                 : SW_SHOWNORMAL;
    // A window minimised from maximised comes back maximised.
    if (window_->isMinimized() && window_->isMaximized()) {
        placement.flags = WPF_RESTORETOMAXIMIZED;
    }
    placement.ptMinPosition = {-1, -1};
    placement.ptMaxPosition = {-1, -1};
    const QRect normal = window_->normalGeometry().isValid() ? window_->normalGeometry() : window_->geometry();
    placement.rcNormalPosition = {normal.left(), normal.top(), normal.left() + normal.width(),
                                  normal.top() + normal.height()};
    return TRUE;
}

BOOL QtMainWindow::SetWindowPlacement(const WINDOWPLACEMENT& placement)
{
    if (window_ == nullptr) {
        return FALSE;
    }
    const RECT& normal = placement.rcNormalPosition;
    if (normal.right <= normal.left || normal.bottom <= normal.top) {
        return FALSE;
    }
    window_->setGeometry(normal.left, normal.top, normal.right - normal.left, normal.bottom - normal.top);
    ShowWindow(static_cast<int>(placement.showCmd));
    return TRUE;
}

BOOL QtMainWindow::ShowWindow(int command)
{
    if (window_ == nullptr) {
        return FALSE;
    }
    const BOOL wasVisible = window_->isVisible() ? TRUE : FALSE;
    switch (command) {
    case SW_HIDE: window_->hide(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE: window_->showMinimized(); break;
    case SW_SHOWMAXIMIZED: window_->showMaximized(); break;
    case SW_SHOW: window_->show(); break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    default: window_->showNormal(); break;
    }
    return wasVisible;
}

BOOL QtMainWindow::SetForegroundWindow()
{
    if (window_ == nullptr) {
        return FALSE;
    }
    window_->raise();
    window_->activateWindow();
    return TRUE;
}

BOOL QtMainWindow::PostClose()
{
    if (window_ == nullptr) {
        return FALSE;
    }
    QMetaObject::invokeMethod(window_, &QWidget::close, Qt::QueuedConnection);
    return TRUE;
}
