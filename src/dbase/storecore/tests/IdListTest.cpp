#include "dbase/storecore/IdList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::vector<LONG> Values(const IdList& head)
{
    std::vector<LONG> values;
    for (const IdList* node = head.next; node != nullptr; node = node->next)
        values.push_back(node->value);
    return values;
}

TEST(IdListTest, KeepsEachIdOnceInTheOrderFirstAdded)
{
    IdList list;
    EXPECT_FALSE(list.Add(5));
    EXPECT_FALSE(list.Add(7));
    EXPECT_TRUE(list.Add(5));
    EXPECT_TRUE(list.Add(7));
    EXPECT_FALSE(list.Add(0)); // the head's own value is no member
    EXPECT_EQ(Values(list), (std::vector<LONG>{5, 7, 0}));
}

TEST(IdListTest, ALongChainIsDestroyedWithItsHead)
{
    auto list = std::make_unique<IdList>();
    IdList* last = list.get();
    for (LONG id = 0; id < 200000; ++id) { // built directly: Add walks the chain each time
        last->next = new IdList;
        last = last->next;
        last->value = id;
    }
    EXPECT_TRUE(list->Add(199999));
    list.reset(); // must not recurse node by node
}

} // namespace
