#pragma once
// The application object of the suite's Qt programs (and of the Qt tests). Qt takes the user's
// locale for every category when it starts; numbers in files, profiles, variants and the
// database are C-locale everywhere, so the number category goes back to "C" at once. Dates,
// collation and messages keep the user's locale.
#include <QApplication>

namespace platform {

class QtApplication : public QApplication {
public:
    // argc and argv must outlive the application, as for QApplication.
    QtApplication(int& argc, char** argv);
};

} // namespace platform
