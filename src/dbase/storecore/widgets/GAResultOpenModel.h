#pragma once
// What the result open dialog of the laboratory (GA) database decides, without the window: the
// entries of its instrument and operator filters, the sequence results a filter lets through, the
// count line, the check of the selection's size and the choices it remembers in the program's
// profile (section "ZovaVuvuvudeZov").
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dbase/rowbase/DbConnection.h"
#include "dbase/rowbase/Odbc.h"
#include "platform/base/WinTypes.h"

namespace storecore {

// One entry of a filter list: its text and its item data (AllData for "All").
struct GAFilterEntry {
    std::string text;
    LONG data = 0;

    bool operator==(const GAFilterEntry&) const = default;
};

// What Refresh lists: results created from `from` to `to` (both inclusive), of the operator's
// experiments when useOperator is set, of the instrument's experiments unless instrument is
// AllData.
struct GAResultFilter {
    tagTIMESTAMP_STRUCT from{};
    tagTIMESTAMP_STRUCT to{};
    bool useOperator = false;
    std::string operatorName;
    LONG instrument = -1;
};

class GAResultOpenModel {
public:
    static constexpr int MaxSelection = 150;
    static constexpr LONG AllData = -1;
    static constexpr const char* AllEntry = "All";
    static constexpr const char* ProfileSection = "ZovaVuvuvudeZov";
    static constexpr const char* InstrumentKey = "InstrumentID";
    static constexpr const char* OperatorKey = "Operator";

    // The connection is not owned and may be null (then every list holds "All" only and nothing
    // is listed).
    explicit GAResultOpenModel(DbConnection* connection) : m_pConnection(connection) {}

    DbConnection* GetConnection() const { return m_pConnection; }

    // "All", then one entry per instrument ordered by its id text: the id, or "BlankInstr %d"
    // (counting from 1) for an empty one, with the instrument number as data.
    std::vector<GAFilterEntry> InstrumentEntries() const;
    // "All", then the distinct operators of the stored experiments in ascending order (data 0).
    std::vector<GAFilterEntry> OperatorEntries() const;
    // The first entry whose text begins with `saved`; 0 ("All") when saved is empty or none does.
    static int FindSaved(const std::vector<GAFilterEntry>& entries, std::string_view saved);

    // Hands each result the filter lets through to onRow (its SequenceResultName and
    // AnalysisResultNo) in the order the table gives them, until onRow answers false (the fetch
    // is then ended). FALSE when the results could not be read.
    using RowSink = std::function<bool(const std::string& name, LONG analysisResultNo)>;
    BOOL ListResults(const GAResultFilter& filter, const RowSink& onRow) const;

    // "%i object(s)... %s" with the line count and "%i object(s) selected" (or "0 object(s)
    // selected").
    static std::string CountLine(int lines, int selected);

    enum class SelectionCheck {
        Nothing, // no line selected: nothing happens
        TooMany, // above MaxSelection: the user is told
        Accepted,
    };
    static SelectionCheck CheckSelectionSize(int selected);
    // "Please select %i or fewer objects to open." filled with MaxSelection.
    static std::string TooManyMessage();

    // The remembered choices in the program's profile; empty when none.
    static std::string ReadSaved(const char* key);
    static void WriteSaved(const char* key, const std::string& text);

private:
    DbConnection* m_pConnection;
};

} // namespace storecore
