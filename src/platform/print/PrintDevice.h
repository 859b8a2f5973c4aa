#pragma once
// What the print engine asks of a printer: its resolution and page, fonts with their metrics and
// text extents, text, lines, rectangles and pictures, and the document and page sequence. All
// coordinates are device units (dots) with the origin at the top-left corner of the printable
// area, y growing downwards, as on the printers the engine was written for.
//
// The base class keeps the current font, text alignment and text colour and checks the sequence
// StartDoc (StartPage ... EndPage)* EndDoc, so every backend refuses the same mistakes: drawing
// outside a page, a page outside a document. A refused or failed call returns false and leaves
// its reason in LastError(). Backends implement the protected Do... operations.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct PrintPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PrintPoint&) const = default;
};

struct PrintSize {
    int width = 0;
    int height = 0;
    bool operator==(const PrintSize&) const = default;
};

// right and bottom lie just outside the rectangle.
struct PrintRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const PrintRect&) const = default;
};

struct RgbColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const RgbColor&) const = default;
};

struct PrintFont {
    std::string face = "Arial";
    int height = 0;     // character height without internal leading, device units; 0 or less: 10 points
    int weight = 400;   // 100 to 900; 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    bool operator==(const PrintFont&) const = default;
};

// The character height in device units of a font of points at dotsPerInch, rounded.
int FontHeightFromPoints(double points, int dotsPerInch);

struct TextMetrics {
    int height = 0; // ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0; // height minus the font's character height
    int externalLeading = 0; // space the font suggests between lines
    int averageCharWidth = 0;
    int maxCharWidth = 0;
    bool operator==(const TextMetrics&) const = default;
};

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot };

struct Pen {
    int width = 1; // device units; 0 or less draws one dot wide
    PenStyle style = PenStyle::Solid;
    RgbColor color;
    bool operator==(const Pen&) const = default;
};

enum class HorizontalAlign { Left, Center, Right };
// Which part of the text lies on the y of TextOut.
enum class VerticalAlign { Top, Baseline, Bottom };

struct TextAlign {
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool operator==(const TextAlign&) const = default;
};

// Where one line of text goes in a rectangle.
struct TextBox {
    HorizontalAlign horizontal = HorizontalAlign::Left;
    enum class Vertical { Top, Middle, Bottom } vertical = Vertical::Top;
    bool clip = true; // nothing of the text outside the rectangle is drawn
    bool operator==(const TextBox&) const = default;
};

// Pixels as red, green, blue bytes, rows from the top, no padding.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

class PrintDevice {
public:
    virtual ~PrintDevice() = default;
    PrintDevice(const PrintDevice&) = delete;
    PrintDevice& operator=(const PrintDevice&) = delete;

    virtual std::string DeviceName() const = 0;
    virtual PrintSize DotsPerInch() const = 0;
    // The whole sheet, and the part of it the device can print on (in sheet coordinates).
    virtual PrintSize PageSize() const = 0;
    virtual PrintRect PrintableArea() const = 0;

    // outputFile, when given, receives the printout instead of the device.
    bool StartDoc(const std::string& documentName, const std::string& outputFile = {});
    bool StartPage();
    bool EndPage();
    bool EndDoc();
    // Drops the document; what the device had not yet printed is not printed.
    bool AbortDoc();
    bool InDocument() const { return state_ != State::Idle; }
    bool InPage() const { return state_ == State::InPage; }
    // Pages started in the current or last document.
    int PageNumber() const { return pageNumber_; }

    void SetFont(const PrintFont& font);
    const PrintFont& Font() const { return font_; }
    void SetTextAlign(TextAlign align);
    TextAlign GetTextAlign() const { return align_; }
    void SetTextColor(RgbColor color);
    RgbColor TextColor() const { return textColor_; }

    // Of the current font.
    virtual TextMetrics GetTextMetrics() const = 0;
    virtual PrintSize GetTextExtent(std::string_view text) const = 0;

    // Texts are UTF-8. Drawing needs a started page.
    bool TextOut(int x, int y, std::string_view text);
    bool DrawText(const PrintRect& rect, std::string_view text, TextBox box = {});
    bool DrawLine(PrintPoint from, PrintPoint to, const Pen& pen);
    // Outline with pen unless it is null, filled with fill unless it is null.
    bool DrawRectangle(const PrintRect& rect, const Pen* pen, const RgbColor* fill);
    // corner: width and height of the ellipse that rounds each corner.
    bool DrawRoundedRectangle(const PrintRect& rect, PrintSize corner, const Pen* pen, const RgbColor* fill);
    // Stretches the image into rect.
    bool DrawImage(const PrintRect& rect, const RgbImage& image);

    const std::string& LastError() const { return lastError_; }

protected:
    PrintDevice() = default;

    // The font with a real height (0 or less replaced by 10 points at this device's resolution).
    PrintFont EffectiveFont() const;
    // Records why the running operation failed; returns false for use in return statements.
    bool Fail(std::string reason);

    virtual bool DoStartDoc(const std::string& documentName, const std::string& outputFile) = 0;
    virtual bool DoStartPage() = 0;
    virtual bool DoEndPage() = 0;
    virtual bool DoEndDoc() = 0;
    virtual bool DoAbortDoc() = 0;
    virtual void DoSetFont(const PrintFont& font) = 0;
    virtual void DoSetTextAlign(TextAlign align) = 0;
    virtual void DoSetTextColor(RgbColor color) = 0;
    virtual bool DoTextOut(int x, int y, std::string_view text) = 0;
    virtual bool DoDrawText(const PrintRect& rect, std::string_view text, TextBox box) = 0;
    virtual bool DoDrawLine(PrintPoint from, PrintPoint to, const Pen& pen) = 0;
    virtual bool DoDrawRectangle(const PrintRect& rect, PrintSize corner, const Pen* pen, const RgbColor* fill) = 0;
    virtual bool DoDrawImage(const PrintRect& rect, const RgbImage& image) = 0;

private:
    enum class State { Idle, InDocument, InPage };

    bool Expect(State state, const char* operation);

    State state_ = State::Idle;
    int pageNumber_ = 0;
    PrintFont font_;
    TextAlign align_;
    RgbColor textColor_;
    std::string lastError_;
};

} // namespace platform
