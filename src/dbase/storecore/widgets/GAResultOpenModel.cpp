#include "dbase/storecore/widgets/GAResultOpenModel.h"

#include <set>

#include "dbase/genstore/AnalysisResultNoKeyLookup.h"
#include "dbase/genstore/ExperNoKeyLookup.h"
#include "dbase/genstore/Experiment.h"
#include "dbase/genstore/Instruments.h"
#include "dbase/storecore/DbLock.h"
#include "inc/ApplicationProfile.h"
#include "platform/base/Format.h"
#include "platform/base/ProfileFile.h"

namespace storecore {

std::vector<GAFilterEntry> GAResultOpenModel::InstrumentEntries() const
{
    std::vector<GAFilterEntry> entries{{AllEntry, AllData}};
    if (m_pConnection == nullptr)
        return entries;
    CDbLock lock(m_pConnection);
    Instruments instruments(*m_pConnection);
    instruments.ClearFilter();
    instruments.OrderBy(INSTRUMENTS_InstID);
    int blanks = 0;
    for (DBERR read = instruments.GetSubsetRows(); read == DBERR_SUCCESS; read = instruments.GetNextRow()) {
        std::string id = instruments.GetInstID();
        if (id.empty())
            id = platform::Format("BlankInstr %d", ++blanks);
        entries.push_back({std::move(id), instruments.GetInstNo()});
    }
    return entries;
}

std::vector<GAFilterEntry> GAResultOpenModel::OperatorEntries() const
{
    std::vector<GAFilterEntry> entries{{AllEntry, AllData}};
    if (m_pConnection == nullptr)
        return entries;
    std::set<std::string> operators;
    {
        CDbLock lock(m_pConnection);
        Experiment experiments(*m_pConnection);
        experiments.ExcludeAll();
        experiments.Include(EXPERIMENT_Operator);
        for (DBERR read = experiments.GetAllRows(0); read == DBERR_SUCCESS; read = experiments.GetNextRow()) {
            std::string name = experiments.GetOperator();
            // An experiment without an operator cannot be picked by one.
            if (!name.empty())
                operators.insert(std::move(name));
        }
    }
    for (const std::string& name : operators)
        entries.push_back({name, 0});
    return entries;
}

int GAResultOpenModel::FindSaved(const std::vector<GAFilterEntry>& entries, std::string_view saved)
{
    if (saved.empty())
        return 0;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (std::string_view(entries[index].text).starts_with(saved))
            return static_cast<int>(index);
    }
    return 0;
}

BOOL GAResultOpenModel::ListResults(const GAResultFilter& filter, const RowSink& onRow) const
{
    if (m_pConnection == nullptr)
        return FALSE;
    CDbLock lock(m_pConnection);
    AnalysisResultNoKeyLookup results(*m_pConnection);
    results.ClearFilter();
    results.ExcludeAll();
    results.Include(ANALYSISRESULTNOKEYLOOKUP_AnalysisResultNo);
    results.Include(ANALYSISRESULTNOKEYLOOKUP_SequenceResultName);
    results.SetResultsCreateDate(filter.from, 0);
    results.SetResultsCreateDate(filter.to, 1);

    // The sub-selections must live until the statement has been built.
    Experiment byOperator(*m_pConnection);
    if (filter.useOperator) {
        byOperator.ClearFilter();
        byOperator.SetOperator(filter.operatorName.c_str());
        byOperator.SetSelectSubsetColumn(EXPERIMENT_ExperNo);
        results.ExternalSubset(ANALYSISRESULTNOKEYLOOKUP_ExperNo, &byOperator);
    }
    ExperNoKeyLookup byInstrument(*m_pConnection);
    if (filter.instrument != AllData) {
        byInstrument.ClearFilter();
        byInstrument.SetInstNo(filter.instrument);
        byInstrument.SetSelectSubsetColumn(EXPERNOKEYLOOKUP_ExperNo);
        results.ExternalSubset(ANALYSISRESULTNOKEYLOOKUP_ExperNo, &byInstrument);
    }

    DBERR read = results.GetSubsetRows();
    for (; read == DBERR_SUCCESS; read = results.GetNextRow()) {
        if (!onRow(results.GetSequenceResultName(), results.GetAnalysisResultNo())) {
            results.EndFetch();
            return TRUE;
        }
    }
    return read == DBERR_NO_MORE_ROWS ? TRUE : FALSE;
}

std::string GAResultOpenModel::CountLine(int lines, int selected)
{
    const std::string selection =
        selected > 0 ? platform::Format("%i object(s) selected", selected) : std::string("0 object(s) selected");
    return platform::Format("%i object(s)... %s", lines, selection.c_str());
}

GAResultOpenModel::SelectionCheck GAResultOpenModel::CheckSelectionSize(int selected)
{
    if (selected <= 0)
        return SelectionCheck::Nothing;
    if (selected > MaxSelection)
        return SelectionCheck::TooMany;
    return SelectionCheck::Accepted;
}

std::string GAResultOpenModel::TooManyMessage()
{
    return platform::Format("Please select %i or fewer objects to open.", MaxSelection);
}

std::string GAResultOpenModel::ReadSaved(const char* key)
{
    return ApplicationProfile::ReadString(ProfileSection, key, "");
}

void GAResultOpenModel::WriteSaved(const char* key, const std::string& text)
{
    platform::ProfileFile profile(ApplicationProfile::Path());
    (void)profile.WriteString(ProfileSection, key, text);
}

} // namespace storecore
