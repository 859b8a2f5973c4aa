#pragma once
// What the trace tests share.
#include <vector>

#include "sequencing/rawtrace/ComOgramData.h"

namespace rawtracetest {

// The trace's used record bytes.
inline std::vector<BYTE> UsedBytes(CComOgramData& ogram)
{
    LONG used = 0;
    BOOL owned = FALSE;
    const BYTE* bytes = ogram.GetContainer()->GetBuffer(used, owned);
    return std::vector<BYTE>(bytes, bytes + used);
}

} // namespace rawtracetest
