#pragma once
// Finds a registered run-time class by its exact name (case counts), as the dialog assistant
// maps a control's class name to the class that creates it.
#include <memory>

#include "platform/base/ClassRegistry.h"

// The class registered under `className` in the process's class registry, or null (also for a
// null name). The record stays usable after the class is unregistered.
std::shared_ptr<const platform::RuntimeClass> FindRuntimeClass(const char* className);
