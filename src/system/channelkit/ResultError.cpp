#include "system/channelkit/ResultError.h"

#include "platform/base/Format.h"

void CResultError::SetMessage(const std::string& text, int line)
{
    m_strMessage = platform::Format("%s\nLine: %d", text, line);
}
