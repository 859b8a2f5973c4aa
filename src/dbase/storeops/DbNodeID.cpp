#include "dbase/storeops/DbNodeID.h"

#include <algorithm>
#include <cctype>

#include "dbase/storeops/DatabaseNames.h"
#include "dbase/storeops/DbMap.h"
#include "platform/base/Archive.h"
#include "platform/base/Format.h"
#include "system/toolbelt/objects/ObSeqID.h"

namespace {

std::time_t LocalTime(int year, int month, int day)
{
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_isdst = -1;
    return std::mktime(&fields);
}

} // namespace

TimeStamp::TimeStamp(std::time_t time)
{
    std::tm fields{};
    localtime_r(&time, &fields);
    year = fields.tm_year + 1900;
    month = fields.tm_mon + 1;
    day = fields.tm_mday;
    hour = fields.tm_hour;
    minute = fields.tm_min;
    second = fields.tm_sec;
}

double TimeStamp::ToDouble() const
{
    constexpr double dayLength = 86400.0;
    return second + minute * 60.0 + hour * 3600.0 + day * dayLength + month * dayLength * 31 +
           (year - 1900) * dayLength * 31 * 366;
}

void TimeStamp::FormatAmPm(std::string& text) const
{
    const bool morning = hour < 12;
    const int shown = hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
    text = platform::Format(morning ? "%d-%d-%d %d:%02d:%02d a.m." : "%d-%d-%d %d:%02d:%02d p.m.", month, day, year,
                            shown, minute, second);
}

FilterData::FilterData() : startDate(LocalTime(1972, 1, 1)), endDate(startDate) {}

CDbNodeID::CDbNodeID() : id_(std::make_unique<CObSeqID>()) {}

CDbNodeID::CDbNodeID(const CDbNodeID& other) : CDbNodeID()
{
    *this = other;
}

CDbNodeID& CDbNodeID::operator=(const CDbNodeID& other)
{
    if (this == &other)
        return *this;
    database_ = other.database_;
    databaseId_ = other.databaseId_;
    databaseSource_ = other.databaseSource_;
    project_ = other.project_;
    depth_ = other.depth_;
    flags_ = other.flags_;
    properties_ = other.properties_;
    id_ = other.id_->CloneID();
    return *this;
}

CDbNodeID::~CDbNodeID() = default;

CDbNodeID& CDbNodeID::SetDepth(int depth)
{
    if (depth >= eDepthNull && depth <= eDepthObject)
        depth_ = static_cast<EDEPTH>(depth);
    return *this;
}

CDbNodeID& CDbNodeID::SetDatabase(const std::string& name, int id, int source)
{
    database_ = UpperCaseName(name);
    databaseId_ = id;
    databaseSource_ = source;
    return *this;
}

int CDbNodeID::LookupDatabaseID() const
{
    return LookupDatabaseID(database_);
}

int CDbNodeID::LookupDatabaseID(const std::string& name)
{
    return GetDbMap().GetDatabaseID(name);
}

CDbNodeID& CDbNodeID::SetProject(const std::string& name)
{
    project_ = name;
    return *this;
}

LONG CDbNodeID::GetObjType() const
{
    return id_->GetObType();
}

CDbNodeID& CDbNodeID::SetObjType(LONG type)
{
    if (type == id_->GetObType())
        return *this;
    std::unique_ptr<CObSeqID> replacement = CObSeqID::CreateNewID(type);
    replacement->SetObName(id_->GetObName());
    id_ = std::move(replacement);
    RefreshIdDatabase();
    return *this;
}

const std::string& CDbNodeID::GetObjName() const
{
    return id_->GetObName();
}

CDbNodeID& CDbNodeID::SetObjName(const std::string& name)
{
    id_->SetObName(name);
    RefreshIdDatabase();
    return *this;
}

CDbNodeID& CDbNodeID::SetID(const CObSeqID& id)
{
    id_ = id.CloneID();
    return *this;
}

CDbNodeID& CDbNodeID::SetFlag(int flag, BOOL on)
{
    flags_ = on ? (flags_ | flag) : (flags_ & ~flag);
    return *this;
}

bool CDbNodeID::IsDefaultNode() const
{
    switch (depth_) {
    case eDepthDatabase:
        return IsDefaultDatabase();
    case eDepthProject:
        return IsDefaultDatabase() && IsDefaultProject();
    case eDepthObject:
        return IsDefaultDatabase() && IsDefaultProject() && IsDefaultObject();
    default:
        return false;
    }
}

CDbNodeID& CDbNodeID::SetProperties(const NodeProperties& properties)
{
    properties_ = properties;
    return *this;
}

CDbNodeID& CDbNodeID::SetFilterData(const FilterData& filter)
{
    filter_ = filter;
    return *this;
}

