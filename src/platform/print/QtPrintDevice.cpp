#include "platform/print/QtPrintDevice.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/base/AtomicWrite.h"
#include "platform/base/LastError.h"

namespace platform {

struct QtPrintDevice::Backend {
    QPrinter printer{QPrinter::HighResolution};
    QPainter painter;
    QFont font;
    QColor textColor{::Qt::black};
    bool toFile = false;
    std::string outputFile;
    // A printout to a file goes to a temporary file beside it, which takes the file's place only
    // when the document is complete: a failed or aborted printout leaves an old file as it was.
    std::unique_ptr<FileReplacement> replacement;
};

namespace {

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool HaveGuiApplication(std::string* error)
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        return true;
    }
    if (error != nullptr) {
        *error = "printing needs a running QGuiApplication";
    }
    return false;
}

::Qt::PenStyle ToQt(PenStyle style)
{
    switch (style) {
    case PenStyle::Dash:
        return ::Qt::DashLine;
    case PenStyle::Dot:
        return ::Qt::DotLine;
    case PenStyle::DashDot:
        return ::Qt::DashDotLine;
    case PenStyle::DashDotDot:
        return ::Qt::DashDotDotLine;
    case PenStyle::Solid:
        break;
    }
    return ::Qt::SolidLine;
}

QColor ToQt(RgbColor color)
{
    return QColor(color.red, color.green, color.blue);
}

QRect ToQt(const PrintRect& rect)
{
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

// The x where text of width starts when its reference point is x.
int AlignedLeft(int x, int width, HorizontalAlign align)
{
    switch (align) {
    case HorizontalAlign::Center:
        return x - width / 2;
    case HorizontalAlign::Right:
        return x - width;
    case HorizontalAlign::Left:
        break;
    }
    return x;
}

// A PDF file ends with its end-of-file marker (and a line break); one cut short by a failed write
// does not.
bool EndsAsAPdf(const std::filesystem::path& path)
{
    constexpr std::string_view Marker = "%%EOF";
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : 0;
    const std::streamoff tail = std::min<std::streamoff>(size, 16);
    if (tail < static_cast<std::streamoff>(Marker.size())) {
        return false;
    }
    std::string bytes(static_cast<std::size_t>(tail), '\0');
    file.seekg(size - tail);
    file.read(bytes.data(), tail);
    while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) {
        bytes.pop_back();
    }
    return file && bytes.ends_with(Marker);
}

} // namespace

QtPrintDevice::QtPrintDevice(std::unique_ptr<Backend> qt) : qt_(std::move(qt))
{
    DoSetFont(EffectiveFont());
}

QtPrintDevice::~QtPrintDevice()
{
    if (qt_->painter.isActive()) {
        qt_->painter.end();
    }
}

std::unique_ptr<QtPrintDevice> QtPrintDevice::ForPrinter(const std::string& printerName, std::string* error)
{
    if (!HaveGuiApplication(error)) {
        return nullptr;
    }
    const QPrinterInfo info = printerName.empty() ? QPrinterInfo::defaultPrinter()
                                                  : QPrinterInfo::printerInfo(QString::fromStdString(printerName));
    if (info.isNull()) {
        if (error != nullptr) {
            *error = printerName.empty() ? "there is no default printer" : "there is no printer \"" + printerName + "\"";
        }
        return nullptr;
    }
    auto qt = std::make_unique<Backend>();
    qt->printer.setPrinterName(info.printerName());
    return std::unique_ptr<QtPrintDevice>(new QtPrintDevice(std::move(qt)));
}

std::unique_ptr<QtPrintDevice> QtPrintDevice::ForPdfFile(const std::string& path, int dotsPerInch, std::string* error)
{
    if (!HaveGuiApplication(error)) {
        return nullptr;
    }
    if (path.empty() || dotsPerInch < 72 || dotsPerInch > 2400) {
        if (error != nullptr) {
            *error = "a PDF printout needs a file name and a resolution from 72 to 2400 dots per inch";
        }
        return nullptr;
    }
    auto qt = std::make_unique<Backend>();
    qt->printer.setOutputFormat(QPrinter::PdfFormat);
    qt->printer.setOutputFileName(QString::fromStdString(path));
    qt->outputFile = path;
    qt->printer.setResolution(dotsPerInch);
    qt->printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                          QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
    qt->toFile = true;
    return std::unique_ptr<QtPrintDevice>(new QtPrintDevice(std::move(qt)));
}

