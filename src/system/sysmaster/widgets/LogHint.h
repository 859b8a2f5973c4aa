#pragma once
// The update hint a document sends its log views after it logged a message: the message's level.
#include "platform/base/ClassRegistry.h"
#include "system/sysmaster/LogFile.h"

class CLogHint : public platform::Object {
public:
    CLogHint() = default;
    explicit CLogHint(LOGLEVEL level) : m_eLevel(level) {}
    ~CLogHint() override = default;

    LOGLEVEL GetLevel() const { return m_eLevel; }

private:
    LOGLEVEL m_eLevel = LOGLEVEL_DETAIL;
};
