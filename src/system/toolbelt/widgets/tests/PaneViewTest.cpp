#include "system/toolbelt/widgets/PaneView.h"

#include <QLabel>
#include <QSplitter>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

#include "WidgetScreenshot.h"
#include "platform/base/ClassRegistry.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/GridView.h"

namespace {

class PaneViewTest : public testing::Test {
protected:
    void SetUp() override { platform::testing_support::TestApplication(); }
};

// Panes made by class name, as the splitters of the suite make them.
template <typename Pane>
std::unique_ptr<Pane> MakeByName(const char* name)
{
    const auto runtimeClass = platform::ClassRegistry::Process().FromName(name);
    if (!runtimeClass) {
        return nullptr;
    }
    std::unique_ptr<platform::Object> object = runtimeClass->CreateObject();
    auto* pane = dynamic_cast<Pane*>(object.get());
    if (pane != nullptr) {
        object.release();
    }
    return std::unique_ptr<Pane>(pane);
}

TEST_F(PaneViewTest, PanesReportTypeMinusOneUntilTheFrameSetsOne)
{
    const std::unique_ptr<CPaneView> pane = MakeByName<CPaneView>("CPaneView");
    ASSERT_NE(pane, nullptr);
    const std::unique_ptr<CGridView> grid = MakeByName<CGridView>("CGridView");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(pane->GetViewType(), -1);
    EXPECT_EQ(grid->GetViewType(), -1);

    pane->SetViewType(3);
    grid->SetViewType(7);
    pane->UpdateView(12);
    pane->OnPrintPaneView();
    grid->UpdateView(12);
    EXPECT_EQ(pane->GetViewType(), 3);
    EXPECT_EQ(grid->GetViewType(), 7);
}

TEST_F(PaneViewTest, DerivedPanesReactToTheirTypeAndUpdates)
{
    struct TracePane : CPaneView {
        void SetViewType(int viewType) override
        {
            CPaneView::SetViewType(viewType);
            label = "type " + std::to_string(viewType);
        }
        void UpdateView(LONG hint) override { lastHint = hint; }
        std::string label;
        LONG lastHint = 0;
    };
    TracePane pane;
    CPaneView& base = pane;
    base.SetViewType(2);
    base.UpdateView(40);
    EXPECT_EQ(pane.label, "type 2");
    EXPECT_EQ(pane.lastHint, 40);
}

TEST_F(PaneViewTest, Screenshot)
{
    QSplitter splitter;
    splitter.resize(420, 160);
    auto* pane = CPaneView::CreateObject();
    pane->SetViewType(1);
    auto* layout = new QVBoxLayout(pane);
    layout->addWidget(new QLabel("Pane view (type 1)"));
    auto* grid = CGridView::CreateObject();
    grid->SetViewType(2);
    auto* model = new QStandardItemModel(3, 2, grid);
    model->setHorizontalHeaderLabels({"Capillary", "Dye"});
    const char* const rows[][2] = {{"1", "FAM"}, {"2", "HEX"}, {"3", "ROX"}};
    for (int row = 0; row < 3; ++row) {
        model->setItem(row, 0, new QStandardItem(rows[row][0]));
        model->setItem(row, 1, new QStandardItem(rows[row][1]));
    }
    grid->setModel(model);
    splitter.addWidget(pane);
    splitter.addWidget(grid);
    EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(splitter, "PaneView"));
}

} // namespace
