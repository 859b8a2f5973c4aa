#include "system/toolbelt/output/PrintStatusDialog.h"

#include <atomic>

namespace {
std::atomic<PrintStatusDialogFactory> g_factory{nullptr};
}

PrintStatusDialogFactory SetPrintStatusDialogFactory(PrintStatusDialogFactory factory)
{
    return g_factory.exchange(factory);
}

std::unique_ptr<CPrintStatusDialog> CreatePrintStatusDialog(const PrintStatusRequest& request)
{
    const PrintStatusDialogFactory factory = g_factory.load();
    return factory ? factory(request) : nullptr;
}
