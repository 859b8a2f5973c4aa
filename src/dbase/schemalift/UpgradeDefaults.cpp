#include "dbase/schemalift/UpgradeDefaults.h"

#include <iterator>
#include <span>
#include <string_view>

#include "dbase/rowbase/Odbc.h"

#include "dbase/tablestore/AlleleListPopulationNames.h"
#include "dbase/tablestore/COM_type.h"
#include "dbase/tablestore/Method.h"
#include "dbase/tablestore/ObHeader.h"
#include "dbase/tablestore/SamplePropertySet.h"
#include "dbase/tablestore/TimePgmEvent.h"
#include "platform/base/Time32.h"
#include "system/toolbelt/objects/MemArchive.h"
#include "system/toolbelt/objects/ObjHeader.h"
#include "system/toolbelt/objects/SamplePropertySet.h"

namespace schemalift {

namespace {

constexpr std::int32_t methodType = 3001;
constexpr std::int32_t defaultProject = 1;

struct PopulationName {
    std::int32_t id;
    std::int32_t order;
    const char* name;
};

constexpr PopulationName populationNames[] = {
    {1, 0, "U.S. Caucasian"}, {2, 1, "African-American"}, {3, 2, "American-Indian"},
    {4, 3, "Unknown"},        {5, 4, "Unspecified"},
};

struct DateTime {
    int year, month, day, hour, minute, second;
};

// One revision record of a default method's object header: project, system and time (UTC).
struct Revision {
    const char* project;
    const char* system;
    DateTime utc;
};

// One row of a default time program. Every row has BufferLocation, InjectionLocation,
// PurgeLocation and bValid 0.
struct Event {
    std::int32_t order;
    std::int32_t event;
    std::int32_t state;
    std::int16_t timeIsStart, timeType, timeUnit;
    double timeValue;
    std::int16_t durationUnit;
    double durationValue;
    std::int16_t rampUnit;
    double rampValue;
    double absoluteStart, absoluteStop;
    std::int16_t sampleTableEntry;
    const char* parameters;
    const char* comment;
};

struct DefaultMethod {
    const char* name;
    DateTime lastEdit; // local time
    std::int32_t attrFlags;
    Revision created;
    Revision edited; // the same as created: never edited
    std::span<const Event> events;
};

constexpr const char* capTemperature = "3 m_dCapTemperature=35.000000 m_dWaitTime=0.0 m_bApplyTemp=1";

constexpr Event shutdownEvents[] = {
    {0, 17, 4, 0, 0, 2, 0, 2, 0, 2, 0, 6300, 6300, 0, "0", ""},
    {10, 4, 4, 0, 0, 2, 0, 2, 0, 2, 0, 6300, 6300, 0, capTemperature, "Cap temperature"},
    {20, 5, 4, 0, 0, 2, 0, 2, 0, 2, 0, 6300, 6300, 0, "1 m_dMaxWaitTime=0.000000", "Cap temperature wait"},
    {30, 16, 4, 0, 0, 2, 0, 2, 0, 2, 0, 6300, 6300, 0, "0", ""},
};

constexpr Event startupEvents[] = {
    {10, 9, 4, 0, 0, 2, 0, 2, 0, 2, 0, 6300, 6300, 0,
     "3 m_dPurgeVolume=100.000000 m_dPurgePressure=350.000000 m_nCycleCount=2", ""},
    {20, 11, 4, 0, 0, 2, 0, 2, 0, 2, 0, 6300, 6300, 0,
     "3 m_dFillVolume=75.000000 m_dFillPressure=825.000000 m_nCycleCount=1", ""},
    {30, 16, 4, 0, 0, 2, 0, 2, 0, 2, 0, 6300, 6300, 0, "0", ""},
};

constexpr const char* capFill = "3 m_dFillVolume=150.000000 m_dFillPressure=825.000000 m_nCycleCount=1";

// The fragment methods differ only in the length of their separation (2100 and 2700 seconds) and
// in the absolute times that follow from it.
#define VAZ_FRAGMENT_EVENTS(separation, end)                                                                        \
    {0, 4, 1, 0, 0, 2, 0, 2, 0, 2, 0, 0, 0, 0, "3 m_dCapTemperature=35.000000 m_dWaitTime=600.000000 m_bApplyTemp=1", \
     "Cap temperature"},                                                                                             \
        {10, 5, 1, 0, 0, 2, 0, 2, 0, 2, 0, 0, 0, 0, "1 m_dMaxWaitTime=1.000000", "Cap temperature"},                 \
        {20, 3, 1, 0, 0, 2, 0, 2, 120, 2, 0, 0, 0, 0, "0", "Denature"},                                              \
        {30, 15, 0, 0, 0, 2, 0, 2, 0, 1, 0, 0, 0, 1, "0", ""},                                                      \
        {40, 6, 1, 0, 0, 2, 0, 2, 20, 2, 0, 0, 0, 0, "0", ""},                                                       \
        {50, 20, 1, 0, 0, 2, 0, 2, 0, 2, 0, 0, 0, 0, "1 m_bDenatureFanOn=0", ""},                                    \
        {60, 17, 1, 0, 0, 2, 0, 1, 0, 1, 0, 0, 0, 0, "1 m_bRaiseAfterMove=1", ""},                                   \
        {70, 19, 1, 0, 0, 2, 0, 1, 0, 1, 0, 0, 0, 0, "1 m_bRaise=0", ""},                                            \
        {80, 15, 1, 0, 0, 2, 0, 1, 1, 1, 0, 0, 0, 0, "1 m_bRaise=0", ""},                                            \
        {90, 19, 1, 0, 0, 2, 0, 1, 0, 1, 0, 0, 0, 0, "1 m_bRaise=1", ""},                                            \
        {100, 15, 1, 0, 0, 2, 0, 1, 1, 1, 0, 0, 0, 0, "1 m_bRaise=1", ""},                                           \
        {110, 19, 1, 0, 0, 2, 0, 1, 0, 1, 0, 0, 0, 0, "1 m_bRaise=0", ""},                                           \
        {120, 15, 1, 0, 0, 2, 0, 1, 1, 1, 0, 0, 0, 0, "1 m_bRaise=0", ""},                                           \
        {130, 19, 1, 0, 0, 2, 0, 1, 0, 1, 0, 0, 0, 0, "1 m_bRaise=1", ""},                                           \
        {140, 15, 1, 0, 0, 2, 0, 1, 1, 1, 0, 0, 0, 0, "1 m_bRaise=1", ""},                                           \
        {150, 19, 1, 0, 0, 2, 0, 1, 0, 1, 0, 0, 0, 0, "1 m_bRaise=0", ""},                                           \
        {160, 15, 1, 0, 0, 2, 0, 1, 1, 1, 0, 0, 0, 0, "1 m_bRaise=0", ""},                                           \
        {170, 19, 1, 0, 0, 2, 0, 1, 0, 1, 0, 0, 0, 0, "1 m_bRaise=1", ""},                                           \
        {180, 15, 1, 0, 0, 2, 0, 1, 1, 1, 0, 0, 0, 0, "1 m_bRaise=1", ""},                                           \
        {190, 14, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, "1 m_bDataCollectionOn=1", ""},                                \
        {200, 2, 3, 1, 1, 1, 0, 1, 30, 1, 300, 0, 30, 0, "1 m_dValue=2.000000", "Inject"},                           \
        {210, 1, 3, 0, 1, 2, 30, 2, separation, 1, 120, 30, end, 0, "2 m_dValue=7.500000 m_bCollectData=1",          \
         "Separate Stage 1"},                                                                                        \
        {220, 18, 3, 0, 1, 2, 630, 2, 300, 1, 300, 630, 930, 0, "2 m_dValue=7.500000 m_bVoltageOn=1",                \
         "Separate Stage 2"},                                                                                        \
        {230, 14, 3, 0, 1, 2, end, 0, 0, 0, 0, end, end, 0, "1 m_bDataCollectionOn=0", ""},                          \
        {240, 9, 4, 0, 0, 2, 6360, 1, 10, 2, 0, end, end + 10, 0,                                                    \
         "3 m_dPurgeVolume=400.000000 m_dPurgePressure=350.000000 m_nCycleCount=1", ""},                            \
        {250, 11, 4, 0, 0, 2, 6370, 1, 0, 2, 0, end, end, 0, capFill, ""},                                           \
        {260, 16, 4, 0, 0, 2, 6370, 1, 0, 2, 0, end, end, 0, capFill, ""},

constexpr Event fragment1Events[] = {VAZ_FRAGMENT_EVENTS(2100, 2130)};
constexpr Event fragment2Events[] = {VAZ_FRAGMENT_EVENTS(2700, 2730)};
#undef VAZ_FRAGMENT_EVENTS

constexpr Revision unedited = {"Default", "Default", {1998, 4, 15, 19, 0, 0}};

const DefaultMethod defaultMethods[] = {
    {"DefaultShutdownMethod", {1998, 4, 15, 12, 0, 0}, 7, unedited, unedited, shutdownEvents},
    {"DefaultStartupMethod", {1998, 4, 15, 12, 0, 0}, 7, unedited, unedited, startupEvents},
    {"Frag-1", {1999, 8, 12, 12, 28, 1}, 1, {"Default", "System1", {1999, 8, 8, 0, 14, 54}},
     {"Default", "System1", {1999, 8, 12, 19, 28, 0}}, fragment1Events},
    {"Frag-2", {1999, 8, 12, 12, 28, 27}, 1, {"Default", "System1", {1999, 8, 8, 0, 17, 32}},
     {"Default", "System1", {1999, 8, 12, 19, 28, 26}}, fragment2Events},
};

struct PropertySet {
    const char* name;
    std::span<const std::pair<const char*, const char*>> entries;
};

constexpr std::pair<const char*, const char*> cloningEntries[] = {
    {"Template Source", "No insert"},
    {"Sample Prep", "Alkaline Lysis"},
    {"Forward Primer", "-20, Universal Cycle"},
    {"Reverse Primer", "-20, Universal Cycle"},
    {"Sequencing Chemistry", "Dye-Terminator, Cycle Sequencing"},
    {"Template Amount", "1 ug"},
    {"Pre-Run Cleanup", "Ethanol Precipitation"},
    {"DNA Type", "Plasmid"},
    {"Vector", "pUC 18"},
    {"Host", "E. Coli"},
    {"Insert Size", "0"},
    {"Sample ID", ""},
};

constexpr std::pair<const char*, const char*> flpEntries[] = {
    {"Template Source", ""}, {"Template Amount", ""},      {"Forward Primer", ""},
    {"Reverse Primer", ""},  {"Template Prep Method", ""}, {"Sample Prep Method", ""},
};

constexpr std::pair<const char*, const char*> pcrEntries[] = {
    {"Template Source", ""},     {"Sample Prep", ""},         {"Forward Primer", ""},
    {"Reverse Primer", ""},      {"Sequencing Chemistry", ""}, {"Template Amount", ""},
    {"Pre-Run Cleanup", ""},     {"DNA Type", ""},            {"Amplified Locus", ""},
    {"PCR Product Size", ""},    {"Forward PCR Primer", ""},  {"Reverse PCR Primer", ""},
    {"PCR Product Cleanup", ""}, {"Sample ID", ""},
};

const PropertySet propertySets[] = {
    {"Cloning", cloningEntries},
    {"FLP", flpEntries},
    {"PCR", pcrEntries},
};

tagTIMESTAMP_STRUCT Timestamp(const DateTime& time)
{
    tagTIMESTAMP_STRUCT stamp{};
    stamp.year = static_cast<SQLSMALLINT>(time.year);
    stamp.month = static_cast<SQLUSMALLINT>(time.month);
    stamp.day = static_cast<SQLUSMALLINT>(time.day);
    stamp.hour = static_cast<SQLUSMALLINT>(time.hour);
    stamp.minute = static_cast<SQLUSMALLINT>(time.minute);
    stamp.second = static_cast<SQLUSMALLINT>(time.second);
    return stamp;
}

// Seconds since 1970 of a UTC date and time (proleptic Gregorian calendar).
platform::Time32 FromUtc(const DateTime& time)
{
    const int year = time.year - (time.month <= 2 ? 1 : 0);
    const int era = year / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (time.month + (time.month > 2 ? -3 : 9)) + 2) / 5 + time.day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const std::int64_t days = std::int64_t(era) * 146097 + dayOfEra - 719468;
    return platform::Time32(days * 86400 + time.hour * 3600 + time.minute * 60 + time.second);
}

template <class Archivable>
std::vector<unsigned char> Archived(Archivable& object)
{
    CMemArchive archive(platform::Archive::store);
    object.Serialize(archive);
    std::vector<BYTE> bytes;
    archive.GetData(bytes);
    return {bytes.begin(), bytes.end()};
}

std::vector<unsigned char> HeaderArchive(const DefaultMethod& method)
{
    CObjHeader header;
    const platform::Time32 created = FromUtc(method.created.utc);
    header.SetCreateValues(method.created.project, method.created.system, &created);
    const platform::Time32 edited = FromUtc(method.edited.utc);
    if (edited.GetTime() != created.GetTime())
        header.SetEditValues(method.edited.project, method.edited.system, &edited);
    return Archived(header);
}

// The header id of the run method of that name: the first one found, else a new one claimed by
// a blank header row; 0 when neither could be had.
std::int32_t MethodHeaderId(DbConnection& connection, const char* name)
{
    ObHeader lookup(connection);
    lookup.ClearFilter();
    lookup.SetstrObName(name);
    lookup.SetnIdfCOM_Type(methodType);
    if (lookup.GetSubsetRows() == DBERR_SUCCESS) {
        const std::int32_t id = lookup.GetnIdObHeader();
        lookup.EndFetch();
        return id;
    }
    ObHeader claim(connection);
    claim.ClearRow();
    return claim.NcAutonumbernIdObHeader();
}

bool WriteMethodHeader(DbConnection& connection, std::int32_t id, const DefaultMethod& method)
{
    ObHeader header(connection);
    header.ClearRow();
    header.SetPrimaryKey(id);
    header.SetbIsArchived(0);
    header.SetdateLastEdit(Timestamp(method.lastEdit), 0);
    header.SetnIdfCOM_Type(methodType);
    header.SetnIdfProjectCreated(defaultProject);
    header.SetnIdfProjectLastEdit(defaultProject);
    header.SetObAttrFlags(method.attrFlags);
    header.SetstrObName(method.name);
    header.SetstrSubclassData("0");
    header.SetstrBarcode("");
    header.SetstrSubjectID("");
    const std::vector<unsigned char> archive = HeaderArchive(method);
    return header.SetblobNonKeyData(archive.data(), static_cast<std::int32_t>(archive.size())) == DBERR_SUCCESS &&
           header.UpdateRow() == DBERR_SUCCESS;
}

bool WriteMethodRow(DbConnection& connection, std::int32_t id)
{
    Method method(connection);
    const bool exists = method.GetRow(id) == DBERR_SUCCESS;
    method.ClearRow();
    method.SetPrimaryKey(id);
    return (exists ? method.UpdateRow() : method.AddNewRow()) == DBERR_SUCCESS;
}

bool WriteTimeProgram(DbConnection& connection, std::int32_t id, std::span<const Event> events)
{
    TimePgmEvent program(connection);
    program.ClearFilter();
    program.SetnIdfMethod(id);
    if (program.DeleteSubsetRows() != DBERR_SUCCESS)
        return false;
    for (const Event& event : events) {
        program.ClearRow();
        program.SetPrimaryKey(id, event.order);
        program.SetbSampleTblEntry(event.sampleTableEntry);
        program.SetBufferLocation(0);
        program.SetbValid(0);
        program.SetCollectionState(event.state);
        program.SetdAbsoluteStart(event.absoluteStart);
        program.SetdAbsoluteStop(event.absoluteStop);
        program.SetDuration_m_Unit(event.durationUnit);
        program.SetDuration_m_Value(event.durationValue);
        program.SetEvent(event.event);
        program.SetInjectionLocation(0);
        program.SetPurgeLocation(0);
        program.SetRampTime_m_Unit(event.rampUnit);
        program.SetRampTime_m_Value(event.rampValue);
        program.SetstrSubclassData(event.parameters);
        program.SetszComment(event.comment);
        program.SetTime_m_bStartTime(event.timeIsStart);
        program.SetTime_m_Type(event.timeType);
        program.SetTime_m_Unit(event.timeUnit);
        program.SetTime_m_Value(event.timeValue);
        if (program.AddNewRow() != DBERR_SUCCESS)
            return false;
    }
    return true;
}

} // namespace

