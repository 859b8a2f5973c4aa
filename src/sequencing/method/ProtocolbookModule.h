#pragma once
// The library's COM module: its exports, with an empty class table (a program that holds a run
// method wraps it itself and never creates it through COM), and the count of the library's live
// objects that DllCanUnloadNow reads. Every method object and part is made in TMethodComObject,
// which counts itself here for its lifetime.
#include "platform/base/HResult.h"
#include "platform/base/WinTypes.h"
#include "platform/com/Guid.h"
#include "system/toolbelt/objects/LibraryObjectCount.h"

namespace protocolbook {

LibraryObjectCount& ObjectCount();
inline LONG GetLiveObjects()
{
    return ObjectCount().Live();
}
using Server = ClasslessServer<ObjectCount>;

} // namespace protocolbook

template <class T>
using TMethodComObject = TCountedComObject<T, protocolbook::ObjectCount>;
