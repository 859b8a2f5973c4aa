#include "platform/ui/ModalLoop.h"

#include <atomic>

namespace platform {
namespace {

std::atomic<int> depth{0};

} // namespace

int ModalLoopDepth()
{
    return depth.load();
}

ModalLoopScope::ModalLoopScope()
{
    ++depth;
}

ModalLoopScope::~ModalLoopScope()
{
    --depth;
}

} // namespace platform
