// Whole samples in the main database of each engine: a run of eight capillaries fed while read,
// saved and loaded; what comes back, what is replaced, and what a failed load or save leaves.
#include "sequencing/rawtrace/ImpPermStgSampleData.h"

#include <atomic>
#include <cctype>
#include <cmath>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include "dbase/rowbase/tests/DbTestServers.h"
#include "dbase/storecore/tests/StorecoreTestDatabase.h"
#include "inc/ErrorReport.h"
#include "sequencing/method/VazTimePgmEvents.h"
#include "sequencing/rawtrace/ComSampleData.h"
#include "sequencing/rawtrace/DataStore.h"
#include "system/sysmaster/LogFile.h"
#include "sequencing/rawtrace/tests/TraceTestSupport.h"

namespace {

using rawtracetest::UsedBytes;

void Describe(CComSampleData& sample, const char* name, int capillary)
{
    sample.SetID(CSampleDataID(name));
    CSampleDataHeader& header = sample.GetHeader();
    header.MethodID().SetObName("Long run");
    header.SampleTableResultID().SetObName("Plate 12");
    header.InstrumentCalib().instrument.SetObName("Instrument 3");
    header.InstrumentCalib().capillary.capillaryId = "CAP-9";
    header.InstrumentCalib().deadtime.deadTime = 0.125;
    header.InstrumentCalib().collectionFraction = 123.0;
    header.UserProperties().SetEntry("Operator", "Ann");
    header.UserProperties().SetEntry("Lane", std::to_string(capillary).c_str());
    SAMPLE_DEF& definition = header.SampleDef();
    definition.nSampleNumber = capillary;
    definition.injectionVial = WYNVIALLOCATION(5, capillary, 2);
    definition.SampleAmount = 2.5;
    definition.SetOperatorName("Operator A");
    definition.runTime = platform::Time32(1700000000);
    auto* separate = new CVazSeparationEvent();
    separate->m_dValue = 9.5;
    separate->Duration.m_Value = 3600;
    header.TimePgm().AddTail(new CVazCapTempEvent());
    header.TimePgm().AddTail(separate);
    for (int i = 0; i < 16; ++i)
        sample.DyeSpectra()[static_cast<std::size_t>(i)] = static_cast<float>(std::sqrt(i + capillary + 0.5));
    sample.DyeSpectra()[3] = -0.0f;
}

// Feeds eight capillaries block by block (50 records each, like the instrument's blocks) while a
// reader thread draws from all of them.
void FeedRun(std::vector<std::unique_ptr<CComSampleData>>& samples)
{
    // The stores install the VAZ container, so they are made before anyone reads.
    for (auto& sample : samples)
        sample->GetDataStore().SetDataSet(2.0, WYN_DATACOLLECTION_NORMAL, 0.0);
    std::atomic<bool> done{false};
    std::atomic<long> reads{0};
    std::thread reader([&] {
        while (!done.load()) {
            for (auto& sample : samples) {
                CComOgramData& ogram = sample->GetOgramData();
                TraceReadGuard guard(ogram.GetLock());
                const CRawDataContainer& container = *ogram.GetContainer();
                double sum = 0.0;
                for (LONG i = 0; i < container.GetNumberOfRecords(); i += 36)
                    sum += container.GetValue(i, 0);
                if (sum >= 0.0)
                    ++reads;
            }
        }
    });
    std::vector<VAZ_SAMPLEDATA> block(50);
    for (int start = 0; start < 1200; start += 50) {
        for (std::size_t c = 0; c < samples.size(); ++c) {
            for (int i = 0; i < 50; ++i) {
                VAZ_SAMPLEDATA& record = block[static_cast<std::size_t>(i)];
                record = VAZ_SAMPLEDATA{};
                record.TimeTick = static_cast<DWORD>(16 * (start + i));
                record.CapID = static_cast<BYTE>(c);
                record.CapCurr = static_cast<BYTE>(100 + c);
                record.Filter1 = static_cast<WORD>(start + i);
                record.Filter2 = static_cast<WORD>(2 * (start + i) + c);
            }
            ASSERT_EQ(samples[c]->GetDataStore().AddData(block.data(), 50), 0);
        }
        if (start == 600)
            while (reads.load() == 0)
                std::this_thread::yield();
    }
    for (auto& sample : samples)
        sample->GetDataStore().EndDataPoints();
    done = true;
    reader.join();
}

class ImpPermStgSampleDataTest : public storecoretest::MainDatabaseConnectionTest {
protected:
    ImpPermStgSampleDataTest() : MainDatabaseConnectionTest(0) {}

