#pragma once
// The frame every analysis step is built on: the IAnalysisStep members (name, property map,
// status sink, log filter level), the step's log writer StepLogPrintf with its cancel polling,
// and the guard that turns what a step's entry throws into its HRESULT.
//
// Header-only, so that a step library built apart from the algorithm library uses the same
// frame without linking it. A step class derives from IAnalysisStepImpl<IItsDefaultInterface,
// ItsClass>, builds the frame with its name, version text and the interface it reports errors
// for, lists its dispatch members after AddStepDispatchMembers, and is created through
// CreateComponentInstance (inc/ComClassFactory.h), which runs FinalConstruct.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/DebugTrace.h"
#include "platform/base/Format.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ComponentRegistry.h"
#include "platform/com/DispatchTable.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Variant.h"
#include "system/faultinfo/ComError.h"
#include "inc/CutText.h"
#include "inc/IAnalysisStep.h"
#include "inc/IPropertyMap.h"
#include "inc/IStdStatusSink.h"
#include "inc/InterfaceVariant.h"

// A log line longer than this many bytes is cut to it (at a character boundary).
inline constexpr std::size_t kStepLogLineLimit = 16383;

// The minor state a step sends once when its sink has asked it to cancel.
inline constexpr std::string_view kCancelAcknowledgedText = "Cancel request acknowledged, please wait...";

// Every step announces these kinds of status: major state, cancel requests, yields and log text.
inline constexpr STDSTATUS_TYPES_AVAILABLE kStepStatusTypes = static_cast<STDSTATUS_TYPES_AVAILABLE>(
    STDSTATUS_MajorState | STDSTATUS_CancelReq | STDSTATUS_WinYield | STDSTATUS_LogText);

// Log levels of the steps: 0 to 2 detail (filtered), 3 status (the major state), 4 warnings,
// 7 errors. Levels from 2 up always pass the filter.
inline constexpr std::int32_t kStepLogStatus = 3;

template <class T, class Derived>
class IAnalysisStepImpl : public platform::DispatchObject<Derived, T, platform::ISupportErrorInfo> {
public:
    // Thrown by a step's algorithm at its cancel check points once the sink has asked to cancel;
    // caught by RunEntry.
    class CUserIntervention {
    public:
        std::int32_t reserved = 0;
    };

