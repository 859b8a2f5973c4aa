#include "system/toolbelt/widgets/ToolbeltBitmaps.h"

#include <algorithm>
#include <array>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include "system/toolbelt/widgets/BitmapResources.h"
#include "system/toolbelt/images/DibFormat.h"
#include "system/toolbelt/widgets/DibImage.h"
#include "system/toolbelt/widgets/Palette.h"

namespace {

// The colours of the pictures, all from the display's default palette, so that the pictures
// need no entries of the shared palette's free middle.
const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor Silver(192, 192, 192);
const QColor Grey(128, 128, 128);
const QColor MoneyGreen(192, 220, 192);
const QColor SkyBlue(166, 202, 240);
const QColor Cream(255, 251, 240);
const QColor Blue(0, 0, 255);
const QColor Teal(0, 128, 128);
const QColor Green(0, 128, 0);
const QColor Red(255, 0, 0);
const QColor Yellow(255, 255, 0);

QList<QRgb> StockColorTable()
{
    CPalette palette;
    std::array<PALETTEENTRY, StockPaletteSize> entries{};
    GetStockPalette(palette, entries.data());
    QList<QRgb> table;
    for (const PALETTEENTRY& entry : entries) {
        table.push_back(qRgb(entry.peRed, entry.peGreen, entry.peBlue));
    }
    return table;
}

// The sixteen colours of a 16-colour picture: the default palette without its four pastel
// colours.
QList<QRgb> SixteenColorTable()
{
    const QList<QRgb> stock = StockColorTable();
    QList<QRgb> table(stock.begin(), stock.begin() + 8);
    table.append(stock.begin() + 12, stock.end());
    return table;
}

int NearestIndex(const QList<QRgb>& table, QRgb color)
{
    int best = 0;
    int bestDistance = -1;
    for (int index = 0; index < table.size(); ++index) {
        const int red = qRed(table[index]) - qRed(color);
        const int green = qGreen(table[index]) - qGreen(color);
        const int blue = qBlue(table[index]) - qBlue(color);
        const int distance = red * red + green * green + blue * blue;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = index;
        }
    }
    return best;
}

QImage ToIndexed(const QImage& drawn, const QList<QRgb>& table)
{
    const QImage source = drawn.convertToFormat(QImage::Format_RGB32);
    QImage indexed(source.size(), QImage::Format_Indexed8);
    indexed.setColorTable(table);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* to = indexed.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            to[x] = static_cast<uchar>(NearestIndex(table, from[x]));
        }
    }
    return indexed;
}

