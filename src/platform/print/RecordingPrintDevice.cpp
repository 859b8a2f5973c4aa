#include "platform/print/RecordingPrintDevice.h"

#include <algorithm>
#include <cstdio>

namespace platform {
namespace {

std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (c == '\r') {
            quoted += "\\r";
        } else if (c == '\n') {
            quoted += "\\n";
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string Color(RgbColor color)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", color.red, color.green, color.blue);
    return text;
}

std::string Point(PrintPoint point)
{
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

std::string Rect(const PrintRect& rect)
{
    return Point({rect.left, rect.top}) + "-" + Point({rect.right, rect.bottom});
}

const char* Name(HorizontalAlign align)
{
    return align == HorizontalAlign::Left ? "left" : align == HorizontalAlign::Center ? "center" : "right";
}

const char* Name(PenStyle style)
{
    switch (style) {
    case PenStyle::Dash:
        return "dash";
    case PenStyle::Dot:
        return "dot";
    case PenStyle::DashDot:
        return "dashdot";
    case PenStyle::DashDotDot:
        return "dashdotdot";
    case PenStyle::Solid:
        break;
    }
    return "solid";
}

std::string PenText(const Pen& pen)
{
    return "pen " + std::to_string(pen.width) + " " + Name(pen.style) + " " + Color(pen.color);
}

const char* kStepNames[] = {"StartDoc", "StartPage", "EndPage", "EndDoc"};

std::size_t CodePoints(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

} // namespace

RecordingPrintDevice::RecordingPrintDevice(RecordingDeviceSetup setup) : setup_(std::move(setup)) {}

TextMetrics RecordingPrintDevice::GetTextMetrics() const
{
    const int h = EffectiveFont().height;
    TextMetrics metrics;
    metrics.internalLeading = h / 5;
    metrics.height = h + metrics.internalLeading;
    metrics.descent = h / 4;
    metrics.ascent = metrics.height - metrics.descent;
    metrics.externalLeading = h / 10;
    metrics.averageCharWidth = h / 2;
    metrics.maxCharWidth = h;
    return metrics;
}

PrintSize RecordingPrintDevice::GetTextExtent(std::string_view text) const
{
    const TextMetrics metrics = GetTextMetrics();
    return {static_cast<int>(CodePoints(text)) * metrics.averageCharWidth, metrics.height};
}

void RecordingPrintDevice::FailNext(PrintStep step)
{
    failures_.push_back(step);
}

bool RecordingPrintDevice::Step(PrintStep step, std::string line)
{
    const auto failure = std::find(failures_.begin(), failures_.end(), step);
    if (failure == failures_.end()) {
        calls_.push_back(std::move(line));
        return true;
    }
    failures_.erase(failure);
    calls_.push_back(line + " FAILED");
    return Fail(std::string(kStepNames[static_cast<int>(step)]) + " failed on " + setup_.name);
}

bool RecordingPrintDevice::DoStartDoc(const std::string& documentName, const std::string& outputFile)
{
    std::string line = "StartDoc " + Quoted(documentName);
    if (!outputFile.empty()) {
        line += " to " + Quoted(outputFile);
    }
    return Step(PrintStep::StartDoc, line);
}

bool RecordingPrintDevice::DoStartPage()
{
    return Step(PrintStep::StartPage, "StartPage " + std::to_string(PageNumber() + 1));
}

bool RecordingPrintDevice::DoEndPage()
{
    return Step(PrintStep::EndPage, "EndPage");
}

bool RecordingPrintDevice::DoEndDoc()
{
    return Step(PrintStep::EndDoc, "EndDoc");
}

bool RecordingPrintDevice::DoAbortDoc()
{
    calls_.push_back("AbortDoc");
    return true;
}

void RecordingPrintDevice::DoSetFont(const PrintFont& font)
{
    std::string line = "Font " + Quoted(font.face) + " " + std::to_string(font.height) + " weight " +
                       std::to_string(font.weight);
    if (font.italic) {
        line += " italic";
    }
    if (font.underline) {
        line += " underline";
    }
    calls_.push_back(line);
}

void RecordingPrintDevice::DoSetTextAlign(TextAlign align)
{
    const char* vertical = align.vertical == VerticalAlign::Top        ? "top"
                           : align.vertical == VerticalAlign::Baseline ? "baseline"
                                                                       : "bottom";
    calls_.push_back(std::string("TextAlign ") + Name(align.horizontal) + " " + vertical);
}

void RecordingPrintDevice::DoSetTextColor(RgbColor color)
{
    calls_.push_back("TextColor " + Color(color));
}

bool RecordingPrintDevice::DoTextOut(int x, int y, std::string_view text)
{
    calls_.push_back("TextOut " + Point({x, y}) + " " + Quoted(text));
    return true;
}

bool RecordingPrintDevice::DoDrawText(const PrintRect& rect, std::string_view text, TextBox box)
{
    const char* vertical = box.vertical == TextBox::Vertical::Top      ? "top"
                           : box.vertical == TextBox::Vertical::Middle ? "middle"
                                                                       : "bottom";
    calls_.push_back("DrawText " + Rect(rect) + " " + Name(box.horizontal) + " " + vertical +
                     (box.clip ? " clip " : " ") + Quoted(text));
    return true;
}

bool RecordingPrintDevice::DoDrawLine(PrintPoint from, PrintPoint to, const Pen& pen)
{
    calls_.push_back("Line " + Point(from) + "-" + Point(to) + " " + PenText(pen));
    return true;
}

bool RecordingPrintDevice::DoDrawRectangle(const PrintRect& rect, PrintSize corner, const Pen* pen,
                                           const RgbColor* fill)
{
    std::string line = corner == PrintSize{0, 0} ? "Rectangle " + Rect(rect)
                                                  : "RoundedRectangle " + Rect(rect) + " corner " +
                                                        std::to_string(corner.width) + "x" +
                                                        std::to_string(corner.height);
    line += pen != nullptr ? " " + PenText(*pen) : std::string(" no pen");
    line += fill != nullptr ? " fill " + Color(*fill) : std::string(" no fill");
    calls_.push_back(line);
    return true;
}

bool RecordingPrintDevice::DoDrawImage(const PrintRect& rect, const RgbImage& image)
{
    calls_.push_back("Image " + Rect(rect) + " from " + std::to_string(image.width) + "x" +
                     std::to_string(image.height));
    return true;
}

} // namespace platform
