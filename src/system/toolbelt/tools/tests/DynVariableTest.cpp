#include "system/toolbelt/tools/DynVariable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(CDynVariableTest, IntegerValue)
{
    CDynVariable variable("Count", 42);
    EXPECT_STREQ(variable.GetName(), "Count");
    EXPECT_EQ(variable.GetType(), CDynVariable::TYPE_INT);
    EXPECT_STREQ(static_cast<const char*>(variable), "42");
    int number = -1;
    EXPECT_TRUE(variable.GetValue(number));
    EXPECT_EQ(number, 42);
    double real = -1.0;
    EXPECT_FALSE(variable.GetValue(real));
    EXPECT_EQ(real, 0.0);
    std::string text = "x";
    EXPECT_FALSE(variable.GetValue(text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(static_cast<double>(variable), 42.0);
}

TEST(CDynVariableTest, DoubleValueIsKeptWithSixDecimals)
{
    CDynVariable variable;
    variable.SetValue(1.5);
    EXPECT_STREQ(static_cast<const char*>(variable), "1.500000");
    double real = 0.0;
    EXPECT_TRUE(variable.GetValue(real));
    EXPECT_EQ(real, 1.5);
    EXPECT_EQ(static_cast<int>(variable), 1);
    variable.SetValue(-2.25e6);
    EXPECT_STREQ(static_cast<const char*>(variable), "-2250000.000000");
}

TEST(CDynVariableTest, TextValueAndTypeChanges)
{
    CDynVariable variable("Message", "17");
    std::string text;
    EXPECT_TRUE(variable.GetValue(text));
    EXPECT_EQ(text, "17");
    int number = 0;
    EXPECT_FALSE(variable.GetValue(number));

    variable.SetType(CDynVariable::TYPE_INT);
    EXPECT_TRUE(variable.GetValue(number));
    EXPECT_EQ(number, 17);
    variable.SetType(static_cast<CDynVariable::ETYPE>(7));
    EXPECT_EQ(variable.GetType(), CDynVariable::TYPE_INT);

    variable.SetValue(static_cast<const char*>(nullptr));
    EXPECT_EQ(variable.GetType(), CDynVariable::TYPE_TEXT);
    EXPECT_EQ(static_cast<const char*>(variable), nullptr);
    EXPECT_EQ(static_cast<int>(variable), 0);
    EXPECT_TRUE(variable.GetValue(text));
    EXPECT_EQ(text, "");

    variable.SetValue("no number");
    EXPECT_EQ(static_cast<int>(variable), 0);
    EXPECT_EQ(static_cast<double>(variable), 0.0);
}

TEST(CDynVariableTest, ResetKeepsTheNameOnRequest)
{
    CDynVariable variable("Name", 3);
    variable.Reset(TRUE);
    EXPECT_STREQ(variable.GetName(), "Name");
    EXPECT_EQ(variable.GetType(), CDynVariable::TYPE_NONE);
    EXPECT_EQ(static_cast<const char*>(variable), nullptr);
    variable.Reset(FALSE);
    EXPECT_EQ(variable.GetName(), nullptr);
    variable.SetName("again").SetName(nullptr);
    EXPECT_EQ(variable.GetName(), nullptr);
}

std::map<std::string, std::string> Contents(const CDynVarMap& map)
{
    std::map<std::string, std::string> contents;
    for (POSITION p = map.GetStartPosition(); p != nullptr;) {
        std::string key;
        CDynVariable* variable = nullptr;
        map.GetNextAssoc(p, key, variable);
        const char* value = *variable;
        contents[key] = value == nullptr ? "(none)" : value;
    }
    return contents;
}

TEST(CDynVarMapTest, HoldsVariablesByExactName)
{
    CDynVarMap map;
    map.SetAt("Rows", new CDynVariable("Rows", 12));
    map.SetAt("rows", new CDynVariable("rows", "twelve"));
    map.SetAt("Empty", new CDynVariable);
    EXPECT_EQ(map.GetCount(), 3u);
    CDynVariable* found = nullptr;
    ASSERT_TRUE(map.Lookup("Rows", found));
    EXPECT_EQ(static_cast<int>(*found), 12);
    EXPECT_FALSE(map.Lookup("ROWS", found));
    EXPECT_EQ(Contents(map), (std::map<std::string, std::string>{{"Empty", "(none)"}, {"Rows", "12"}, {"rows", "twelve"}}));

    map.SetAt("Rows", new CDynVariable("Rows", 13));
    ASSERT_TRUE(map.Lookup("Rows", found));
    EXPECT_EQ(static_cast<int>(*found), 13);
    EXPECT_TRUE(map.RemoveKey("rows"));
    EXPECT_FALSE(map.RemoveKey("rows"));
    EXPECT_EQ(map.GetCount(), 2u);
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
}

TEST(CDynVarMapTest, CopiesAreIndependent)
{
    CDynVarMap source;
    source.SetAt("Message", new CDynVariable("Message", "saved"));
    CDynVarMap copy(source);
    CDynVariable* copied = nullptr;
    ASSERT_TRUE(copy.Lookup("Message", copied));
    copied->SetValue("changed");
    CDynVariable* original = nullptr;
    ASSERT_TRUE(source.Lookup("Message", original));
    EXPECT_NE(original, copied);
    EXPECT_STREQ(static_cast<const char*>(*original), "saved");

    CDynVarMap assigned;
    assigned.SetAt("Old", new CDynVariable("Old", 1));
    assigned = copy;
    EXPECT_EQ(Contents(assigned), (std::map<std::string, std::string>{{"Message", "changed"}}));
}

} // namespace
