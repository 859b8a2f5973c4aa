#include "system/toolbelt/objects/ScopeMsg.h"

#include <utility>

std::atomic<LONG> CScopeMsg::sm_nDepth{0};

CScopeMsg::~CScopeMsg()
{
    --sm_nDepth;
}

void CScopeMsg::SetMessage(std::string text)
{
    if (text.size() > MaxMessageLength) {
        text.resize(MaxMessageLength);
    }
    m_message = std::move(text);
}
