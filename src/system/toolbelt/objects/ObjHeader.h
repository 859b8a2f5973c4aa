#pragma once
// The header every stored object carries beside its id: its object information (creation and
// last-edit records, note, data origin), a header word kept for the programs that store objects,
// the attribute flags of the object's header row, barcode and subject ID.
//
// Archived form (little-endian): version 12001 (32 bits), header word (32 bits), then the object
// information (ObjInfo.h). Barcode, subject ID and attribute flags travel in their own columns of
// the header row and are not archived here.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Time32.h"
#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/ObSeq.h"
#include "system/toolbelt/objects/ObjInfo.h"

namespace platform {
class Archive;
}

class CObjHeader : public CObSeq {
public:
    static constexpr LONG Version = 12001;
    static constexpr std::size_t TextFieldSize = 129;
    static constexpr std::size_t MaxTextLength = TextFieldSize - 1;

    CObjHeader();
    // Starts with its own object information, then assigns.
    CObjHeader(const CObjHeader& other);
    // Copies header word, object information (or resets its own when the source has none),
    // barcode and subject ID; the attribute flags stay.
    CObjHeader& operator=(const CObjHeader& other);
    ~CObjHeader() override = default;

    // Header word 0, object information reset, attribute flags 0, barcode and subject ID empty.
    virtual void SetDefaultValues();
    // Header word 0, object information reset with that time; flags, barcode and subject ID stay.
    virtual void SetDefaultValues(platform::Time32 time);

    // Copied into the header's own object information.
    void SetObjInfo(const CObjInfo& info);
    // The header's object information copied out.
    void GetObjInfo(CObjInfo& info) const;
    // The header's own object information; null when the header has none.
    CObjInfo* GetObjInfoPtr() { return m_info.get(); }
    const CObjInfo* GetObjInfoPtr() const { return m_info.get(); }

    // The whole header reset (virtual SetDefaultValues), then the object information's
    // SetCreateValues.
    void SetCreateValues(const char* project, const char* system, const platform::Time32* time);
    void SetEditValues(const char* project, const char* system, const platform::Time32* time);

    // The creation record's and the last-edit record's project name copies.
    void GetProjects(std::string& created, std::string& lastEdited) const;

    // Texts of 128 characters or more are cut to their first 128 (null empties).
    void SetBarcode(const char* barcode);
    void SetSubjectID(const char* subjectId);
    std::string_view GetBarcode() const;
    std::string_view GetSubjectID() const;

    LONG GetHeaderWord() const { return m_headerWord; }
    void SetHeaderWord(LONG word) { m_headerWord = word; }
    // As kept in the object's header row (bit 3 marks a user lock there).
    DWORD GetAttrFlags() const { return m_attrFlags; }
    void SetAttrFlags(DWORD flags) { m_attrFlags = flags; }

    // Storing writes the archived form. Loading resets the header (virtual SetDefaultValues),
    // then reads it; an unknown version is reported through YxErr and raised with YxeThrow;
    // bytes that end early raise ArchiveException. The header keeps whatever was read before a
    // failure.
    virtual void Serialize(platform::Archive& archive);

private:
    CObjInfo& EnsureObjInfo();

    LONG m_headerWord = 0;
    DWORD m_attrFlags = 0;
    std::unique_ptr<CObjInfo> m_info;
    char m_barcode[TextFieldSize] = {};
    char m_subjectId[TextFieldSize] = {};
};
