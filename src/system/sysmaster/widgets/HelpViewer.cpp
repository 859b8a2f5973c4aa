#include "system/sysmaster/widgets/HelpViewer.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

CHelpViewer::CHelpViewer(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    browser_->setOpenExternalLinks(false);
    resize(640, 480);
}

bool CHelpViewer::CanShow(const std::filesystem::path& file)
{
    const QFileInfo info(QString::fromStdString(file.string()));
    const QString suffix = info.suffix().toLower();
    return info.isFile() && info.isReadable() && (suffix == QLatin1String("htm") || suffix == QLatin1String("html"));
}

bool CHelpViewer::Open(const std::filesystem::path& file)
{
    if (!CanShow(file)) {
        return false;
    }
    file_ = file;
    browser_->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())), QTextDocument::HtmlResource);
    const QString title = browser_->documentTitle();
    setWindowTitle(title.isEmpty() ? QString::fromStdString(file.filename().string()) : title);
    show();
    raise();
    activateWindow();
    return true;
}
