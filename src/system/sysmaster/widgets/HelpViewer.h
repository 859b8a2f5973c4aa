#pragma once
// The program's help window, on which the application base's help requests (HTML Help commands)
// land. It shows help pages written in HTML; a help file it cannot read (a compiled help file
// among them) is not shown, and, as with the original's help engine, not reported either.
#include <QWidget>

#include <filesystem>

#include "platform/base/WinTypes.h"

class QTextBrowser;

class CHelpViewer : public QWidget {
    Q_OBJECT

public:
    explicit CHelpViewer(QWidget* parent = nullptr);

    // Whether the viewer can show the file: an existing, readable HTML page.
    static bool CanShow(const std::filesystem::path& file);
    // Shows the file and brings the window forward; false, with nothing shown, when it cannot.
    bool Open(const std::filesystem::path& file);

    const std::filesystem::path& File() const { return file_; }
    QTextBrowser* Browser() const { return browser_; }

private:
    QTextBrowser* browser_;
    std::filesystem::path file_;
};
