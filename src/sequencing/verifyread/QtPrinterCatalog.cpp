#include "sequencing/verifyread/QtPrinterCatalog.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

const char* StateText(QPrinter::PrinterState state)
{
    switch (state) {
    case QPrinter::Idle: return "Ready";
    case QPrinter::Active: return "Printing";
    case QPrinter::Aborted: return "Paused";
    case QPrinter::Error: return "Error";
    }
    return "";
}

} // namespace

std::vector<std::string> QtPrinterCatalog::PrinterNames()
{
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        names.push_back(name.toStdString());
    return names;
}

std::string QtPrinterCatalog::DefaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName().toStdString();
}

std::optional<PrinterSettings> QtPrinterCatalog::OpenPrinter(const std::string& name)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name));
    if (info.isNull())
        return std::nullopt;
    PrinterSettings settings;
    settings.deviceName = name;
    settings.driverName = info.makeAndModel().toStdString();
    settings.paperSize = static_cast<std::int16_t>(info.defaultPageSize().windowsId());
    settings.status = StateText(info.state());
    settings.type = info.makeAndModel().toStdString();
    settings.where = info.location().toStdString();
    settings.comment = info.description().toStdString();
    return settings;
}

bool QtPrinterCatalog::EditProperties(QWidget* parent, PrinterSettings& settings)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(settings.deviceName));
    if (info.isNull())
        return false;
    QPrinter printer(info);
    printer.setPageOrientation(settings.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageSize(QPageSize(QPageSize::id(settings.paperSize)));
    QPageSetupDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    settings.paperSize = static_cast<std::int16_t>(printer.pageLayout().pageSize().windowsId());
    return true;
}
