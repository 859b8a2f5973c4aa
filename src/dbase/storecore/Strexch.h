#pragma once
// The field and value text: a handful of named members of an object kept as one text column,
// for example the subclass text of sample-data headers "2 m_nInjectionNumb=0 m_nVialNumb=0" or
// the parameters of a time-program event "3 m_dCapTemperature=35.000000 m_dWaitTime=600.000000
// m_bApplyTemp=1".
//
// The text: the number of pairs ("%d"), then for each field of the field table in order one
// blank, the field name, "=" and the value: integers "%d", float and double "%f" (six decimals),
// texts between double quotes exactly as they are (nothing escaped). Reading splits at every
// blank, CR, LF and tab (two in a row leave an empty token that still counts as a pair) and a
// pair at its equals signs, so texts holding those characters do not come back unchanged.
//
// A field table describes where the members lie inside the object (byte offsets, so the
// described type should be standard-layout) and ends with an entry whose name is null.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"
#include "platform/com/Variant.h"

// How a member is written and read.
enum EFMT_TYPE : int {
    EFMT_INT = 0,     // int or unsigned int (4 bytes)
    EFMT_FLOAT = 1,   // float
    EFMT_DOUBLE = 2,  // double
    EFMT_CSTRING = 3, // std::string
    EFMT_CHARPTR = 4, // character array (give its size)
};

class CStrDbField {
public:
    // `size` is the byte size of a character-array member (terminator included); reading never
    // writes more. Other types ignore it. A character-array field of size 0 is written as "" and
    // never read into.
    constexpr CStrDbField(unsigned offset, EFMT_TYPE type, const char* name, std::size_t size = 0)
        : m_offset(offset), m_type(type), m_name(name), m_size(size)
    {
    }
    constexpr CStrDbField(const CStrDbField&) = default;
    constexpr CStrDbField& operator=(const CStrDbField&) = default;

    // The type code that belongs to a member, so that field tables follow the members' types:
    //     CStrDbField(offsetof(Event, m_dWaitTime), CStrDbField::ChooseType(Event{}.m_dWaitTime), "m_dWaitTime")
    static constexpr EFMT_TYPE ChooseType(const int&) { return EFMT_INT; }
    static constexpr EFMT_TYPE ChooseType(const unsigned int&) { return EFMT_INT; }
    static constexpr EFMT_TYPE ChooseType(const float&) { return EFMT_FLOAT; }
    static constexpr EFMT_TYPE ChooseType(const double&) { return EFMT_DOUBLE; }
    static constexpr EFMT_TYPE ChooseType(const std::string&) { return EFMT_CSTRING; }
    static constexpr EFMT_TYPE ChooseType(const char*) { return EFMT_CHARPTR; }

    unsigned m_offset;
    EFMT_TYPE m_type;
    const char* m_name; // null ends a field table
    std::size_t m_size;
};

// Writes the described members of an object as one text and reads such a text back into an
// object. The map does not own its field table, which must outlive it.
//
// Each map records itself in the core's registry of maps when constructed (CDbCore, the first 50
// of the process); the registry keeps the pointer, so maps are meant to live as long as the
// process (static objects beside their field tables).
class CStrDbMap {
public:
    // `name` and `number` identify the map in the registry; the map itself does not read them.
    // Copies are not recorded.
    CStrDbMap(const CStrDbField* fields, const char* name, int number);
    CStrDbMap(const CStrDbMap&) = default;
    CStrDbMap& operator=(const CStrDbMap&) = default;
    virtual ~CStrDbMap() = default;

    const CStrDbField* GetFields() const { return m_pFields; }
    const char* GetName() const { return m_name; }
    int GetNumber() const { return m_number; }

    // The text of the object; empty for a null object.
    std::string MakeCString(const void* object) const;
    // The same text in a string variant.
    platform::Variant MakeString(const void* object) const;

    // Reads a text into the object. Nothing happens for a null object or a text that does not
    // start with the pair count. Then, pair-count times, the next token is taken: a name the
    // table does not know is skipped, a known one stores the value between its first and
    // second "=" (texts lose their first and last character, the quotes). Fields not named keep
    // their values. A number that does not parse reports "Error reading field <name>" (for
    // doubles "Error reading field '<name>'") through YxErr and raises it with YxeThrow; the
    // fields read before it keep their new values.
    void UpdateObj(std::string_view text, void* object) const;
    void UpdateObj(const char* text, void* object) const;
    void UpdateObj(const std::string& text, void* object) const { UpdateObj(std::string_view(text), object); }
    // The variant is first turned into its text; a variant without a text form reads nothing.
    void UpdateObj(const platform::Variant& value, void* object) const;

protected:
    // The first field of that name (case counts), or null.
    const CStrDbField* findField(std::string_view name) const;

    void writeInt(std::string& out, const void* base, const CStrDbField& field) const;
    void writeFloat(std::string& out, const void* base, const CStrDbField& field) const;
    void writeDouble(std::string& out, const void* base, const CStrDbField& field) const;
    void writeString(std::string& out, const void* base, const CStrDbField& field) const;
    void writeCharptr(std::string& out, const void* base, const CStrDbField& field) const;
    void readInt(std::string_view value, void* base, const CStrDbField& field) const;
    void readFloat(std::string_view value, void* base, const CStrDbField& field) const;
    void readDouble(std::string_view value, void* base, const CStrDbField& field) const;
    void readString(std::string_view value, void* base, const CStrDbField& field) const;
    void readCharptr(std::string_view value, void* base, const CStrDbField& field) const;

    using Writer = void (CStrDbMap::*)(std::string&, const void*, const CStrDbField&) const;
    using Reader = void (CStrDbMap::*)(std::string_view, void*, const CStrDbField&) const;
    // Indexed by EFMT_TYPE.
    static const Writer sm_apfnWriters[5];
    static const Reader sm_apfnReaders[5];

private:
    void parseValues(std::string_view text, void* object) const;

    const CStrDbField* m_pFields;
    const char* m_name;
    int m_number;
};
