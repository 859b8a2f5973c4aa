#include "platform/print/PrintDevice.h"

#include <cmath>

namespace platform {

int FontHeightFromPoints(double points, int dotsPerInch)
{
    return static_cast<int>(std::lround(points * dotsPerInch / 72.0));
}

bool PrintDevice::Fail(std::string reason)
{
    lastError_ = std::move(reason);
    return false;
}

bool PrintDevice::Expect(State state, const char* operation)
{
    if (state_ == state) {
        return true;
    }
    const char* where = state_ == State::Idle     ? "outside a document"
                        : state_ == State::InPage ? "while a page is open"
                        : state == State::Idle    ? "while a document is open"
                                                  : "outside a page";
    return Fail(std::string(operation) + " " + where);
}

PrintFont PrintDevice::EffectiveFont() const
{
    PrintFont font = font_;
    if (font.height <= 0) {
        font.height = FontHeightFromPoints(10, DotsPerInch().height);
    }
    return font;
}

bool PrintDevice::StartDoc(const std::string& documentName, const std::string& outputFile)
{
    if (!Expect(State::Idle, "StartDoc") || !DoStartDoc(documentName, outputFile)) {
        return false;
    }
    state_ = State::InDocument;
    pageNumber_ = 0;
    return true;
}

bool PrintDevice::StartPage()
{
    if (!Expect(State::InDocument, "StartPage") || !DoStartPage()) {
        return false;
    }
    state_ = State::InPage;
    ++pageNumber_;
    return true;
}

bool PrintDevice::EndPage()
{
    if (!Expect(State::InPage, "EndPage")) {
        return false;
    }
    // A page that failed to end is over all the same: the next step is another page or the end.
    state_ = State::InDocument;
    return DoEndPage();
}

bool PrintDevice::EndDoc()
{
    if (!Expect(State::InDocument, "EndDoc")) {
        return false;
    }
    state_ = State::Idle;
    return DoEndDoc();
}

bool PrintDevice::AbortDoc()
{
    if (state_ == State::Idle) {
        return Fail("AbortDoc outside a document");
    }
    state_ = State::Idle;
    return DoAbortDoc();
}

void PrintDevice::SetFont(const PrintFont& font)
{
    font_ = font;
    DoSetFont(EffectiveFont());
}

void PrintDevice::SetTextAlign(TextAlign align)
{
    align_ = align;
    DoSetTextAlign(align);
}

void PrintDevice::SetTextColor(RgbColor color)
{
    textColor_ = color;
    DoSetTextColor(color);
}

bool PrintDevice::TextOut(int x, int y, std::string_view text)
{
    return Expect(State::InPage, "TextOut") && DoTextOut(x, y, text);
}

bool PrintDevice::DrawText(const PrintRect& rect, std::string_view text, TextBox box)
{
    return Expect(State::InPage, "DrawText") && DoDrawText(rect, text, box);
}

bool PrintDevice::DrawLine(PrintPoint from, PrintPoint to, const Pen& pen)
{
    return Expect(State::InPage, "DrawLine") && DoDrawLine(from, to, pen);
}

bool PrintDevice::DrawRectangle(const PrintRect& rect, const Pen* pen, const RgbColor* fill)
{
    return Expect(State::InPage, "DrawRectangle") && DoDrawRectangle(rect, {0, 0}, pen, fill);
}

bool PrintDevice::DrawRoundedRectangle(const PrintRect& rect, PrintSize corner, const Pen* pen, const RgbColor* fill)
{
    if (corner.width < 0 || corner.height < 0) {
        return Fail("DrawRoundedRectangle with a negative corner");
    }
    return Expect(State::InPage, "DrawRoundedRectangle") && DoDrawRectangle(rect, corner, pen, fill);
}

bool PrintDevice::DrawImage(const PrintRect& rect, const RgbImage& image)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3) {
        return Fail("DrawImage with an image whose pixels do not match its size");
    }
    return Expect(State::InPage, "DrawImage") && DoDrawImage(rect, image);
}

} // namespace platform
