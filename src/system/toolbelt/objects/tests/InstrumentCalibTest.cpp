#include "system/toolbelt/objects/InstrumentCalib.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

void ExpectDeadtimeDefaults(const CDeadtimeCalib& calib, bool includingDeadTime = true)
{
    if (includingDeadTime) {
        EXPECT_EQ(calib.deadTime, 15.75);
    }
    EXPECT_EQ(calib.maxDeadTimeGain, 10.0);
    EXPECT_EQ(calib.deadTimeGainThreshold, 15.0);
    EXPECT_EQ(calib.beta, 0.25);
    EXPECT_EQ(calib.gamma, 0.0);
    EXPECT_EQ(calib.maxRatio, 0.6);
    EXPECT_EQ(calib.deadTimeThreshold, 20.0);
    EXPECT_EQ(calib.maxColorCounts[0], 128000.0);
    EXPECT_EQ(calib.maxColorCounts[1], 80000.0);
    EXPECT_EQ(calib.midColorCounts[0], 64000.0);
    EXPECT_EQ(calib.midColorCounts[1], 40000.0);
}

TEST(InstrumentCalibTest, DefaultCalibration)
{
    const platform::Time32 before = platform::Time32::GetCurrentTime();
    const CInstrumentCalib calib;
    ExpectDeadtimeDefaults(calib.deadtime);
    EXPECT_EQ(calib.collectionFraction, 0.0216);
    EXPECT_EQ(calib.scale, 1.0);
    EXPECT_EQ(calib.timeOffsetFactors[0], 0.09375);
    EXPECT_EQ(calib.timeOffsetFactors[1], 0.0625);
    EXPECT_EQ(calib.timeOffsetFactors[2], 0.03125);
    EXPECT_EQ(calib.timeOffsetFactors[3], 0.0);
    EXPECT_EQ(calib.maxRawCount, 131070.0);

    EXPECT_EQ(calib.capillary.capillaryId, "");
    EXPECT_EQ(calib.capillary.totalLengthCm, 0.0);
    EXPECT_EQ(calib.capillary.runs, 0);
    EXPECT_GE(calib.capillary.installTime, before);
    EXPECT_EQ(calib.capillary.gelInstallDate, calib.capillary.installTime);
    EXPECT_EQ(calib.buffer.type, "");

    // The id's own reset: name emptied and token -1; type and instrument texts stay.
    EXPECT_EQ(calib.instrument.GetObName(), "");
    EXPECT_EQ(calib.instrument.GetObToken(), -1);
    EXPECT_EQ(calib.instrument.GetObType(), 8000);
    EXPECT_EQ(calib.instrument.GetSerialNumber(), "N/A");
}

TEST(InstrumentCalibTest, ConstructionFromAnIdKeepsIt)
{
    CInstrumentID id(8002, "Instrument 2");
    id.SetSerialNumber("SN-2");
    const CInstrumentCalib calib(id);
    EXPECT_EQ(calib.instrument.GetObName(), "Instrument 2");
    EXPECT_EQ(calib.instrument.GetObToken(), 8002);
    EXPECT_EQ(calib.instrument.GetSerialNumber(), "SN-2");
    ExpectDeadtimeDefaults(calib.deadtime);
    EXPECT_EQ(calib.maxRawCount, 131070.0);
}

std::string WriteProfile(const std::string& name, const std::string& content)
{
    const auto path = std::filesystem::path(std::getenv("VAZ_HOME")) / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    return path.string();
}

TEST(InstrumentCalibTest, ProfileValuesTable)
{
    struct Case {
        const char* what;
        const char* section;
        double deadTime, threshold, mid0, max0, mid1, max1;
    };
    const std::vector<Case> cases = {
        {"all three, entry 1", "Deadtime=12.5\r\nDeadtimeThreshold=10\r\nSaturation=50000 90000\r\n",
         12.5, 10.0, 64000.0, 128000.0, 50000.0, 90000.0},
        {"entry 0 below the threshold", "Deadtime=12.5\r\nSaturation=50000 90000\r\n",
         12.5, 20.0, 50000.0, 90000.0, 40000.0, 80000.0},
        {"dead time out of range stops the load", "Deadtime=45\r\nDeadtimeThreshold=10\r\nSaturation=1 2\r\n",
         15.75, 20.0, 64000.0, 128000.0, 40000.0, 80000.0},
        {"negative dead time", "Deadtime=-1.0\r\nDeadtimeThreshold=10\r\n",
         15.75, 20.0, 64000.0, 128000.0, 40000.0, 80000.0},
        {"dead time that is no number", "Deadtime=abc\r\nDeadtimeThreshold=10\r\n",
         15.75, 20.0, 64000.0, 128000.0, 40000.0, 80000.0},
        {"one-character values do not count", "Deadtime=5\r\nDeadtimeThreshold=10\r\n",
         15.75, 20.0, 64000.0, 128000.0, 40000.0, 80000.0},
        {"saturation with one number", "Deadtime=5.0\r\nSaturation=50000\r\n",
         5.0, 20.0, 64000.0, 128000.0, 40000.0, 80000.0},
        {"negative threshold ignored", "Deadtime=30.0\r\nDeadtimeThreshold=-5\r\nSaturation=11 22\r\n",
         30.0, 20.0, 64000.0, 128000.0, 11.0, 22.0},
        {"threshold zero", "Deadtime=0.0\r\nDeadtimeThreshold=0.0\r\nSaturation=11 22\r\n",
         0.0, 0.0, 64000.0, 128000.0, 11.0, 22.0},
        {"no dead time", "DeadtimeThreshold=10\r\nSaturation=1 2\r\n",
         15.75, 20.0, 64000.0, 128000.0, 40000.0, 80000.0},
    };
    for (const Case& c : cases) {
        const std::string path = WriteProfile("vaz.ini", std::string("[Instrument]\r\n") + c.section);
        CInstrumentCalib calib;
        calib.LoadINIFileValues(path.c_str());
        const CDeadtimeCalib& d = calib.deadtime;
        EXPECT_EQ(d.deadTime, c.deadTime) << c.what;
        EXPECT_EQ(d.deadTimeThreshold, c.threshold) << c.what;
        EXPECT_EQ(d.midColorCounts[0], c.mid0) << c.what;
        EXPECT_EQ(d.maxColorCounts[0], c.max0) << c.what;
        EXPECT_EQ(d.midColorCounts[1], c.mid1) << c.what;
        EXPECT_EQ(d.maxColorCounts[1], c.max1) << c.what;
        EXPECT_EQ(d.maxDeadTimeGain, 10.0) << c.what;
    }
}

