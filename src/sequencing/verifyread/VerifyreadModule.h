#pragma once
// The library's module: its module object, the four server exports, offering no class and no type library (the
// sequence investigator links the library and makes its objects itself), and the count of the
// library's live objects. Every result, data, storage and report object is made in
// TConfirmComObject, which counts itself here for its lifetime.
#include "platform/base/HResult.h"
#include "platform/com/Guid.h"
#include "system/toolbelt/objects/ComDLL.h"
#include "system/toolbelt/objects/LibraryObjectCount.h"

namespace verifyread {

inline constexpr const char* ModuleName = "Vedirazo Confirm Sequence Result DLL";

LibraryObjectCount& ObjectCount();
// The library's module object, named ModuleName.
const CComDLL& Module();
using Server = ClasslessServer<ObjectCount>;

} // namespace verifyread

template <class T>
using TConfirmComObject = TCountedComObject<T, verifyread::ObjectCount>;
