#include "system/toolbelt/widgets/ContextMenu.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "WidgetScreenshot.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/CmdUI.h"
#include "system/toolbelt/widgets/DialogCommandEvent.h"
#include "system/toolbelt/widgets/MenuResources.h"

namespace {

enum : UINT {
    CutId = 100,
    CopyId = 101,
    PasteId = 102,
    MoreFirstId = 103,
    VanishingId = 104,
    AfterVanishingId = 105,
    CloseId = 0xF060, // a system command
    ResourceMenuId = 9300,
};

// The window the menu is shown for: its own command and update handlers, and a record of the menu
// announcements and commands it receives.
class Owner : public QWidget, public CCmdTarget {
public:
    bool event(QEvent* event) override
    {
        if (event->type() == InitMenuPopupEvent::Type()) {
            ++announcements;
            return true;
        }
        if (event->type() == DialogCommandEvent::Type()) {
            commands.push_back(static_cast<DialogCommandEvent*>(event)->Id());
            return true;
        }
        return QWidget::event(event);
    }
    int announcements = 0;
    std::vector<UINT> commands;
};

// Acts on the pop-up menu once it is shown: the test's timer belongs to the test's scope.
class WhenMenuShown {
public:
    explicit WhenMenuShown(std::function<void(QMenu&)> act) : act_(std::move(act))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu != nullptr && menu->isVisible()) {
                timer_.stop();
                act_(*menu);
            }
        });
        timer_.start(5);
    }

private:
    std::function<void(QMenu&)> act_;
    QTimer timer_;
};

QAction* Find(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

void Choose(QMenu& menu, const QString& text)
{
    QAction* action = Find(menu, text);
    ASSERT_NE(action, nullptr);
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
}

class ContextMenuTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        owner.resize(200, 120);
        owner.show();
        BuildMenu(contextMenu.Menu(), {{"Cut", CutId, {}},
                                       {"Copy", CopyId, {}},
                                       {"Paste", PasteId, {}},
                                       {},
                                       {"More", 0, {{"First", MoreFirstId, {}}}},
                                       {"Close", CloseId, {}}});
        owner.SetUpdateHandler(CutId, [this](CCmdUI& item) {
            ++cutUpdates;
            item.Enable(TRUE);
            item.SetCheck(1);
        });
        owner.SetCommandHandler(PasteId, [] {});
    }

    // Runs the menu, records every item's state while it is shown and picks `choice` (or closes
    // it with Escape when empty).
    BOOL Track(UINT flags, const QString& choice = {})
    {
        WhenMenuShown act([&](QMenu& menu) {
            for (QAction* action : menu.actions()) {
                if (!action->isSeparator()) {
                    enabled[action->text().toStdString()] = action->isEnabled();
                    checked[action->text().toStdString()] = action->isChecked();
                }
            }
            if (choice.isEmpty()) {
                QTest::keyClick(&menu, Qt::Key_Escape);
            } else {
                Choose(menu, choice);
            }
        });
        return contextMenu.TrackPopupMenu(flags, 100, 100, &owner);
    }

    Owner owner;
    YxContextMenu contextMenu;
    int cutUpdates = 0;
    std::map<std::string, bool> enabled;
    std::map<std::string, bool> checked;
};

TEST_F(ContextMenuTest, ItemsAreUpdatedByTheOwnersHandlersWhileShown)
{
    EXPECT_EQ(Track(TPM_RETURNCMD, "Cut"), static_cast<BOOL>(CutId));
    EXPECT_EQ(cutUpdates, 1);
    EXPECT_TRUE(enabled["Cut"]);
    EXPECT_TRUE(checked["Cut"]);
    EXPECT_FALSE(enabled["Copy"]); // neither an update nor a command handler
    EXPECT_TRUE(enabled["Paste"]);  // a command handler
    EXPECT_TRUE(enabled["More"]);   // sub-menus are never disabled automatically
    EXPECT_TRUE(enabled["Close"]);  // nor system commands
    EXPECT_EQ(contextMenu.GetCmdTarget(), &owner);
    EXPECT_EQ(owner.announcements, 1); // the owner got the announcement as well
    EXPECT_FALSE(CWinHookBase::IsHooked(&owner));
}

TEST_F(ContextMenuTest, WithoutAutoEnableItemsWithoutHandlersStayAsTheyAre)
{
    contextMenu.SetAutoEnable(FALSE);
    EXPECT_EQ(Track(TPM_RETURNCMD), 0);
    EXPECT_TRUE(enabled["Copy"]);
    EXPECT_EQ(cutUpdates, 1);
}

