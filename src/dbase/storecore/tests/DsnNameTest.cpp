#include "dbase/storecore/DsnName.h"

#include <gtest/gtest.h>

namespace {

struct DsnCase {
    const char* name;
    std::size_t prefix;
    const char* stripped;
};

TEST(DsnNameTest, PrefixIsDsnBlanksEqualsBlanks)
{
    const DsnCase cases[] = {
        {"DSN=labdata", 4, "labdata"},
        {"dsn = labdata", 6, "labdata"},
        {"Dsn   =   lab data", 10, "lab data"},
        {"labdata", 0, "labdata"},
        {"DSNX=a", 0, "DSNX=a"},
        {"DSN labdata", 0, "DSN labdata"},
        {"DSN=  ", 6, ""},
        {"DS", 0, "DS"},
        {"", 0, ""},
        {"dsn==x", 4, "=x"},
    };
    for (const DsnCase& c : cases) {
        EXPECT_EQ(DsnPrefixLength(c.name), c.prefix) << c.name;
        EXPECT_EQ(StripDsnPrefix(c.name), c.stripped) << c.name;
    }
}

} // namespace
