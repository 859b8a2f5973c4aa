#pragma once
// CMdiTabControl: a bar at the top of an MDI main window with one tab per child window (its
// icon and title). Clicking a tab activates its child; creating, activating, cycling, renaming
// and closing children update the tabs. While no child exists the bar takes no room. It learns
// about the children without their cooperation: it hooks the events of the MDI area and the
// title changes of each child (WinHookBase.h).
#include <vector>

#include <QFont>
#include <QIcon>
#include <QPointer>
#include <QSize>
#include <QToolBar>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/widgets/WinHookBase.h"

class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class QTabBar;

class CMdiTabControl : public QToolBar, public CWinHookBase {
    Q_OBJECT
public:
    static constexpr UINT BarId = 59637;
    static constexpr UINT TabControlId = 100;
    // The bar and its tabs are never wider than this.
    static constexpr int MaxWidth = 5000;

    CMdiTabControl();
    ~CMdiTabControl() override;

    // Puts the bar at the top of `frame` and starts following the children of `mdiClient`.
    // `font` measures the line height (the system font when null). FALSE when the MDI area is
    // missing or cannot be hooked.
    BOOL Create(QMainWindow* frame, QMdiArea* mdiClient, const QFont* font = nullptr);

    // The bar's size: the tab width, and 1.5 lines high while there is a tab, else nothing.
    QSize CalcFixedLayout(BOOL stretch, BOOL horizontal) const;
    QSize sizeHint() const override { return CalcFixedLayout(FALSE, TRUE); }

    QTabBar* GetTabControl() const { return m_pTabs; }
    int GetLineHeight() const { return m_nLineHeight; }
    // The child of a tab; null for none.
    QMdiSubWindow* GetTabWindow(int index) const;
    // The number of icons collected so far (the icons of closed children stay).
    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    // The icon index of a tab; -1 without icon.
    int GetTabImage(int index) const;

protected:
    BOOL defWndProcHook(QWidget* window, QEvent* event) override;

private:
    int getTabWidth() const;
    // The tab of a child; -1 when it has none.
    int findTab(const QObject* window) const;
    void selectTabOf(const QObject* window);
    void onMdiClientMessage(QWidget* window, QEvent* event);
    void onMdiCreate(QMdiSubWindow* child);
    void onMdiDestroy(const QObject* child);
    void onMdiActivate(QMdiSubWindow* child);
    void onMdiClientPosChanged();
    void onMdiChildSetText(QWidget* child);
    void OnTabSelChange(int index);
    // Shows the bar with the first tab and collapses it with the last.
    void RecalcLayout();

    QFont m_font;
    int m_nLineHeight = 0;
    QPointer<QMdiArea> m_hMdiClient;
    QPointer<QMainWindow> m_pFrame;
    int m_nMaxWidth = MaxWidth;
    QTabBar* m_pTabs = nullptr;
    std::vector<QIcon> m_images;
    std::vector<int> m_tabImages;
    bool m_bSelectionGuard = false;
};
