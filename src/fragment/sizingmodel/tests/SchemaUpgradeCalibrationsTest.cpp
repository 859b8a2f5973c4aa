// The schema upgrade stores its default calibrations through the real objects of this library,
// which it reaches through the component registry: after an upgrade from version 17 they load
// by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SizingmodelTestSupport.h"
#include "dbase/schemalift/SchemaliftDb.h"
#include "dbase/schemalift/tests/UpgradeTestDatabase.h"
#include "fragment/sizingmodel/MobilityCalibration.h"
#include "fragment/sizingmodel/SizeCalibration.h"
#include "fragment/sizingmodel/SizeStandard.h"
#include "platform/ui/ScriptedPrompter.h"

namespace {

using platform::MakeComObject;
using sizingmodeltest::LoadAs;

class SchemaUpgradeCalibrationsTest : public sizingmodeltest::ObjectDatabaseTest {};

TEST_P(SchemaUpgradeCalibrationsTest, AnUpgradeFromVersion17StoresLoadableCalibrations)
{
    ASSERT_TRUE(schemalifttest::TakeBackTo(*connection_, 17000));
    {
        platform::ScriptedPrompter prompter;
        platform::ScopedPrompter scope(prompter);
        CSchemaliftDb schemalift;
        ASSERT_TRUE(schemalift.CheckDatabaseVersion(connection_, "Main"));
        EXPECT_EQ(prompter.Problems(), std::vector<std::string>{});
    }

    auto mobility = MakeComObject<MobilityCalibration>();
    ASSERT_EQ(LoadAs(*mobility, "DefaultDyeMobilityCalibration"), 0);
    float value = 0;
    mobility->get_MobilityMatrix(0, 3, &value);
    EXPECT_EQ(value, 1.3f);
    LONG flags = 0;
    mobility->get_AttrFlags(&flags);
    EXPECT_EQ(flags, 3);

    auto none = MakeComObject<MobilityCalibration>();
    ASSERT_EQ(LoadAs(*none, "NoCorrection"), 0);
    for (std::int16_t channel = 0; channel < 4; ++channel)
        for (std::int16_t dye = 0; dye < 4; ++dye) {
            none->get_MobilityMatrix(channel, dye, &value);
            EXPECT_EQ(value, 0.0f);
        }

    auto reference = MakeComObject<SizeCalibration>();
    reference->put_CalibrationType(SIZE_CALIBRATION_REFERENCE);
    ASSERT_EQ(LoadAs(*reference, "DefaultStandardMobilityReference"), 0);
    float cubic[4] = {};
    ASSERT_EQ(reference->GetPolynomialCoefficients(4, cubic), S_OK);
    EXPECT_EQ(cubic[0], SizeCalibration::DefaultCubic[0]);
    ISizeStandard* standard = nullptr;
    ASSERT_EQ(reference->get_Standard(&standard), S_OK);
    ASSERT_NE(standard, nullptr);
    std::int16_t fragments = 0;
    standard->get_NumFragments(&fragments);
    standard->Release();
    EXPECT_EQ(fragments, 21);

    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblObHeader WHERE strObName = 'SizeStandard-400' AND nIdfCOM_Type = 1009"),
              std::vector<std::string>{"1"});
}

ON_EACH_ENGINE(SchemaUpgradeCalibrationsTest);

} // namespace
