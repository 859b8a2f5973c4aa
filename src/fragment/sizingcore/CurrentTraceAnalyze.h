#pragma once
// The class of the current-trace step: its step frame and the results it works on. The
// current-trace analysis itself is not part of this build: DoAnalysis fails without results and
// otherwise answers E_NOTIMPL.
#include "platform/com/ComPtr.h"
#include "platform/com/DispatchTable.h"
#include "inc/AnalysisStepImpl.h"
#include "inc/ICurrentTraceAnalyze.h"

class CurrentTraceAnalyze final : public IAnalysisStepImpl<ICurrentTraceAnalyze, CurrentTraceAnalyze> {
public:
    CurrentTraceAnalyze();

    HRESULT get_FragmentAnalysisResults(IFragmentAnalysisResults2** results) override;
    HRESULT put_FragmentAnalysisResults(IFragmentAnalysisResults2* results) override;
    HRESULT DoAnalysis() override;

    static const platform::DispatchTableOf<CurrentTraceAnalyze>& DispatchMembers();

private:
    platform::ComPtr<IFragmentAnalysisResults2> results_;
};
