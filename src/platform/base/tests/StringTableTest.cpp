#include "platform/base/StringTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

TEST(StringTable, ChainIsSearchedFromTheLatestModule)
{
    StringTable chain;
    chain.Register("Toolbelt", {{1, "base one"}, {2, "base two"}});
    chain.Register("Peakdesk", {{1, "desk one"}, {3, "desk three"}});
    EXPECT_EQ(chain.Load(1), "desk one");
    EXPECT_EQ(chain.Load(2), "base two");
    EXPECT_EQ(chain.Load(3), "desk three");
    EXPECT_EQ(chain.Load(4), std::nullopt);
}

TEST(StringTable, ModuleLookupStaysInThatModule)
{
    StringTable chain;
    chain.Register("Toolbelt", {{1, "base one"}, {2, "base two"}});
    chain.Register("Peakdesk", {{1, "desk one"}});
    EXPECT_EQ(chain.Load("Toolbelt", 1), "base one");
    EXPECT_EQ(chain.Load("Peakdesk", 2), std::nullopt);
    EXPECT_EQ(chain.Load("peakdesk", 1), std::nullopt);
    EXPECT_EQ(chain.Load("Unknown", 1), std::nullopt);
}

TEST(StringTable, UnregisteringUncoversTheEarlierModule)
{
    StringTable chain;
    chain.Register("Toolbelt", {{1, "base one"}});
    chain.Register("Peakdesk", {{1, "desk one"}});
    EXPECT_TRUE(chain.Unregister("Peakdesk"));
    EXPECT_EQ(chain.Load(1), "base one");
    EXPECT_FALSE(chain.Unregister("Peakdesk"));
    EXPECT_TRUE(chain.Unregister("Toolbelt"));
    EXPECT_EQ(chain.Load(1), std::nullopt);
}

TEST(StringTable, RegisteringAgainReplacesAndMovesToTheHead)
{
    StringTable chain;
    chain.Register("Toolbelt", {{1, "base one"}});
    chain.Register("Peakdesk", {{1, "desk one"}});
    chain.Register("Toolbelt", {{1, "base one, new"}});
    EXPECT_EQ(chain.Load(1), "base one, new");
    EXPECT_TRUE(chain.Unregister("Toolbelt"));
    EXPECT_EQ(chain.Load(1), "desk one");
}

TEST(StringTable, RegistrationLastsAsLongAsItsObject)
{
    const UINT number = 4242001;
    {
        StringTableRegistration registration("StringTableTest.module", {{number, "from the module"}});
        EXPECT_EQ(LoadString(number), "from the module");
        EXPECT_EQ(LoadString("StringTableTest.module", number), "from the module");
    }
    EXPECT_EQ(LoadString(number), std::nullopt);
}

TEST(StringTable, ReadersSeeWholeTablesWhileModulesComeAndGo)
{
    StringTable chain;
    chain.Register("Base", {{1, "base"}});
    std::atomic<bool> done = false;
    std::atomic<int> bad = 0;
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&] {
            while (!done) {
                const auto text = chain.Load(1);
                if (text != "base" && text != "module") {
                    ++bad;
                }
            }
        });
    }
    for (int i = 0; i < 2000; ++i) {
        chain.Register("Module", {{1, "module"}});
        chain.Unregister("Module");
    }
    done = true;
    for (std::thread& reader : readers) {
        reader.join();
    }
    EXPECT_EQ(bad, 0);
    EXPECT_EQ(chain.Load(1), "base");
}

} // namespace
} // namespace platform