TEST(InstrumentCalibTest, MissingProfileOrPathChangesNothing)
{
    CInstrumentCalib calib;
    calib.LoadINIFileValues(nullptr);
    calib.LoadINIFileValues((std::filesystem::path(std::getenv("VAZ_HOME")) / "absent.ini").c_str());
    ExpectDeadtimeDefaults(calib.deadtime);
}

TEST(InstrumentCalibTest, SavingWritesNothing)
{
    const std::string path = (std::filesystem::path(std::getenv("VAZ_HOME")) / "unsaved.ini").string();
    CInstrumentCalib calib;
    calib.deadtime.deadTime = 3.0;
    calib.SaveINIFileValues(path.c_str());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(InstrumentCalibTest, UpdateKeepsOnlyTheLoadedDeadTime)
{
    const std::string path = WriteProfile(
        "update.ini", "[INSTRUMENT]\r\nDeadtime=12.5\r\nDeadtimeThreshold=10\r\nSaturation=50000 90000\r\n");
    CInstrumentCalib calib;
    calib.LoadINIFileValues(path.c_str());
    calib.scale = 2.0;
    calib.maxRawCount = 5.0;
    calib.UpdateToCurrentValues();
    EXPECT_EQ(calib.deadtime.deadTime, 12.5);
    ExpectDeadtimeDefaults(calib.deadtime, false);
    EXPECT_EQ(calib.scale, 1.0);
    EXPECT_EQ(calib.maxRawCount, 131070.0);

    calib.SetDefaultCalib();
    EXPECT_EQ(calib.deadtime.deadTime, 15.75);
}

TEST(InstrumentCalibTest, CapillaryStringsSkipNullTexts)
{
    CapillaryCalib capillary;
    capillary.SetCapillaryStrings("Array 1", "P-100", "L-7", "Type 50");
    capillary.SetCapillaryStrings(nullptr, nullptr, "L-8", nullptr);
    capillary.SetCapillaryID(std::string(60, 'c').c_str());
    EXPECT_EQ(capillary.capillaryId, std::string(48, 'c'));
    EXPECT_EQ(capillary.partNumber, "P-100");
    EXPECT_EQ(capillary.lotNumber, "L-8");
    EXPECT_EQ(capillary.capillaryType, "Type 50");
}

CInstrumentCalib FilledCalibration(const std::string& text)
{
    CInstrumentID id(8003, "Instrument 3");
    id.SetSerialNumber("SN-3");
    id.SetFirmwareVersion("Ver 1.23");
    id.SetDriverVersion("2.0");
    id.SetInstallTime(platform::Time32(983819229));
    id.SetObBarCode("BC");
    id.SetDatabaseID(12);
    CInstrumentCalib calib(id);
    calib.capillary.SetCapillaryStrings(text.c_str(), "P", "L", "T");
    calib.capillary.totalLengthCm = 61.0;
    calib.capillary.lengthToDetectorCm = 50.0;
    calib.capillary.diameterMm = 0.05;
    calib.capillary.installTime = platform::Time32(983819229);
    calib.capillary.runs = 7;
    calib.capillary.hoursUsed = 8;
    calib.capillary.gelType = text;
    calib.capillary.gelPartNumber = "GP";
    calib.capillary.gelLotNumber = "GL";
    calib.capillary.gelInstallDate = platform::Time32(983819300);
    calib.capillary.gelHoursUsed = 9;
    calib.buffer.type = text;
    calib.buffer.partNumber = "BP";
    calib.buffer.lotNumber = "BL";
    calib.deadtime.deadTime = 1.5;
    calib.deadtime.maxColorCounts[1] = 2.5;
    calib.deadtime.midColorCounts[0] = 3.5;
    calib.collectionFraction = 0.5;
    calib.scale = 0.25;
    calib.timeOffsetFactors[3] = 0.125;
    calib.maxRawCount = 99.0;
    return calib;
}

void ExpectSameCalibration(const CInstrumentCalib& a, const CInstrumentCalib& b)
{
    EXPECT_TRUE(a.instrument == b.instrument);
    EXPECT_EQ(a.instrument.GetObToken(), b.instrument.GetObToken());
    EXPECT_EQ(a.instrument.GetObBarCode(), b.instrument.GetObBarCode());
    EXPECT_EQ(a.instrument.GetDatabaseID(), b.instrument.GetDatabaseID());
    EXPECT_EQ(a.instrument.GetTimeStamp(), b.instrument.GetTimeStamp());
    EXPECT_EQ(a.instrument.GetSerialNumber(), b.instrument.GetSerialNumber());
    EXPECT_EQ(a.instrument.GetFirmwareVersion(), b.instrument.GetFirmwareVersion());
    EXPECT_EQ(a.instrument.GetDriverVersion(), b.instrument.GetDriverVersion());
    EXPECT_EQ(a.instrument.GetInstallTime(), b.instrument.GetInstallTime());
    const CapillaryCalib& x = a.capillary;
    const CapillaryCalib& y = b.capillary;
    EXPECT_EQ(x.capillaryId, y.capillaryId);
    EXPECT_EQ(x.partNumber, y.partNumber);
    EXPECT_EQ(x.lotNumber, y.lotNumber);
    EXPECT_EQ(x.capillaryType, y.capillaryType);
    EXPECT_EQ(x.totalLengthCm, y.totalLengthCm);
    EXPECT_EQ(x.lengthToDetectorCm, y.lengthToDetectorCm);
    EXPECT_EQ(x.diameterMm, y.diameterMm);
    EXPECT_EQ(x.installTime, y.installTime);
    EXPECT_EQ(x.runs, y.runs);
    EXPECT_EQ(x.hoursUsed, y.hoursUsed);
    EXPECT_EQ(x.gelType, y.gelType);
    EXPECT_EQ(x.gelPartNumber, y.gelPartNumber);
    EXPECT_EQ(x.gelLotNumber, y.gelLotNumber);
    EXPECT_EQ(x.gelInstallDate, y.gelInstallDate);
    EXPECT_EQ(x.gelHoursUsed, y.gelHoursUsed);
    EXPECT_EQ(a.buffer.type, b.buffer.type);
    EXPECT_EQ(a.buffer.partNumber, b.buffer.partNumber);
    EXPECT_EQ(a.buffer.lotNumber, b.buffer.lotNumber);
    EXPECT_EQ(a.deadtime.deadTime, b.deadtime.deadTime);
    EXPECT_EQ(a.deadtime.deadTimeThreshold, b.deadtime.deadTimeThreshold);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(a.deadtime.maxColorCounts[i], b.deadtime.maxColorCounts[i]);
        EXPECT_EQ(a.deadtime.midColorCounts[i], b.deadtime.midColorCounts[i]);
    }
    EXPECT_EQ(a.deadtime.beta, b.deadtime.beta);
    EXPECT_EQ(a.collectionFraction, b.collectionFraction);
    EXPECT_EQ(a.scale, b.scale);
    for (int i = 0; i < CInstrumentCalib::TimeOffsetFactorCount; ++i) {
        EXPECT_EQ(a.timeOffsetFactors[i], b.timeOffsetFactors[i]);
    }
    EXPECT_EQ(a.maxRawCount, b.maxRawCount);
}