    void SetUp() override
    {
        MainDatabaseConnectionTest::SetUp();
        YxErr.Flush();
    }
    void TearDown() override
    {
        YxErr.Flush();
        MainDatabaseConnectionTest::TearDown();
    }

    std::string Count(const std::string& query) { return Rows(query).at(0); }
};

TEST_P(ImpPermStgSampleDataTest, ARunOfEightCapillariesComesBackWhole)
{
    std::vector<std::unique_ptr<CComSampleData>> samples;
    for (int c = 0; c < 8; ++c) {
        samples.push_back(std::make_unique<CComSampleData>());
        Describe(*samples.back(), ("Run 1:" + std::to_string(c)).c_str(), c);
    }
    FeedRun(samples);
    for (auto& sample : samples)
        ASSERT_EQ(sample->GetStorage().Save(connection_.get()), 0);

    for (int c = 0; c < 8; ++c) {
        CComSampleData& saved = *samples[static_cast<std::size_t>(c)];
        CComSampleData loaded;
        loaded.SetID(CSampleDataID(("Run 1:" + std::to_string(c)).c_str()));
        ASSERT_EQ(loaded.GetStorage().Load(connection_.get()), 0) << c;
        EXPECT_TRUE(loaded.IsLoaded());
        EXPECT_EQ(UsedBytes(loaded.GetOgramData()), UsedBytes(saved.GetOgramData()));
        EXPECT_EQ(loaded.GetOgramData().GetContainer()->GetNumberOfRecords(), 1200);
        ASSERT_EQ(loaded.GetOgramData().GetDataSets().GetSize(), 1);
        EXPECT_EQ(loaded.GetOgramData().GetDataSets().GetAt(0)->StopTime, 599.5);

        CSampleDataHeader& header = loaded.GetHeader();
        EXPECT_EQ(header.MethodID().GetObName(), "Long run");
        EXPECT_EQ(header.SampleTableResultID().GetObName(), "Plate 12");
        EXPECT_EQ(header.InstrumentCalib().instrument.GetObName(), "Instrument 3");
        EXPECT_EQ(header.InstrumentCalib().capillary.capillaryId, "CAP-9");
        EXPECT_EQ(header.InstrumentCalib().deadtime.deadTime, 0.125);
        EXPECT_NE(header.InstrumentCalib().collectionFraction, 123.0) << "replaced by the current constants";
        EXPECT_TRUE(header.UserProperties() == saved.GetHeader().UserProperties());
        const SAMPLE_DEF& definition = header.SampleDef();
        EXPECT_EQ(definition.nSampleNumber, c);
        EXPECT_EQ(definition.injectionVial.LetterIndex(), c);
        EXPECT_EQ(definition.injectionVial.NumberIndex(), 5);
        EXPECT_EQ(definition.SampleAmount, 2.5);
        EXPECT_STREQ(definition.szOperatorName, "Operator A");
        EXPECT_EQ(definition.runTime.GetTime(), 1700000000);
        ASSERT_EQ(header.TimePgm().GetCount(), 2);
        const auto* separate = static_cast<const CVazSeparationEvent*>(header.TimePgm().GetTail());
        EXPECT_EQ(separate->Event, 1);
        EXPECT_EQ(separate->m_dValue, 9.5);
        EXPECT_EQ(separate->Duration.m_Value, 3600);
        EXPECT_EQ(std::memcmp(loaded.DyeSpectra().data(), saved.DyeSpectra().data(), 64), 0) << "bit for bit";

        CChannelDef fixed;
        CreateDefaultVAZChannelDef(fixed);
        CChannelDef definitionLoaded;
        loaded.GetOgramData().GetChannelDef(definitionLoaded);
        EXPECT_TRUE(definitionLoaded == fixed);
    }
}

TEST_P(ImpPermStgSampleDataTest, TheDataLogComesBackWithItsMessages)
{
    CComSampleData sample;
    Describe(sample, "Logged", 3);
    CLogFile& log = sample.CreateDataLog();
    ASSERT_TRUE(log.AppendLogMsg(1, LOGLEVEL_PLATE, "Injection started"));
    ASSERT_TRUE(log.AppendLogMsg(1, LOGLEVEL_PLATE, "Separation started"));
    ASSERT_EQ(sample.GetStorage().Save(connection_.get()), 0);
    CComSampleData loaded;
    loaded.SetID(CSampleDataID("Logged"));
    ASSERT_EQ(loaded.GetStorage().Load(connection_.get()), 0);
    ASSERT_NE(loaded.GetDataLog(), nullptr);
    ASSERT_EQ(loaded.GetDataLog()->GetNumLogMsgs(), 2);
    std::string text;
    ASSERT_TRUE(loaded.GetDataLog()->GetLogMsg(LOGLEVEL_SERVICE, 1, text, TRUE));
    std::string first;
    loaded.GetDataLog()->GetLogMsg(LOGLEVEL_SERVICE, 0, first, TRUE);
    EXPECT_NE((first + text).find("Separation started"), std::string::npos) << first << " / " << text;
    EXPECT_NE((first + text).find("Injection started"), std::string::npos) << first << " / " << text;

    // A sample without messages stores no log blob.
    CComSampleData quiet;
    Describe(quiet, "Quiet", 4);
    ASSERT_EQ(quiet.GetStorage().Save(connection_.get()), 0);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblSampleData WHERE blobSampleDataLog IS NULL").at(0), "1");
}

TEST_P(ImpPermStgSampleDataTest, SavingTwiceLeavesOneSetOfRows)
{
    CComSampleData sample;
    Describe(sample, "Twice", 2);
    ASSERT_EQ(sample.GetStorage().FakeDeviceLoad(CComSampleData::DeviceVaz, 2), 0);
    ASSERT_EQ(sample.GetStorage().Save(connection_.get()), 0);
    ASSERT_EQ(sample.GetStorage().Save(connection_.get()), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblObHeader WHERE strObName = 'Twice'"), "1");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblSampleData"), "1");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblOgramData"), "1");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblDataSetDef"), "1");
    EXPECT_EQ(Rows("SELECT nListOrder FROM tblTimePgmEvent1 ORDER BY nListOrder"),
              (std::vector<std::string>{"0", "10", "826366246"}));
}

