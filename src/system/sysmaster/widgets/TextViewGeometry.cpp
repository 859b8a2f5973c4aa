#include "system/sysmaster/widgets/TextViewGeometry.h"

#include <algorithm>
#include <cstdlib>

int TextViewGeometry::RowsInClient() const
{
    return lineHeight > 0 ? clientHeight / lineHeight : 0;
}

int TextViewGeometry::RowsInClientWithPartial() const
{
    return lineHeight > 0 ? (clientHeight + lineHeight - 1) / lineHeight : 0;
}

void TextViewGeometry::RectToLineRange(int top, int height, LONG& first, LONG& last) const
{
    first = topLine + (lineHeight > 0 ? top / lineHeight : 0);
    last = first + (lineHeight > 0 ? height / lineHeight : 0) - 1;
}

void TextViewGeometry::RectToRowRange(int top, int height, LONG& first, LONG& last) const
{
    first = lineHeight > 0 ? top / lineHeight : 0;
    last = first + (lineHeight > 0 ? height / lineHeight : 0) - 1;
}

int TextViewGeometry::LineTop(LONG line) const
{
    return static_cast<int>((line - topLine) * lineHeight);
}

TextViewGeometry::Reveal TextViewGeometry::BringIntoView(LONG line, LONG count)
{
    lineCount = count;
    previousWidestLine = widestLine;
    LONG first = 0;
    LONG last = 0;
    RectToLineRange(0, clientHeight, first, last);
    if (last > count) {
        line = std::max<LONG>(count - (last - first + 1), 0);
    }
    Reveal reveal;
    reveal.line = line;
    if (line >= first && line <= last) {
        reveal.kind = Reveal::Kind::RepaintLine;
        return reveal;
    }
    const int rows = RowsInClient();
    const LONG newTop = line < first ? line : line - rows + 1;
    const LONG step = newTop - topLine;
    if (std::labs(step) < rows) {
        reveal.kind = Reveal::Kind::ScrollLines;
        reveal.scrollBy = static_cast<int>(-step * lineHeight);
    } else {
        reveal.kind = Reveal::Kind::RepaintAll;
    }
    topLine = newTop;
    return reveal;
}

LONG TextViewGeometry::LineForTop(LONG line) const
{
    return line < topLine ? line : line + RowsInClient() - 1;
}

TextViewGeometry::ScrollBars TextViewGeometry::UpdateScrollBars(LONG count)
{
    ScrollBars bars;
    const LONG range = std::max<LONG>(count - RowsInClient(), 0);
    bars.verticalMaximum = range > 0 ? VerticalSteps : 0;
    bars.verticalPosition = range > 0 ? static_cast<int>(static_cast<long long>(topLine) * VerticalSteps / range) : 0;
    bars.horizontalMaximum = std::max(widestLine - clientWidth, 0);
    if (bars.horizontalMaximum == 0) {
        horizontalScroll = 0;
    }
    bars.horizontalPosition = horizontalScroll;
    return bars;
}

std::optional<LONG> TextViewGeometry::VerticalScroll(int code, int position, LONG count) const
{
    const int rows = RowsInClientWithPartial();
    // A list shorter than the window has nothing to scroll: its top line stays 0.
    const LONG bottom = std::max<LONG>(count - rows + 1, 0);
    switch (code) {
    case SB_LINEUP: return std::max<LONG>(topLine - 1, 0);
    case SB_LINEDOWN: return std::min<LONG>(topLine + 1, bottom);
    case SB_PAGEUP: return std::max<LONG>(topLine - rows + 1, 0);
    case SB_PAGEDOWN: return std::min<LONG>(topLine + rows - 1, bottom);
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        return static_cast<LONG>(static_cast<DWORD>(bottom) * static_cast<DWORD>(position) / VerticalSteps);
    default: return std::nullopt;
    }
}

std::optional<int> TextViewGeometry::HorizontalScroll(int code, int position) const
{
    const int maximum = std::max(widestLine - clientWidth, 0);
    switch (code) {
    case SB_LINELEFT: return std::max(horizontalScroll - charWidth, 0);
    case SB_LINERIGHT: return std::min(horizontalScroll + charWidth, maximum);
    case SB_PAGELEFT: return std::max(horizontalScroll - clientWidth, 0);
    case SB_PAGERIGHT: return std::min(horizontalScroll + clientWidth, maximum);
    case SB_THUMBPOSITION: return position;
    case SB_LEFT: return 0;
    case SB_RIGHT: return maximum;
    default: return std::nullopt;
    }
}

TextViewGeometry::KeyAction TextViewGeometry::Key(TextViewKey key, LONG selected, LONG count) const
{
    const int rows = RowsInClient();
    KeyAction action;
    switch (key) {
    case TextViewKey::Home: action.line = 0; break;
    case TextViewKey::End: action.line = count - 1; break;
    case TextViewKey::Up: action.kind = KeyAction::Kind::SelectPrevious; break;
    case TextViewKey::Down: action.kind = KeyAction::Kind::SelectNext; break;
    case TextViewKey::PageUp: action.line = std::max<LONG>(selected - rows + 1, 0); break;
    case TextViewKey::PageDown: action.line = std::min<LONG>(selected + rows - 1, count); break;
    case TextViewKey::Left:
        action.kind = KeyAction::Kind::ScrollHorizontally;
        action.scrollCode = SB_LINELEFT;
        break;
    case TextViewKey::Right:
        action.kind = KeyAction::Kind::ScrollHorizontally;
        action.scrollCode = SB_LINERIGHT;
        break;
    }
    return action;
}

void TextViewGeometry::CheckMaxLineWidth(int width)
{
    widestLine = std::max(widestLine, width + charWidth);
}
