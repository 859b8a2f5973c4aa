#include "platform/ui/QtApplication.h"

#include "platform/base/NumberText.h"

namespace platform {

QtApplication::QtApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    UseCNumbersInProcessLocale();
}

} // namespace platform
