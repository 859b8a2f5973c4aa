#pragma once
// A status sink for tests: records every call in order and answers the cancel poll as told.
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/ComObject.h"
#include "inc/IStdStatusSink.h"

namespace sizingcore::testing {

class RecordingStatusSink final : public platform::ComObject<IStdStatusSink> {
public:
    HRESULT OnOperationStart(STDSTATUS_TYPES_AVAILABLE types) override { return Record("start " + std::to_string(types)); }
    HRESULT OnOperationDone(std::string_view message) override { return Record("done " + std::string(message)); }
    HRESULT SetPercentComplete(double percent) override { return Record("percent " + std::to_string(percent)); }
    HRESULT SetMajorState(std::string_view state) override { return Record("major " + std::string(state)); }
    HRESULT SetMinorState(std::string_view step) override { return Record("minor " + std::string(step)); }
    HRESULT GetCancelRequest(VARIANT_BOOL* cancel) override
    {
        *cancel = cancelRequested ? VARIANT_TRUE : VARIANT_FALSE;
        return Record("cancel?");
    }
    HRESULT WinYield() override { return Record("yield"); }
    HRESULT LogText(std::string_view text) override { return Record("log " + std::string(text)); }
    HRESULT reserved_1() override { return E_NOTIMPL; }
    HRESULT reserved_2() override { return E_NOTIMPL; }
    HRESULT reserved_3() override { return E_NOTIMPL; }
    HRESULT reserved_4() override { return E_NOTIMPL; }

    // The calls recorded since the last take.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    bool cancelRequested = false;
    // A failing answer of every call, which the step must ignore.
    HRESULT answer = S_OK;
    std::vector<std::string> calls;

private:
    HRESULT Record(std::string call)
    {
        calls.push_back(std::move(call));
        return answer;
    }
};

} // namespace sizingcore::testing