QImage Canvas(int width, int height, const QColor& fill)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// Labels need the fonts of a running application; without one the pictures go without them.
bool CanDrawText()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QFont LabelFont(int pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// --- Trays ---

enum class TrayKind { Sample, Buffer, Wetting };
enum class RowState { Plain, Selected, SelectedFocused };

struct TrayLook {
    TrayKind kind;
    bool compact;
    bool confirm;
};

bool IsPlate(const TrayLook& look)
{
    return look.kind != TrayKind::Wetting;
}

QSize TraySize(const TrayLook& look)
{
    if (IsPlate(look)) {
        return look.compact ? QSize(147, 192) : QSize(237, 344);
    }
    return look.compact ? QSize(153, 22) : QSize(235, 32);
}

QSize RowPictureSize(const TrayLook& look)
{
    if (IsPlate(look)) {
        return look.compact ? QSize(147, 16) : QSize(189, 23);
    }
    return look.compact ? QSize(153, 22) : QSize(185, 22);
}

// Where the tray selector draws row pictures on the tray picture.
QPoint RowOrigin(const TrayLook& look, int row)
{
    if (IsPlate(look)) {
        return look.compact ? QPoint(0, 16 * row) : QPoint(28, PlateRowTops[row]);
    }
    return look.compact ? QPoint(0, 0) : QPoint(25, 5);
}

// One row as the tray picture shows it (plain) or highlighted; the same painting makes the tray
// picture's rows and the row pictures, so an unselected row picture covers a highlight exactly.
// One row picture serves every row, so rows carry no numbers of their own.
void PaintRow(QPainter& painter, const QRect& area, const TrayLook& look, RowState state)
{
    const QColor body = look.confirm ? MoneyGreen : Silver;
    painter.fillRect(area, state == RowState::Plain ? body : SkyBlue);
    const QRect wells = area;
    const QColor outline = look.confirm ? Green : (look.kind == TrayKind::Buffer ? Teal : Black);
    const QColor fill = state == RowState::Plain ? White : (look.kind == TrayKind::Buffer ? Teal : Blue);
    painter.setPen(outline);
    painter.setBrush(fill);
    const double pitch = wells.width() / 8.0;
    for (int column = 0; column < 8; ++column) {
        const int centreX = wells.left() + static_cast<int>(pitch * (column + 0.5));
        const int centreY = area.top() + area.height() / 2;
        if (look.kind == TrayKind::Wetting) {
            const int width = static_cast<int>(pitch) - 6;
            const int height = area.height() - 6;
            painter.drawRect(centreX - width / 2, centreY - height / 2, width, height);
            continue;
        }
        const int diameter = std::min(static_cast<int>(pitch), area.height()) - (look.compact ? 4 : 5);
        const QRect well(centreX - diameter / 2, centreY - diameter / 2, diameter, diameter);
        if (look.kind == TrayKind::Buffer) {
            painter.drawRect(well);
        } else {
            painter.drawEllipse(well);
        }
    }
    painter.setBrush(Qt::NoBrush);
    if (state == RowState::SelectedFocused) {
        painter.setPen(QPen(Black, 1, Qt::DotLine));
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    }
}

QImage TrayPicture(const TrayLook& look)
{
    const QSize size = TraySize(look);
    QImage image = Canvas(size.width(), size.height(), Cream);
    QPainter painter(&image);
    const QColor body = look.confirm ? MoneyGreen : Silver;
    painter.setPen(Grey);
    painter.setBrush(body);
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    const int rows = IsPlate(look) ? 12 : 1;
    if (IsPlate(look) && !look.compact && CanDrawText()) {
        painter.setFont(LabelFont(12));
        painter.setPen(Black);
        const double pitch = 189 / 8.0;
        for (int column = 0; column < 8; ++column) {
            const int left = 28 + static_cast<int>(pitch * column);
            painter.drawText(QRect(left, 8, static_cast<int>(pitch), 24), Qt::AlignCenter,
                             QString(QChar('A' + column)));
        }
        for (int row = 0; row < rows; ++row) {
            painter.drawText(QRect(2, PlateRowTops[row], 25, 23), Qt::AlignCenter, QString::number(row + 1));
        }
    }
    for (int row = 0; row < rows; ++row) {
        PaintRow(painter, QRect(RowOrigin(look, row), RowPictureSize(look)), look, RowState::Plain);
    }
    return image;
}

QImage RowPicture(const TrayLook& look, RowState state)
{
    const QSize size = RowPictureSize(look);
    QImage image = Canvas(size.width(), size.height(), Silver);
    QPainter painter(&image);
    PaintRow(painter, QRect(QPoint(0, 0), size), look, state);
    return image;
}

// --- Tool pictures ---

enum ToolIcon { NewIcon, DeleteIcon, UpIcon, DownIcon };

void PaintToolIcon(QPainter& painter, const QRect& cell, int icon)
{
    const int left = cell.left();
    const int top = cell.top();
    painter.setBrush(Qt::NoBrush);
    switch (icon) {
    case NewIcon:
        painter.setPen(QPen(Black, 1, Qt::DotLine));
        painter.drawRect(left + 1, top + 4, 10, 9);
        painter.setPen(Yellow);
        painter.drawLine(left + 12, top + 0, left + 12, top + 6);
        painter.drawLine(left + 9, top + 3, left + 15, top + 3);
        painter.drawLine(left + 10, top + 1, left + 14, top + 5);
        painter.drawLine(left + 14, top + 1, left + 10, top + 5);
        break;
    case DeleteIcon:
        painter.setPen(QPen(Red, 2));
        painter.drawLine(left + 4, top + 3, left + 12, top + 11);
        painter.drawLine(left + 12, top + 3, left + 4, top + 11);
        break;
    case UpIcon:
    case DownIcon: {
        painter.setPen(Black);
        painter.setBrush(Black);
        const bool up = icon == UpIcon;
        const int tip = up ? top + 2 : top + 12;
        const int base = up ? top + 7 : top + 7;
        painter.drawPolygon(QPolygon({QPoint(left + 8, tip), QPoint(left + 3, base), QPoint(left + 13, base)}));
        painter.drawRect(left + 6, up ? top + 7 : top + 2, 4, 5);
        break;
    }
    default:
        break;
    }
}

QImage ToolbarPicture()
{
    QImage image = Canvas(64, 15, Silver);
    QPainter painter(&image);
    for (int icon = 0; icon < 4; ++icon) {
        PaintToolIcon(painter, QRect(16 * icon, 0, 16, 15), icon);
    }
    return image;
}

QImage StripPicture(bool twoButtons)
{
    const int buttons = twoButtons ? 2 : 4;
    QImage image = Canvas(22 * buttons, 20, Silver);
    QPainter painter(&image);
    for (int icon = 0; icon < buttons; ++icon) {
        PaintToolIcon(painter, QRect(22 * icon + 3, 2, 16, 15), icon);
    }
    return image;
}

// A 4-bit .bmp file of an indexed image with sixteen colours.
std::vector<BYTE> FourBitFile(const QImage& indexed)
{
    using namespace dib_format;
    const int width = indexed.width();
    const int height = indexed.height();
    const int rowBytes = static_cast<int>(RowBytes(width, 4));
    const QList<QRgb> colors = indexed.colorTable();
    const std::size_t bitsOffset = FileHeaderSize + InfoHeaderSize + 4 * 16;
    std::vector<BYTE> file(bitsOffset + static_cast<std::size_t>(rowBytes) * height, 0);
    WriteWord(file.data() + FileTypeOffset, FileType);
    WriteDword(file.data() + FileSizeOffset, static_cast<DWORD>(file.size()));
    WriteDword(file.data() + FileBitsOffsetOffset, static_cast<DWORD>(bitsOffset));
    WriteInfoHeader(file.data() + FileHeaderSize, MakeInfoHeader(width, height, 4, static_cast<DWORD>(rowBytes * height), 16));
    BYTE* table = file.data() + FileHeaderSize + InfoHeaderSize;
    for (int index = 0; index < 16 && index < colors.size(); ++index) {
        table[4 * index] = static_cast<BYTE>(qBlue(colors[index]));
        table[4 * index + 1] = static_cast<BYTE>(qGreen(colors[index]));
        table[4 * index + 2] = static_cast<BYTE>(qRed(colors[index]));
    }
    for (int y = 0; y < height; ++y) {
        BYTE* row = file.data() + bitsOffset + static_cast<std::size_t>(height - 1 - y) * rowBytes;
        const uchar* pixels = indexed.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            row[x / 2] |= static_cast<BYTE>((pixels[x] & 0x0F) << (x % 2 == 0 ? 4 : 0));
        }
    }
    return file;
}

