#pragma once
// Registers the two fit calculators, EstPhiAmoeba and LevenbergMarquardt, under their class ids
// and their versioned and version-independent ProgIDs.
#include "platform/com/ComponentRegistry.h"

HRESULT RegisterFitCalculators(platform::ComponentRegistry& registry);
