#pragma once
// The default calibration objects that the schema upgrade stores into a main database, made and
// saved through the real objects of this library.
#include "inc/DefaultCalibrations.h"
#include "platform/com/ComObject.h"

class DefaultCalibrations final : public platform::ComObject<IDefaultCalibrations> {
public:
    HRESULT SaveMobilityCalibration(LONG databaseId, std::string_view name, LONG attrFlags, BOOL zeroMatrix) override;
    HRESULT SaveSizeCalibration(LONG databaseId, std::string_view name, LONG attrFlags) override;
    // The objects borrow the database manager's connection; nothing is held between calls.
    HRESULT FreeDatabasePointer() override;
};
