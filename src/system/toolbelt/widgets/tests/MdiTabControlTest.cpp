#include "system/toolbelt/widgets/MdiTabControl.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "WidgetScreenshot.h"
#include "platform/ui/tests/QtTestApplication.h"

namespace {

QIcon ColourIcon(const QColor& colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

class MdiTabControlTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        area = new QMdiArea;
        frame.setCentralWidget(area);
        frame.resize(640, 420);
        ASSERT_TRUE(bar.Create(&frame, area));
        frame.show();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    }

    // A child made the way the frame makes its windows, shown and settled.
    QMdiSubWindow* OpenChild(const QString& title, const QIcon& icon = QIcon())
    {
        auto* document = new QTextEdit;
        document->setWindowTitle(title);
        if (!icon.isNull()) {
            document->setWindowIcon(icon);
        }
        QMdiSubWindow* child = area->addSubWindow(document);
        child->setAttribute(Qt::WA_DeleteOnClose);
        child->show();
        QApplication::processEvents();
        return child;
    }

    QStringList TabTexts() const
    {
        QStringList texts;
        for (int index = 0; index < bar.GetTabControl()->count(); ++index) {
            texts << bar.GetTabControl()->tabText(index);
        }
        return texts;
    }

    QMainWindow frame;
    QMdiArea* area = nullptr;
    CMdiTabControl bar;
};

TEST_F(MdiTabControlTest, TheBarAppearsWithTheFirstChildAndCollapsesWithTheLast)
{
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE).height(), 0);
    QMdiSubWindow* first = OpenChild("Run 1");
    ASSERT_EQ(TabTexts(), QStringList{"Run 1"});
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.height(), bar.GetLineHeight() * 3 / 2);
    EXPECT_EQ(bar.GetTabControl()->currentIndex(), 0);
    QMdiSubWindow* second = OpenChild("Run 2");
    EXPECT_EQ(TabTexts(), (QStringList{"Run 1", "Run 2"}));
    EXPECT_EQ(bar.GetTabWindow(1), second);
    ASSERT_TRUE(toolbelt_ui_testing::SaveScreenshot(frame, "MdiTabControl"));

    second->close();
    QApplication::processEvents();
    EXPECT_EQ(TabTexts(), QStringList{"Run 1"});
    EXPECT_EQ(bar.GetTabControl()->currentIndex(), 0);
    first->close();
    QApplication::processEvents();
    EXPECT_TRUE(TabTexts().isEmpty());
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE).height(), 0);
}

TEST_F(MdiTabControlTest, RenamingAChildRenamesItsTabAtOnce)
{
    QMdiSubWindow* child = OpenChild("Plate A");
    OpenChild("Plate B");
    child->widget()->setWindowTitle("Plate A (edited)");
    EXPECT_EQ(TabTexts(), (QStringList{"Plate A (edited)", "Plate B"}));
    child->setWindowTitle("Plate A, final");
    EXPECT_EQ(TabTexts().at(0), "Plate A, final");
}

TEST_F(MdiTabControlTest, TheSelectionFollowsEveryKindOfActivation)
{
    QMdiSubWindow* first = OpenChild("One");
    QMdiSubWindow* second = OpenChild("Two");
    QMdiSubWindow* third = OpenChild("Three");
    QTabBar* tabs = bar.GetTabControl();
    EXPECT_EQ(tabs->currentIndex(), 2);
    area->setActiveSubWindow(first);
    EXPECT_EQ(tabs->currentIndex(), 0);
    // Cycling to the next window (Ctrl+F6).
    area->activateNextSubWindow();
    EXPECT_EQ(area->activeSubWindow(), second);
    EXPECT_EQ(tabs->currentIndex(), 1);
    // A click on a tab activates its child, and the selection stays on that tab.
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(2).center());
    EXPECT_EQ(area->activeSubWindow(), third);
    EXPECT_EQ(tabs->currentIndex(), 2);
    QApplication::processEvents();
    EXPECT_EQ(tabs->currentIndex(), 2);
    // Clicking a child's own window moves the tab too.
    QTest::mouseClick(first->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(area->activeSubWindow(), first);
    EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST_F(MdiTabControlTest, ChildrenMadeOutsideTheAreaGetNoTab)
{
    OpenChild("Listed");
    QPointer<QMdiSubWindow> stranger = new QMdiSubWindow(area->viewport());
    stranger->setWindowTitle("Stranger");
    stranger->show();
    QApplication::processEvents();
    EXPECT_EQ(TabTexts(), QStringList{"Listed"});
    delete stranger.data();
    QApplication::processEvents();
    EXPECT_EQ(TabTexts(), QStringList{"Listed"});
}

TEST_F(MdiTabControlTest, IconsAreCollectedAndAChildWithoutOneTakesTheLast)
{
    QApplication::setWindowIcon(QIcon());
    OpenChild("Red", ColourIcon(Qt::red));
    QMdiSubWindow* blue = OpenChild("Blue", ColourIcon(Qt::blue));
    EXPECT_EQ(bar.GetImageCount(), 2);
    EXPECT_EQ(bar.GetTabImage(0), 0);
    EXPECT_EQ(bar.GetTabImage(1), 1);
    blue->close();
    QApplication::processEvents();
    // The icons of closed children stay in the list.
    EXPECT_EQ(bar.GetImageCount(), 2);
    OpenChild("Plain");
    EXPECT_EQ(bar.GetTabImage(1), 1);
    EXPECT_FALSE(bar.GetTabControl()->tabIcon(1).isNull());
}

TEST_F(MdiTabControlTest, TheTabsNeverGrowWiderThanFiveThousandPixels)
{
    OpenChild("Wide");
    EXPECT_EQ(bar.GetTabControl()->width(), area->width());
    frame.resize(6400, frame.height());
    QApplication::processEvents();
    ASSERT_GT(area->width(), CMdiTabControl::MaxWidth);
    EXPECT_EQ(bar.GetTabControl()->width(), CMdiTabControl::MaxWidth);
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE).width(), CMdiTabControl::MaxWidth);
}

TEST(MdiTabControlCreateTest, AMissingAreaFails)
{
    platform::testing_support::TestApplication();
    QMainWindow frame;
    CMdiTabControl bar;
    EXPECT_FALSE(bar.Create(&frame, nullptr));
}

} // namespace