TEST_P(ImpPermStgSampleDataTest, DyeSpectraAreStoredAsUpperCaseHexAndLowerCaseReadsToo)
{
    CComSampleData sample;
    Describe(sample, "Spectra", 1);
    sample.DyeSpectra().fill(0.0f);
    sample.DyeSpectra()[0] = 1.0f;
    sample.DyeSpectra()[15] = -2.5f;
    ASSERT_EQ(sample.GetStorage().Save(connection_.get()), 0);
    const std::string stored = Count("SELECT strSubclassData FROM tblTimePgmEvent1 WHERE nListOrder = 826366246");
    EXPECT_EQ(stored, "3F800000" + std::string(14 * 8, '0') + "C0200000");

    std::string lower = stored;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Sql("UPDATE tblTimePgmEvent1 SET strSubclassData = '" + lower + "' WHERE nListOrder = 826366246");
    CComSampleData loaded;
    loaded.SetID(CSampleDataID("Spectra"));
    ASSERT_EQ(loaded.GetStorage().Load(connection_.get()), 0);
    EXPECT_EQ(loaded.DyeSpectra()[0], 1.0f);
    EXPECT_EQ(loaded.DyeSpectra()[15], -2.5f);

    Sql("DELETE FROM tblTimePgmEvent1 WHERE nListOrder = 826366246");
    ASSERT_EQ(loaded.GetStorage().Load(connection_.get()), 0);
    EXPECT_EQ(loaded.DyeSpectra()[0], 0.0f);
}