bool WritePopulationNames(DbConnection& connection)
{
    AlleleListPopulationNames names(connection);
    for (const PopulationName& population : populationNames) {
        names.ClearRow();
        names.SetPrimaryKey(population.id);
        names.SetnColumnOrder(population.order);
        names.SetszColumnName(population.name);
        if (names.AddNewRow() != DBERR_SUCCESS)
            return false;
    }
    return true;
}

bool ReloadObjectTypes(DbConnection& connection)
{
    COM_type types(connection);
    return types.DeleteAllRows() == DBERR_SUCCESS && types.InsertSeedRows() == DBERR_SUCCESS;
}

bool WriteDefaultMethods(DbConnection& connection)
{
    for (const DefaultMethod& method : defaultMethods) {
        const std::int32_t id = MethodHeaderId(connection, method.name);
        if (id == 0 || !WriteMethodHeader(connection, id, method) || !WriteMethodRow(connection, id) ||
            !WriteTimeProgram(connection, id, method.events))
            return false;
    }
    return true;
}

bool AddDefaultSamplePropertySets(DbConnection& connection)
{
    SamplePropertySet table(connection);
    for (const PropertySet& set : propertySets) {
        if (table.GetRow(set.name) == DBERR_SUCCESS)
            continue;
        YxSamplePropertySet properties;
        properties.SetName(set.name);
        for (const auto& [key, value] : set.entries)
            properties.SetEntry(key, value);
        const std::vector<unsigned char> bytes = Archived(properties);
        table.ClearRow();
        table.SetPrimaryKey(set.name);
        if (table.SetblobDictionary(bytes.data(), static_cast<std::int32_t>(bytes.size())) != DBERR_SUCCESS ||
            table.AddNewRow() != DBERR_SUCCESS)
            return false;
    }
    return true;
}

std::vector<unsigned char> DefaultMethodHeaderArchive(const std::string& methodName)
{
    for (const DefaultMethod& method : defaultMethods) {
        if (methodName == method.name)
            return HeaderArchive(method);
    }
    return {};
}

} // namespace schemalift
