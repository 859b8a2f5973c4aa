#include "sequencing/verifyread/VerifyreadModule.h"

namespace verifyread {
namespace {

constinit LibraryObjectCount objectCount;

} // namespace

LibraryObjectCount& ObjectCount()
{
    return objectCount;
}

} // namespace verifyread
