#include "system/toolbelt/output/DataPlotDef.h"

#include "platform/base/Archive.h"

CDataPlotDef& CDataPlotDef::operator=(const CDataPlotDef& other)
{
    if (this != &other) {
        m_plotOption = other.m_plotOption;
        m_panesPerPage = other.m_panesPerPage;
        m_spanPerPane = other.m_spanPerPane;
        m_fixedScale = other.m_fixedScale;
        m_scaleMin = other.m_scaleMin;
        m_scaleMax = other.m_scaleMax;
        m_plotOption2 = other.m_plotOption2;
        m_extra1 = other.m_extra1;
        m_extra2 = other.m_extra2;
        m_channels = other.m_channels;
    }
    return *this;
}

void CDataPlotDef::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << Version << m_plotOption << m_panesPerPage << m_spanPerPane << m_fixedScale << m_scaleMin
                << m_scaleMax << m_plotOption2 << m_extra1 << m_extra2;
        m_channels.Serialize(archive);
        return;
    }
    LONG version = 0;
    archive >> version;
    if (version != Version) {
        return;
    }
    archive >> m_plotOption >> m_panesPerPage >> m_spanPerPane >> m_fixedScale >> m_scaleMin >> m_scaleMax >>
        m_plotOption2 >> m_extra1 >> m_extra2;
    m_channels.Serialize(archive);
}

void CDataPlotDef::SetDefaultValues()
{
    *this = CDataPlotDef();
}

BOOL CDataPlotDef::AreAnyChannelsActive() const
{
    return m_channels.GetNumberOfMembers() > 0 ? TRUE : FALSE;
}
