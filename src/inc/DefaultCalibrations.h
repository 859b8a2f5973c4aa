#pragma once
// The default calibration objects that the schema upgrade puts into a main database once its
// chain has run: dye mobility calibrations and a size calibration, each stored with its object
// header by the fragment object model into the database with the given registry id. The upgrade
// creates this object by its ProgID through the component registry (platform/com) and does not
// link the object model; the object model registers the class.
#include <string_view>

#include "platform/base/HResult.h"
#include "platform/base/WinTypes.h"
#include "platform/com/Unknown.h"

inline constexpr const char* DefaultCalibrationsProgId = "Vaz.DefaultCalibrations";

class IDefaultCalibrations : public platform::IUnknown {
public:
    VAZ_INTERFACE(IDefaultCalibrations, platform::IUnknown, "{B8E5761A-0B80-4FB3-A378-F5CAC3349292}")

    // Makes a dye mobility calibration named `name` whose header carries attrFlags and stores it
    // in database databaseId. With zeroMatrix every element of its 4 x 4 matrix is 0; otherwise
    // it keeps the values a new calibration starts with. A failure code when it could not be made
    // or stored.
    virtual HRESULT SaveMobilityCalibration(LONG databaseId, std::string_view name, LONG attrFlags,
                                            BOOL zeroMatrix) = 0;
    // The same for a size calibration filled with its default values.
    virtual HRESULT SaveSizeCalibration(LONG databaseId, std::string_view name, LONG attrFlags) = 0;
    // Releases the object model's own connection to the database, once the calibrations are in.
    virtual HRESULT FreeDatabasePointer() = 0;

protected:
    ~IDefaultCalibrations() = default;
};
