#include "sequencing/method/ProtocolbookModule.h"

namespace protocolbook {
namespace {

constinit LibraryObjectCount objectCount;

} // namespace

LibraryObjectCount& ObjectCount()
{
    return objectCount;
}

} // namespace protocolbook