std::string QtPrintDevice::DeviceName() const
{
    return qt_->toFile ? qt_->outputFile : qt_->printer.printerName().toStdString();
}

PrintSize QtPrintDevice::DotsPerInch() const
{
    return {qt_->printer.logicalDpiX(), qt_->printer.logicalDpiY()};
}

PrintSize QtPrintDevice::PageSize() const
{
    const QRect page = qt_->printer.pageLayout().fullRectPixels(qt_->printer.resolution());
    return {page.width(), page.height()};
}

PrintRect QtPrintDevice::PrintableArea() const
{
    const QRect area = qt_->printer.pageLayout().paintRectPixels(qt_->printer.resolution());
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

TextMetrics QtPrintDevice::GetTextMetrics() const
{
    const QFontMetrics metrics(qt_->font, &qt_->printer);
    TextMetrics result;
    result.ascent = metrics.ascent();
    result.descent = metrics.descent();
    result.height = result.ascent + result.descent;
    result.internalLeading = std::max(0, result.height - qt_->font.pixelSize());
    result.externalLeading = std::max(0, metrics.leading());
    result.averageCharWidth = metrics.averageCharWidth();
    result.maxCharWidth = metrics.maxWidth();
    return result;
}

PrintSize QtPrintDevice::GetTextExtent(std::string_view text) const
{
    const QFontMetrics metrics(qt_->font, &qt_->printer);
    return {metrics.horizontalAdvance(ToQString(text)), metrics.ascent() + metrics.descent()};
}

bool QtPrintDevice::DoStartDoc(const std::string& documentName, const std::string& outputFile)
{
    qt_->printer.setDocName(QString::fromStdString(documentName));
    if (!outputFile.empty()) {
        qt_->outputFile = outputFile;
        qt_->toFile = true;
    }
    if (qt_->toFile) {
        qt_->replacement = std::make_unique<FileReplacement>(qt_->outputFile);
        if (qt_->replacement->Error() != ERROR_SUCCESS) {
            const DWORD error = qt_->replacement->Error();
            qt_->replacement.reset();
            return Fail("cannot write " + DeviceName() + ": " + Win32ErrorMessage(error));
        }
        qt_->printer.setOutputFileName(QString::fromStdString(qt_->replacement->TemporaryPath().string()));
    }
    if (!qt_->printer.isValid()) {
        qt_->replacement.reset();
        return Fail("cannot print on " + DeviceName());
    }
    return true;
}

bool QtPrintDevice::DoStartPage()
{
    if (!qt_->painter.isActive()) {
        if (!qt_->painter.begin(&qt_->printer)) {
            return Fail("cannot start printing on " + DeviceName());
        }
        qt_->painter.setRenderHint(QPainter::Antialiasing);
        qt_->painter.setFont(qt_->font);
        return true;
    }
    if (!qt_->printer.newPage()) {
        return Fail("cannot start a new page on " + DeviceName());
    }
    return true;
}

bool QtPrintDevice::DoEndPage()
{
    // QPrinter ends a page when the next one starts or the document ends.
    return true;
}

bool QtPrintDevice::DoEndDoc()
{
    if (qt_->painter.isActive() && !qt_->painter.end()) {
        qt_->replacement.reset();
        return Fail("cannot finish printing on " + DeviceName());
    }
    if (qt_->replacement == nullptr) {
        return true;
    }
    const std::unique_ptr<FileReplacement> replacement = std::move(qt_->replacement);
    // Qt does not report a failed write of the file, so the document must be seen to be whole.
    if (!EndsAsAPdf(replacement->TemporaryPath())) {
        return Fail("cannot write " + DeviceName() + ": the document could not be written whole");
    }
    if (const FileResult committed = replacement->Commit(); !committed) {
        return Fail("cannot write " + DeviceName() + ": " + Win32ErrorMessage(committed.error));
    }
    return true;
}

bool QtPrintDevice::DoAbortDoc()
{
    if (qt_->painter.isActive()) {
        qt_->printer.abort();
        qt_->painter.end();
    }
    qt_->replacement.reset();
    return true;
}

void QtPrintDevice::DoSetFont(const PrintFont& font)
{
    QFont qfont(QString::fromStdString(font.face));
    qfont.setPixelSize(font.height);
    qfont.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 1, 1000)));
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qt_->font = qfont;
    if (qt_->painter.isActive()) {
        qt_->painter.setFont(qfont);
    }
}

