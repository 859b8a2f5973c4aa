#pragma once
// The colour, style, connection, offset and width of one trace line.
#include "platform/base/WinTypes.h"
#include "system/toolbelt/display/ColorInfo.h"

class CLineInfo {
public:
    CLineInfo() = default;
    CLineInfo(const CLineInfo&) = default;
    CLineInfo& operator=(const CLineInfo&) = default;
    virtual ~CLineInfo() = default;

    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF color) { m_color = color; }
    LONG GetStyle() const { return m_style; }
    void SetStyle(LONG style) { m_style = style; }
    LONG GetConn() const { return m_connection; }
    void SetConn(LONG connection) { m_connection = connection; }
    LONG GetOffset() const { return m_offset; }
    void SetOffset(LONG offset) { m_offset = offset; }
    LONG GetWidth() const { return m_width; }
    void SetWidth(LONG width) { m_width = width; }

    bool operator==(const CLineInfo&) const = default;

private:
    COLORREF m_color = 0x2020FF;
    LONG m_style = 0;
    LONG m_connection = 1;
    LONG m_offset = 0;
    LONG m_width = 200;
};
