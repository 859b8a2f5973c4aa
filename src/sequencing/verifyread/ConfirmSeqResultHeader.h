#pragma once
// The object header of a confirmation result: a plain object header (name, creator, editor,
// times, project, notes) that adds no fields of its own.
#include "platform/base/Time32.h"
#include "system/toolbelt/objects/ObjHeader.h"

class CConfirmSeqResultHeader : public CObjHeader {
public:
    CConfirmSeqResultHeader();
    CConfirmSeqResultHeader(const CConfirmSeqResultHeader& other);
    CConfirmSeqResultHeader& operator=(const CConfirmSeqResultHeader& other);
    ~CConfirmSeqResultHeader() override = default;

    void SetDefaultValues() override;
    void SetDefaultValues(platform::Time32 time) override;

    // Creation values of the current project and this system at time; the text is not used.
    void SetDummyValues(const char* unused, const platform::Time32* time);

protected:
    // A hook for identifiers of derived headers; this header has none.
    void InitID() {}
};
