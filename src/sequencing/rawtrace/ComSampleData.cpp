#include "sequencing/rawtrace/ComSampleData.h"

#include <algorithm>
#include <cctype>

#include "sequencing/rawtrace/DataStore.h"
#include "sequencing/rawtrace/ImpPermStgSampleData.h"
#include "sequencing/rawtrace/SampleDataProperties.h"
#include "platform/base/Roots.h"
#include "system/sysmaster/LogFile.h"
#include "system/sysmaster/SystemManager.h"

void CSampleOgramData::SetModified(BOOL modified)
{
    owner_.SetModified(modified);
}

void CSampleOgramData::SetLoaded(BOOL loaded)
{
    owner_.SetLoaded(loaded);
}

void CSampleOgramData::GetDataName(std::string& name) const
{
    name = owner_.GetID().GetObName();
}

CComSampleData::CComSampleData() : ogram_(std::make_unique<CSampleOgramData>(*this)) {}

CComSampleData::~CComSampleData() = default;

void CComSampleData::Erase()
{
    if (dataLog_ != nullptr)
        dataLog_->ClearLog();
    header_.SetDefaultValues();
    ogram_->Erase();
    device_ = DeviceVaz;
    dyeSpectra_.fill(0.0f);
}

std::string CComSampleData::GetRunLogName() const
{
    std::string name = id_.GetObName();
    std::replace(name.begin(), name.end(), ':', '-');
    return name;
}

void CComSampleData::CreateLogFilePathname(const char* name, std::string& path)
{
    std::string file = name != nullptr && *name != '\0' ? name : "TestResult";
    for (char& c : file)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '-';
    file += "-DATA.log";
    CSystemManager().GetDbaseLogDirectory(path);
    // Without a database log directory the logs stay under the writable root, as the system's do.
    if (path.empty())
        path = (platform::WritableRoot() / "logs").string();
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
        path += '/';
    path += file;
}

CLogFile& CComSampleData::CreateDataLog()
{
    if (dataLog_ == nullptr)
        dataLog_ = std::make_unique<CLogFile>();
    dataLog_->ClearLog();
    dataLog_->CreateLogFile();
    return *dataLog_;
}

CImpDataStoreVaz& CComSampleData::GetDataStore()
{
    if (dataStore_ == nullptr)
        dataStore_ = std::make_unique<CImpDataStoreVaz>(ogram_.get());
    return *dataStore_;
}

CImpDataStoreAdv& CComSampleData::GetDataStoreAdv()
{
    if (dataStoreAdv_ == nullptr)
        dataStoreAdv_ = std::make_unique<CImpDataStoreAdv>(ogram_.get());
    return *dataStoreAdv_;
}

CImpPermStgSampleData& CComSampleData::GetStorage()
{
    if (storage_ == nullptr)
        storage_ = std::make_unique<CImpPermStgSampleData>(*this);
    return *storage_;
}

void CComSampleData::DisplayProperties()
{
    ShowSampleDataProperties(*this);
}
