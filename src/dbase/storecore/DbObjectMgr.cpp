// The catalogue's connection, its type vocabulary and default objects, and finding single
// objects. Listings are in DbObjectMgrLists.cpp, handler-reported relations in
// DbObjectMgrRelations.cpp, headers and projects in DbObjectMgrProjects.cpp.
#include "dbase/storecore/DbObjectMgr.h"

#include <filesystem>

#include <algorithm>
#include <vector>

#include "dbase/storecore/DbIdQuery.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/ObSeqDbID.h"
#include "dbase/storecore/ObjectTypeCodes.h"
#include "dbase/storecore/Storekeeper.h"
#include "dbase/tablestore/DbGridFilterSet.h"
#include "dbase/tablestore/FragmentAnalysisResult.h"
#include "dbase/tablestore/ObHeader.h"
#include "dbase/tablestore/ObRelationship.h"
#include "inc/ErrorReport.h"
#include "platform/base/Collation.h"
#include "platform/base/FileStatus.h"
#include "platform/base/FindFiles.h"
#include "platform/base/WindowsPath.h"
#include "system/sysmaster/SystemManager.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/TypedIDs.h"

namespace {

// The catalogue's vocabulary of types, in the order the type lists show them.
constexpr storecore::ObjectTypeEntry MainObjectTypes[] = {
    {OBTYPE_METHOD, "Methods", "Methods"},
    {OBTYPE_SAMPLE_TABLE, "Sample Plates", "Plates"},
    {OBTYPE_SAMPLE_TABLE_RESULT, "Sample Plate Results", "Plate Results"},
    {OBTYPE_SAMPLE, "Sequence Results", "Results"},
    {OBTYPE_SAMPLE_DATA, "Sample Data", "Data"},
    {OBTYPE_SEQUENCE_RESULT, "Sequence Results", "Results"},
    {OBTYPE_COLOR_CALIBRATION, "Color Calibrations", "Color"},
    {OBTYPE_MOBILITY_CALIBRATION, "Mobility Calibrations", "Mobility"},
    {OBTYPE_ANALYSIS_PARAMETERS, "Sequence Analysis Parameters", "Parameters"},
    {OBTYPE_DEVICE_DEFINITION, "Device Definitions", "Devices"},
    {OBTYPE_GALVO_SCAN_DATA, "Optical Scan Data", "Optical Scan"},
    {OBTYPE_TEMPLATE, "DNA Templates", "Templates"},
    {OBTYPE_FRAGMENT_RESULT, "Fragment Results", "Results"},
    {OBTYPE_SIZE_STANDARD, "Standards", "Standards"},
    {OBTYPE_STR_LOCUS_TAGS, "STR Locus Tags", "STR Locus Tags"},
    {OBTYPE_SNP_LOCUS_TAGS, "SNP Locus Tags", "SNP Locus Tags"},
    {OBTYPE_GRID_FILTER_SET, "Filter Sets", "Filter Sets"},
    {OBTYPE_FRAGMENT_ANALYSIS_PARAMETERS, "Fragment Analysis Parameters", "Parameters"},
};

struct DefaultObject {
    LONG type;
    const char* name;
};

constexpr DefaultObject DefaultObjects[] = {
    {OBTYPE_METHOD, "VUV-1"},
    {OBTYPE_ANALYSIS_PARAMETERS, "DefaultSequenceAnalysisParameters"},
    {OBTYPE_COLOR_CALIBRATION, "DefaultColorCalibration"},
    {OBTYPE_MOBILITY_CALIBRATION, "DefaultMobilityCalibration"},
    {OBTYPE_PROJECT, CDbObjectMgr::DefaultProjectName},
    {OBTYPE_FRAGMENT_ANALYSIS_PARAMETERS, "DefaultFragmentAnalysisParameters"},
};

// The method every database has when its "VUV-1" is missing.
constexpr const char* FallbackMethodName = "TRMX-1";
// The attribute bits a catalogue lookup leaves in an identifier: those above the stored ones.
constexpr DWORD IdentifierOnlyFlags = 0xFF000000;

platform::Time32 LocalTime(const tagTIMESTAMP_STRUCT& stamp)
{
    return platform::Time32(stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second);
}

// The key of the first header row that the filters set on `header` select; 0 when none.
LONG FirstHeaderKey(ObHeader& header)
{
    header.ExcludeAll();
    header.Include(OBHEADER_nIdObHeader);
    if (header.GetSubsetRows() != DBERR_SUCCESS)
        return 0;
    const LONG key = header.GetnIdObHeader();
    header.EndFetch();
    return key;
}

const char* DefaultNameOf(LONG type)
{
    for (const DefaultObject& entry : DefaultObjects)
        if (entry.type == type)
            return entry.name;
    return nullptr;
}

} // namespace