    // IAnalysisStep
    HRESULT get_Name(std::string* name) override
    {
        if (name == nullptr) {
            return E_POINTER;
        }
        try {
            *name = stepName_;
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }

    HRESULT get_Properties(IPropertyMap** map) override { return GetHeldInterface(properties_, map); }

    HRESULT put_Properties(IPropertyMap* map) override
    {
        properties_ = map;
        return S_OK;
    }

    HRESULT get_StatusSink(IStdStatusSink** sink) override { return statusSink_.CopyTo(sink); }

    // Leaves both flags as they are: a step announces itself once per object, and a cancel
    // once acknowledged stays acknowledged.
    HRESULT put_StatusSink(IStdStatusSink* sink) override
    {
        statusSink_ = sink;
        return S_OK;
    }

    HRESULT SetLogFilterLevel(std::int16_t newLevel, std::int16_t* oldLevel) override
    {
        if (oldLevel == nullptr) {
            return E_POINTER;
        }
        *oldLevel = static_cast<std::int16_t>(logFilterLevel_);
        logFilterLevel_ = std::clamp<std::int32_t>(newLevel, 0, 2);
        return S_OK;
    }

    HRESULT reserved_2() override { return E_NOTIMPL; }
    HRESULT reserved_3() override { return E_NOTIMPL; }
    HRESULT reserved_4() override { return E_NOTIMPL; }
    HRESULT reserved_5() override { return E_NOTIMPL; }
    HRESULT reserved_6() override { return E_NOTIMPL; }

    // ISupportErrorInfo
    HRESULT InterfaceSupportsErrorInfo(const platform::Guid& iid) override
    {
        return iid == errorInfoInterface_ ? S_OK : S_FALSE;
    }

    // Creates the step's property map with its one entry, "AlgorithmVersion"; a step without
    // its map is not created.
    HRESULT FinalConstruct()
    {
        platform::ComPtr<IPropertyMap> map;
        void* raw = nullptr;
        const HRESULT created = platform::CoCreateInstance(CLSID_PropertyMap, platform::IidOf<IPropertyMap>(), &raw);
        if (FAILED(created)) {
            return created;
        }
        map.Attach(static_cast<IPropertyMap*>(raw));
        map->Add("AlgorithmVersion", platform::Variant(versionText_));
        properties_ = std::move(map);
        return S_OK;
    }

    bool CancelAcknowledged() const { return cancelAcknowledged_; }
    bool OperationStarted() const { return operationStarted_; }
    std::int32_t LogFilterLevel() const { return logFilterLevel_; }

    // At a cancel check point of an algorithm.
    void ThrowIfCancelled() const
    {
        if (cancelAcknowledged_) {
            throw CUserIntervention();
        }
    }

    // Writes one formatted log line (see StepLogPrintf).
    void LogLine(std::int32_t level, std::string line)
    {
        CutText(line, kStepLogLineLimit);
        const platform::ComPtr<IStdStatusSink> sink = statusSink_;
        if (sink && !operationStarted_) {
            sink->OnOperationStart(kStepStatusTypes);
            operationStarted_ = true;
        }
        if (level == kStepLogStatus) {
            if (sink) {
                sink->SetMajorState(line);
            }
            platform::DebugTrace(line);
            platform::DebugTrace("\n");
        } else if (level >= logFilterLevel_) {
            platform::DebugTrace(line + "\n");
            if (sink) {
                sink->SetMinorState(line);
            }
        }
        if (!sink) {
            return;
        }
        if (level >= std::min<std::int32_t>(logFilterLevel_, 2)) {
            sink->LogText(line + "\r\n");
        }
        sink->WinYield();
        if (!cancelAcknowledged_) {
            VARIANT_BOOL cancel = VARIANT_FALSE;
            sink->GetCancelRequest(&cancel);
            if (cancel != VARIANT_FALSE) {
                cancelAcknowledged_ = true;
                sink->SetMinorState(kCancelAcknowledgedText);
            }
        }
    }

    // Runs the body of a step's entry method: a cancel gives S_FALSE after `onCancel` has
    // recorded it, running out of memory E_OUTOFMEMORY, a raised COM error its HRESULT, and
    // anything else E_FAIL.
    template <class Body, class OnCancel>
    HRESULT RunEntry(Body&& body, OnCancel&& onCancel)
    {
        try {
            return std::forward<Body>(body)();
        } catch (const CUserIntervention&) {
            std::forward<OnCancel>(onCancel)();
            return S_FALSE;
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        } catch (const ComError& error) {
            return error.Error();
        } catch (...) {
            return E_FAIL;
        }
    }

    // The IAnalysisStep members by name and DISPID, for the step's dispatch table.
    static void AddStepDispatchMembers(platform::DispatchTableOf<Derived>& table)
    {
        using platform::Variant;
        table.Property("Name", IAnalysisStep::DispId::Name,
                       [](Derived& step, Variant* value) {
                           std::string name;
                           const HRESULT result = step.get_Name(&name);
                           *value = Variant(std::move(name));
                           return result;
                       },
                       nullptr);
        table.Property(
            "Properties", IAnalysisStep::DispId::Properties,
            [](Derived& step, Variant* value) {
                platform::ComPtr<IPropertyMap> map;
                const HRESULT result = step.get_Properties(map.ReleaseAndGetAddressOf());
                *value = InterfaceVariant(map.Get());
                return result;
            },
            [](Derived& step, const Variant& value) {
                platform::ComPtr<IPropertyMap> map;
                const HRESULT converted = InterfaceFromVariant(value, map);
                return FAILED(converted) ? converted : step.put_Properties(map.Get());
            });
        table.Property(
            "StatusSink", IAnalysisStep::DispId::StatusSink,
            [](Derived& step, Variant* value) {
                platform::ComPtr<IStdStatusSink> sink;
                const HRESULT result = step.get_StatusSink(sink.ReleaseAndGetAddressOf());
                *value = InterfaceVariant(sink.Get());
                return result;
            },
            [](Derived& step, const Variant& value) {
                platform::ComPtr<IStdStatusSink> sink;
                const HRESULT converted = InterfaceFromVariant(value, sink);
                return FAILED(converted) ? converted : step.put_StatusSink(sink.Get());
            });
        table.Method("SetLogFilterLevel", IAnalysisStep::DispId::SetLogFilterLevel, 1, 0,
                     [](Derived& step, std::span<Variant> arguments, Variant* result) {
                         Variant level = arguments[0];
                         const HRESULT converted = level.ChangeType(platform::VT_I2);
                         if (FAILED(converted)) {
                             return converted;
                         }
                         std::int16_t oldLevel = 0;
                         const HRESULT set = step.SetLogFilterLevel(level.I2(), &oldLevel);
                         if (result != nullptr) {
                             *result = Variant(oldLevel);
                         }
                         return set;
                     });
        const std::pair<const char*, HRESULT (Derived::*)()> reserved[] = {
            {"reserved_2", &Derived::reserved_2}, {"reserved_3", &Derived::reserved_3},
            {"reserved_4", &Derived::reserved_4}, {"reserved_5", &Derived::reserved_5},
            {"reserved_6", &Derived::reserved_6}};
        platform::DISPID id = IAnalysisStep::DispId::reserved_2;
        for (const auto& [name, member] : reserved) {
            table.Method(name, id++, 0, 0,
                         [member](Derived& step, std::span<Variant>, Variant*) { return (step.*member)(); });
        }
    }

protected:
    // `versionText` is the value of the map's "AlgorithmVersion" entry; `errorInfoInterface` the
    // one interface the step answers S_OK for in InterfaceSupportsErrorInfo.
    IAnalysisStepImpl(std::string_view stepName, std::string_view versionText, const platform::Guid& errorInfoInterface)
        : stepName_(stepName), versionText_(versionText), errorInfoInterface_(errorInfoInterface)
    {
    }

private:
    const std::string stepName_;
    const std::string versionText_;
    const platform::Guid errorInfoInterface_;
    platform::ComPtr<IPropertyMap> properties_;
    platform::ComPtr<IStdStatusSink> statusSink_;
    std::int32_t logFilterLevel_ = 0;
    bool cancelAcknowledged_ = false;
    bool operationStarted_ = false;
};

// The log writer of the steps: formats the line (MSVC printf rules; a name or message goes in
// as an argument, never as the format) and hands it to the step's sink and the debug trace by
// level and filter.
template <class T, class Derived, class... Args>
void StepLogPrintf(IAnalysisStepImpl<T, Derived>& step, std::int32_t level, std::string_view format, const Args&... args)
{
    step.LogLine(level, platform::Format(format, args...));
}
