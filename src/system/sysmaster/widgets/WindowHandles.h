#pragma once
// The 32-bit window ids the suite keeps in its shared memory and passes between its parts (the
// main window's id, the window a screen print shows) for the program's Qt windows: a window gets
// its id when first asked, and the id finds it again while it lives.
#include "platform/base/WinTypes.h"

class QWidget;

namespace WindowHandles {

// The window's id, made on the first call; 0 for a null window.
DWORD HandleOf(QWidget* window);
// The window of an id; null for 0, an unknown id or a window that is gone.
QWidget* WindowOf(DWORD handle);

} // namespace WindowHandles
