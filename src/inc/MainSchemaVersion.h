#pragma once
// The schema versions of a main database. A main database records every version it passed through
// as one row of tblVersion; its version is the highest nVersion stored. A new database gets the
// rows up to NewestMainSchemaVersion; an older one is brought there by the schema upgrade, whose
// steps write these same rows. The rows up to 19000 are also the seed rows of the version table.
#include <cstdint>

// The newest schema the table classes read and write; a database at this version or above needs
// no upgrade.
inline constexpr std::int32_t NewestMainSchemaVersion = 34000;
// A database at this version or below is too old to be brought forward.
inline constexpr std::int32_t OldestRefusedMainSchemaVersion = 16000;

// One version row: its release date (local time, no fraction), the software release number that
// shipped it and its note.
struct MainSchemaVersionRow {
    std::int32_t version;
    short year, month, day, hour, minute, second;
    double shipVersion;
    const char* note;
};

// The rows that the upgrade steps write, from 18000 up, in ascending order.
inline constexpr MainSchemaVersionRow MainSchemaVersionRows[] = {
    {18000, 1999, 7, 28, 15, 55, 42, 1.0, "Here be the new Fragment Analysis tables"},
    {19000, 1999, 8, 11, 10, 34, 57, 1.0,
     "change fraganalysispeak and create fraganalysisresult, put another default method in there."},
    {20000, 1999, 8, 27, 9, 42, 43, 1.0,
     "undoing the bad way of saving fraganalysisresults which was bad because it was implemented in haste "
     "and converting over to doing it the good way."},
    {21000, 1999, 9, 15, 15, 8, 43, 1.0, "putting new column fEstFragmentSize into tblFragmentPeak."},
    {22000, 1999, 9, 22, 16, 47, 23, 1.0, "more schema changes for frag stuff."},
    {23000, 1999, 10, 6, 9, 28, 6, 1.0,
     "changing names and contained data of some objects... no schema changes on this one."},
    {24000, 1999, 10, 15, 16, 24, 43, 1.0,
     "check for \"DefaultSequenceAnalysisParameters\" and copy \"DefaultAnalysisParameters\" into it if it is "
     "not there."},
    {25000, 1999, 10, 22, 10, 12, 28, 1.0, "put in DyeMobilityCalibration which is called \"NoCorrection\""},
    {26000, 1999, 11, 23, 11, 40, 6, 1.0, "change schema of tblFragmentPeak to store locustag stuff."},
    {31000, 2000, 9, 12, 18, 55, 0, 1.0,
     "Change schema of tblFragmentAnalysisResult to store the parameters used."},
    {32000, 2001, 3, 21, 14, 25, 0, 1.0, "Changed schema of tblFragSizeCalib for display fragment result by size."},
    {33000, 2001, 5, 16, 10, 30, 0, 4.3,
     "Schema changed: tblFragAnalysisParam, tblFragmentAnalysisResults, tblSampleData, tblFragSizeCalib, "
     "tblFragSizeStandard and tblAlleleList."},
    {34000, 2026, 12, 18, 0, 0, 0, 4.3,
     "Indexes on what objects are looked up by: tblObHeader names, bar codes, types and projects, "
     "tblObRelationship targets, tblProject names, GridFilterSet names, and the rows of an object or "
     "list in tblAlleleListPopulations, tblDataSetDef and tblObjTable."},
};

// The row of a version, or null when no step writes that version.
inline constexpr const MainSchemaVersionRow* FindMainSchemaVersionRow(std::int32_t version)
{
    for (const MainSchemaVersionRow& row : MainSchemaVersionRows) {
        if (row.version == version)
            return &row;
    }
    return nullptr;
}

// Inserts a row through the table class of tblVersion (DbVersion) and returns the result of the
// first part that failed, or of the insert.
template <class VersionTable>
auto InsertMainSchemaVersionRow(VersionTable& table, const MainSchemaVersionRow& row)
{
    table.ClearRow();
    table.SetPrimaryKey(row.version);
    decltype(table.GetdateRelease()) release{};
    release.year = row.year;
    release.month = static_cast<decltype(release.month)>(row.month);
    release.day = static_cast<decltype(release.day)>(row.day);
    release.hour = static_cast<decltype(release.hour)>(row.hour);
    release.minute = static_cast<decltype(release.minute)>(row.minute);
    release.second = static_cast<decltype(release.second)>(row.second);
    table.SetdateRelease(release, 0);
    table.SetdShipVersion(row.shipVersion);
    std::int32_t length = 0;
    while (row.note[length] != '\0')
        ++length;
    const auto noted = table.SetstrNote(reinterpret_cast<const unsigned char*>(row.note), length);
    return noted != decltype(noted){} ? noted : table.AddNewRow();
}
