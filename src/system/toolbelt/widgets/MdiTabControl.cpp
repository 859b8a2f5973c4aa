#include "system/toolbelt/widgets/MdiTabControl.h"

#include <QChildEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>

#include "system/toolbelt/widgets/DlgItem.h"

namespace {

// Changes the bar makes to its own tabs must not act as the user's choice of a tab.
class GuardScope {
public:
    explicit GuardScope(bool& guard) : guard_(guard), previous_(guard) { guard_ = true; }
    ~GuardScope() { guard_ = previous_; }
    GuardScope(const GuardScope&) = delete;
    GuardScope& operator=(const GuardScope&) = delete;

private:
    bool& guard_;
    bool previous_;
};

const QObject* WindowOf(const QTabBar& tabs, int index)
{
    return reinterpret_cast<const QObject*>(tabs.tabData(index).value<quintptr>());
}

} // namespace

CMdiTabControl::CMdiTabControl()
{
    setObjectName(QStringLiteral("MdiTabControl"));
    setMovable(false);
    setFloatable(false);
    hide();
}

CMdiTabControl::~CMdiTabControl()
{
    RemoveHooks();
}

BOOL CMdiTabControl::Create(QMainWindow* frame, QMdiArea* mdiClient, const QFont* font)
{
    m_font = font != nullptr ? *font : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const QFontMetrics metrics(m_font);
    m_nLineHeight = metrics.height() + metrics.leading();
    m_hMdiClient = mdiClient;
    m_pFrame = frame;
    if (mdiClient == nullptr) {
        return FALSE;
    }
    if (frame != nullptr) {
        frame->addToolBar(Qt::TopToolBarArea, this);
    }
    SetDlgCtrlID(this, BarId);
    if (!AddHwndHook(mdiClient) || !AddHwndHook(mdiClient->viewport())) {
        return FALSE;
    }
    m_pTabs = new QTabBar(this);
    SetDlgCtrlID(m_pTabs, TabControlId);
    m_pTabs->setFocusPolicy(Qt::NoFocus);
    m_pTabs->setExpanding(false);
    m_pTabs->setIconSize(QSize(16, 16));
    m_pTabs->setFont(m_font);
    m_pTabs->setGeometry(0, 1, getTabWidth(), m_nLineHeight * 3 / 2);
    connect(m_pTabs, &QTabBar::currentChanged, this, &CMdiTabControl::OnTabSelChange);
    connect(mdiClient, &QMdiArea::subWindowActivated, this, &CMdiTabControl::onMdiActivate);
    RecalcLayout();
    return TRUE;
}

QSize CMdiTabControl::CalcFixedLayout(BOOL, BOOL) const
{
    const bool tabs = m_pTabs != nullptr && m_pTabs->count() > 0;
    return QSize(getTabWidth(), tabs ? m_nLineHeight * 3 / 2 : 0);
}

void CMdiTabControl::RecalcLayout()
{
    const QSize size = CalcFixedLayout(FALSE, TRUE);
    setFixedHeight(size.height());
    setVisible(size.height() > 0);
    updateGeometry();
}

int CMdiTabControl::getTabWidth() const
{
    if (m_hMdiClient && m_hMdiClient->width() < m_nMaxWidth) {
        return m_hMdiClient->width();
    }
    return m_nMaxWidth;
}

QMdiSubWindow* CMdiTabControl::GetTabWindow(int index) const
{
    if (m_pTabs == nullptr || index < 0 || index >= m_pTabs->count()) {
        return nullptr;
    }
    // Only children still in the MDI area are handed out.
    const QObject* window = WindowOf(*m_pTabs, index);
    if (m_hMdiClient) {
        for (QMdiSubWindow* child : m_hMdiClient->subWindowList()) {
            if (child == window) {
                return child;
            }
        }
    }
    return nullptr;
}

int CMdiTabControl::GetTabImage(int index) const
{
    return index >= 0 && index < static_cast<int>(m_tabImages.size()) ? m_tabImages[static_cast<std::size_t>(index)] : -1;
}

int CMdiTabControl::findTab(const QObject* window) const
{
    if (m_pTabs == nullptr || window == nullptr) {
        return -1;
    }
    for (int index = 0; index < m_pTabs->count(); ++index) {
        if (WindowOf(*m_pTabs, index) == window) {
            return index;
        }
    }
    return -1;
}