TEST_F(ContextMenuTest, AnotherCommandTargetDecides)
{
    CCmdTarget other;
    other.SetCommandHandler(CopyId, [] {});
    contextMenu.SetCmdTarget(&other);
    Track(TPM_RETURNCMD);
    EXPECT_TRUE(enabled["Copy"]);
    EXPECT_FALSE(enabled["Paste"]);
    EXPECT_EQ(cutUpdates, 0);
}

TEST_F(ContextMenuTest, TheChosenCommandIsPostedToTheOwnerWithoutReturnCommand)
{
    EXPECT_EQ(Track(0, "Paste"), TRUE);
    EXPECT_TRUE(owner.commands.empty());
    QApplication::processEvents();
    EXPECT_EQ(owner.commands, (std::vector<UINT>{PasteId}));

    EXPECT_EQ(Track(0), TRUE);
    QApplication::processEvents();
    EXPECT_EQ(owner.commands.size(), 1u);
}

TEST_F(ContextMenuTest, AHandlerThatDeletesItsItemDoesNotSkipTheNext)
{
    QMenu& menu = contextMenu.Menu();
    menu.clear();
    BuildMenu(menu, {{"Vanishing", VanishingId, {}}, {"After", AfterVanishingId, {}}, {"Cut", CutId, {}}});
    owner.SetUpdateHandler(VanishingId, [](CCmdUI& item) { item.m_pMenu->removeAction(item.MenuAction()); });
    int afterUpdates = 0;
    owner.SetUpdateHandler(AfterVanishingId, [&](CCmdUI& item) {
        ++afterUpdates;
        item.SetText("After (updated)");
    });
    Track(TPM_RETURNCMD);
    EXPECT_EQ(afterUpdates, 1);
    EXPECT_EQ(cutUpdates, 1);
    EXPECT_EQ(menu.actions().size(), 2);
    EXPECT_TRUE(enabled.count("After (updated)"));
}

TEST_F(ContextMenuTest, SubMenusAreAnnouncedAndUpdatedWhenOpened)
{
    std::vector<bool> throughSubMenuItem;
    owner.SetUpdateHandler(MoreFirstId, [&](CCmdUI& item) {
        throughSubMenuItem.push_back(item.m_pSubMenu != nullptr);
        item.SetText(item.m_pSubMenu != nullptr ? "More (updated)" : "First (updated)");
    });
    WhenMenuShown act([&](QMenu& menu) {
        EXPECT_NE(Find(menu, "More (updated)"), nullptr);
        QMenu* more = Find(menu, "More (updated)")->menu();
        more->popup(QPoint(150, 150));
        EXPECT_NE(Find(*more, "First (updated)"), nullptr);
        QTest::keyClick(more, Qt::Key_Escape);
        menu.close();
    });
    contextMenu.TrackPopupMenu(TPM_RETURNCMD, 100, 100, &owner);
    // Once for the top menu, through its sub-menu item, and once for the opened sub-menu.
    EXPECT_EQ(throughSubMenuItem, (std::vector<bool>{true, false}));
    EXPECT_EQ(owner.announcements, 2);
}

TEST_F(ContextMenuTest, MenusFromTheMenuResources)
{
    const MenuItemTemplate edit{"Edit", 0, {{"Cut", CutId, {}}, {"Copy", CopyId, {}}}};
    MenuResourceRegistration resources("context-menu-test", {{ResourceMenuId, MenuTemplate{edit}}});
    WhenMenuShown act([](QMenu& menu) { Choose(menu, "Cut"); });
    EXPECT_EQ(contextMenu.LoadAndTrack(&owner, ResourceMenuId, QPoint(50, 50), TPM_RETURNCMD), static_cast<BOOL>(CutId));
    EXPECT_EQ(cutUpdates, 1);
    // The object's own menu is back.
    EXPECT_NE(Find(contextMenu.Menu(), "Paste"), nullptr);

    EXPECT_FALSE(contextMenu.LoadAndTrack(&owner, ResourceMenuId + 1, QPoint(50, 50), TPM_RETURNCMD));
    EXPECT_FALSE(contextMenu.TrackPopupMenu(0, 0, 0, nullptr));
}

TEST_F(ContextMenuTest, Screenshot)
{
    QImage picture;
    WhenMenuShown act([&](QMenu& menu) {
        picture = menu.grab().toImage();
        menu.close();
    });
    contextMenu.TrackPopupMenu(TPM_RETURNCMD, 100, 100, &owner);
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QDir(toolbelt_ui_testing::ScreenshotFolder()).filePath("ContextMenu.png")));
}

} // namespace
