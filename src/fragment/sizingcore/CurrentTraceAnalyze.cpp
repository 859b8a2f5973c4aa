#include "fragment/sizingcore/CurrentTraceAnalyze.h"

#include "fragment/sizingcore/StepDispatch.h"

CurrentTraceAnalyze::CurrentTraceAnalyze()
    : IAnalysisStepImpl("CurrentTraceAnalyze", "version", platform::IidOf<ICurrentTraceAnalyze>())
{
}

HRESULT CurrentTraceAnalyze::get_FragmentAnalysisResults(IFragmentAnalysisResults2** results)
{
    return GetHeldInterface(results_, results);
}

HRESULT CurrentTraceAnalyze::put_FragmentAnalysisResults(IFragmentAnalysisResults2* results)
{
    return PutHeldInterface(results_, results);
}

HRESULT CurrentTraceAnalyze::DoAnalysis()
{
    if (!results_) {
        return E_FAIL;
    }
    return E_NOTIMPL;
}

const platform::DispatchTableOf<CurrentTraceAnalyze>& CurrentTraceAnalyze::DispatchMembers()
{
    using Ids = ICurrentTraceAnalyze::DispId;
    static const auto table = [] {
        platform::DispatchTableOf<CurrentTraceAnalyze> members;
        AddStepDispatchMembers(members);
        sizingcore::StepDispatchBuilder<CurrentTraceAnalyze>(members)
            .Interface("FragmentAnalysisResults", Ids::FragmentAnalysisResults,
                       &CurrentTraceAnalyze::get_FragmentAnalysisResults, &CurrentTraceAnalyze::put_FragmentAnalysisResults)
            .Method("DoAnalysis", Ids::DoAnalysis, &CurrentTraceAnalyze::DoAnalysis);
        return members;
    }();
    return table;
}
