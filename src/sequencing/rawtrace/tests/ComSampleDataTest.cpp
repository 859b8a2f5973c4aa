// The sample data object: its parts, its data log name and the library's module lock.
#include "sequencing/rawtrace/ComSampleData.h"

#include <memory>

#include <gtest/gtest.h>

#include "sequencing/rawtrace/DataStore.h"
#include "sequencing/rawtrace/RawtraceModule.h"
#include "platform/base/Roots.h"
#include "system/sysmaster/SystemManager.h"

namespace {

TEST(ComSampleDataTest, DataLogFilesAreNamedByTheSampleName)
{
    std::string directory;
    CSystemManager().GetDbaseLogDirectory(directory);
    if (directory.empty())
        directory = (platform::WritableRoot() / "logs").string();
    std::string path;
    CComSampleData::CreateLogFilePathname("Run 12/A:3", path);
    EXPECT_EQ(path.substr(path.size() - std::string("Run-12-A-3-DATA.log").size()), "Run-12-A-3-DATA.log");
    EXPECT_EQ(path.rfind(directory, 0), 0u) << "under the database log directory";
    CComSampleData::CreateLogFilePathname(nullptr, path);
    EXPECT_EQ(path.substr(path.size() - std::string("/TestResult-DATA.log").size()), "/TestResult-DATA.log");
}

TEST(ComSampleDataTest, TheLibraryCannotUnloadWhileASampleLives)
{
    EXPECT_EQ(rawtrace::DllCanUnloadNow(), S_OK);
    {
        auto sample = std::make_unique<CComSampleData>();
        EXPECT_EQ(rawtrace::DllCanUnloadNow(), S_FALSE);
    }
    EXPECT_EQ(rawtrace::DllCanUnloadNow(), S_OK);
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(rawtrace::DllGetClassObject(rawtrace::TypeLibraryId, rawtrace::TypeLibraryId, &object),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(rawtrace::DllGetClassObject(rawtrace::TypeLibraryId, rawtrace::TypeLibraryId, nullptr), E_POINTER);
}

TEST(ComSampleDataTest, StoresInstallTheirContainerAndEraseKeepsTheIdentity)
{
    CComSampleData sample;
    sample.SetID(CSampleDataID("Run 3"));
    EXPECT_EQ(sample.GetOgramData().GetRawDataType(), RAWDATATYPE_FLOAT);
    sample.GetDataStore();
    EXPECT_EQ(sample.GetOgramData().GetRawDataType(), RAWDATATYPE_VAZ);
    sample.DyeSpectra()[2] = 1.5f;
    sample.GetHeader().MethodID().SetObName("Method");
    sample.Erase();
    EXPECT_EQ(sample.DyeSpectra()[2], 0.0f);
    EXPECT_EQ(sample.GetHeader().MethodID().GetObName(), "");
    EXPECT_EQ(sample.GetID().GetObName(), "Run 3");
    std::string name;
    sample.GetOgramData().GetDataName(name);
    EXPECT_EQ(name, "Run 3");
}

} // namespace