namespace storecore {

const ObjectTypeEntry* FindObjectType(std::span<const ObjectTypeEntry> table, LONG type)
{
    auto found = std::find_if(table.begin(), table.end(), [type](const ObjectTypeEntry& e) { return e.type == type; });
    return found != table.end() ? &*found : nullptr;
}

std::string ObjectTypeName(std::span<const ObjectTypeEntry> table, LONG type, E_OTNSTYLE style)
{
    const ObjectTypeEntry* entry = FindObjectType(table, type);
    if (entry == nullptr)
        return CDbObjectMgr::UnknownTypeName;
    if (style == OTN_SHORT)
        return entry->shortName;
    std::string name = entry->longName;
    // "Parameters" is one set of parameters, not several.
    const bool keepsPlural = type == OBTYPE_ANALYSIS_PARAMETERS || type == OBTYPE_FRAGMENT_ANALYSIS_PARAMETERS;
    if (style == OTN_LONG_SINGULAR && !keepsPlural && !name.empty() && (name.back() == 's' || name.back() == 'S'))
        name.pop_back();
    return name;
}

void ListObjectTypes(std::span<const ObjectTypeEntry> table, CObSeqIDList& list,
                     const std::function<void(LONG type, CObSeqID& id)>& describe)
{
    list.Destroy();
    for (const ObjectTypeEntry& entry : table) {
        auto id = std::make_unique<CObSeqID>();
        describe(entry.type, *id);
        list.AddTail(id.release());
    }
}

void SortListByName(CObSeqIDList& list)
{
    std::vector<CObSeqID*> elements;
    elements.reserve(list.GetCount());
    for (POSITION position = list.GetHeadPosition(); position != nullptr;)
        elements.push_back(list.GetNext(position));
    std::stable_sort(elements.begin(), elements.end(), [](const CObSeqID* left, const CObSeqID* right) {
        return platform::CollateCompareNoCase(left->GetObName(), right->GetObName()) < 0;
    });
    std::vector<std::unique_ptr<CObSeqID>> copies;
    copies.reserve(elements.size());
    for (const CObSeqID* element : elements)
        copies.push_back(std::make_unique<CObSeqID>(*element));
    list.Destroy();
    for (auto& copy : copies)
        list.AddTail(copy.release());
}

CObSeqDbID AsCatalogueID(const CObSeqID& id)
{
    if (const auto* catalogueId = dynamic_cast<const CObSeqDbID*>(&id))
        return *catalogueId;
    return CObSeqDbID(id);
}

} // namespace storecore

// --- Connection ---

CDbObjectMgr::CDbObjectMgr(DbConnection* connection) : m_pConnection(connection)
{
    if (m_pConnection != nullptr)
        m_nDatabaseID = m_pConnection->DatabaseId();
}

CDbObjectMgr::~CDbObjectMgr() = default;

DbConnection* CDbObjectMgr::OpenConnection()
{
    if (m_pConnection == nullptr) {
        m_pConnection = CStorekeeper().OpenDefaultDatabase(-1, 0);
        if (m_pConnection != nullptr)
            m_nDatabaseID = m_pConnection->DatabaseId();
    }
    return m_pConnection;
}

void CDbObjectMgr::FillInObSeqID(CObSeqID& id, ObHeader& header) const
{
    id.SetObName(header.GetstrObName());
    id.SetObBarCode(header.GetstrBarcode());
    id.SetObSubjectID(header.GetstrSubjectID());
    id.SetObType(header.GetnIdfCOM_Type());
    id.SetAttrFlags(static_cast<DWORD>(header.GetObAttrFlags()));
    if (id.ObSeqType() == OBSEQTYPE_DBID)
        static_cast<CObSeqDbID&>(id).m_strSubclassData = header.GetstrSubclassData();
    id.SetTimeStamp(LocalTime(header.GetdateLastEdit()));
    id.SetDatabaseID(m_nDatabaseID);
}

// --- Type vocabulary ---

void CDbObjectMgr::GetObjTypeID(LONG objType, CObSeqID& id, int shortName) const
{
    id.SetObToken(objType);
    if (const storecore::ObjectTypeEntry* entry = storecore::FindObjectType(MainObjectTypes, objType)) {
        id.SetObName(shortName != 0 ? entry->shortName : entry->longName);
        id.SetDatabaseID(m_nDatabaseID);
    }
}

