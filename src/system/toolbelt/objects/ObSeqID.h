#pragma once
// The identity of every object the suite stores: database, object name, object type, key number
// (token), attribute flags, barcode and subject ID. Ids are value objects; the typed ids
// (TypedIDs.h, SampleResultIDs.h, InstrumentID.h) fix the object type and add their own fields.
//
// Object names, barcodes and subject IDs hold at most 127 bytes; longer texts are cut. Names
// compare in the user's collation order, case counting (platform/base/Collation.h).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Time32.h"
#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/ObSeq.h"

namespace platform {
class Archive;
class OleDate;
} // namespace platform

class IPersistence;

// What kind of id class an id is: the plain and typed ids, or the object manager's database id.
enum OBSEQTYPE : int {
    OBSEQTYPE_OBSEQID = 0,
    OBSEQTYPE_DBID = 1,
};

class CObSeqID : public CObSeq {
public:
    static constexpr std::size_t MaxNameLength = 127;     // object name, barcode, subject ID
    static constexpr std::size_t MaxDatabaseNameLength = 255;
    static constexpr int MaxTabStops = 10;                // size of GetIDStringTabStops' array
    // Bit 24 of the attribute flags: the low byte of the token is a tree level. Only the bits
    // below it take part in comparisons.
    static constexpr DWORD TreeLevelFlag = 0x1000000;
    static constexpr DWORD ComparedFlagsMask = 0xFFFFFF;

    // Every constructor starts from the defaults: token -1, object type -1, database ID 0,
    // flags 0, empty texts, time stamp 1 January 1972 00:00 local time. A null name gives
    // "Default" in the forms taking a name alone (with or without database ID, barcode, subject).
    CObSeqID();
    explicit CObSeqID(const char* name);
    CObSeqID(const char* name, LONG databaseId);
    // The name stays empty.
    CObSeqID(const char* barcode, const char* subjectId);
    CObSeqID(const char* name, const char* barcode, const char* subjectId);
    CObSeqID(const char* name, LONG databaseId, const char* barcode, const char* subjectId);
    // A null name gives an empty name here.
    CObSeqID(const char* name, LONG token, LONG objectType, DWORD attrFlags);
    CObSeqID(const char* name, LONG token, LONG objectType, DWORD attrFlags, const char* barcode,
             const char* subjectId);
    CObSeqID(const CObSeqID&) = default;
    CObSeqID& operator=(const CObSeqID&) = default;
    ~CObSeqID() override = default;

    // --- Factories (creating the typed class that belongs to an object type) ---
    // A default-constructed id of the typed class of `objectType`; an instrument id for an
    // unlisted 8000..8999 and a plain id otherwise, both with the type asked for.
    static std::unique_ptr<CObSeqID> CreateNewID(LONG objectType);
    // A copy of `id` in the typed class of its object type; null for null.
    static std::unique_ptr<CObSeqID> CreateNewID(const CObSeqID* id);
    // From a token text ("3001 Run 7"): null unless the text starts with a number other than 0.
    static std::unique_ptr<CObSeqID> CreateNewID(std::string_view tokenText);
    // Loading: reads the object type, then the id of its typed class. Storing: writes nothing
    // and gives a default plain id. Raises ArchiveException when the bytes end early.
    static std::unique_ptr<CObSeqID> CreateNewID(platform::Archive& archive);

    // --- Fields ---
    const std::string& GetObName() const { return m_name; }
    const std::string& GetObBarCode() const { return m_barcode; }
    const std::string& GetObSubjectID() const { return m_subjectId; }
    const std::string& GetDatabaseName() const { return m_databaseName; }
    LONG GetObToken() const { return m_token; }
    LONG GetObType() const { return m_objectType; }
    LONG GetDatabaseID() const { return m_databaseId; }
    DWORD GetAttrFlags() const { return m_attrFlags; }
    platform::Time32 GetTimeStamp() const { return m_timeStamp; }

    // Copy at most 127 bytes; null empties the field.
    virtual void SetObName(const char* name);
    virtual void SetObBarCode(const char* barcode);
    virtual void SetObSubjectID(const char* subjectId);
    void SetObName(const std::string& name) { SetObName(name.c_str()); }
    void SetObToken(LONG token) { m_token = token; }
    void SetObType(LONG objectType) { m_objectType = objectType; }
    void SetAttrFlags(DWORD flags) { m_attrFlags = flags; }
    void SetTimeStamp(platform::Time32 time) { m_timeStamp = time; }
    // The database code writes where an object lives when it loads or lists it (at most 255
    // bytes of name); nothing else sets these.
    void SetDatabaseName(std::string_view name);
    void SetDatabaseID(LONG databaseId) { m_databaseId = databaseId; }

