#include "system/toolbelt/objects/ObjectDialogs.h"

#include <atomic>

namespace {

std::atomic<ObjectDialogs*> installed{nullptr};

} // namespace

ObjectDialogs* CurrentObjectDialogs()
{
    return installed.load();
}

ObjectDialogs* SetCurrentObjectDialogs(ObjectDialogs* dialogs)
{
    return installed.exchange(dialogs);
}
