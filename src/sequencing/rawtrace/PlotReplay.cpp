#include "sequencing/rawtrace/PlotReplay.h"

void EnumMFProc(const platform::ChartPicture& picture, platform::ChartCanvas& target, const platform::PixelRect& pane)
{
    picture.Replay(target, pane);
}