TEST(InstrumentCalibTest, MapRoundTripKeepsEveryMember)
{
    const CInstrumentCalib original = FilledCalibration(std::string(48, 'x'));
    InstrumentCalibMap map{};
    Map(original, map);
    EXPECT_STREQ(map.capillary.capillaryId, std::string(48, 'x').c_str());
    EXPECT_EQ(map.capillary.installTime, 983819229);

    // The shared memory copies the plain form as bytes.
    InstrumentCalibMap copied;
    std::memcpy(&copied, &map, sizeof map);
    CInstrumentCalib back;
    back = copied;
    ExpectSameCalibration(back, original);
}

TEST(InstrumentCalibTest, MapCutsTextsTo48Characters)
{
    const CInstrumentCalib original = FilledCalibration(std::string(60, 'y'));
    EXPECT_EQ(original.capillary.capillaryId.size(), 48u); // the setter cut it already
    InstrumentCalibMap map{};
    Map(original, map);
    EXPECT_EQ(std::string(map.capillary.gelType), std::string(48, 'y'));
    EXPECT_EQ(std::string(map.buffer.type), std::string(48, 'y'));
    CInstrumentCalib back;
    back = map;
    EXPECT_EQ(back.capillary.gelType, std::string(48, 'y'));
}

} // namespace
