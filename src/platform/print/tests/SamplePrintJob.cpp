#include "SamplePrintJob.h"

namespace platform::testing_support {

bool PrintSampleJob(PrintDevice& device)
{
    const PrintSize dpi = device.DotsPerInch();
    const int width = device.PrintableArea().Width();
    const int margin = dpi.width / 8;
    if (!device.StartDoc("Orvane VAZ") || !device.StartPage()) {
        return false;
    }
    device.SetFont({"Arial", FontHeightFromPoints(12, dpi.height), 700});
    device.SetTextAlign({HorizontalAlign::Center, VerticalAlign::Top});
    bool ok = device.TextOut(width / 2, margin, "Run Report");
    int y = margin + 2 * device.GetTextMetrics().height;
    device.SetFont({"Arial", FontHeightFromPoints(10, dpi.height), 400});
    device.SetTextAlign({HorizontalAlign::Left, VerticalAlign::Top});
    for (const char* line : {"Capillary 1: 96 peaks", "Capillary 2: 94 peaks", "Capillary 3: 97 peaks"}) {
        ok = ok && device.TextOut(margin, y, line);
        y += device.GetTextMetrics().height;
    }
    ok = ok && device.DrawLine({margin, y}, {width - margin, y}, Pen{3, PenStyle::Solid, {}});
    ok = ok && device.EndPage() && device.StartPage();
    ok = ok && device.TextOut(margin, margin, "Continued");
    return ok && device.EndPage() && device.EndDoc();
}

std::vector<std::string> SampleJobCalls()
{
    return {
        "StartDoc \"Orvane VAZ\"",
        "StartPage 1",
        "Font \"Arial\" 100 weight 700",
        "TextAlign center top",
        "TextOut 2400,75 \"Run Report\"",
        "Font \"Arial\" 83 weight 400",
        "TextAlign left top",
        "TextOut 75,315 \"Capillary 1: 96 peaks\"",
        "TextOut 75,414 \"Capillary 2: 94 peaks\"",
        "TextOut 75,513 \"Capillary 3: 97 peaks\"",
        "Line 75,612-4725,612 pen 3 solid #000000",
        "EndPage",
        "StartPage 2",
        "TextOut 75,75 \"Continued\"",
        "EndPage",
        "EndDoc",
    };
}

} // namespace platform::testing_support