void QtPrintDevice::DoSetTextAlign(TextAlign /*align*/)
{
    // Applied by each TextOut from the alignment the base keeps.
}

void QtPrintDevice::DoSetTextColor(RgbColor color)
{
    qt_->textColor = ToQt(color);
}

bool QtPrintDevice::DoTextOut(int x, int y, std::string_view text)
{
    const QString qtext = ToQString(text);
    const QFontMetrics metrics(qt_->font, &qt_->printer);
    const TextAlign align = GetTextAlign();
    const int left = AlignedLeft(x, metrics.horizontalAdvance(qtext), align.horizontal);
    const int baseline = align.vertical == VerticalAlign::Top      ? y + metrics.ascent()
                         : align.vertical == VerticalAlign::Bottom ? y - metrics.descent()
                                                                   : y;
    qt_->painter.setPen(qt_->textColor);
    qt_->painter.drawText(QPoint(left, baseline), qtext);
    return true;
}

bool QtPrintDevice::DoDrawText(const PrintRect& rect, std::string_view text, TextBox box)
{
    const QString qtext = ToQString(text);
    const QFontMetrics metrics(qt_->font, &qt_->printer);
    const int width = metrics.horizontalAdvance(qtext);
    const int height = metrics.ascent() + metrics.descent();
    const int left = box.horizontal == HorizontalAlign::Left     ? rect.left
                     : box.horizontal == HorizontalAlign::Right  ? rect.right - width
                                                                 : rect.left + (rect.Width() - width) / 2;
    const int top = box.vertical == TextBox::Vertical::Top      ? rect.top
                    : box.vertical == TextBox::Vertical::Bottom ? rect.bottom - height
                                                                : rect.top + (rect.Height() - height) / 2;
    qt_->painter.save();
    if (box.clip) {
        qt_->painter.setClipRect(ToQt(rect));
    }
    qt_->painter.setPen(qt_->textColor);
    qt_->painter.drawText(QPoint(left, top + metrics.ascent()), qtext);
    qt_->painter.restore();
    return true;
}

bool QtPrintDevice::DoDrawLine(PrintPoint from, PrintPoint to, const Pen& pen)
{
    qt_->painter.setPen(QPen(ToQt(pen.color), std::max(1, pen.width), ToQt(pen.style)));
    qt_->painter.drawLine(from.x, from.y, to.x, to.y);
    return true;
}

bool QtPrintDevice::DoDrawRectangle(const PrintRect& rect, PrintSize corner, const Pen* pen, const RgbColor* fill)
{
    qt_->painter.setPen(pen != nullptr ? QPen(ToQt(pen->color), std::max(1, pen->width), ToQt(pen->style))
                                       : QPen(::Qt::NoPen));
    qt_->painter.setBrush(fill != nullptr ? QBrush(ToQt(*fill)) : QBrush(::Qt::NoBrush));
    if (corner.width > 0 && corner.height > 0) {
        qt_->painter.drawRoundedRect(ToQt(rect), corner.width / 2.0, corner.height / 2.0);
    } else {
        qt_->painter.drawRect(ToQt(rect));
    }
    qt_->painter.setBrush(::Qt::NoBrush);
    return true;
}

bool QtPrintDevice::DoDrawImage(const PrintRect& rect, const RgbImage& image)
{
    const QImage picture(image.pixels.data(), image.width, image.height, image.width * 3, QImage::Format_RGB888);
    qt_->painter.drawImage(ToQt(rect), picture);
    return true;
}

} // namespace platform
