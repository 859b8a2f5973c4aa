#pragma once
// A formatted text that lives as long as a block of code, with a count of how many such blocks
// are open:
//
//     CScopeMsg scope("Run %d", run);
//     ... scope.GetMsg() ...
#include <atomic>
#include <cstddef>
#include <string>

#include "platform/base/Format.h"
#include "platform/base/WinTypes.h"

class CScopeMsg {
public:
    // The message holds at most this many bytes; longer texts are cut.
    static constexpr std::size_t MaxMessageLength = 511;

    // The scope messages alive in the process.
    static std::atomic<LONG> sm_nDepth;

    // The message is the printf-style text (platform::Format); a null format gives an empty one.
    template <typename... Args>
    explicit CScopeMsg(const char* format, const Args&... args)
    {
        if (format != nullptr) {
            SetMessage(platform::Format(format, args...));
        }
        ++sm_nDepth;
    }
    CScopeMsg(const CScopeMsg&) = delete;
    CScopeMsg& operator=(const CScopeMsg&) = delete;
    virtual ~CScopeMsg();

    const char* GetMsg() const { return m_message.c_str(); }

private:
    void SetMessage(std::string text);

    std::string m_message;
};
