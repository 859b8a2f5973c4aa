#pragma once
// What a plot window asks of the trace view that owns it. The trace view (with its window)
// implements it; a window without owner uses the defaults.
#include <string>

#include "platform/base/WinTypes.h"
#include "sequencing/graphics/GraphicsTypes.h"

class CBaseOgramDataArray;
class CGraphicsInfoArray;

class CPlotOwnerView {
public:
    virtual ~CPlotOwnerView() = default;

    // Read once when the plot window is built.
    virtual GraphicsAppType IsLiveUpdateApp() const { return GRAPHICS_ANALYSIS; }
    virtual BOOL GetExcludeExtrapolation() const { return 0; }

    virtual BOOL IsViewAllowPEGraphKeyControl() const { return 0; }
    virtual int GetViewType() const { return -1; }
    virtual int GetCurrentType() const { return 0; }
    virtual std::string GetMainTitle() const { return {}; }
    virtual bool IsFragmentView() const { return false; }
    // The subset a fragment view assigns to a channel.
    virtual int GetAssignedSubset(int /*channel*/, int /*channelsPerSet*/) { return -1; }

    // Asks the main window to bring the view's trace colour table up to date (message 2127);
    // false when there is no main window to ask.
    virtual bool RequestColorTable() { return true; }
    // The view's trace colour table, read and written back; null without one.
    virtual CGraphicsInfoArray* GetGraphicsInfoArray() { return nullptr; }
    virtual CBaseOgramDataArray* GetIOGramDataArray() { return nullptr; }
    virtual std::string GetPrintPlotTitle() const { return {}; }
    virtual void SetPlotTitle(const std::string& /*title*/) {}
    // The live monitor keeps its colour-code bitmap out of the chart's repaints.
    virtual void ValidateColorCodeRect() {}
};
