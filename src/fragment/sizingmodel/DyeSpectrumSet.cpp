#include "fragment/sizingmodel/DyeSpectrumSet.h"

#include <algorithm>

#include "system/sysmaster/SystemManager.h"

namespace {

using Setter = void (DyeSpectraCalib::*)(float);
using Getter = float (DyeSpectraCalib::*)() const;

// Element [c][d] of each matrix, at index c * 4 + d.
constexpr Setter SpectraSetters[16] = {&DyeSpectraCalib::SetfCh0Dye0, &DyeSpectraCalib::SetfCh0Dye1, &DyeSpectraCalib::SetfCh0Dye2, &DyeSpectraCalib::SetfCh0Dye3, &DyeSpectraCalib::SetfCh1Dye0, &DyeSpectraCalib::SetfCh1Dye1, &DyeSpectraCalib::SetfCh1Dye2, &DyeSpectraCalib::SetfCh1Dye3, &DyeSpectraCalib::SetfCh2Dye0, &DyeSpectraCalib::SetfCh2Dye1, &DyeSpectraCalib::SetfCh2Dye2, &DyeSpectraCalib::SetfCh2Dye3, &DyeSpectraCalib::SetfCh3Dye0, &DyeSpectraCalib::SetfCh3Dye1, &DyeSpectraCalib::SetfCh3Dye2, &DyeSpectraCalib::SetfCh3Dye3};
constexpr Getter SpectraGetters[16] = {&DyeSpectraCalib::GetfCh0Dye0, &DyeSpectraCalib::GetfCh0Dye1, &DyeSpectraCalib::GetfCh0Dye2, &DyeSpectraCalib::GetfCh0Dye3, &DyeSpectraCalib::GetfCh1Dye0, &DyeSpectraCalib::GetfCh1Dye1, &DyeSpectraCalib::GetfCh1Dye2, &DyeSpectraCalib::GetfCh1Dye3, &DyeSpectraCalib::GetfCh2Dye0, &DyeSpectraCalib::GetfCh2Dye1, &DyeSpectraCalib::GetfCh2Dye2, &DyeSpectraCalib::GetfCh2Dye3, &DyeSpectraCalib::GetfCh3Dye0, &DyeSpectraCalib::GetfCh3Dye1, &DyeSpectraCalib::GetfCh3Dye2, &DyeSpectraCalib::GetfCh3Dye3};
constexpr Setter TransformSetters[16] = {&DyeSpectraCalib::SetfE2DCh0Dye0, &DyeSpectraCalib::SetfE2DCh0Dye1, &DyeSpectraCalib::SetfE2DCh0Dye2, &DyeSpectraCalib::SetfE2DCh0Dye3, &DyeSpectraCalib::SetfE2DCh1Dye0, &DyeSpectraCalib::SetfE2DCh1Dye1, &DyeSpectraCalib::SetfE2DCh1Dye2, &DyeSpectraCalib::SetfE2DCh1Dye3, &DyeSpectraCalib::SetfE2DCh2Dye0, &DyeSpectraCalib::SetfE2DCh2Dye1, &DyeSpectraCalib::SetfE2DCh2Dye2, &DyeSpectraCalib::SetfE2DCh2Dye3, &DyeSpectraCalib::SetfE2DCh3Dye0, &DyeSpectraCalib::SetfE2DCh3Dye1, &DyeSpectraCalib::SetfE2DCh3Dye2, &DyeSpectraCalib::SetfE2DCh3Dye3};
constexpr Getter TransformGetters[16] = {&DyeSpectraCalib::GetfE2DCh0Dye0, &DyeSpectraCalib::GetfE2DCh0Dye1, &DyeSpectraCalib::GetfE2DCh0Dye2, &DyeSpectraCalib::GetfE2DCh0Dye3, &DyeSpectraCalib::GetfE2DCh1Dye0, &DyeSpectraCalib::GetfE2DCh1Dye1, &DyeSpectraCalib::GetfE2DCh1Dye2, &DyeSpectraCalib::GetfE2DCh1Dye3, &DyeSpectraCalib::GetfE2DCh2Dye0, &DyeSpectraCalib::GetfE2DCh2Dye1, &DyeSpectraCalib::GetfE2DCh2Dye2, &DyeSpectraCalib::GetfE2DCh2Dye3, &DyeSpectraCalib::GetfE2DCh3Dye0, &DyeSpectraCalib::GetfE2DCh3Dye1, &DyeSpectraCalib::GetfE2DCh3Dye2, &DyeSpectraCalib::GetfE2DCh3Dye3};

bool InRange(std::int16_t channel, std::int16_t dye)
{
    return channel >= 0 && channel < 4 && dye >= 0 && dye < 4;
}

float* Elements(SMatrix& matrix)
{
    return &matrix[0][0];
}

HRESULT CopyMatrix(const SMatrix* from, SMatrix* to)
{
    if (from == nullptr || to == nullptr)
        return E_POINTER;
    std::copy(&(*from)[0][0], &(*from)[0][0] + 16, &(*to)[0][0]);
    return S_OK;
}

} // namespace