void CMdiTabControl::selectTabOf(const QObject* window)
{
    const int index = findTab(window);
    if (index >= 0) {
        GuardScope guard(m_bSelectionGuard);
        m_pTabs->setCurrentIndex(index);
    }
}

BOOL CMdiTabControl::defWndProcHook(QWidget* window, QEvent* event)
{
    if (m_hMdiClient && (window == m_hMdiClient || window == m_hMdiClient->viewport())) {
        onMdiClientMessage(window, event);
        return FALSE;
    }
    // A child's new title goes to its tab; the child takes it as usual.
    if (event->type() == QEvent::WindowTitleChange) {
        onMdiChildSetText(window);
    }
    return FALSE;
}

void CMdiTabControl::onMdiClientMessage(QWidget* window, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (window != m_hMdiClient) {
            // A child arrives half made; it is looked at once the call that made it is done.
            QPointer<QObject> child = static_cast<QChildEvent*>(event)->child();
            QMetaObject::invokeMethod(
                this, [this, child] { onMdiCreate(qobject_cast<QMdiSubWindow*>(child.data())); },
                Qt::QueuedConnection);
        }
        break;
    case QEvent::ChildRemoved:
        if (window != m_hMdiClient) {
            onMdiDestroy(static_cast<QChildEvent*>(event)->child());
        }
        break;
    case QEvent::Resize:
        if (window == m_hMdiClient) {
            onMdiClientPosChanged();
        }
        break;
    default:
        break;
    }
}

// Only children of the MDI area's own making get a tab, once.
void CMdiTabControl::onMdiCreate(QMdiSubWindow* child)
{
    if (child == nullptr || !m_hMdiClient || !m_hMdiClient->subWindowList().contains(child) || findTab(child) >= 0) {
        return;
    }
    const QIcon icon = child->windowIcon();
    if (!icon.isNull()) {
        m_images.push_back(icon);
    }
    const int image = static_cast<int>(m_images.size()) - 1;
    {
        GuardScope guard(m_bSelectionGuard);
        const int index = m_pTabs->addTab(child->windowTitle());
        m_pTabs->setTabData(index, QVariant::fromValue(reinterpret_cast<quintptr>(child)));
        if (image >= 0) {
            m_pTabs->setTabIcon(index, m_images[static_cast<std::size_t>(image)]);
        }
        m_tabImages.push_back(image);
    }
    AddMsgHook(child, QEvent::WindowTitleChange);
    if (m_pTabs->count() == 1) {
        RecalcLayout();
    }
    if (m_hMdiClient->activeSubWindow() == child) {
        selectTabOf(child);
    }
}

void CMdiTabControl::onMdiDestroy(const QObject* child)
{
    const int index = findTab(child);
    if (index < 0) {
        return;
    }
    {
        GuardScope guard(m_bSelectionGuard);
        m_pTabs->removeTab(index);
        m_tabImages.erase(m_tabImages.begin() + index);
    }
    if (m_pTabs->count() > 0) {
        if (m_hMdiClient && m_hMdiClient->activeSubWindow() != child) {
            selectTabOf(m_hMdiClient->activeSubWindow());
        }
    } else {
        RecalcLayout();
    }
}

void CMdiTabControl::onMdiActivate(QMdiSubWindow* child)
{
    selectTabOf(child);
}

void CMdiTabControl::onMdiClientPosChanged()
{
    if (m_pTabs != nullptr) {
        QRect rect = m_pTabs->geometry();
        rect.setWidth(getTabWidth());
        m_pTabs->setGeometry(rect);
        m_pTabs->update();
    }
}

void CMdiTabControl::onMdiChildSetText(QWidget* child)
{
    const int index = findTab(child);
    if (index >= 0) {
        m_pTabs->setTabText(index, child->windowTitle());
    }
}

void CMdiTabControl::OnTabSelChange(int index)
{
    if (m_bSelectionGuard) {
        return;
    }
    QMdiSubWindow* child = GetTabWindow(index);
    if (child != nullptr && m_hMdiClient) {
        // The tab is selected already; the activation must not move it again.
        GuardScope guard(m_bSelectionGuard);
        m_hMdiClient->setActiveSubWindow(child);
    }
}
