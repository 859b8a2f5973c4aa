#include "system/toolbelt/widgets/ToolList.h"

#include <QAction>
#include <QBitmap>
#include <QImage>
#include <QLayout>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

#include "platform/base/StringTable.h"
#include "system/toolbelt/widgets/Dib.h"
#include "system/toolbelt/widgets/DibImage.h"
#include "system/toolbelt/widgets/DlgItem.h"
#include "system/toolbelt/widgets/ToolbeltBitmaps.h"

namespace {

const platform::StringTableRegistration strings("toolbelt.lists", {
                                                                      {ID_NEW_ITEM, "New Item"},
                                                                      {ID_DELETE_ITEM, "Delete Item"},
                                                                      {ID_MOVE_ITEM_UP, "Move Item Up"},
                                                                      {ID_MOVE_ITEM_DOWN, "Move Item Down"},
                                                                  });

constexpr int ButtonCount = 4;
constexpr QSize PictureSize(16, 15);

// The toolbar's pictures, their grey background left out as the button face.
std::vector<QIcon> ToolbarIcons()
{
    CDib bitmap;
    if (!bitmap.Load(IDB_TOOLLIST_BUTTONS, ToolbeltResourceModule)) {
        return {};
    }
    const QImage strip = DibToImage(bitmap).convertToFormat(QImage::Format_ARGB32);
    std::vector<QIcon> icons;
    for (int button = 0; button < ButtonCount; ++button) {
        QImage picture = strip.copy(button * PictureSize.width(), 0, PictureSize.width(), PictureSize.height());
        QPixmap pixmap = QPixmap::fromImage(picture);
        pixmap.setMask(QBitmap::fromImage(picture.createMaskFromColor(qRgb(192, 192, 192), Qt::MaskInColor)));
        icons.emplace_back(pixmap);
    }
    return icons;
}

} // namespace

CToolList::~CToolList()
{
    delete m_pToolBar.data();
}

BOOL CToolList::Create(QWidget* parent, UINT id)
{
    QWidget* placeholder = GetDlgItem(parent, id);
    if (parent == nullptr || placeholder == nullptr) {
        return FALSE;
    }
    m_pDialog = parent;
    const QRect rect = QRect(placeholder->mapTo(parent, QPoint(0, 0)), placeholder->size()).adjusted(3, 3, -3, -3);
    delete placeholder;

    m_pToolBar = new QToolBar(parent);
    m_pToolBar->setMovable(false);
    m_pToolBar->setFloatable(false);
    m_pToolBar->setIconSize(PictureSize);
    m_pToolBar->setContentsMargins(0, 0, 0, 0);
    m_pToolBar->layout()->setContentsMargins(0, 0, 0, 0);
    m_pToolBar->layout()->setSpacing(1);
    SetDlgCtrlID(m_pToolBar, 1);
    const std::vector<QIcon> icons = ToolbarIcons();
    if (icons.size() != ButtonCount) {
        delete m_pToolBar.data();
        return FALSE;
    }
    m_actions.clear();
    for (int button = 0; button < ButtonCount; ++button) {
        const UINT command = ID_NEW_ITEM + static_cast<UINT>(button);
        std::string tip;
        OnToolTipNotify(command, tip);
        QAction* action = m_pToolBar->addAction(icons[static_cast<std::size_t>(button)], QString::fromStdString(tip));
        action->setToolTip(QString::fromStdString(tip));
        // The buttons' commands go to the list.
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
        m_actions.push_back(action);
    }
    m_pToolBar->layout()->activate();
    const QWidget* firstButton = m_pToolBar->widgetForAction(m_actions.front());
    const QSize button = firstButton->sizeHint();
    const int width = (button.width() + 1) * ButtonCount;
    const int height = button.height() + 2;
    const int right = rect.x() + rect.width();
    m_pToolBar->setGeometry(right - width, rect.y() + 1, width, height);
    m_pToolBar->show();

    const int listTop = m_pToolBar->geometry().bottom() + 1 + 2;
    const QRect listRect(rect.x() + 4, listTop, rect.width() - 8, rect.y() + rect.height() - 4 - listTop);
    return CMultiListCtrl::Create(parent, listRect, id);
}

CToolList& CToolList::MakeTopControl()
{
    if (m_pToolBar) {
        m_pToolBar->raise();
    }
    CMultiListCtrl::MakeTopControl();
    return *this;
}

UINT CToolList::EnumWindows(QWidget** windows, UINT max) const
{
    const UINT count = CMultiListCtrl::EnumWindows(windows, max);
    if (windows != nullptr && count < max) {
        windows[count] = m_pToolBar;
    }
    return count + 1;
}

void CToolList::Enable(BOOL enable, UINT buttonMask)
{
    if (m_pToolBar) {
        EnableToolButtons(enable, buttonMask);
        CMultiListCtrl::Enable(enable);
    }
}

void CToolList::ShowToolList(BOOL show)
{
    if (m_pToolBar) {
        m_pToolBar->setVisible(show != FALSE);
        ShowMultiList(show);
    }
}

CToolList& CToolList::EnableToolButtons(BOOL enable, UINT buttonMask)
{
    for (std::size_t button = 0; button < m_actions.size(); ++button) {
        if ((buttonMask & (1u << button)) != 0) {
            m_actions[button]->setEnabled(enable != FALSE);
        }
    }
    return *this;
}

BOOL CToolList::OnToolTipNotify(UINT id, std::string& text) const
{
    if (id == 0) {
        return FALSE;
    }
    text = platform::LoadString(id).value_or(std::string());
    if (text.size() > MaxToolTipLength) {
        text.resize(MaxToolTipLength);
    }
    return TRUE;
}