TEST_P(ImpPermStgSampleDataTest, AMissingSampleIsNotFound)
{
    CComSampleData sample;
    Describe(sample, "Long names", 1);
    ASSERT_EQ(sample.GetStorage().Save(connection_.get()), 0);
    CComSampleData loaded;
    loaded.SetID(CSampleDataID("Long names"));
    Sql("UPDATE tblSampleData SET strMethodName = '" + std::string(128, 'm') + "'");
    ASSERT_EQ(loaded.GetStorage().Load(connection_.get()), 0);
    EXPECT_EQ(loaded.GetHeader().MethodID().GetObName(), std::string(127, 'm')) << "object names keep 127 bytes";

    CComSampleData absent;
    absent.SetID(CSampleDataID("Never saved"));
    EXPECT_EQ(absent.GetStorage().Load(connection_.get()), SAMPLEDATA_NOT_FOUND);

    // A sample of the laboratory database needs the laboratory part, which is not there.
    CComSampleData laboratory;
    laboratory.SetID(CSampleDataID("Lab sample", 1001));
    EXPECT_EQ(laboratory.GetStorage().Load(connection_.get()), RAWTRACE_MISSING_PART);
    EXPECT_EQ(laboratory.GetStorage().Save(connection_.get()), RAWTRACE_MISSING_PART);
}

// A stored text one longer than its column (a database written by other means; PostgreSQL's
// column is widened for it) arrives cut to the column, and the load must still refuse it.
TEST_P(ImpPermStgSampleDataTest, ATextLongerThanItsFieldFailsTheLoad)
{
    CComSampleData sample;
    Describe(sample, "Too long", 2);
    ASSERT_EQ(sample.GetStorage().Save(connection_.get()), 0);
    struct Case {
        const char* column;
        int width;
    };
    for (const Case& c : {Case{"strMethodName", 128}, Case{"strSampleTableResultName", 128},
                          Case{"strInstrumentID", 128}, Case{"szOperatorName", 50}}) {
        SCOPED_TRACE(c.column);
        const std::string column = c.column;
        if (OnPostgres())
            Sql("ALTER TABLE tblSampleData ALTER COLUMN " + column + " TYPE VARCHAR(300)");
        Sql("UPDATE tblSampleData SET " + column + " = '" + std::string(std::size_t(c.width), 'x') + "'");
        CComSampleData fits;
        fits.SetID(CSampleDataID("Too long"));
        EXPECT_EQ(fits.GetStorage().Load(connection_.get()), 0) << "a text as wide as its column loads";

        Sql("UPDATE tblSampleData SET " + column + " = '" + std::string(std::size_t(c.width + 1), 'x') + "'");
        CComSampleData loaded;
        loaded.SetID(CSampleDataID("Too long"));
        EXPECT_EQ(loaded.GetStorage().Load(connection_.get()), SAMPLEDATA_LOAD_FAILED);
        EXPECT_FALSE(loaded.IsLoaded());
        Sql("UPDATE tblSampleData SET " + column + " = 'x'");
    }
}

TEST_P(ImpPermStgSampleDataTest, AFailedSaveLeavesTheStoredSampleAndNoNewOne)
{
    CComSampleData sample;
    Describe(sample, "Kept", 4);
    sample.GetStorage().FakeDeviceLoad(CComSampleData::DeviceVaz, 4);
    ASSERT_EQ(sample.GetStorage().Save(connection_.get()), 0);
    const std::vector<std::string> before = Rows("SELECT nRawDataType, nTotalDataPoints FROM tblOgramData");

    sample.GetOgramData().ClearData(TRUE);
    sample.GetStorage().saveStepHook = [](const std::string& step) {
        if (step == "time program")
            throw std::runtime_error("disk full");
    };
    EXPECT_EQ(sample.GetStorage().Save(connection_.get()), SAMPLEDATA_SAVE_FAILED);
    EXPECT_EQ(Rows("SELECT nRawDataType, nTotalDataPoints FROM tblOgramData"), before);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblDataSetDef"), "1");

    CComSampleData fresh;
    Describe(fresh, "Fresh", 5);
    fresh.GetStorage().saveStepHook = sample.GetStorage().saveStepHook;
    EXPECT_EQ(fresh.GetStorage().Save(connection_.get()), SAMPLEDATA_SAVE_FAILED);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblObHeader WHERE strObName = 'Fresh'"), "0");
}

ON_EACH_ENGINE(ImpPermStgSampleDataTest);

} // namespace
