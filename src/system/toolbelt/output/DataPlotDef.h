#pragma once
// One data plot of a printed trace report. The meanings of the plot options and extra values
// belong to the plots that read them; this record fixes their order, widths and defaults.
//
// Archived form (little-endian): version 1000 (32 bits), plot option (32), panes per page (32),
// span per pane (double, minutes; 0 the whole run), fixed scale (32), scale minimum and maximum
// (doubles), second plot option (32), two extra values (doubles), then the channel set in its own
// form. Loading another version reads nothing further, not even the channel set.
#include "platform/base/WinTypes.h"
#include "system/toolbelt/tools/BitVector.h"

namespace platform {
class Archive;
}

class CDataPlotDef {
public:
    static constexpr LONG Version = 1000;

    CDataPlotDef() = default;
    CDataPlotDef(const CDataPlotDef&) = default;
    virtual ~CDataPlotDef() = default;
    virtual CDataPlotDef& operator=(const CDataPlotDef& other);

    // Archive exceptions propagate.
    virtual void Serialize(platform::Archive& archive);
    virtual void SetDefaultValues();
    // TRUE when the channel set has a member.
    virtual BOOL AreAnyChannelsActive() const;

    LONG m_plotOption = 1;
    LONG m_panesPerPage = 1;
    double m_spanPerPane = 0.0;
    LONG m_fixedScale = 0; // 1: the scale minimum and maximum apply
    double m_scaleMin = 0.0;
    double m_scaleMax = 0.0;
    LONG m_plotOption2 = 0;
    double m_extra1 = 0.0;
    double m_extra2 = 0.0;
    CBitVector m_channels;
};
