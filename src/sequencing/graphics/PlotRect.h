#pragma once
// A rectangle in data coordinates: the unit of the zoom stack, the current zoom and the scroll
// range. Assignment copies the four bounds only.

class CPlotRect {
public:
    CPlotRect() = default;
    CPlotRect(double xLeft, double xRight, double yBottom, double yTop)
        : m_xLeft(xLeft), m_xRight(xRight), m_yBottom(yBottom), m_yTop(yTop)
    {
    }
    // The bounds; the special-zoom flag and the sample rate take their defaults.
    CPlotRect(const CPlotRect& other) : CPlotRect(other.m_xLeft, other.m_xRight, other.m_yBottom, other.m_yTop) {}
    CPlotRect& operator=(const CPlotRect& other)
    {
        m_xLeft = other.m_xLeft;
        m_xRight = other.m_xRight;
        m_yBottom = other.m_yBottom;
        m_yTop = other.m_yTop;
        return *this;
    }
    virtual ~CPlotRect() = default;

    double GetXLeft() const { return m_xLeft; }
    void SetXLeft(double value) { m_xLeft = value; }
    double GetXRight() const { return m_xRight; }
    void SetXRight(double value) { m_xRight = value; }
    double GetYBottom() const { return m_yBottom; }
    void SetYBottom(double value) { m_yBottom = value; }
    double GetYTop() const { return m_yTop; }
    void SetYTop(double value) { m_yTop = value; }
    double GetZoomSampleRate() const { return m_zoomSampleRate; }
    void SetZoomSampleRate(double rate) { m_zoomSampleRate = rate; }
    int IsRectUsedSpecialZoom() const { return m_usedSpecialZoom; }
    void RectUsedSpecialZoom(int used) { m_usedSpecialZoom = used; }

private:
    double m_xLeft = 0.0;
    double m_xRight = 0.0;
    double m_yBottom = 0.0;
    double m_yTop = 0.0;
    int m_usedSpecialZoom = 0;
    double m_zoomSampleRate = 2.0;
};
