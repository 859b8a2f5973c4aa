#pragma once
// DyeSpectra: the spectral response of the four detector channels to up to four dyes, and the
// weights that turn the four channel signals into one trace per dye, both 4 x 4 [channel][dye].
// Stored (type 11004, data database) as one row of tblDyeSpectraCalib under its header key; an
// electropherogram keeps its own with SaveHeader false under the electropherogram's key.
#include "dbase/tablestore/DyeSpectraCalib.h"
#include "fragment/sizingmodel/SingleRowForm.h"
#include "inc/IDyeSpectrumSet.h"

class DyeSpectra final : public SingleRowObject<DyeSpectra, IDyeSpectra2, DyeSpectraCalib> {
public:
    DyeSpectra();

    HRESULT PutWholeSpectraMatrix(const SMatrix& spectra) override;
    HRESULT PutWholeElectropherogramToDyeTraceMatrix(const SMatrix& transform) override;
    HRESULT GetWholeSpectraMatrix(SMatrix* spectra) override;
    HRESULT GetWholeElectropherogramToDyeTraceMatrix(SMatrix* transform) override;
    HRESULT get_SpectraMatrix(std::int16_t channel, std::int16_t dye, float* value) override;
    HRESULT put_SpectraMatrix(std::int16_t channel, std::int16_t dye, float value) override;
    HRESULT get_ElectropherogramToDyeTraceMatrix(std::int16_t channel, std::int16_t dye, float* value) override;
    HRESULT put_ElectropherogramToDyeTraceMatrix(std::int16_t channel, std::int16_t dye, float value) override;
    HRESULT get_DyePresent(std::int16_t dye, VARIANT_BOOL* present) override;
    HRESULT SetAsSystemDyeSpectra() override;

    // The matrices from a stored row, and into a row to store.
    void FromRow(DyeSpectraCalib& row);
    void ToRow(DyeSpectraCalib& row) const;

protected:
    void WriteClassData(CMemArchive& archive) override;
    LONG ReadClassData(CMemArchive& archive) override;

private:
    static HRESULT GetElement(const SMatrix& matrix, std::int16_t channel, std::int16_t dye, float* value);
    static HRESULT PutElement(SMatrix& matrix, std::int16_t channel, std::int16_t dye, float value);

    SMatrix spectra_ = {};
    SMatrix transform_ = {};
};
