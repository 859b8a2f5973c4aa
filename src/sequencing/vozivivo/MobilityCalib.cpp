#include "sequencing/vozivivo/MobilityCalib.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "dbase/genstore/GenstoreData.h"
#include "platform/base/ArchiveException.h"
#include "sequencing/seqnumerics/LinearAlgebra.h"
#include "sequencing/seqnumerics/Polynomial.h"
#include "sequencing/vozivivo/RecordFields.h"
#include "system/toolbelt/objects/MemArchive.h"

using platform::Archive;

const double DefaultFWHMCoefficients[4] = {-3.22678408888923, 0.00546819220741, 0.00013998912159, 0.0};

namespace {

constexpr long BlobUnreadable = -30954;
constexpr int Version3ActiveBlock = 16;

// Per-minute curves of the default curve set, a, b, c per dye.
constexpr double DefaultCurvesPerMinute[4][3] = {
    {-0.02, -0.02, 0.0},
    {0.01, -0.06, 0.0},
    {0.0, 0.0, 0.0},
    {0.01, 0.08, 0.0},
};

bool IsDye(int dye)
{
    return dye >= 0 && dye <= 3;
}

template <typename Value>
void Transfer(Archive& archive, Value& value)
{
    if (archive.IsStoring())
        archive << value;
    else
        archive >> value;
}

// The fields shared by every record version from 3 on, in their stored order.
template <typename Calib>
void TransferCommonFields(Archive& archive, Calib& calib)
{
    Transfer(archive, calib.m_setting1);
    Transfer(archive, calib.m_param11);
    Transfer(archive, calib.m_param12);
    Transfer(archive, calib.m_param13);
    Transfer(archive, calib.m_setting2);
    Transfer(archive, calib.m_setting3);
    for (auto& offset : calib.m_curveOffsets)
        Transfer(archive, offset);
    Transfer(archive, calib.m_curves.m_dyeIndex);
    Transfer(archive, calib.m_curves.m_time);
    for (auto& curve : calib.m_curves.m_curves) {
        Transfer(archive, curve.a);
        Transfer(archive, curve.b);
        Transfer(archive, curve.c);
    }
    for (auto& row : calib.m_fwhm) {
        for (auto& coefficient : row)
            Transfer(archive, coefficient);
    }
}

} // namespace

int GetMobilityCalibVersion()
{
    return eMOBILITY_CALIB_VERSION;
}

void CMobilityCurveSet::SetDefaultValues()
{
    m_dyeIndex = 0;
    m_time = 480.0;
    for (int dye = 0; dye < 4; ++dye) {
        m_curves[dye].a = DefaultCurvesPerMinute[dye][0] * 60.0;
        m_curves[dye].b = DefaultCurvesPerMinute[dye][1] * 60.0;
        m_curves[dye].c = DefaultCurvesPerMinute[dye][2] * 60.0;
    }
}

CFWHMCalib& CFWHMCalib::operator=(const double coefficients[4][4])
{
    std::memcpy(m_coeff, coefficients, sizeof m_coeff);
    return *this;
}

void CFWHMCalib::SetDefaultValues(const double* coefficients, int n, BOOL perMinute)
{
    n = std::min(n, 4);
    for (int i = 0; i < 4; ++i) {
        if (i >= n) {
            m_coeff[0][i] = 0.0;
            continue;
        }
        m_coeff[0][i] = perMinute ? coefficients[i] / std::pow(60.0, i) : coefficients[i];
    }
    if (perMinute)
        m_coeff[0][0] += std::log(60.0);
    for (int dye = 1; dye < 4; ++dye)
        std::memcpy(m_coeff[dye], m_coeff[0], sizeof m_coeff[0]);
}

double CFWHMCalib::GetFWHM(double t, int dye) const
{
    return IsDye(dye) ? std::exp(EvaluatePolynomial(m_coeff[dye], 3, t)) : 0.0;
}

double CFWHMCalib::FWHMToSigma(double fwhm)
{
    return fwhm / (2.0 * std::sqrt(std::log(4.0)));
}

double CFWHMCalib::GetMinFWHM(double t0, double t1, double& tAt, int dye) const
{
    tAt = t0;
    if (!IsDye(dye))
        return 0.0;
    return std::exp(t1 > t0 ? Polynomial::FindMinimum(m_coeff[dye], 3, t0, t1, tAt) : 0.0);
}

double CFWHMCalib::GetMaxFWHM(double t0, double t1, double& tAt, int dye) const
{
    tAt = t0;
    if (!IsDye(dye))
        return 0.0;
    return std::exp(t1 > t0 ? Polynomial::FindMaximum(m_coeff[dye], 3, t0, t1, tAt) : 0.0);
}

