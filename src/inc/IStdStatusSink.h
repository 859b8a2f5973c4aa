#pragma once
// The callback a long-running component reports through: its state, log text, a chance for the
// caller's user interface to run, and the caller's cancel request. The caller implements it; the
// analysis steps and the analyzers call it.
#include <cstdint>
#include <string_view>

#include "platform/base/WinTypes.h"
#include "platform/com/Unknown.h"

// The kinds of status a source announces in OnOperationStart; bit flags, combined.
// Type id {B63E02B3-1D04-11D3-B66F-080009C16B5C}.
enum STDSTATUS_TYPES_AVAILABLE : std::int32_t {
    STDSTATUS_PercentComplete = 1,
    STDSTATUS_MajorState = 2,
    STDSTATUS_MinorState = 4,
    STDSTATUS_CancelReq = 8,
    STDSTATUS_WinYield = 16,
    STDSTATUS_LogText = 32,
};

// Custom (not dual), "VazMk1 standard status sink interface". A source ignores what every
// member returns. Texts are handed over for the call only; a sink that keeps one copies it.
class IStdStatusSink : public platform::IUnknown {
public:
    VAZ_INTERFACE(IStdStatusSink, platform::IUnknown, "{B63E02B2-1D04-11D3-B66F-080009C16B5C}")

    // Called at the start of an operation: which kinds of status will be available.
    virtual HRESULT OnOperationStart(STDSTATUS_TYPES_AVAILABLE statusTypes) = 0;
    // Called when the operation has ended; the sink may free what it used to show status.
    virtual HRESULT OnOperationDone(std::string_view completionMessage) = 0;
    virtual HRESULT SetPercentComplete(double percentComplete) = 0;
    // Name of the current major operation or state.
    virtual HRESULT SetMajorState(std::string_view stateName) = 0;
    // Description of the current minor step.
    virtual HRESULT SetMinorState(std::string_view step) = 0;
    // Polled by the source where it can safely stop; true asks it to cancel.
    virtual HRESULT GetCancelRequest(VARIANT_BOOL* cancel) = 0;
    // Lets the caller's user interface process its events.
    virtual HRESULT WinYield() = 0;
    // Text for a log (window, file or other).
    virtual HRESULT LogText(std::string_view text) = 0;
    virtual HRESULT reserved_1() = 0;
    virtual HRESULT reserved_2() = 0;
    virtual HRESULT reserved_3() = 0;
    virtual HRESULT reserved_4() = 0;

protected:
    ~IStdStatusSink() = default;
};
