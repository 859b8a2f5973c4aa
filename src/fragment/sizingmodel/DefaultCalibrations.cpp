#include "fragment/sizingmodel/DefaultCalibrations.h"

#include "fragment/sizingmodel/MobilityCalibration.h"
#include "fragment/sizingmodel/SizeCalibration.h"

namespace {

// Names the object, places it in the database and stores it.
HRESULT Store(PersistenceImpl& object, LONG databaseId, std::string_view name, LONG attrFlags)
{
    object.put_DatabaseID(databaseId);
    object.put_Name(name);
    object.put_AttrFlags(attrFlags);
    LONG result = 0;
    const HRESULT saved = object.Save(&result);
    object.FreeDatabasePointer();
    if (FAILED(saved))
        return saved;
    return result == 0 ? S_OK : E_FAIL;
}

} // namespace

HRESULT DefaultCalibrations::SaveMobilityCalibration(LONG databaseId, std::string_view name, LONG attrFlags,
                                                     BOOL zeroMatrix)
{
    auto calibration = platform::MakeComObject<MobilityCalibration>();
    if (zeroMatrix != 0)
        for (std::int16_t channel = 0; channel < 4; ++channel)
            for (std::int16_t dye = 0; dye < 4; ++dye)
                calibration->put_MobilityMatrix(channel, dye, 0.0f);
    return Store(*calibration, databaseId, name, attrFlags);
}

HRESULT DefaultCalibrations::SaveSizeCalibration(LONG databaseId, std::string_view name, LONG attrFlags)
{
    auto calibration = platform::MakeComObject<SizeCalibration>();
    calibration->put_DatabaseID(databaseId);
    calibration->SetDefaultValues();
    return Store(*calibration, databaseId, name, attrFlags);
}

HRESULT DefaultCalibrations::FreeDatabasePointer()
{
    return S_OK;
}