DyeSpectra::DyeSpectra() : SingleRowObject(DyeSpectraType) {}

HRESULT DyeSpectra::PutWholeSpectraMatrix(const SMatrix& spectra)
{
    return CopyMatrix(&spectra, &spectra_);
}

HRESULT DyeSpectra::PutWholeElectropherogramToDyeTraceMatrix(const SMatrix& transform)
{
    return CopyMatrix(&transform, &transform_);
}

HRESULT DyeSpectra::GetWholeSpectraMatrix(SMatrix* spectra)
{
    return CopyMatrix(&spectra_, spectra);
}

HRESULT DyeSpectra::GetWholeElectropherogramToDyeTraceMatrix(SMatrix* transform)
{
    return CopyMatrix(&transform_, transform);
}

HRESULT DyeSpectra::GetElement(const SMatrix& matrix, std::int16_t channel, std::int16_t dye, float* value)
{
    if (!InRange(channel, dye))
        return E_INVALIDARG;
    if (value == nullptr)
        return E_POINTER;
    *value = matrix[channel][dye];
    return S_OK;
}

HRESULT DyeSpectra::PutElement(SMatrix& matrix, std::int16_t channel, std::int16_t dye, float value)
{
    if (!InRange(channel, dye))
        return E_INVALIDARG;
    matrix[channel][dye] = value;
    return S_OK;
}

HRESULT DyeSpectra::get_SpectraMatrix(std::int16_t channel, std::int16_t dye, float* value)
{
    return GetElement(spectra_, channel, dye, value);
}

HRESULT DyeSpectra::put_SpectraMatrix(std::int16_t channel, std::int16_t dye, float value)
{
    return PutElement(spectra_, channel, dye, value);
}

HRESULT DyeSpectra::get_ElectropherogramToDyeTraceMatrix(std::int16_t channel, std::int16_t dye, float* value)
{
    return GetElement(transform_, channel, dye, value);
}

HRESULT DyeSpectra::put_ElectropherogramToDyeTraceMatrix(std::int16_t channel, std::int16_t dye, float value)
{
    return PutElement(transform_, channel, dye, value);
}

HRESULT DyeSpectra::get_DyePresent(std::int16_t dye, VARIANT_BOOL* present)
{
    if (present == nullptr)
        return E_POINTER;
    if (dye < 0 || dye > 3)
        return E_INVALIDARG;
    bool weighed = false;
    for (int channel = 0; channel < 4; ++channel)
        weighed = weighed || transform_[channel][dye] != 0.0f;
    *present = weighed ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT DyeSpectra::SetAsSystemDyeSpectra()
{
    return CSystemManager().SetDyeSpectraInfo(Elements(spectra_)) != 0 ? S_OK : E_FAIL;
}

void DyeSpectra::FromRow(DyeSpectraCalib& row)
{
    for (int element = 0; element < 16; ++element) {
        Elements(spectra_)[element] = (row.*SpectraGetters[element])();
        Elements(transform_)[element] = (row.*TransformGetters[element])();
    }
}

void DyeSpectra::ToRow(DyeSpectraCalib& row) const
{
    for (int element = 0; element < 16; ++element) {
        (row.*SpectraSetters[element])((&spectra_[0][0])[element]);
        (row.*TransformSetters[element])((&transform_[0][0])[element]);
    }
}

void DyeSpectra::WriteClassData(CMemArchive& archive)
{
    for (const SMatrix* matrix : {&spectra_, &transform_})
        for (int element = 0; element < 16; ++element)
            archive << (&(*matrix)[0][0])[element];
}

LONG DyeSpectra::ReadClassData(CMemArchive& archive)
{
    // Read whole before anything changes: a cut archive leaves the matrices as they were.
    SMatrix read[2] = {};
    for (SMatrix& matrix : read)
        for (int element = 0; element < 16; ++element)
            archive >> Elements(matrix)[element];
    PutWholeSpectraMatrix(read[0]);
    PutWholeElectropherogramToDyeTraceMatrix(read[1]);
    return 0;
}
