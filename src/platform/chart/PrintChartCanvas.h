#pragma once
// A chart canvas onto a print device, so code without windows can print charts: the chart is
// drawn into a rectangle of the current page in device units. The device has no clipping,
// polylines or polygons, so this canvas clips lines and fills itself and fills polygons row by
// row.
#include "platform/chart/ChartCanvas.h"
#include "platform/chart/ChartModel.h"
#include "platform/print/PrintDevice.h"

namespace platform {

class PrintChartCanvas final : public ChartCanvas {
public:
    // Canvas point (0, 0) lands on device point origin. Pen widths are screen pixels, made
    // penScale device units wide.
    PrintChartCanvas(PrintDevice& device, PrintPoint origin, double penScale = 1.0)
        : device_(device), origin_(origin), penScale_(penScale)
    {
    }

    void SetClip(const PixelRect* clip) override;
    void FillRect(const PixelRect& rect, ChartColor color) override;
    void DrawLine(ChartPoint from, ChartPoint to, const ChartPen& pen) override;
    void DrawPolyline(const ChartPoint* points, int count, const ChartPen& pen) override;
    void FillPolygon(const ChartPoint* points, int count, ChartColor color) override;
    void SetFont(const ChartFont& font) override;
    int TextWidth(std::string_view text) override;
    int TextHeight() override;
    void DrawText(double x, double y, std::string_view text, ChartColor color, ChartTextAlign align) override;

private:
    PrintDevice& device_;
    PrintPoint origin_;
    double penScale_;
    bool clipped_ = false;
    PixelRect clip_;
};

// Draws model into target of the device's current page (device units), lines as wide as a
// screen pixel (1/96 inch); false when the device refused a call (its LastError says why).
bool PrintChart(const ChartModel& model, PrintDevice& device, const PrintRect& target);

} // namespace platform
