#pragma once
// The printout and text export of an object header, which the output objects of stored objects
// (sample data, sequence results, sample tables, run methods) embed in their own output: three
// text strings, the creation record, the last-edit record and the note.
#include <string>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/output/OutputObject.h"

class CObjHeader;
class COutputInfo;
class CRevisionRecord;

class CObjHeaderOutput : public COutputObject {
public:
    // The header stays the caller's and must outlive the output; null prints nothing.
    explicit CObjHeaderOutput(CObjHeader* header = nullptr);
    // Copies refer to the same header; the output run of the source is not copied.
    CObjHeaderOutput(const CObjHeaderOutput& other);
    // Only the header reference is taken over: the output object's own state is not assignable.
    CObjHeaderOutput& operator=(const CObjHeaderOutput& other);
    ~CObjHeaderOutput() override = default;

    // The info's string counter selects the line: 0 "Created", 1 "Modified", 2 "Note" (which
    // stops the output). For an edited object the counter above 1 is taken one higher, so that
    // its third string is the empty closing one in place of the note. FALSE (text untouched)
    // without a header, info or object information.
    BOOL GetTextOutput(COutputInfo* info, std::string& text) override;
    // 3 when the header and its object information exist, else 0.
    LONG GetNumberOfTextStrings() override;

    CObjHeader* GetObjHeader() const { return m_pObjHeader; }

protected:
    // The record's time ("%c"), project, system and revision number; the same for every output
    // type.
    virtual std::string GetRevisionRecordString(int outputType, const CRevisionRecord& record) const;
    // The object information's note (empty without one); the same for every output type.
    virtual std::string GetNoteString(int outputType) const;

private:
    CObjHeader* m_pObjHeader = nullptr; // not owned
};
