#pragma once
// The base of report definitions: the records that say what a printout or an export of an object
// contains. The concrete definitions belong to the objects they describe and are deleted through
// this base.
class CBaseReportDef {
public:
    CBaseReportDef() = default;
    CBaseReportDef(const CBaseReportDef&) = default;
    CBaseReportDef& operator=(const CBaseReportDef&) = default;
    virtual ~CBaseReportDef() = default;
};
