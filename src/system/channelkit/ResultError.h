#pragma once
// The error that the tab-delimited engine throws. The engine owns one object for its exports and
// one for its imports and throws a pointer to the one concerned; the catcher reads it and never
// deletes it. Each failure overwrites the message, so a catcher copies what it wants to keep.
#include <string>

#include "platform/base/WinTypes.h"

class CResultError {
public:
    // Code for a read past the last line, and for a bare line that is not the expected text.
    static constexpr LONG EndOfFileCode = -1;
    static constexpr LONG TextNotFoundCode = -2;

    explicit CResultError(std::string prefix) : m_strPrefix(std::move(prefix)) {}

    // "Export: " or "Import: ", fixed at construction.
    const std::string& GetPrefix() const { return m_strPrefix; }
    // The last failure: its text, a line feed and "Line: " with the line it happened on.
    const std::string& GetMessage() const { return m_strMessage; }
    LONG GetCode() const { return m_nCode; }

    // Records a failure; the code stays as it was (only the engine's two coded failures set it).
    void SetMessage(const std::string& text, int line);
    void SetCode(LONG code) { m_nCode = code; }

private:
    std::string m_strPrefix;
    std::string m_strMessage;
    LONG m_nCode = 0;
};