void CMobilityCalib::SetDefaultValues()
{
    m_setting1 = 10;
    m_param11 = 0.0;
    m_param12 = 240.0;
    m_param13 = 2400.0;
    m_setting2 = 0.5;
    m_setting3 = 120.0;
    const double offsets[4] = {0.0, 0.0, -0.24, 0.24};
    std::memcpy(m_curveOffsets, offsets, sizeof offsets);
    m_initialCurves.SetDefaultValues();
    m_curves = m_initialCurves;
    CFWHMCalib fwhm;
    std::memcpy(m_fwhm, fwhm.m_coeff, sizeof m_fwhm);
    m_activeDyes = {0, 1, 2, 3};
    m_extraA = 0.0;
    m_extraB = 0.5;
    m_extraC = 0;
    deechoChannels = {0, 1, 2, 3};
}

namespace {

// Where model parameters 1 to 10 live: the curve's dye and coefficient (0 a, 1 b, 2 c), or dye
// -1 for the curve-set time.
struct ModelSlot {
    int dye;
    int coefficient;
};
constexpr ModelSlot ModelSlots[10] = {{3, 0}, {2, 0}, {1, 0}, {3, 1}, {2, 1},
                                      {1, 1}, {-1, 0}, {3, 2}, {2, 2}, {1, 2}};

double* CurveCoefficient(MobilityExpCurve& curve, int coefficient)
{
    return coefficient == 0 ? &curve.a : coefficient == 1 ? &curve.b : &curve.c;
}

} // namespace

double CMobilityCalib::GetModelParameter(int number) const
{
    return *const_cast<CMobilityCalib*>(this)->ModelParameter(number);
}

void CMobilityCalib::SetModelParameter(int number, double value)
{
    *ModelParameter(number) = value;
}

double* CMobilityCalib::ModelParameter(int number)
{
    if (number == 11)
        return &m_param11;
    if (number == 12)
        return &m_param12;
    if (number == 13)
        return &m_param13;
    if (number < 1 || number > 10)
        throw std::out_of_range("mobility model parameter number");
    const ModelSlot slot = ModelSlots[number - 1];
    if (slot.dye < 0)
        return &m_curves.m_time;
    return CurveCoefficient(m_curves.m_curves[slot.dye], slot.coefficient);
}

Archive& operator<<(Archive& archive, const CMobilityCalib& calib)
{
    archive << eMOBILITY_CALIB_VERSION;
    TransferCommonFields(archive, const_cast<CMobilityCalib&>(calib));
    archive << static_cast<int32_t>(calib.m_activeDyes.size());
    for (const int32_t dye : calib.m_activeDyes)
        archive << dye;
    archive << calib.m_extraA << calib.m_extraB << calib.m_extraC;
    return archive;
}

bool ReadMobilityCalib(Archive& archive, CMobilityCalib& calib)
{
    int32_t version = 0;
    archive >> version;
    if (version < 3)
        return false;
    CMobilityCalib read(calib);
    TransferCommonFields(archive, read);
    read.m_extraA = 0.0;
    read.m_extraB = 0.5;
    read.m_extraC = 0;
    if (version == 3) {
        const auto block = static_cast<std::size_t>(
            std::min<std::uint64_t>(archive.GetBytesRemaining(), Version3ActiveBlock));
        read.m_activeDyes.assign(block / 4, 0);
        for (int32_t& dye : read.m_activeDyes)
            archive >> dye;
        BYTE rest[4] = {};
        archive.Read(rest, block % 4);
    } else {
        const int32_t count = recordfields::ReadElementCount(archive, 4);
        read.m_activeDyes.assign(static_cast<std::size_t>(count), 0);
        for (int32_t& dye : read.m_activeDyes)
            archive >> dye;
        if (version >= 400)
            archive >> read.m_extraA >> read.m_extraB >> read.m_extraC;
    }
    calib = read;
    return true;
}

Archive& operator>>(Archive& archive, CMobilityCalib& calib)
{
    ReadMobilityCalib(archive, calib);
    return archive;
}

long PutMobilityCalibIntoStructure(const CMobilityCalib& calib, SEQRESULT& result)
{
    for (int number = 1; number <= 13; ++number)
        result.MobilityCorrectFunction[number - 1] = calib.GetModelParameter(number);
    std::memset(result.DeechoChans, 0, sizeof result.DeechoChans);
    const std::size_t count = std::min<std::size_t>(calib.m_activeDyes.size(), 4);
    for (std::size_t i = 0; i < count; ++i)
        result.DeechoChans[i] = static_cast<char>('0' + calib.m_activeDyes[i]);
    return 0;
}

long PutBlobMobilityCalibIntoStructure(const GBLOB& blob, SEQRESULT& result)
{
    CMobilityCalib calib;
    try {
        CMemArchive archive(Archive::load);
        archive.SetData(blob.pData, blob.nLength);
        if (blob.nLength == 0 || !ReadMobilityCalib(archive, calib))
            return BlobUnreadable;
    } catch (const platform::ArchiveException&) {
        return BlobUnreadable;
    }
    return PutMobilityCalibIntoStructure(calib, result);
}
