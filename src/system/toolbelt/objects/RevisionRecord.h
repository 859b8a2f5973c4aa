#pragma once
// One revision of a stored object: project and system it was made on, when, and its revision
// number. Each object header holds two, the creation record and the last-edit record.
//
// Archived form (little-endian): version 14001 (32 bits), project name, project name copy,
// system name (archive strings), time (32-bit seconds), revision number (16 bits).
#include <cstddef>
#include <string_view>

#include "platform/base/Time32.h"
#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/ObSeq.h"

namespace platform {
class Archive;
}

class CRevisionRecord : public CObSeq {
public:
    static constexpr LONG Version = 14001;
    static constexpr std::size_t NameFieldSize = 128;
    // SetNames keeps at most this many characters of a name.
    static constexpr std::size_t MaxSetNameLength = 126;

    CRevisionRecord();
    CRevisionRecord(const CRevisionRecord&) = default;
    CRevisionRecord& operator=(const CRevisionRecord&) = default;
    ~CRevisionRecord() override = default;

    // Names emptied, revision number 0, time now (or the time given).
    void SetDefaultValues();
    void SetDefaultValues(platform::Time32 time);

    // The project name (and its copy) gets at most 126 characters of project; the system name
    // likewise, unless system is null, which keeps the old one.
    void SetNames(const char* project, const char* system);
    // Both project fields get at most 127 characters of project (null empties them).
    void SetProject(const char* project);

    std::string_view GetProjectName() const;
    std::string_view GetProjectNameCopy() const;
    std::string_view GetSystemName() const;
    platform::Time32 GetTime() const { return m_time; }
    void SetTime(platform::Time32 time) { m_time = time; }
    LONG GetRevision() const { return m_revision; }

    // Storing writes the archived form. Loading resets the record, then reads it; a version
    // other than 14001, a name too long for its field or a time outside 32 bits is reported
    // through YxErr and raised with YxeThrow; bytes that end early raise ArchiveException.
    virtual void Serialize(platform::Archive& archive);

private:
    char m_projectName[NameFieldSize] = {};
    char m_projectNameCopy[NameFieldSize] = {};
    char m_systemName[NameFieldSize] = {};
    platform::Time32 m_time;
    LONG m_revision = 0;
};
