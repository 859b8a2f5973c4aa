#pragma once
// MobilityCalibration: a dye mobility calibration, four coefficients for each of four dyes,
// MobilityMatrix(coefficient, dye). Stored (type 11003, system database) as one row of
// tblFragMobilityCalib under its header key.
#include "dbase/tablestore/FragMobilityCalib.h"
#include "fragment/sizingmodel/SingleRowForm.h"
#include "inc/IMobilityCalibration.h"

class MobilityCalibration final : public SingleRowObject<MobilityCalibration, IMobilityCalibration, FragMobilityCalib> {
public:
    MobilityCalibration();

    HRESULT get_MobilityMatrix(std::int16_t channel, std::int16_t dye, float* value) override;
    HRESULT put_MobilityMatrix(std::int16_t channel, std::int16_t dye, float value) override;

    // MobilityMatrix(Channel, Dye), dispatch id 1.
    static const platform::DispatchTableOf<MobilityCalibration>& ClassDispatchMembers();

    // The matrices from a stored row, and into a row to store.
    void FromRow(FragMobilityCalib& row);
    void ToRow(FragMobilityCalib& row) const;

protected:
    void WriteClassData(CMemArchive& archive) override;
    LONG ReadClassData(CMemArchive& archive) override;

private:
    float matrix_[4][4];
};
