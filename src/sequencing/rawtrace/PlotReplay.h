#pragma once
// Replays a stored plot (a recorded chart picture, in place of a metafile) into a pane of a page or
// view: the picture's extent maps onto the pane, so its corners land on the pane's corners and the
// target's own mapping applies to the stored plot.
#include "platform/chart/ChartCanvas.h"
#include "platform/chart/ChartLayout.h"
#include "platform/chart/ChartPicture.h"

void EnumMFProc(const platform::ChartPicture& picture, platform::ChartCanvas& target, const platform::PixelRect& pane);