std::string CDbObjectMgr::GetObjTypeName(LONG objType, E_OTNSTYLE style) const
{
    return storecore::ObjectTypeName(MainObjectTypes, objType, style);
}

void CDbObjectMgr::GetListOfAllObjectTypes(CObSeqIDList& list, int shortNames) const
{
    storecore::ListObjectTypes(MainObjectTypes, list,
                               [&](LONG type, CObSeqID& id) { GetObjTypeID(type, id, shortNames); });
}

// --- Default objects ---

const char* CDbObjectMgr::GetDefaultObjectName(LONG objType)
{
    const char* name = DefaultNameOf(objType);
    if (objType == OBTYPE_METHOD && FindObject(name, OBTYPE_METHOD, nullptr) == 0)
        return FallbackMethodName;
    return name;
}

const char* CDbObjectMgr::GetDefaultProject()
{
    return GetDefaultObjectName(OBTYPE_PROJECT);
}

LONG CDbObjectMgr::GetDefaultObjectID(LONG objType)
{
    if (objType == OBTYPE_PROJECT)
        return DefaultProjectID;
    const char* name = GetDefaultObjectName(objType);
    if (name == nullptr)
        return 0;
    std::unique_ptr<CObSeqID> id = CObSeqID::CreateNewID(objType);
    id->SetObName(name);
    return FindObject(CObSeqDbID(*id), nullptr);
}

int CDbObjectMgr::IsDefaultObject(const CObSeqID& id)
{
    const char* name = GetDefaultObjectName(id.GetObType());
    return name != nullptr && id.GetObName() == name ? 1 : 0;
}

// --- Finding ---

LONG CDbObjectMgr::FindObject(const char* name, LONG objType, const char* subclassText)
{
    DbConnection* connection = OpenConnection();
    if (connection == nullptr)
        return 0;
    CDbLock lock(connection);
    if (objType == OBTYPE_GRID_FILTER_SET) {
        DbGridFilterSet sets(*connection);
        sets.ClearFilter();
        sets.SetGridFilterSetName(name != nullptr ? name : "");
        if (sets.GetSubsetRows() != DBERR_SUCCESS)
            return 0;
        const LONG key = sets.GetGridFilterSetID();
        sets.EndFetch();
        return key;
    }
    ObHeader header(*connection);
    header.ClearFilter();
    header.SetstrObName(name != nullptr ? name : "");
    header.SetnIdfCOM_Type(objType);
    header.SetstrSubclassData(subclassText != nullptr ? subclassText : CObSeqDbID::NoSubclassText);
    return FirstHeaderKey(header);
}

LONG CDbObjectMgr::FindObject(LONG objType, const char* barcode)
{
    DbConnection* connection = OpenConnection();
    if (connection == nullptr)
        return 0;
    CDbLock lock(connection);
    ObHeader header(*connection);
    header.ClearFilter();
    header.SetnIdfCOM_Type(objType);
    header.SetstrBarcode(barcode != nullptr ? barcode : "");
    return FirstHeaderKey(header);
}

LONG CDbObjectMgr::FindObject(const CObSeqDbID& id, CDbObRelationship* relationship)
{
    const LONG key = FindObject(id.GetObName().c_str(), id.GetObType(), id.m_strSubclassData.c_str());
    if (relationship == nullptr || key == 0)
        return key;
    try {
        CDbLock lock(m_pConnection);
        ObHeader header(*m_pConnection);
        const LONG target = ReadRelatedHeader(key, relationship->GetRelType(), header);
        if (target == 0)
            return 0;
        std::unique_ptr<CObSeqID> targetId = CObSeqID::CreateNewID(header.GetnIdfCOM_Type());
        FillInObSeqID(*targetId, header);
        relationship->SetTargetID(*targetId);
        return target;
    } catch (const std::exception& error) {
        YxErr << YxePrintf("CDbObjectMgr::FindObject(%s) failed:\n", id.GetObName().c_str()) << error << YxeThrow;
    }
    return 0;
}

LONG CDbObjectMgr::FindParent(const CObSeqID& id, CObSeqID& parent)
{
    if (m_pConnection == nullptr) {
        m_pConnection = CStorekeeper().OpenDatabase(id.GetDatabaseID(), 0);
        if (m_pConnection == nullptr)
            return 0;
        m_nDatabaseID = m_pConnection->DatabaseId();
    }
    const CObSeqDbID catalogueId = storecore::AsCatalogueID(id);
    const LONG key = FindObject(catalogueId.GetObName().c_str(), catalogueId.GetObType(),
                                catalogueId.m_strSubclassData.c_str());
    if (key == 0)
        return 0;
    CDbLock lock(m_pConnection);
    ObHeader header(*m_pConnection);
    const LONG target = ReadRelatedHeader(key, EREL_PARENT, header);
    if (target != 0)
        FillInObSeqID(parent, header);
    return target;
}

