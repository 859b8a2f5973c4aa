#include "system/toolbelt/objects/PropertyPageData.h"

#include "inc/Persistence.h"

namespace {

// The object's texts are cut as the multibyte copies were.
constexpr std::size_t PersistenceTextLimit = 256;

void Take(HRESULT (IPersistence::*getter)(std::string*), IPersistence* object, std::string& field)
{
    std::string text;
    if (SUCCEEDED((object->*getter)(&text))) {
        if (text.size() > PersistenceTextLimit) {
            text.resize(PersistenceTextLimit);
        }
        field = std::move(text);
    }
}

} // namespace

void GeneralPage::GetFromIPersistence(IPersistence* object)
{
    if (object == nullptr) {
        return;
    }
    Take(&IPersistence::get_Name, object, m_strObjectName);
    Take(&IPersistence::get_Database, object, m_strDatabaseName);
    std::int32_t modified = 0;
    if (SUCCEEDED(object->get_Modified(&modified))) {
        m_tmModified = platform::Time32::FromStored32(modified);
    }
    Take(&IPersistence::get_Project, object, m_strProjectName);
    Take(&IPersistence::get_SerialNo, object, m_strCapArraySerialNo);
    Take(&IPersistence::get_TypeName, object, m_strTypeName);
    object->get_Locked(&m_nLocked);
    object->get_ReadOnly(&m_nReadOnly);
    object->get_System(&m_nSystem);
}

PropList::PropList(const PropList& other) : m_strName(other.m_strName), m_strValue(other.m_strValue)
{
    PropList* tail = this;
    for (const PropList* node = other.m_pNext.get(); node != nullptr; node = node->m_pNext.get()) {
        tail->m_pNext = std::make_unique<PropList>(node->m_strName, node->m_strValue);
        tail = tail->m_pNext.get();
    }
}

PropList& PropList::operator=(const PropList& other)
{
    if (this != &other) {
        PropList copy(other);
        m_strName = std::move(copy.m_strName);
        m_strValue = std::move(copy.m_strValue);
        m_pNext = std::move(copy.m_pNext);
    }
    return *this;
}

PropList::~PropList()
{
    // Unlinked one by one, so a long list does not recurse once per node.
    std::unique_ptr<PropList> next = std::move(m_pNext);
    while (next) {
        next = std::move(next->m_pNext);
    }
}

void PropList::Add(const std::string& name, const std::string& value)
{
    auto node = std::make_unique<PropList>(name, value);
    node->m_pNext = std::move(m_pNext);
    m_pNext = std::move(node);
}

FAnalysisInfo::FAnalysisInfo(const FAnalysisInfo& other)
{
    *this = other;
}

FAnalysisInfo& FAnalysisInfo::operator=(const FAnalysisInfo& other)
{
    if (this == &other) {
        return *this;
    }
    m_strParameterSetName = other.m_strParameterSetName;
    m_strDyeMobilityCalibration = other.m_strDyeMobilityCalibration;
    m_strStandardMobilityReference = other.m_strStandardMobilityReference;
    m_strStandard = other.m_strStandard;
    m_strSlopeThreshold = other.m_strSlopeThreshold;
    m_strIncludePeaks = other.m_strIncludePeaks;
    m_strIdentifyAlleles = other.m_strIdentifyAlleles;
    m_strDyeUsed = other.m_strDyeUsed;
    m_strModelUsed = other.m_strModelUsed;
    m_strYVariable = other.m_strYVariable;
    Cleanup();
    for (const auto& fragment : other.m_StdFragments) {
        m_StdFragments.push_back(std::make_unique<std::int32_t>(fragment ? *fragment : 0));
    }
    return *this;
}

FAnalysisInfo::~FAnalysisInfo() = default;

void FAnalysisInfo::Cleanup()
{
    m_StdFragments.clear();
}

std::string FormatPropertyTime(const platform::Time32& time)
{
    return time.Format(PropertyTimeFormat);
}
