// The property map's behaviour: name order and case-blind names, selection by name or position,
// the error reports, property objects, the enumerator and the never-notifying sink list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/ComObject.h"
#include "platform/com/EnumVariant.h"
#include "platform/com/HResultText.h"
#include "system/faultinfo/ComErr.h"
#include "inc/ComClassFactory.h"
#include "workstation/keybag/PropertyMap.h"

namespace keybag {
namespace {

using platform::ComPtr;
using platform::Variant;

std::string TakeReport()
{
    return ComErr::GetMessageText(ComErr_NoAddresses, true);
}

std::string WithSystemText(const std::string& text, HRESULT code)
{
    return text + " -> " + platform::HResultMessage(code);
}

template <class Map = PropertyMap>
ComPtr<IPropertyMap> NewMap()
{
    ComPtr<IPropertyMap> map;
    EXPECT_EQ(CreateComponentInstance<Map>(nullptr, platform::IidOf<IPropertyMap>(),
                                           reinterpret_cast<void**>(map.ReleaseAndGetAddressOf())),
              S_OK);
    return map;
}

LONG CountOf(IPropertyMap& map)
{
    LONG count = -1;
    EXPECT_EQ(map.get_Count(&count), S_OK);
    return count;
}

std::string NameAt(IPropertyMap& map, LONG position)
{
    std::string name;
    EXPECT_EQ(map.get_Name(position, &name), S_OK) << position;
    return name;
}

Variant ItemOf(IPropertyMap& map, const Variant& selector)
{
    Variant value;
    EXPECT_EQ(map.get_Item(selector, &value), S_OK);
    return value;
}

ComPtr<platform::IEnumVARIANT> EnumeratorOf(IPropertyMap& map)
{
    ComPtr<platform::IUnknown> unknown;
    EXPECT_EQ(map.get__NewEnum(unknown.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<platform::IEnumVARIANT> enumerator;
    EXPECT_EQ(unknown.QueryInterface(enumerator), S_OK);
    return enumerator;
}

ComPtr<IProperty> AsProperty(const Variant& item)
{
    ComPtr<IProperty> property;
    EXPECT_EQ(item.Type(), platform::VT_DISPATCH);
    if (item.Unknown() != nullptr) {
        ComPtr<platform::IUnknown>(item.Unknown()).QueryInterface(property);
    }
    return property;
}

TEST(PropertyMapTest, ANewMapIsEmpty)
{
    const ComPtr<IPropertyMap> map = NewMap();
    EXPECT_EQ(CountOf(*map), 0);
    std::string name;
    EXPECT_EQ(map->get_Name(0, &name), E_INVALIDARG);
    // Reported with a success code: no system text follows.
    EXPECT_EQ(TakeReport(), "Invalid property index: 0");

    Variant item;
    ULONG fetched = 99;
    EXPECT_EQ(EnumeratorOf(*map)->Next(1, &item, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
}

TEST(PropertyMapTest, EntriesStandInNameOrderAndNamesIgnoreCase)
{
    const ComPtr<IPropertyMap> map = NewMap();
    ASSERT_EQ(map->Add("b", Variant(1)), S_OK);
    ASSERT_EQ(map->Add("a", Variant(2)), S_OK);
    ASSERT_EQ(map->Add("C", Variant(3)), S_OK);

    EXPECT_EQ(NameAt(*map, 0), "a");
    EXPECT_EQ(NameAt(*map, 1), "b");
    EXPECT_EQ(NameAt(*map, 2), "C");
    EXPECT_EQ(ItemOf(*map, Variant(0)).I4(), 2);
    EXPECT_EQ(ItemOf(*map, Variant("c")).I4(), 3);
    VARIANT_BOOL exists = 0;
    EXPECT_EQ(map->get_Exists(Variant("A"), &exists), S_OK);
    EXPECT_EQ(exists, VARIANT_TRUE);
}

TEST(PropertyMapTest, ANameAlreadyPresentInAnyCaseIsRefused)
{
    const ComPtr<IPropertyMap> map = NewMap();
    ASSERT_EQ(map->Add("Alpha", Variant(1)), S_OK);
    EXPECT_EQ(map->Add("ALPHA", Variant(2)), E_INVALIDARG);
    EXPECT_EQ(TakeReport(), WithSystemText("Property 'ALPHA' already exists", E_INVALIDARG));
    EXPECT_EQ(ItemOf(*map, Variant("alpha")).I4(), 1);
    // The spelling stays the one the entry was added with.
    EXPECT_EQ(NameAt(*map, 0), "Alpha");
}

TEST(PropertyMapTest, TheEmptyNameIsAnOrdinaryName)
{
    const ComPtr<IPropertyMap> map = NewMap();
    EXPECT_EQ(map->Add("", Variant(1)), S_OK);
    EXPECT_EQ(map->Add("", Variant(2)), E_INVALIDARG);
    TakeReport();
    EXPECT_EQ(ItemOf(*map, Variant("")).I4(), 1);
}

TEST(PropertyMapTest, SelectorsThatSelectNothingFailWithAReport)
{
    const ComPtr<IPropertyMap> map = NewMap();
    map->Add("a", Variant(10));
    map->Add("b", Variant(20));
    map->Add("c", Variant(30));

    struct Case {
        Variant selector;
        const char* shown;
    };
    const Case cases[] = {
        {Variant("zz"), "zz"},
        {Variant(3), "3"},
        {Variant(-1), "-1"},
    };
    for (const Case& c : cases) {
        Variant value;
        EXPECT_EQ(map->get_Item(c.selector, &value), E_INVALIDARG) << c.shown;
        EXPECT_EQ(TakeReport(),
                  WithSystemText(std::string("Bad property ID or ID type (") + c.shown + ")", E_INVALIDARG));
        EXPECT_EQ(map->put_Item(c.selector, Variant(1)), E_INVALIDARG) << c.shown;
        TakeReport();
        ComPtr<IProperty> property;
        EXPECT_EQ(map->get_Property(c.selector, property.ReleaseAndGetAddressOf()), E_INVALIDARG) << c.shown;
        TakeReport();
        EXPECT_EQ(property, nullptr);
    }
    EXPECT_EQ(CountOf(*map), 3);
    EXPECT_EQ(ItemOf(*map, Variant(2)).I4(), 30);
}

TEST(PropertyMapTest, APositionIsReadFromTheSelectorWithoutConversion)
{
    const ComPtr<IPropertyMap> map = NewMap();
    map->Add("a", Variant(10));
    map->Add("b", Variant(20));

    struct Case {
        Variant selector;
        int expected; // -1: selects nothing
    };
    const Case cases[] = {
        {Variant(std::int16_t{1}), 20},
        {Variant(std::uint8_t{1}), 20},
        // The integer field of a double holds the low half of its bits: 0 for 1.0.
        {Variant(1.0), 10},
        // A 16-bit -1 fills only the low half of the field: position 65535.
        {Variant(std::int16_t{-1}), -1},
        {Variant(true), -1},
    };
    for (const Case& c : cases) {
        Variant value;
        const HRESULT result = map->get_Item(c.selector, &value);
        if (c.expected < 0) {
            EXPECT_EQ(result, E_INVALIDARG);
            TakeReport();
        } else {
            EXPECT_EQ(result, S_OK);
            EXPECT_EQ(value.I4(), c.expected);
        }
    }
}

TEST(PropertyMapTest, RemoveAndRemoveAll)
{
    const ComPtr<IPropertyMap> map = NewMap();
    map->Add("a", Variant(1));
    map->Add("b", Variant(2));
    EXPECT_EQ(map->Remove(Variant("missing")), S_OK);
    EXPECT_EQ(map->Remove(Variant(7)), S_OK);
    EXPECT_EQ(CountOf(*map), 2);
    EXPECT_EQ(map->Remove(Variant("A")), S_OK);
    EXPECT_EQ(CountOf(*map), 1);
    EXPECT_EQ(NameAt(*map, 0), "b");
    EXPECT_EQ(map->RemoveAll(), S_OK);
    EXPECT_EQ(CountOf(*map), 0);
}

TEST(PropertyMapTest, AnOmittedValueIsStoredAsTheMissingMarker)
{
    const ComPtr<IPropertyMap> map = NewMap();
    Variant arguments[] = {Variant("flag")};
    ASSERT_EQ(platform::CallByName(map.Get(), "Add", platform::DISPATCH_METHOD, arguments, nullptr), S_OK);
    const Variant stored = ItemOf(*map, Variant("flag"));
    EXPECT_TRUE(stored.IsMissing());
    EXPECT_NE(stored.Type(), platform::VT_BOOL);
}

TEST(PropertyMapTest, ForEachYieldsLivePropertyObjectsInNameOrder)
{
    const ComPtr<IPropertyMap> map = NewMap();
    map->Add("second", Variant(2));
    map->Add("First", Variant(1));

    Variant items[3];
    ULONG fetched = 0;
    EXPECT_EQ(EnumeratorOf(*map)->Next(3, items, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 2u);
    const ComPtr<IProperty> first = AsProperty(items[0]);
    const ComPtr<IProperty> second = AsProperty(items[1]);
    ASSERT_TRUE(first && second);
    std::string name;
    first->get_Name(&name);
    EXPECT_EQ(name, "First");
    second->get_Name(&name);
    EXPECT_EQ(name, "second");

    ASSERT_EQ(first->put_Value(Variant("changed")), S_OK);
    EXPECT_EQ(ItemOf(*map, Variant("first")).Bstr(), "changed");
    // ... and the other way round.
    map->put_Item(Variant("SECOND"), Variant(22));
    Variant value;
    second->get_Value(&value);
    EXPECT_EQ(value.I4(), 22);
}

TEST(PropertyMapTest, TheEnumeratorsCloneGoesOnFromTheSamePosition)
{
    const ComPtr<IPropertyMap> map = NewMap();
    map->Add("a", Variant(1));
    map->Add("b", Variant(2));
    map->Add("c", Variant(3));
    const ComPtr<platform::IEnumVARIANT> enumerator = EnumeratorOf(*map);
    Variant item;
    ASSERT_EQ(enumerator->Next(1, &item, nullptr), S_OK);

    ComPtr<platform::IEnumVARIANT> clone;
    ASSERT_EQ(enumerator->Clone(clone.ReleaseAndGetAddressOf()), S_OK);
    Variant items[2];
    ULONG fetched = 0;
    EXPECT_EQ(clone->Next(2, items, &fetched), S_OK);
    EXPECT_EQ(fetched, 2u);
    std::string name;
    AsProperty(items[0])->get_Name(&name);
    EXPECT_EQ(name, "b");

    EXPECT_EQ(enumerator->Skip(1), E_NOTIMPL);
    EXPECT_EQ(enumerator->Reset(), S_OK);
    EXPECT_EQ(enumerator->Next(1, &item, nullptr), S_OK);
    AsProperty(item)->get_Name(&name);
    EXPECT_EQ(name, "a");
    EXPECT_EQ(enumerator->Next(1, nullptr, nullptr), E_POINTER);
    EXPECT_EQ(enumerator->Clone(nullptr), E_POINTER);
}

TEST(PropertyMapTest, TheEnumeratorKeepsItsMapAlive)
{
    ComPtr<platform::IEnumVARIANT> enumerator;
    {
        const ComPtr<IPropertyMap> map = NewMap();
        map->Add("kept", Variant(5));
        enumerator = EnumeratorOf(*map);
    }
    Variant item;
    ASSERT_EQ(enumerator->Next(1, &item, nullptr), S_OK);
    Variant value;
    AsProperty(item)->get_Value(&value);
    EXPECT_EQ(value.I4(), 5);
}

TEST(PropertyMapTest, RenamingThroughAPropertyKeepsTheMapOrderedAndUnique)
{
    const ComPtr<IPropertyMap> map = NewMap();
    map->Add("a", Variant(1));
    map->Add("m", Variant(2));
    ComPtr<IProperty> property;
    ASSERT_EQ(map->get_Property(Variant("a"), property.ReleaseAndGetAddressOf()), S_OK);

    ASSERT_EQ(property->put_Name("z"), S_OK);
    EXPECT_EQ(NameAt(*map, 0), "m");
    EXPECT_EQ(NameAt(*map, 1), "z");
    EXPECT_EQ(ItemOf(*map, Variant("Z")).I4(), 1);

    EXPECT_EQ(property->put_Name("M"), E_INVALIDARG);
    EXPECT_EQ(TakeReport(), WithSystemText("Property 'M' already exists", E_INVALIDARG));
    EXPECT_EQ(CountOf(*map), 2);
    EXPECT_EQ(ItemOf(*map, Variant("m")).I4(), 2);

    // A new spelling of the same name is kept.
    ASSERT_EQ(property->put_Name("Z"), S_OK);
    EXPECT_EQ(NameAt(*map, 1), "Z");
}

TEST(PropertyMapTest, APropertyOfARemovedEntryNoLongerTouchesTheMap)
{
    const ComPtr<IPropertyMap> map = NewMap();
    map->Add("gone", Variant(1));
    ComPtr<IProperty> property;
    ASSERT_EQ(map->get_Property(Variant(0), property.ReleaseAndGetAddressOf()), S_OK);
    map->RemoveAll();
    map->Add("other", Variant(2));

    EXPECT_EQ(property->put_Value(Variant(9)), S_OK);
    EXPECT_EQ(property->put_Name("other"), S_OK);
    EXPECT_EQ(CountOf(*map), 1);
    EXPECT_EQ(ItemOf(*map, Variant("other")).I4(), 2);
}

TEST(PropertyMapTest, APropertyOutlivesItsMap)
{
    ComPtr<IProperty> property;
    {
        const ComPtr<IPropertyMap> map = NewMap();
        map->Add("a", Variant(3));
        ASSERT_EQ(map->get_Property(Variant("a"), property.ReleaseAndGetAddressOf()), S_OK);
    }
    Variant value;
    EXPECT_EQ(property->get_Value(&value), S_OK);
    EXPECT_EQ(value.I4(), 3);
    EXPECT_EQ(property->put_Name("b"), S_OK);
    std::string name;
    property->get_Name(&name);
    EXPECT_EQ(name, "b");
}

TEST(PropertyMapTest, DescriptionsStartEmpty)
{
    const ComPtr<IPropertyMap> map = NewMap();
    map->Add("a", Variant(1));
    ComPtr<IProperty> property;
    ASSERT_EQ(map->get_Property(Variant("a"), property.ReleaseAndGetAddressOf()), S_OK);
    std::string description = "x";
    EXPECT_EQ(property->get_Desc(&description), S_OK);
    EXPECT_EQ(description, "");
    property->put_Desc("the first entry");
    ComPtr<IProperty> again;
    map->get_Property(Variant(0), again.ReleaseAndGetAddressOf());
    again->get_Desc(&description);
    EXPECT_EQ(description, "the first entry");
}

TEST(PropertyMapTest, MembersWithoutAnImplementationAndNullOutputs)
{
    const ComPtr<IPropertyMap> map = NewMap();
    ComPtr<IPropertyMap> clone;
    EXPECT_EQ(map->get_Clone(clone.ReleaseAndGetAddressOf()), E_NOTIMPL);
    EXPECT_EQ(map->reserved_10(), E_NOTIMPL);
    EXPECT_EQ(map->reserved_11(), E_NOTIMPL);
    EXPECT_EQ(map->get__NewEnum(nullptr), E_POINTER);
    EXPECT_EQ(map->get_Property(Variant("a"), nullptr), E_POINTER);
}

class CountingSink final : public platform::ComObject<IGADataSink> {
public:
    HRESULT OnDataChanged(enumDataChangeType, const Variant&) override
    {
        ++calls;
        return S_OK;
    }
    int calls = 0;
};

TEST(PropertyMapTest, SinksAreKeptButNeverNotified)
{
    const ComPtr<IPropertyMap> map = NewMap();
    ComPtr<IGADataObject> data;
    ASSERT_EQ(map.QueryInterface(data), S_OK);
    ComPtr<CountingSink> sink(new CountingSink);

    EXPECT_EQ(data->Unadvise(sink.Get()), E_FAIL);
    EXPECT_EQ(data->Advise(sink.Get()), S_OK);
    EXPECT_EQ(data->Advise(sink.Get()), S_OK);
    map->Add("a", Variant(1));
    map->put_Item(Variant("a"), Variant(2));
    map->Remove(Variant("a"));
    EXPECT_EQ(data->Unadvise(sink.Get()), S_OK);
    EXPECT_EQ(data->Unadvise(sink.Get()), S_OK);
    EXPECT_EQ(data->Unadvise(sink.Get()), E_FAIL);
    EXPECT_EQ(sink->calls, 0);

    VARIANT_BOOL pending = 1;
    VARIANT_BOOL dirty = 1;
    EXPECT_EQ(data->get_ChangeNotificationPending(&pending), S_OK);
    EXPECT_EQ(data->get_IsDirty(&dirty), S_OK);
    EXPECT_EQ(pending, 0);
    EXPECT_EQ(dirty, 0);
}

TEST(PropertyMapTest, EachClassSupportsErrorInfoForItsDefaultInterfaceOnly)
{
    const ComPtr<IPropertyMap> map = NewMap<PropertyMap>();
    const ComPtr<IPropertyMap> manager = NewMap<DataManager>();
    ComPtr<platform::ISupportErrorInfo> mapSupport;
    ComPtr<platform::ISupportErrorInfo> managerSupport;
    ASSERT_EQ(map.QueryInterface(mapSupport), S_OK);
    ASSERT_EQ(manager.QueryInterface(managerSupport), S_OK);
    EXPECT_EQ(mapSupport->InterfaceSupportsErrorInfo(platform::IidOf<IPropertyMap>()), S_OK);
    EXPECT_EQ(mapSupport->InterfaceSupportsErrorInfo(platform::IidOf<IGADataObject>()), S_FALSE);
    EXPECT_EQ(managerSupport->InterfaceSupportsErrorInfo(platform::IidOf<IDataManager>()), S_OK);
    EXPECT_EQ(managerSupport->InterfaceSupportsErrorInfo(platform::IidOf<IPropertyMap>()), S_FALSE);
}

TEST(PropertyMapTest, AnOuterObjectIsRefused)
{
    const ComPtr<IPropertyMap> outer = NewMap();
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateComponentInstance<PropertyMap>(outer.Get(), platform::IID_IUnknown, &object), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
}

} // namespace
} // namespace keybag

extern "C" int Keybag_autoRegister();

TEST(KeybagLibraryTest, TheSelfRegistrationHookAlwaysSucceeds)
{
    EXPECT_EQ(Keybag_autoRegister(), 1);
    EXPECT_EQ(Keybag_autoRegister(), 1);
}