    // --- Comparisons ---
    // Equal: database name (bytes), object type, flags below bit 24, name, barcode and subject
    // ID (collation) and database ID; the token does not count. Typed ids refine Equals.
    bool operator==(const CObSeqID& other) const { return Equals(other); }
    virtual bool Equals(const CObSeqID& other) const;
    // Order: flags below bit 24, then object type, then name (collation).
    virtual bool operator>=(const CObSeqID& other) const;
    virtual bool operator>(const CObSeqID& other) const;
    virtual bool operator<=(const CObSeqID& other) const;
    virtual bool operator<(const CObSeqID& other) const;
    // Same database: equal database IDs and names equal ignoring case.
    bool CompareDatabase(const CObSeqID& other) const;

    // --- Texts ---
    virtual BOOL AreTabStopsInIDString() const;
    // Writes the tab stops into tabStops[0..MaxTabStops) and returns how many there are.
    virtual int GetIDStringTabStops(int* tabStops) const;
    // The text shown for the id; returns its length.
    virtual int GetIDString(std::string& text) const;
    // The token text "<object type> <name>".
    virtual void GetToken(std::string& text) const;
    // Takes the name from a token text of this id's object type; FALSE (nothing changed) for
    // another type.
    virtual BOOL FromToken(std::string_view text);
    // The name shortened with "..." to fit a buffer of `maximum` bytes (terminator included).
    void GetReducedIDString(std::string& text, int maximum) const;
    static void GetReducedIDString(std::string& text, int maximum, const char* name);

    // --- Copies ---
    // A new id of the typed class of this id's object type, holding a copy of it.
    virtual std::unique_ptr<CObSeqID> CloneID() const;
    // target = this id (typed ids copy their own fields when the target has their type).
    virtual void CopyID(CObSeqID& target) const;
    // Token -1, name, barcode and subject empty, database ID and flags 0; type and database
    // name stay.
    virtual void SetDefaultValues();
    virtual OBSEQTYPE ObSeqType() const;

    // Storing writes the type, name, token and flags; loading reads name, token and flags (the
    // type has been read by CreateNewID). Raises ArchiveException when the bytes end early.
    virtual CObSeqID& Serialize(platform::Archive& archive);

    // --- Name extensions ---
    // A unique extension: "_" + the local date and hour as "%y%m%d%H" + two base-36 characters
    // for the time within the hour in units of 2.8 seconds.
    static std::string MakeUniqueExtension(const platform::OleDate& localTime);
    // MakeUniqueExtension of the current local time.
    virtual void CreateUniqueExtension(std::string& text) const;
    // Appends `extension`, cutting the base name (not an existing unique extension) so the
    // result keeps to 127 bytes. Null or an empty name: nothing happens.
    virtual void AddExtension(const char* extension);
    // Adds a new unique extension unless a unique or "::old" extension is there.
    virtual void CreateAndAddExtension();
    virtual BOOL IsUniqueExtensionPresent() const;
    virtual void RemoveUniqueExtension();
    virtual void AddOldExtension();
    virtual void RemoveOldExtension();
    virtual BOOL Validate();

    // Finds the extensions at the end of `name`: the position of the "." of a cell location
    // (".A1", ".H12") and of the "_" of a unique extension, -1 when absent. TRUE when a unique
    // extension was found.
    static BOOL ParseName(std::string_view name, int& cellPosition, int& uniquePosition);
    BOOL IsCellLocationExtensionPresent() const;
    static BOOL IsCellLocationExtensionPresent(std::string_view name);
    // Cuts the name at its cell location (also dropping a unique extension behind it) when the
    // location does not start the name.
    void RemoveCellLocationExtension();
    // These cut at the cell location wherever it stands, even at position 0.
    static void RemoveCellLocationExtension(char* name);
    static void RemoveCellLocationExtension(std::string& name);

    // Hands the identity to a fragment-analysis object (database, name, token, type, flags,
    // database ID, barcode, subject ID in this order); its results are ignored.
    void SetIPersistenceParameters(IPersistence* persistence) const;

private:
    // The leading number of a token text as the C run-time's atol reads it (blanks, sign,
    // digits; no digits read as 0, end 0). Saturates far above 32 bits.
    static long long LeadingNumber(std::string_view text, std::size_t& end);

    std::string m_databaseName;
    std::string m_name;
    LONG m_token = -1;
    LONG m_objectType = -1;
    LONG m_databaseId = 0;
    DWORD m_attrFlags = 0;
    std::string m_barcode;
    std::string m_subjectId;
    platform::Time32 m_timeStamp;
};
