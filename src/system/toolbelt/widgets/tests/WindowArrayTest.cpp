#include "system/toolbelt/widgets/WindowArray.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/DlgItem.h"

namespace {

class WindowArrayTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        for (UINT id = 1; id <= 4; ++id) {
            auto* label = new QLabel(QString::number(id), &form);
            SetDlgCtrlID(label, 100 + id);
            controls.push_back(label);
        }
    }

    std::vector<QWidget*> Contents(const CWindowArray& array) const
    {
        std::vector<QWidget*> windows;
        for (UINT i = 0; i < array.GetCount(); ++i) {
            windows.push_back(array.GetAt(i)->data());
        }
        return windows;
    }

    QWidget form;
    std::vector<QWidget*> controls;
};

TEST_F(WindowArrayTest, InsertingAndRemovingByIndexAndPosition)
{
    QWidget* a = controls[0];
    QWidget* b = controls[1];
    QWidget* c = controls[2];
    QWidget* d = controls[3];
    CWindowArray array;
    EXPECT_EQ(array.Add(b), 0u);
    EXPECT_EQ(array.InsertAt(0, a), 0u);
    EXPECT_EQ(array.InsertAt(9, d), 2u);
    POSITION atD = array.FindIndex(2);
    POSITION atC = array.InsertBefore(atD, c);
    EXPECT_EQ(array.IndexOf(atC), 2u);
    EXPECT_EQ(Contents(array), (std::vector<QWidget*>{a, b, c, d}));

    POSITION position = array.GetHeadPosition();
    std::vector<QWidget*> walked;
    while (position != nullptr) {
        walked.push_back(array.GetNext(position)->data());
    }
    EXPECT_EQ(walked, Contents(array));

    array.RemoveAt(1, 2);
    EXPECT_EQ(Contents(array), (std::vector<QWidget*>{a, d}));
    array.RemoveAt(1, 50);
    EXPECT_EQ(Contents(array), (std::vector<QWidget*>{a}));
    array.RemoveAt(5);
    EXPECT_EQ(array.GetCount(), 1u);

    POSITION after = array.InsertAfter(array.GetHeadPosition(), b);
    EXPECT_EQ(array.GetAtPosition(after)->data(), b);
    EXPECT_EQ(array.InsertAfter(nullptr, c), nullptr);
    EXPECT_EQ(array.GetAt(7), nullptr);
    EXPECT_TRUE(array.ElementAt(7).isNull());
}

TEST_F(WindowArrayTest, HeadAndTailRemovalKeepTheLastRemovedElement)
{
    CWindowArray array;
    EXPECT_EQ(array.RemoveTail(), nullptr);
    EXPECT_EQ(array.RemoveHead(), nullptr);
    array << controls[0] << controls[1] << controls[2];
    EXPECT_EQ(array.RemoveTail()->data(), controls[2]);
    EXPECT_EQ(array.RemoveHead()->data(), controls[0]);
    EXPECT_EQ(Contents(array), (std::vector<QWidget*>{controls[1]}));
    EXPECT_EQ(array.GetHead(), array.GetTail());
}

TEST_F(WindowArrayTest, TheStorageGrowsByTenAndOnlyRemoveAllFreesIt)
{
    CWindowArray array;
    for (int i = 0; i < 10; ++i) {
        array.Add(controls[0]);
    }
    EXPECT_EQ(array.GetCapacity(), 10u);
    array.Add(controls[1]);
    EXPECT_EQ(array.GetCapacity(), 20u);
    array.RemoveAt(0, 11);
    EXPECT_EQ(array.GetCapacity(), 20u);
    array.RemoveAll();
    EXPECT_EQ(array.GetCapacity(), 0u);

    array << controls[0] << controls[1];
    const std::unique_ptr<CWindowArray> clone = array.CloneArray();
    EXPECT_EQ(clone->GetCapacity(), 10u);
    EXPECT_EQ(Contents(*clone), Contents(array));
    const std::vector<CWindowArray::Element> detached = array.DetachBuffer();
    EXPECT_EQ(detached.size(), 2u);
    EXPECT_EQ(array.GetCount(), 0u);
    EXPECT_EQ(array.GetCapacity(), 0u);
}

TEST_F(WindowArrayTest, ValidationSeesDestroyedWindowsAndDuplicates)
{
    CWindowArray array;
    EXPECT_TRUE(array.ValidateAll(TRUE));
    array << controls[0] << controls[1] << controls[0];
    EXPECT_TRUE(array.ValidateAll(FALSE));
    EXPECT_FALSE(array.ValidateAll(TRUE));

    CWindowArray withGone;
    withGone << controls[2] << controls[3];
    delete controls[3];
    EXPECT_FALSE(withGone.ValidateAll(FALSE));
}

TEST_F(WindowArrayTest, ControlsAreFoundByIdentifier)
{
    CWindowArray array;
    const UINT ids[] = {103, 101};
    array.SetArray(&form, ids, 2);
    EXPECT_EQ(Contents(array), (std::vector<QWidget*>{controls[2], controls[0]}));

    const UINT withMissing[] = {102, 999};
    array.SetArray(&form, withMissing, 2);
    EXPECT_EQ(Contents(array), (std::vector<QWidget*>{controls[2], controls[0]}));

    array.AddControl(&form, 999);
    EXPECT_EQ(array.GetCount(), 3u);
    EXPECT_FALSE(array.ValidateAll(FALSE));
}

TEST_F(WindowArrayTest, GroupOperationsReachEveryWindow)
{
    form.show();
    CWindowArray array;
    array << controls[0] << controls[1];
    array.ShowWindows(0);
    EXPECT_TRUE(controls[0]->isHidden());
    EXPECT_TRUE(controls[1]->isHidden());
    array.ShowWindows(5);
    EXPECT_FALSE(controls[1]->isHidden());
    array.EnableWindows(FALSE);
    EXPECT_FALSE(controls[0]->isEnabled());

    controls[1]->hide();
    QWidget otherParent;
    array.SetAllParent(&otherParent);
    EXPECT_EQ(controls[0]->parentWidget(), &otherParent);
    EXPECT_FALSE(controls[0]->isHidden());
    EXPECT_TRUE(controls[1]->isHidden());

    array.DestroyWindows(TRUE);
    EXPECT_EQ(array.GetCount(), 0u);
    EXPECT_TRUE(otherParent.findChildren<QWidget*>().isEmpty());
}

TEST_F(WindowArrayTest, CopiesHoldTheSameWindows)
{
    CWindowArray array;
    array << controls[0] << controls[1];
    CWindowArray copy(array);
    copy.AddHead(array);
    EXPECT_EQ(Contents(copy), (std::vector<QWidget*>{controls[0], controls[1], controls[0], controls[1]}));
    copy.InsertCollectionAt(2, copy);
    EXPECT_EQ(copy.GetCount(), 8u);
    array = copy;
    EXPECT_EQ(Contents(array), Contents(copy));
}

} // namespace
