#pragma once
// Device-independent bitmaps on the screen: the conversion of a CDib to a QImage, the draw calls
// of the original (whole image at a point, stretched into a rectangle, a part of it stretched and
// possibly mirrored), and the colour mapping that makes a picture's greys follow the current
// button colours.
#include <vector>

#include <QImage>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/widgets/Dib.h"

class CPalette;
class QPainter;
class QPalette;
class QRect;

// The image top row first: 8-bit images as indexed images with their colour table (with
// palette-index usage the colours come from `palette`, the shared palette when null), 24-bit
// images as RGB. A null image for an empty bitmap.
QImage DibToImage(const CDib& dib, const CPalette* palette = nullptr);

// A packed 8-bit DIB (info header, the image's colour table, bottom row first) of an indexed
// image; empty for any other image.
std::vector<BYTE> PackedDibFromImage(const QImage& indexed);

// The whole image at its own size with its top-left corner at (x, y).
void DrawDib(QPainter& painter, const CDib& dib, int x, int y);
// The whole image stretched into target.
void DrawDib(QPainter& painter, const CDib& dib, const QRect& target);
// The part source of the image (cut to the image; given right-to-left or bottom-to-top it is
// mirrored) stretched into target. Nothing for a source outside the image.
void DrawDib(QPainter& painter, const CDib& dib, const QRect& target, const DibRect& source);

// The greys of a picture meant for buttons take the palette's button colours: (128, 128, 128)
// the shadow, (192, 192, 192) the face and (223, 223, 223) the light colour.
void Map3DColors(CDib& dib, const QPalette& colors);
