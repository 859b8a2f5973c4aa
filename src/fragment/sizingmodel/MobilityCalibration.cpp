#include "fragment/sizingmodel/MobilityCalibration.h"

#include <algorithm>
#include <span>


namespace {

using Setter = void (FragMobilityCalib::*)(float);
using Getter = float (FragMobilityCalib::*)() const;

// In column order: dye by dye, within a dye coefficient by coefficient; entry d * 4 + c holds
// MobilityMatrix(c, d). The archive keeps the same order.
constexpr Setter CoefficientSetters[16] = {&FragMobilityCalib::SetfMobilityDye0Coeff0, &FragMobilityCalib::SetfMobilityDye0Coeff1, &FragMobilityCalib::SetfMobilityDye0Coeff2, &FragMobilityCalib::SetfMobilityDye0Coeff3, &FragMobilityCalib::SetfMobilityDye1Coeff0, &FragMobilityCalib::SetfMobilityDye1Coeff1, &FragMobilityCalib::SetfMobilityDye1Coeff2, &FragMobilityCalib::SetfMobilityDye1Coeff3, &FragMobilityCalib::SetfMobilityDye2Coeff0, &FragMobilityCalib::SetfMobilityDye2Coeff1, &FragMobilityCalib::SetfMobilityDye2Coeff2, &FragMobilityCalib::SetfMobilityDye2Coeff3, &FragMobilityCalib::SetfMobilityDye3Coeff0, &FragMobilityCalib::SetfMobilityDye3Coeff1, &FragMobilityCalib::SetfMobilityDye3Coeff2, &FragMobilityCalib::SetfMobilityDye3Coeff3};
constexpr Getter CoefficientGetters[16] = {&FragMobilityCalib::GetfMobilityDye0Coeff0, &FragMobilityCalib::GetfMobilityDye0Coeff1, &FragMobilityCalib::GetfMobilityDye0Coeff2, &FragMobilityCalib::GetfMobilityDye0Coeff3, &FragMobilityCalib::GetfMobilityDye1Coeff0, &FragMobilityCalib::GetfMobilityDye1Coeff1, &FragMobilityCalib::GetfMobilityDye1Coeff2, &FragMobilityCalib::GetfMobilityDye1Coeff3, &FragMobilityCalib::GetfMobilityDye2Coeff0, &FragMobilityCalib::GetfMobilityDye2Coeff1, &FragMobilityCalib::GetfMobilityDye2Coeff2, &FragMobilityCalib::GetfMobilityDye2Coeff3, &FragMobilityCalib::GetfMobilityDye3Coeff0, &FragMobilityCalib::GetfMobilityDye3Coeff1, &FragMobilityCalib::GetfMobilityDye3Coeff2, &FragMobilityCalib::GetfMobilityDye3Coeff3};

constexpr float DefaultMatrix[4][4] = {
    {1.7f, 1.8f, 1.9f, 1.3f},
    {0.013f, -0.0028f, -0.0024f, -0.011f},
    {0.0f, 0.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 0.0f, 0.0f},
};

bool InRange(std::int16_t channel, std::int16_t dye)
{
    return channel >= 0 && channel < 4 && dye >= 0 && dye < 4;
}

} // namespace

MobilityCalibration::MobilityCalibration() : SingleRowObject(MobilityCalibrationType)
{
    std::copy(&DefaultMatrix[0][0], &DefaultMatrix[0][0] + 16, &matrix_[0][0]);
}

HRESULT MobilityCalibration::get_MobilityMatrix(std::int16_t channel, std::int16_t dye, float* value)
{
    if (!InRange(channel, dye))
        return E_INVALIDARG;
    if (value == nullptr)
        return E_POINTER;
    *value = matrix_[channel][dye];
    return S_OK;
}

HRESULT MobilityCalibration::put_MobilityMatrix(std::int16_t channel, std::int16_t dye, float value)
{
    if (!InRange(channel, dye))
        return E_INVALIDARG;
    matrix_[channel][dye] = value;
    return S_OK;
}

const platform::DispatchTableOf<MobilityCalibration>& MobilityCalibration::ClassDispatchMembers()
{
    using platform::Variant;
    static const auto table = [] {
        platform::DispatchTableOf<MobilityCalibration> members;
        auto indexes = [](std::span<Variant> arguments, std::int16_t& channel, std::int16_t& dye) {
            std::int32_t first = 0;
            std::int32_t second = 0;
            HRESULT converted = platform::ArgumentAs(arguments[0], &first);
            if (SUCCEEDED(converted))
                converted = platform::ArgumentAs(arguments[1], &second);
            channel = static_cast<std::int16_t>(std::clamp(first, -1, 4));
            dye = static_cast<std::int16_t>(std::clamp(second, -1, 4));
            return converted;
        };
        members.IndexedProperty(
            "MobilityMatrix", 1, 2,
            [indexes](MobilityCalibration& self, std::span<Variant> arguments, Variant* value) {
                std::int16_t channel = 0, dye = 0;
                float element = 0;
                HRESULT done = indexes(arguments, channel, dye);
                if (SUCCEEDED(done))
                    done = self.get_MobilityMatrix(channel, dye, &element);
                if (SUCCEEDED(done))
                    *value = Variant(element);
                return done;
            },
            [indexes](MobilityCalibration& self, std::span<Variant> arguments, const Variant& value) {
                std::int16_t channel = 0, dye = 0;
                double element = 0;
                HRESULT done = indexes(arguments, channel, dye);
                if (SUCCEEDED(done))
                    done = platform::ArgumentAs(value, &element);
                return FAILED(done) ? done : self.put_MobilityMatrix(channel, dye, static_cast<float>(element));
            });
        return members;
    }();
    return table;
}

void MobilityCalibration::FromRow(FragMobilityCalib& row)
{
    for (int entry = 0; entry < 16; ++entry)
        matrix_[entry % 4][entry / 4] = (row.*CoefficientGetters[entry])();
}

void MobilityCalibration::ToRow(FragMobilityCalib& row) const
{
    for (int entry = 0; entry < 16; ++entry)
        (row.*CoefficientSetters[entry])(matrix_[entry % 4][entry / 4]);
    row.SetnMobilityCalibVersion(0);
}

void MobilityCalibration::WriteClassData(CMemArchive& archive)
{
    for (int entry = 0; entry < 16; ++entry)
        archive << matrix_[entry % 4][entry / 4];
}

LONG MobilityCalibration::ReadClassData(CMemArchive& archive)
{
    float read[4][4] = {};
    for (int entry = 0; entry < 16; ++entry)
        archive >> read[entry % 4][entry / 4];
    std::copy(&read[0][0], &read[0][0] + 16, &matrix_[0][0]);
    return 0;
}
