#pragma once
// Who created a stored object and who edited it last (two revision records), its note and where
// its data came from.
//
// Archived form (little-endian): version 13002 (32 bits; 13001, without the data origin, is
// read too), edited flag (32 bits), note (archive string), data origin (32 bits), then the
// creation record and the last-edit record (RevisionRecord.h).
#include <string>

#include "platform/base/Time32.h"
#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/ObSeq.h"
#include "system/toolbelt/objects/RevisionRecord.h"

namespace platform {
class Archive;
}

class CObjInfo : public CObSeq {
public:
    static constexpr LONG Version = 13002;
    static constexpr LONG VersionWithoutDataOrigin = 13001;
    static constexpr const char* DefaultNote = " ";

    CObjInfo();
    // Starts from the defaults, then assigns.
    CObjInfo(const CObjInfo& other);
    CObjInfo& operator=(const CObjInfo& other);
    ~CObjInfo() override = default;

    // Edited flag 0, both records reset (stamped now, or with the time given), note " ", data
    // origin 0.
    void SetDefaultValues();
    void SetDefaultValues(platform::Time32 time);

    // The creation record is reset with the time (now when null) and gets the names; the
    // last-edit record becomes its copy; edited flag 0.
    void SetCreateValues(const char* project, const char* system, const platform::Time32* time);
    // The last-edit record is reset with the time (now when null) and gets the project name and
    // the system name, or the creation record's system name when system is null; edited flag 1.
    void SetEditValues(const char* project, const char* system, const platform::Time32* time);

    LONG GetEdited() const { return m_edited; }
    const CRevisionRecord& GetCreateRecord() const { return m_created; }
    CRevisionRecord& GetCreateRecord() { return m_created; }
    const CRevisionRecord& GetEditRecord() const { return m_lastEdit; }
    CRevisionRecord& GetEditRecord() { return m_lastEdit; }
    const std::string& GetNote() const { return m_note; }
    void SetNote(std::string note) { m_note = std::move(note); }
    // 0 for data made by the suite itself; importers set codes above 1.
    LONG GetDataOrigin() const { return m_dataOrigin; }
    void SetDataOrigin(LONG origin) { m_dataOrigin = origin; }

    // Storing writes version 13002. Loading resets the object information, then reads it; an
    // unknown version is reported through YxErr (and raised with YxeThrow) once the edited flag
    // and the note are read; bytes that end early raise ArchiveException.
    virtual void Serialize(platform::Archive& archive);

private:
    LONG m_edited = 0;
    CRevisionRecord m_created;
    CRevisionRecord m_lastEdit;
    std::string m_note = DefaultNote;
    LONG m_dataOrigin = 0;
};
