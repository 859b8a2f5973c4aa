#include "system/toolbelt/widgets/DibImage.h"

#include <algorithm>
#include <cstring>

#include <QPainter>
#include <QPalette>
#include <QRect>

#include "system/toolbelt/widgets/DibPal.h"
#include "system/toolbelt/widgets/PaletteManager.h"

namespace {

QRgb ColorOfIndex(const CDib& dib, int index, const CPalette* palette)
{
    if (dib.GetDibUsage() == DIB_PAL_COLORS) {
        const BYTE* table = dib.GetColorTableAddress();
        const WORD paletteIndex = dib_format::ReadWord(table + 2 * static_cast<std::size_t>(index));
        if (palette == nullptr || paletteIndex >= palette->Entries().size()) {
            return qRgb(0, 0, 0);
        }
        const PALETTEENTRY& entry = palette->Entries()[paletteIndex];
        return qRgb(entry.peRed, entry.peGreen, entry.peBlue);
    }
    const RGBQUAD quad = dib.GetColorTableEntry(index);
    return qRgb(quad.rgbRed, quad.rgbGreen, quad.rgbBlue);
}

} // namespace

QImage DibToImage(const CDib& dib, const CPalette* palette)
{
    if (dib.IsEmpty() || dib.GetWidth() <= 0 || dib.GetHeight() == 0) {
        return QImage();
    }
    const int width = dib.GetWidth();
    const int height = std::abs(dib.GetHeight());
    const bool bottomUp = dib.GetHeight() > 0;
    const BYTE* bits = dib.GetBitsAddress();
    const int bitCount = dib.GetInfoHeader().biBitCount;
    if (bitCount == 24) {
        QImage image(width, height, QImage::Format_RGB888);
        const int stride = static_cast<int>(dib_format::RowBytes(width, 24));
        for (int y = 0; y < height; ++y) {
            const BYTE* row = bits + static_cast<std::size_t>(bottomUp ? height - 1 - y : y) * stride;
            uchar* line = image.scanLine(y);
            for (int x = 0; x < width; ++x) {
                line[3 * x] = row[3 * x + 2];
                line[3 * x + 1] = row[3 * x + 1];
                line[3 * x + 2] = row[3 * x];
            }
        }
        return image;
    }
    if (dib.GetDibUsage() == DIB_PAL_COLORS && palette == nullptr) {
        palette = CPaletteManager::GetSystemPalette();
    }
    QImage image(width, height, QImage::Format_Indexed8);
    QList<QRgb> colors(256, qRgb(0, 0, 0));
    const int entries = std::min(dib.GetNumColorEntries(), 256);
    for (int index = 0; index < entries; ++index) {
        colors[index] = ColorOfIndex(dib, index, palette);
    }
    image.setColorTable(colors);
    const int stride = dib.GetStorageWidth();
    for (int y = 0; y < height; ++y) {
        const BYTE* row = bits + static_cast<std::size_t>(bottomUp ? height - 1 - y : y) * stride;
        std::memcpy(image.scanLine(y), row, static_cast<std::size_t>(width));
    }
    return image;
}

std::vector<BYTE> PackedDibFromImage(const QImage& indexed)
{
    if (indexed.format() != QImage::Format_Indexed8 || indexed.isNull()) {
        return {};
    }
    const int width = indexed.width();
    const int height = indexed.height();
    const int stride = (width + 3) & ~3;
    const QList<QRgb> colors = indexed.colorTable();
    const std::size_t colorCount = std::min<std::size_t>(static_cast<std::size_t>(colors.size()), 256);
    std::vector<BYTE> block(dib_format::InfoHeaderSize + 4 * colorCount + static_cast<std::size_t>(stride) * height, 0);
    dib_format::WriteInfoHeader(block.data(), dib_format::MakeInfoHeader(width, height, 8, static_cast<DWORD>(stride * height),
                                                                         static_cast<DWORD>(colorCount)));
    BYTE* table = block.data() + dib_format::InfoHeaderSize;
    for (std::size_t index = 0; index < colorCount; ++index) {
        table[4 * index] = static_cast<BYTE>(qBlue(colors[static_cast<qsizetype>(index)]));
        table[4 * index + 1] = static_cast<BYTE>(qGreen(colors[static_cast<qsizetype>(index)]));
        table[4 * index + 2] = static_cast<BYTE>(qRed(colors[static_cast<qsizetype>(index)]));
    }
    BYTE* bits = table + 4 * colorCount;
    for (int y = 0; y < height; ++y) {
        std::memcpy(bits + static_cast<std::size_t>(height - 1 - y) * stride, indexed.constScanLine(y),
                    static_cast<std::size_t>(width));
    }
    return block;
}

void DrawDib(QPainter& painter, const CDib& dib, int x, int y)
{
    DrawDib(painter, dib, QRect(x, y, dib.GetWidth(), std::abs(dib.GetHeight())));
}

void DrawDib(QPainter& painter, const CDib& dib, const QRect& target)
{
    const QImage image = DibToImage(dib);
    if (!image.isNull()) {
        painter.drawImage(target, image);
    }
}

void DrawDib(QPainter& painter, const CDib& dib, const QRect& target, const DibRect& source)
{
    const std::optional<DibSourceArea> area = dib.SourceArea(source);
    const QImage image = DibToImage(dib);
    if (!area || image.isNull()) {
        return;
    }
    const int width = std::abs(area->width);
    const int height = std::abs(area->height);
    // The area counts stored rows; the image has its top row first.
    const int top = dib.GetHeight() >= 0 ? image.height() - area->y - height : area->y;
    QImage part = image.copy(area->x, top, width, height);
    if (area->width < 0 || area->height < 0) {
        part = part.mirrored(area->width < 0, area->height < 0);
    }
    painter.drawImage(target, part);
}

void Map3DColors(CDib& dib, const QPalette& colors)
{
    struct Mapping {
        COLORREF grey;
        QColor color;
    };
    const Mapping mappings[] = {
        {MakeColorRef(128, 128, 128), colors.color(QPalette::Active, QPalette::Dark)},
        {MakeColorRef(192, 192, 192), colors.color(QPalette::Active, QPalette::Button)},
        {MakeColorRef(223, 223, 223), colors.color(QPalette::Active, QPalette::Midlight)},
    };
    const int entries = dib.GetNumColorEntries();
    for (int index = 0; index < entries; ++index) {
        const RGBQUAD quad = dib.GetColorTableEntry(index);
        for (const Mapping& mapping : mappings) {
            if (QRGB(quad) == mapping.grey) {
                dib.SetColorTableEntry(index, RGBQUAD{static_cast<BYTE>(mapping.color.blue()),
                                                      static_cast<BYTE>(mapping.color.green()),
                                                      static_cast<BYTE>(mapping.color.red()), quad.rgbReserved});
                break;
            }
        }
    }
}
