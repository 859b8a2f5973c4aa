#include "system/makerhub/AccessoryRoutes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "FakeAccessories.h"
#include "DataInterfaces.h"

namespace {

using platform::Guid;
using namespace makerhubtest;



std::vector<Guid> DataInterfaces(AccessoryKind kind)
{
    std::vector<Guid> ids;
    for (const AccessoryRoute& route : AccessoryRoutes(kind)) {
        ids.push_back(route.dataInterface);
    }
    return ids;
}

// The tables in the order the factory walks them: by the bytes of the ids in memory.
struct KindOrder {
    AccessoryKind kind;
    std::vector<Guid> order;
};
const KindOrder kOrders[] = {
    {AccessoryKind::Editor, {kSizeStandard, kSizeCalibration, kParameters, kLocusTag, kPopulations}},
    {AccessoryKind::Printer, {kResults, kSizeStandard, kParameters, kLocusTag, kMobility}},
    {AccessoryKind::Importer, {kResults, kSizeStandard, kParameters, kLocusTag, kSnpLocusTag, kMobility, kDyeSpectra}},
    {AccessoryKind::Exporter, {kResults, kSizeStandard, kParameters, kLocusTag, kSnpLocusTag, kMobility, kDyeSpectra}},
};

TEST(AccessoryRoutesTest, TablesAreInTheByteOrderOfTheIdsNotTheirNumericOrder)
{
    for (const KindOrder& table : kOrders) {
        EXPECT_EQ(DataInterfaces(table.kind), table.order) << static_cast<int>(table.kind);

        std::vector<Guid> numeric = table.order;
        std::sort(numeric.begin(), numeric.end(), [](const Guid& left, const Guid& right) {
            return left.ToString() < right.ToString();
        });
        EXPECT_NE(numeric, table.order) << "a table whose byte order differs from the numeric order";
    }
}

TEST(AccessoryRoutesTest, EveryIdOfATableIsFoundByHalvingAndNoOther)
{
    for (const KindOrder& table : kOrders) {
        for (const Guid& id : table.order) {
            const AccessoryRoute* route = FindRouteForInterface(table.kind, id);
            ASSERT_NE(route, nullptr) << id.ToString();
            EXPECT_EQ(route->dataInterface, id);
        }
        const Guid absent[] = {
            Guid{},
            Guid::FromLiteral("{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}"), // sorts after every entry
            Guid::FromLiteral("{035E3B40-F6B1-11D2-8789-00A0C9B6CD6D}"), // next to an entry
            Guid::FromLiteral("{FE000000-0000-0000-0000-000000000000}"), // numerically last, byte order early
        };
        for (const Guid& id : absent) {
            EXPECT_EQ(FindRouteForInterface(table.kind, id), nullptr) << id.ToString();
        }
    }
}

TEST(AccessoryRoutesTest, TheFirstSupportedInterfaceInByteOrderWins)
{
    // Numerically the locus tag's id ({0305...}) is below the size standard's ({035E...}); in
    // byte order (40 3B 5E 03 against A5 FD 05 03) the size standard comes first.
    auto both = platform::MakeComObject<makerhubtest::FakeDataObject>(
        std::initializer_list<Guid>{kLocusTag, kSizeStandard});
    const AccessoryRoute* route = FindRouteForObject(AccessoryKind::Editor, both.Get());
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->accessoryClass, kSetupedit);

    auto tagOnly = platform::MakeComObject<makerhubtest::FakeDataObject>(std::initializer_list<Guid>{kLocusTag});
    route = FindRouteForObject(AccessoryKind::Editor, tagOnly.Get());
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->accessoryClass, kMarkeredit);

    auto none = platform::MakeComObject<makerhubtest::FakeDataObject>(std::initializer_list<Guid>{kDyeSpectra});
    EXPECT_EQ(FindRouteForObject(AccessoryKind::Editor, none.Get()), nullptr);
    EXPECT_EQ(FindRouteForObject(AccessoryKind::Editor, nullptr), nullptr);
}

} // namespace
