#pragma once
// A nested timing scope for diagnostics: each scope notes the millisecond tick at which it
// started, and the class notes how deep the scopes are nested, when the outermost one started and
// the tick of the last start or end of any scope. It writes nothing anywhere. The class-wide
// marks are shared by all threads under one lock.
#include <string>

#include "platform/base/Format.h"
#include "platform/base/WinTypes.h"

class CTimeStub {
public:
    // The label is formatted printf-style; a null format gives an empty label.
    template <typename... Args>
    explicit CTimeStub(const char* format = nullptr, const Args&... args)
        : m_label(format == nullptr ? std::string() : platform::Format(format, args...))
    {
        Enter();
    }
    // A copy carries the label and start tick but is not a scope of its own: its end does not
    // change the nesting depth.
    CTimeStub(const CTimeStub& other) : m_label(other.m_label), m_startTick(other.m_startTick), m_isScope(false) {}
    CTimeStub& operator=(const CTimeStub& other)
    {
        m_label = other.m_label;
        m_startTick = other.m_startTick;
        return *this;
    }
    ~CTimeStub();

    const std::string& GetLabel() const { return m_label; }
    DWORD GetStartTick() const { return m_startTick; }

    // The class-wide marks.
    static int GetNestLevel();
    static DWORD GetLastMark();
    static DWORD GetLevel0Start();
    // 4 blanks per nesting level, at most 63.
    static std::string GetIndent();

    // Milliseconds from a steady clock, wrapping at 32 bits like the system tick count.
    static DWORD TickCount();

protected:
    // Fills the indent buffer for `level` (lock held by the caller).
    static void doIndent(int level);

private:
    void Enter();

    std::string m_label;
    DWORD m_startTick = 0;
    bool m_isScope = true;
};
