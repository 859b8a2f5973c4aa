#pragma once
// The program's Qt main window as the application base asks for it (SetMainWnd): its id, caption,
// state and placement, showing and bringing it forward, and the request to close.
#include <QPointer>
#include <QWidget>

#include "system/sysmaster/VazMainWindow.h"

class QtMainWindow : public VazMainWindow {
public:
    explicit QtMainWindow(QWidget* window);

    // The Qt window behind a main window of the application base; null when it is not one of these.
    static QWidget* WidgetOf(VazMainWindow* window);
    QWidget* Widget() const { return window_; }

    DWORD Handle() const override;
    bool IsWindow() const override;
    std::string Caption() const override;
    bool IsVisible() const override;
    bool IsEnabled() const override;
    BOOL GetWindowPlacement(WINDOWPLACEMENT& placement) const override;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT& placement) override;
    BOOL ShowWindow(int command) override;
    BOOL SetForegroundWindow() override;
    // Closes the window by its normal path from the event loop: it may still refuse.
    BOOL PostClose() override;

private:
    QPointer<QWidget> window_;
};