BitmapMaker TrayMaker(TrayKind kind, bool compact, bool confirm)
{
    return [=] { return PackedDibFromImage(ToIndexed(TrayPicture({kind, compact, confirm}), StockColorTable())); };
}

BitmapMaker RowMaker(TrayKind kind, bool compact, bool confirm, RowState state)
{
    return [=] {
        return PackedDibFromImage(ToIndexed(RowPicture({kind, compact, confirm}, state), StockColorTable()));
    };
}

const BitmapResourceRegistration registration(
    ToolbeltResourceModule,
    {
        {IDB_SAMPLEPLATE, TrayMaker(TrayKind::Sample, false, false)},
        {IDB_SAMPLEPLATE_ROW, RowMaker(TrayKind::Sample, false, false, RowState::Plain)},
        {IDB_SAMPLEPLATE_ROW_SEL, RowMaker(TrayKind::Sample, false, false, RowState::Selected)},
        {IDB_SAMPLEPLATE_ROW_SELFOCUS, RowMaker(TrayKind::Sample, false, false, RowState::SelectedFocused)},
        {IDB_BUFFERPLATE, TrayMaker(TrayKind::Buffer, false, false)},
        {IDB_BUFFERPLATE_ROW, RowMaker(TrayKind::Buffer, false, false, RowState::Plain)},
        {IDB_BUFFERPLATE_ROW_SEL, RowMaker(TrayKind::Buffer, false, false, RowState::Selected)},
        {IDB_BUFFERPLATE_ROW_SELFOCUS, RowMaker(TrayKind::Buffer, false, false, RowState::SelectedFocused)},
        {IDB_WETTINGTRAY, TrayMaker(TrayKind::Wetting, false, false)},
        {IDB_WETTINGTRAY_ROW, RowMaker(TrayKind::Wetting, false, false, RowState::Plain)},
        {IDB_WETTINGTRAY_ROW_SEL, RowMaker(TrayKind::Wetting, false, false, RowState::Selected)},
        {IDB_WETTINGTRAY_ROW_SELFOCUS, RowMaker(TrayKind::Wetting, false, false, RowState::SelectedFocused)},
        {IDB_SAMPLEPLATE_SMALL, TrayMaker(TrayKind::Sample, true, false)},
        {IDB_PLATE_SMALL_CONFIRM, TrayMaker(TrayKind::Sample, true, true)},
        {IDB_SAMPLEPLATE_SMALL_ROW, RowMaker(TrayKind::Sample, true, false, RowState::Plain)},
        {IDB_SAMPLEPLATE_SMALL_ROW_CONFIRM, RowMaker(TrayKind::Sample, true, true, RowState::Plain)},
        {IDB_SAMPLEPLATE_SMALL_ROW_SEL, RowMaker(TrayKind::Sample, true, false, RowState::Selected)},
        {IDB_SAMPLEPLATE_SMALL_ROW_SELFOCUS, RowMaker(TrayKind::Sample, true, false, RowState::SelectedFocused)},
        {IDB_BUFFERPLATE_SMALL, TrayMaker(TrayKind::Buffer, true, false)},
        {IDB_BUFFERPLATE_SMALL_ROW, RowMaker(TrayKind::Buffer, true, false, RowState::Plain)},
        {IDB_BUFFERPLATE_SMALL_ROW_SEL, RowMaker(TrayKind::Buffer, true, false, RowState::Selected)},
        {IDB_BUFFERPLATE_SMALL_ROW_SELFOCUS, RowMaker(TrayKind::Buffer, true, false, RowState::SelectedFocused)},
        {IDB_WETTINGTRAY_SMALL, TrayMaker(TrayKind::Wetting, true, false)},
        {IDB_WETTINGTRAY_SMALL_ROW, RowMaker(TrayKind::Wetting, true, false, RowState::Plain)},
        {IDB_WETTINGTRAY_SMALL_ROW_SEL, RowMaker(TrayKind::Wetting, true, false, RowState::Selected)},
        {IDB_WETTINGTRAY_SMALL_ROW_SELFOCUS, RowMaker(TrayKind::Wetting, true, false, RowState::SelectedFocused)},
        {IDB_TOOLLIST_BUTTONS, [] { return PackedDibFromImage(ToIndexed(ToolbarPicture(), StockColorTable())); }},
    });

} // namespace

std::vector<BYTE> ListBoxExStripFile(bool twoButtons)
{
    return FourBitFile(ToIndexed(StripPicture(twoButtons), SixteenColorTable()));
}
