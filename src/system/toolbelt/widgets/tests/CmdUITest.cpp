#include "system/toolbelt/widgets/CmdUI.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include "platform/ui/tests/QtTestApplication.h"

namespace {

class CmdUITest : public testing::Test {
protected:
    void SetUp() override { platform::testing_support::TestApplication(); }

    CCmdTarget target;
};

TEST_F(CmdUITest, AnUpdateHandlerDecidesAndOtherwiseTheCommandHandlerDoes)
{
    QMenu menu;
    for (UINT id : {10u, 11u, 12u, 0xFFFFu}) {
        QAction* action = menu.addAction(QString::number(id));
        SetCommandId(action, id);
        action->setEnabled(id != 12u);
    }
    target.SetUpdateHandler(10, [](CCmdUI& item) {
        item.SetCheck(1);
        item.SetText("Ten");
    });
    target.SetCommandHandler(12, [] {});

    struct Case {
        UINT index;
        BOOL disableIfNoHandler;
        BOOL handled;
        bool enabledAfter;
    } cases[] = {
        {0, TRUE, TRUE, false}, // the handler left the enable state: no command handler, so disabled
        {1, FALSE, FALSE, true}, // no handler, nothing disabled
        {1, TRUE, FALSE, false}, // no handler of either kind
        {2, TRUE, FALSE, true},  // a command handler enables it
        {3, TRUE, TRUE, true},   // low word 0xFFFF: no command at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CCmdUI item;
        item.m_pMenu = &menu;
        item.m_nIndex = c.index;
        item.m_nID = GetCommandId(menu.actions()[c.index]);
        EXPECT_EQ(item.DoUpdate(&target, c.disableIfNoHandler), c.handled);
        EXPECT_EQ(menu.actions()[c.index]->isEnabled(), c.enabledAfter);
    }
    EXPECT_TRUE(menu.actions()[0]->isChecked());
    EXPECT_EQ(menu.actions()[0]->text(), "Ten");
}

TEST_F(CmdUITest, AHandlerThatEnablesKeepsItsChoice)
{
    QPushButton control("Save");
    control.setEnabled(false);
    target.SetUpdateHandler(20, [](CCmdUI& item) { item.Enable(TRUE); });
    CCmdUI item;
    item.m_nID = 20;
    item.m_pOther = &control;
    EXPECT_TRUE(item.DoUpdate(&target, TRUE));
    EXPECT_TRUE(control.isEnabled());
    EXPECT_TRUE(item.m_bEnableChanged);
}

TEST_F(CmdUITest, ControlsTakeChecksAndTexts)
{
    QCheckBox box("Option");
    CCmdUI item;
    item.m_nID = 30;
    item.m_pOther = &box;
    item.SetCheck(2);
    EXPECT_EQ(box.checkState(), Qt::PartiallyChecked);
    item.SetRadio(FALSE);
    EXPECT_EQ(box.checkState(), Qt::Unchecked);
    item.SetText("Renamed");
    EXPECT_EQ(box.text(), "Renamed");

    QLabel label;
    item.m_pOther = &label;
    item.SetText("Label");
    EXPECT_EQ(label.text(), "Label");
    item.SetText(nullptr);
    EXPECT_EQ(label.text(), "");
}

TEST_F(CmdUITest, CommandsRunTheirHandlers)
{
    int ran = 0;
    target.SetCommandHandler(40, [&] { ++ran; });
    EXPECT_TRUE(target.OnCommand(40));
    EXPECT_FALSE(target.OnCommand(41));
    EXPECT_EQ(ran, 1);
    target.SetCommandHandler(40, nullptr);
    EXPECT_FALSE(target.HasCommandHandler(40));
    CCmdUI item;
    item.m_nID = 40;
    EXPECT_FALSE(item.DoUpdate(nullptr, TRUE)); // no target: nothing handles it
}

} // namespace