LONG CDbObjectMgr::ReadRelatedHeader(LONG source, EREL_TYPE type, ObHeader& header)
{
    ObRelationship links(*m_pConnection);
    links.ClearFilter();
    links.SetnIdfObSource(source);
    links.SetnIdfRelationshipType(type);
    if (links.GetSubsetRows() != DBERR_SUCCESS)
        return 0;
    const LONG target = links.GetnIdfObTarget();
    links.EndFetch();
    header.Exclude(OBHEADER_blobNonKeyData);
    return header.GetRow(target) == DBERR_SUCCESS ? target : 0;
}

int CDbObjectMgr::GetObjectName(LONG key, std::string& name, LONG* objType)
{
    DbConnection* connection = OpenConnection();
    if (connection == nullptr)
        return 0;
    CDbLock lock(connection);
    ObHeader header(*connection);
    header.Exclude(OBHEADER_blobNonKeyData);
    if (header.GetRow(key) != DBERR_SUCCESS)
        return 0;
    name = header.GetstrObName();
    if (objType != nullptr)
        *objType = header.GetnIdfCOM_Type();
    return 1;
}

int CDbObjectMgr::ReadObjectInfo(CObSeqID& id, bool wholeId)
{
    id.SetAttrFlags(id.GetAttrFlags() & IdentifierOnlyFlags);
    CDbIdQuery query;
    query.AddObjname(id.GetObName().c_str()).AddObjtype(id.GetObType()).SetShowHiddenObjIDs(1);
    CObSeqDbIDList found;
    GetObjectIDList(found, query, 1);
    if (found.size() != 1)
        return 0;
    if (wholeId)
        found.front()->CopyID(id);
    else
        id.SetAttrFlags(id.GetAttrFlags() | found.front()->GetAttrFlags());
    return 1;
}

int CDbObjectMgr::GetObjAttributes(CObSeqID& id)
{
    return ReadObjectInfo(id, false);
}

int CDbObjectMgr::GetObjIDinfo(CObSeqID& id)
{
    return ReadObjectInfo(id, true);
}

int CDbObjectMgr::IsResultInStudy(const CObSeqID& id)
{
    DbConnection* connection = OpenConnection();
    if (connection == nullptr)
        return 0;
    CDbLock lock(connection);
    ObHeader header(*connection);
    header.ClearFilter();
    header.SetstrObName(id.GetObName().c_str());
    header.SetnIdfCOM_Type(id.GetObType());
    const LONG key = FirstHeaderKey(header);
    if (key == 0)
        return 0;
    FragmentAnalysisResult results(*connection);
    const DBERR studies = results.GetStudyNames(key);
    results.EndFetch();
    return studies == DBERR_SUCCESS ? 1 : 0;
}

// --- Templates of the database folder ---

namespace {

// The folder "Seq" of the system database directory; empty when there is no directory.
std::string SeqTemplateFolder()
{
    std::string directory;
    if (!CSystemManager().GetDbaseDirectory(directory, 0) || directory.empty())
        return {};
    return (platform::LocalPath(directory) / "Seq").string();
}

} // namespace

void CDbObjectMgr::RemoveSeqTemplateFile(const std::string& name)
{
    const std::string folder = SeqTemplateFolder();
    // A name that would leave the folder names no template file.
    if (folder.empty() || name.empty() || name == "." || name == ".." || name.find_first_of("/\\:") != std::string::npos)
        return;
    std::error_code error;
    std::filesystem::remove(std::filesystem::path(folder) / (name + ".asq"), error);
}

void CDbObjectMgr::GetSeqTemplateList(CObSeqIDList& list)
{
    list.Destroy();
    const std::string folder = SeqTemplateFolder();
    if (folder.empty())
        return;
    platform::FindFiles finder;
    for (BOOL more = finder.FindFile(folder + "/*.asq"); more;) {
        more = finder.FindNextFile();
        if (finder.IsDots() || finder.IsDirectory())
            continue;
        auto id = std::make_unique<CTemplateID>(finder.GetFileTitle().c_str());
        id->SetDatabaseID(0);
        platform::FileStatus status;
        if (platform::FileStatus::GetStatus(finder.GetFilePath(), status))
            id->SetTimeStamp(platform::Time32(static_cast<std::int64_t>(status.modified)));
        list.AddTail(id.release());
    }
}
