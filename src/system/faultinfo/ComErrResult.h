#pragma once
// The thread's error chain as rows for clients that read columns by number. MoveRoot takes the
// thread's error information; MoveNext follows the predecessor of a chain entry, and the walk
// ends at the oldest entry or after the first entry of another component.
#include <string>

#include "inc/IComErrResult.h"
#include "platform/com/ComPtr.h"
#include "platform/com/DispatchTable.h"
#include "platform/com/ErrorInfo.h"

class ComErrResult final : public platform::DispatchObject<ComErrResult, IComErrResult> {
public:
    HRESULT MoveRoot() override;
    HRESULT get_ColumnCount(LONG* count) override;
    HRESULT get_ColumnName(eComErrColumns index, std::string* name) override;
    HRESULT MoveNext() override;
    HRESULT get_Value(eComErrColumns column, std::string* value) override;
    HRESULT get_End(VARIANT_BOOL* end) override;

    static const platform::DispatchTableOf<ComErrResult>& DispatchMembers();

private:
    platform::ComPtr<platform::IErrorInfo> current_;
};
