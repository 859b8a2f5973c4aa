#include "sequencing/vozivivo/ColorCalib.h"

#include <algorithm>
#include <cstring>

#include "dbase/genstore/GenstoreData.h"
#include "platform/base/ArchiveException.h"
#include "system/toolbelt/objects/MemArchive.h"

using platform::Archive;

const double DefaultColorResponseArray[4][4] = {
    {1.0, 0.15, 0.01, 0.075},
    {0.5, 1.0, 0.01, 0.075},
    {0.01, 0.01, 1.0, 0.15},
    {0.01, 0.01, 0.3, 1.0},
};

namespace {

constexpr double DefaultStartTime = 360.0;
constexpr double DefaultStopTime = 2160.0;
constexpr long BlobUnreadable = -30956;

void WriteMatrix(Archive& archive, const double matrix[4][4])
{
    for (int dye = 0; dye < 4; ++dye) {
        for (int channel = 0; channel < 4; ++channel)
            archive << matrix[dye][channel];
    }
}

void ReadMatrix(Archive& archive, double matrix[4][4])
{
    for (int dye = 0; dye < 4; ++dye) {
        for (int channel = 0; channel < 4; ++channel)
            archive >> matrix[dye][channel];
    }
}

} // namespace

int GetColorCalibVersion()
{
    return eCOLOR_CALIB_VERSION;
}

void CopyColorResponseArray(double destination[4][4], const double source[4][4])
{
    std::memcpy(destination, source, sizeof(double) * 16);
}

bool ActiveComponents::IsComponentActive(int dye) const
{
    const int count = std::clamp(nActive, 0, 4);
    return std::find(nComponents, nComponents + count, dye) != nComponents + count;
}

void ActiveComponents::Serialize(Archive& archive)
{
    if (archive.IsStoring()) {
        archive << SchemaNumber << nActive;
        for (const int32_t component : nComponents)
            archive << component;
        return;
    }
    int32_t schema = 0;
    archive >> schema >> nActive;
    for (int32_t& component : nComponents)
        archive >> component;
}

void CColorCalib::SetDefaultValues()
{
    GetDefaultColorResponseArray(m_initial);
    GetDefaultColorResponseArray(m_final);
    m_startTime = DefaultStartTime;
    m_stopTime = DefaultStopTime;
    m_active.SetDefaultValues();
}

void CColorCalib::Serialize(Archive& archive)
{
    if (archive.IsStoring()) {
        archive << SchemaNumber;
        WriteMatrix(archive, m_initial);
        WriteMatrix(archive, m_final);
        archive << m_startTime << m_stopTime;
    } else {
        int32_t schema = 0;
        archive >> schema;
        ReadMatrix(archive, m_initial);
        ReadMatrix(archive, m_final);
        archive >> m_startTime >> m_stopTime;
    }
    m_active.Serialize(archive);
}

void CColorCalib::RepairVersion200()
{
    if (m_startTime == DefaultStartTime && m_stopTime == DefaultStopTime)
        return;
    CColorCalib repaired;
    CopyColorResponseArray(repaired.m_final, m_final);
    *this = repaired;
}

void CColorCalib::GetDefaultColorResponse(double row[4], int dye)
{
    std::copy(DefaultColorResponseArray[dye], DefaultColorResponseArray[dye] + 4, row);
}

void CColorCalib::GetDefaultColorResponseArray(double matrix[4][4])
{
    CopyColorResponseArray(matrix, DefaultColorResponseArray);
}

Archive& operator<<(Archive& archive, const CColorCalib& calib)
{
    archive << eCOLOR_CALIB_VERSION;
    WriteMatrix(archive, calib.m_initial);
    WriteMatrix(archive, calib.m_final);
    archive << calib.m_startTime << calib.m_stopTime << calib.m_active.nActive;
    for (const int32_t component : calib.m_active.nComponents)
        archive << component;
    return archive;
}

bool ReadColorCalib(Archive& archive, CColorCalib& calib)
{
    int32_t version = 0;
    archive >> version;
    if (version != 200 && version != 201)
        return false;
    CColorCalib read;
    ReadMatrix(archive, read.m_initial);
    ReadMatrix(archive, read.m_final);
    archive >> read.m_startTime >> read.m_stopTime >> read.m_active.nActive;
    for (int32_t& component : read.m_active.nComponents)
        archive >> component;
    if (version == 200)
        read.RepairVersion200();
    calib = read;
    return true;
}

Archive& operator>>(Archive& archive, CColorCalib& calib)
{
    ReadColorCalib(archive, calib);
    return archive;
}

long PutColorCalibIntoStructure(const CColorCalib& calib, SEQRESULT& result)
{
    std::memcpy(result.ColorSeparationMatrix, calib.m_final, sizeof result.ColorSeparationMatrix);
    result.NumberOfActiveDyes = calib.m_active.nActive;
    return 0;
}

long PutBlobColorCalibIntoStructure(const GBLOB& blob, SEQRESULT& result)
{
    CColorCalib calib;
    try {
        CMemArchive archive(Archive::load);
        archive.SetData(blob.pData, blob.nLength);
        if (blob.nLength == 0 || !ReadColorCalib(archive, calib))
            return BlobUnreadable;
    } catch (const platform::ArchiveException&) {
        return BlobUnreadable;
    }
    return PutColorCalibIntoStructure(calib, result);
}