CDbNodeID& CDbNodeID::SetDefaultValues()
{
    database_.clear();
    project_.clear();
    depth_ = eDepthNull;
    databaseId_ = 0;
    flags_ = 0;
    id_ = std::make_unique<CObSeqID>();
    return *this;
}

CDbNodeID& CDbNodeID::Normalize()
{
    if (depth_ == eDepthObject)
        return *this;
    id_->SetObName("");
    if (depth_ == eDepthObjType)
        return *this;
    SetObjType(-1);
    SetDefaultObject(FALSE);
    if (depth_ == eDepthProject)
        return *this;
    project_.clear();
    SetDefaultProject(FALSE);
    if (depth_ == eDepthDatabase)
        return *this;
    SetDatabase("", 0, 0);
    SetDefaultDatabase(FALSE);
    return *this;
}

CDbNodeID CDbNodeID::GetParent() const
{
    if (depth_ == eDepthNull)
        return CDbNodeID();
    CDbNodeID parent(*this);
    parent.depth_ = static_cast<EDEPTH>(depth_ - 1);
    return parent;
}

bool CDbNodeID::Includes(const CDbNodeID& other) const
{
    if (other.depth_ < depth_)
        return false;
    return SameDownTo(other, depth_);
}

bool CDbNodeID::SameDownTo(const CDbNodeID& other, int depth) const
{
    if (depth >= eDepthDatabase && !SameNameIgnoringCase(database_, other.database_))
        return false;
    if (depth >= eDepthProject && !SameNameIgnoringCase(project_, other.project_))
        return false;
    if (depth >= eDepthObjType && GetObjType() != other.GetObjType())
        return false;
    return depth < eDepthObject || !(*id_ != *other.id_);
}

CDbNodeID CDbNodeID::GetCommonAncestor(const CDbNodeID& other) const
{
    if (depth_ < eDepthDatabase || other.depth_ < eDepthDatabase || depth_ == eDepthDatabase ||
        other.depth_ == eDepthDatabase || database_ != other.database_)
        return CDbNodeID();
    CDbNodeID ancestor;
    ancestor.SetDatabase(database_, databaseId_, 0);
    ancestor.SetDefaultDatabase(IsDefaultDatabase());
    ancestor.depth_ = eDepthDatabase;
    if (project_ != other.project_ || depth_ == eDepthProject || other.depth_ == eDepthProject)
        return ancestor;
    ancestor.depth_ = eDepthProject;
    ancestor.project_ = project_;
    ancestor.SetDefaultProject(IsDefaultProject());
    if (GetObjType() != other.GetObjType() || depth_ == eDepthObjType || other.depth_ == eDepthObjType)
        return ancestor;
    ancestor.SetObjType(GetObjType());
    return ancestor;
}

bool CDbNodeID::operator==(const CDbNodeID& other) const
{
    return depth_ == other.depth_ && SameDownTo(other, depth_);
}

void CDbNodeID::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << std::string_view(database_) << std::string_view(project_) << static_cast<std::int32_t>(depth_)
                << static_cast<std::int32_t>(flags_);
        id_->Serialize(archive);
        return;
    }
    std::string database;
    std::string project;
    std::int32_t depth = 0;
    std::int32_t flags = 0;
    archive >> database >> project >> depth >> flags;
    std::unique_ptr<CObSeqID> id = CObSeqID::CreateNewID(archive);
    database_ = database;
    project_ = project;
    SetDepth(depth);
    flags_ = flags;
    id_ = std::move(id);
    RefreshIdDatabase();
}

void CDbNodeID::RefreshIdDatabase()
{
    id_->SetDatabaseID(databaseId_);
}

CDbNodeID CDbNodeIDArray::GetAt(int index) const
{
    if (index < 0 || index >= GetSize())
        return CDbNodeID();
    return nodes_[static_cast<std::size_t>(index)];
}

int CDbNodeIDArray::Add(const CDbNodeID& node)
{
    nodes_.push_back(node);
    return GetSize() - 1;
}

void CDbNodeIDArray::RemoveAt(int index)
{
    if (index >= 0 && index < GetSize())
        nodes_.erase(nodes_.begin() + index);
}

CDbNodeIDArray& CDbNodeIDArray::Clone(CDbNodeIDArray& target) const
{
    if (&target != this)
        target.nodes_ = nodes_;
    return target;
}

CDbNodeID CDbNodeIDArray::GetCommonAncestor() const
{
    if (nodes_.empty())
        return CDbNodeID();
    if (nodes_.size() == 1)
        return nodes_.front().GetParent();
    CDbNodeID ancestor = nodes_[0].GetCommonAncestor(nodes_[1]);
    for (std::size_t index = 2; index < nodes_.size(); ++index)
        ancestor = ancestor.GetCommonAncestor(nodes_[index]);
    return ancestor;
}
