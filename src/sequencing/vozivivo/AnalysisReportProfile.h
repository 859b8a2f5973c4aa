#pragma once
// The "PrintDlg_" settings of an analysis-result report definition in a section of the system
// profile. Numbers are written and read in the C locale. The raw-data settings keep their own
// keys (written and read by the sample data's report settings).
class CAnalysisResultReportDef;

// Reads the section's keys. A missing key gives its default: panes per page 4; bases per pane
// 250.0 (also for an empty value or one not above 0); autoscale on; range 0.0 to 1.0 (for an
// empty value too); no base grouping; header, traces and sequence on; everything else off.
// Every switch reads as 0 or 1.
void LoadAnalysisResultReportDef(CAnalysisResultReportDef& definition, const char* section);
// Integers as decimal text, doubles with "%lf".
void SaveAnalysisResultReportDef(const CAnalysisResultReportDef& definition, const char* section);
