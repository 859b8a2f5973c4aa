#pragma once
// One node of the database tree (root, database, project, object-type category, object), the
// owning list of nodes, and the display data a node carries. Nodes are values: every holder owns
// its copies.
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class CObSeqID;
namespace platform {
class Archive;
}

// The local broken-down time of an object's last change, as the tree shows it.
struct TimeStamp {
    int year = 1972;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    TimeStamp() = default;
    // The local time of `time`.
    explicit TimeStamp(std::time_t time);

    // A monotonic sort key, not an epoch time.
    double ToDouble() const;
    // "7-4-2003 12:05:09 a.m."
    void FormatAmPm(std::string& text) const;
};

struct NodeProperties {
    std::string name;
    std::string typeName;
    std::string project;
    TimeStamp timeStamp;
    std::uint32_t size = 0; // databases: MB
};

// The data manager's Filter By settings; this library only stores and copies them.
struct FilterData {
    FilterData();
    int valid = 0;
    int dateFilter = 0;
    std::time_t startDate;
    std::time_t endDate;
    int projectFilter = 0;
    std::string projectName;
};

class CDbNodeID {
public:
    enum EDEPTH {
        eDepthNull = 0,
        eDepthRoot = 1,
        eDepthDatabase = 2,
        eDepthProject = 3,
        eDepthObjType = 4,
        eDepthObject = 5,
    };
    static constexpr int DefaultDatabaseFlag = 1;
    static constexpr int DefaultProjectFlag = 2;
    static constexpr int DefaultObjectFlag = 4;

    CDbNodeID();
    CDbNodeID(const CDbNodeID& other);
    // Copies everything but the filter.
    CDbNodeID& operator=(const CDbNodeID& other);
    virtual ~CDbNodeID();

    bool IsNull() const { return depth_ == eDepthNull; }
    EDEPTH GetDepth() const { return depth_; }
    // Values outside 0..5 are ignored.
    CDbNodeID& SetDepth(int depth);

    const std::string& GetDatabase() const { return database_; }
    int GetDatabaseID() const { return databaseId_; }
    int GetDatabaseSource() const { return databaseSource_; }
    // Stores the name upper-cased.
    CDbNodeID& SetDatabase(const std::string& name, int id = 0, int source = 0);
    // The id the database map holds for the node's database name; 0 when none.
    int LookupDatabaseID() const;
    static int LookupDatabaseID(const std::string& name);

    const std::string& GetProject() const { return project_; }
    CDbNodeID& SetProject(const std::string& name);

    LONG GetObjType() const;
    // A new type replaces the identifier by one of that type's class, keeping the name.
    CDbNodeID& SetObjType(LONG type);
    const std::string& GetObjName() const;
    CDbNodeID& SetObjName(const std::string& name);
    const CObSeqID& GetID() const { return *id_; }
    // Stores a clone; its database id is taken as it is.
    CDbNodeID& SetID(const CObSeqID& id);

    bool IsDefaultDatabase() const { return (flags_ & DefaultDatabaseFlag) != 0; }
    bool IsDefaultProject() const { return (flags_ & DefaultProjectFlag) != 0; }
    bool IsDefaultObject() const { return (flags_ & DefaultObjectFlag) != 0; }
    CDbNodeID& SetDefaultDatabase(BOOL on) { return SetFlag(DefaultDatabaseFlag, on); }
    CDbNodeID& SetDefaultProject(BOOL on) { return SetFlag(DefaultProjectFlag, on); }
    CDbNodeID& SetDefaultObject(BOOL on) { return SetFlag(DefaultObjectFlag, on); }
    bool IsDefaultNode() const;

    NodeProperties GetProperties() const { return properties_; }
    CDbNodeID& SetProperties(const NodeProperties& properties);
    FilterData GetFilterData() const { return filter_; }
    CDbNodeID& SetFilterData(const FilterData& filter);

    // A null node: no database, project or object; the source stays.
    CDbNodeID& SetDefaultValues();
    // Clears what lies below the node's depth.
    CDbNodeID& Normalize();
    CDbNodeID GetParent() const;
    bool Includes(const CDbNodeID& other) const;
    CDbNodeID GetCommonAncestor(const CDbNodeID& other) const;
    bool operator==(const CDbNodeID& other) const;
    bool operator!=(const CDbNodeID& other) const { return !(*this == other); }

    // Database name, project, depth, flags, then the identifier (type first). Reading raises the
    // archive's exception when the bytes end early.
    virtual void Serialize(platform::Archive& archive);

private:
    CDbNodeID& SetFlag(int flag, BOOL on);
    // The names, type and identifier agree level by level down to `depth`.
    bool SameDownTo(const CDbNodeID& other, int depth) const;
    void RefreshIdDatabase();

    int databaseId_ = 0;
    int databaseSource_ = 0;
    std::string database_;
    std::string project_;
    EDEPTH depth_ = eDepthRoot;
    std::unique_ptr<CObSeqID> id_;
    int flags_ = 0;
    NodeProperties properties_;
    FilterData filter_;
};

// An ordered list of owned node copies; reading past the end gives a default (root) node.
class CDbNodeIDArray {
public:
    CDbNodeIDArray() = default;
    CDbNodeIDArray(const CDbNodeIDArray& other) = default;
    CDbNodeIDArray& operator=(const CDbNodeIDArray& other) = default;

    int GetSize() const { return static_cast<int>(nodes_.size()); }
    CDbNodeID GetAt(int index) const;
    CDbNodeID& ElementAt(int index) { return nodes_.at(static_cast<std::size_t>(index)); }
    const CDbNodeID& ElementAt(int index) const { return nodes_.at(static_cast<std::size_t>(index)); }
    int Add(const CDbNodeID& node);
    void RemoveAt(int index);
    void RemoveAll() { nodes_.clear(); }
    CDbNodeIDArray& Clone(CDbNodeIDArray& target) const;
    CDbNodeID GetCommonAncestor() const;

private:
    std::vector<CDbNodeID> nodes_;
};
