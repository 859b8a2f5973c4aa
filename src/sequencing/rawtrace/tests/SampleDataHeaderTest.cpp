// The header's archive versions and what it derives from the time program.
#include "sequencing/rawtrace/SampleDataHeader.h"

#include <gtest/gtest.h>

#include "inc/ErrorReport.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "sequencing/method/VazTimePgmEvents.h"

namespace {

std::vector<BYTE> Store(CSampleDataHeader& header)
{
    platform::MemFile file;
    {
        platform::Archive archive(file, platform::Archive::store);
        header.Serialize(archive);
    }
    return file.Detach();
}

void Load(CSampleDataHeader& header, std::vector<BYTE> bytes)
{
    platform::MemFile file(std::move(bytes));
    platform::Archive archive(file, platform::Archive::load);
    header.Serialize(archive);
}

CSampleDataHeader Filled()
{
    CSampleDataHeader header;
    header.SetBarcode("PLATE-7");
    header.MethodID().SetObName("Long run");
    header.SampleTableResultID() = CSampleTableResultID("Plate result", "BC-1", "Subject-2");
    header.InstrumentCalib().instrument.SetObName("Instrument 4");
    header.UserProperties().SetEntry("Operator", "Ann");
    header.SampleDef().nSampleNumber = 12;
    return header;
}

TEST(SampleDataHeaderTest, Version20002KeepsTheIdsAndNothingElse)
{
    CSampleDataHeader header = Filled();
    CSampleDataHeader read;
    Load(read, Store(header));
    EXPECT_EQ(read.MethodID().GetObName(), "Long run");
    EXPECT_EQ(read.SampleTableResultID().GetObName(), "Plate result");
    EXPECT_EQ(read.SampleTableResultID().GetObBarCode(), "BC-1");
    EXPECT_EQ(read.SampleTableResultID().GetObSubjectID(), "Subject-2");
    EXPECT_EQ(read.InstrumentCalib().instrument.GetObName(), "Instrument 4");
    EXPECT_EQ(read.UserProperties().GetCount(), 0u);
    EXPECT_EQ(read.SampleDef().nSampleNumber, SAMPLE_DEF().nSampleNumber);
}

// Rewrites the version word that follows the object header part and drops the two strings.
std::vector<BYTE> AsVersion(CSampleDataHeader& header, LONG version)
{
    CObjHeader base;
    static_cast<CObjHeader&>(base) = header;
    platform::MemFile file;
    {
        platform::Archive archive(file, platform::Archive::store);
        base.Serialize(archive);
        archive << version;
        header.MethodID().Serialize(archive);
        header.SampleTableResultID().Serialize(archive);
        header.InstrumentCalib().instrument.Serialize(archive);
    }
    return file.Detach();
}

TEST(SampleDataHeaderTest, Version20001IsReadWithoutTheResultsBarcodeAndOthersAreRefused)
{
    CSampleDataHeader header = Filled();
    CSampleDataHeader read;
    Load(read, AsVersion(header, 20001));
    EXPECT_EQ(read.SampleTableResultID().GetObName(), "Plate result");
    EXPECT_EQ(read.SampleTableResultID().GetObBarCode(), "");
    EXPECT_EQ(read.InstrumentCalib().instrument.GetObName(), "Instrument 4");
    for (LONG version : {0, 20000, 20003}) {
        YxErr.Flush();
        EXPECT_THROW(Load(read, AsVersion(header, version)), YxeException) << version;
        YxErr.Flush();
    }
}

template <class Event>
Event* Add(CSampleDataHeader& header, double start, double ramp)
{
    auto* event = new Event();
    event->Time.m_Value = start;
    event->RampTime.m_Value = ramp;
    header.TimePgm().AddTail(event);
    return event;
}

TEST(SampleDataHeaderTest, TheDelayHasTheVoltageTimeIntegralOfTheRampedRun)
{
    CSampleDataHeader header;
    float delay = 0, voltage = 0, temperature = 0;
    EXPECT_FALSE(header.GetCVDelayVoltageTemperature(delay, voltage, temperature));
    Add<CVazCapTempEvent>(header, 0, 0)->m_dCapTemperature = 50.0;
    Add<CVazSeparationEvent>(header, 1, 2)->m_dValue = 10.0;
    ASSERT_TRUE(header.GetCVDelayVoltageTemperature(delay, voltage, temperature));
    EXPECT_EQ(delay, 1.0f);
    EXPECT_EQ(voltage, 10.0f);
    EXPECT_EQ(temperature, 50.0f);

    Add<CVazVoltageEvent>(header, 4, 2)->m_dValue = 14.0;
    ASSERT_TRUE(header.GetCVDelayVoltageTemperature(delay, voltage, temperature));
    EXPECT_EQ(voltage, 14.0f);
    EXPECT_EQ(delay, 5.0f - 44.0f / 14.0f);
}

TEST(SampleDataHeaderTest, MethodInformationTakesTheLastEventOfEachKind)
{
    CSampleDataHeader header;
    header.GetMethodInformation();
    EXPECT_EQ(header.MethodInformation().denatureTemperature, 0.0);
    Add<CVazSampleTempEvent>(header, 0, 0)->Duration.m_Value = 30.7;
    Add<CVazSeparationEvent>(header, 0, 120)->m_dValue = 8.0;
    auto* last = Add<CVazSeparationEvent>(header, 0, 60);
    last->m_dValue = 9.0;
    last->dAbsoluteStart = 600.0;
    auto* second = Add<CVazVoltageEvent>(header, 0, 30);
    second->m_dValue = 12.0;
    second->dAbsoluteStart = 900.0;
    header.GetMethodInformation();
    const SampleMethodInformation& info = header.MethodInformation();
    EXPECT_EQ(info.denatureTemperature, 90.0);
    EXPECT_EQ(info.denatureDuration, 30);
    EXPECT_EQ(info.separationVoltage, 9.0);
    EXPECT_EQ(info.separationRampTime, 1.0);
    EXPECT_EQ(info.secondVoltage, 12.0);
    EXPECT_EQ(info.secondVoltageRampTime, 0.5);
    EXPECT_EQ(info.secondVoltageStart, 5.0);
}

} // namespace
