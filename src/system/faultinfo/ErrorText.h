#pragma once
// The text of any error object as the exported functions show it: the chain text of a chain
// entry, the plain description of another component's error object.
#include <cstdint>
#include <string>

#include "inc/IComErrInfo.h"
#include "platform/com/ErrorInfo.h"

std::string ErrorInfoText(platform::IErrorInfo& info, std::int16_t maxDepth, eComErrOptions options);
