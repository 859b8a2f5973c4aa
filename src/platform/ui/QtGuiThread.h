#pragma once
// Runs modal user-interface work on the thread that owns the QApplication, from whatever thread
// asks for it. Internal to platform_ui.
#include <functional>

namespace platform {

// False when there is no QApplication to run on; otherwise runs work there and returns after it.
bool RunOnGuiThread(const std::function<void()>& work);

} // namespace platform
