#pragma once
// Late binding of the IPersistence members (dispatch ids 400 to 437; a property's put and get
// share one id). Out arguments arrive as by-reference Variants; an out argument that is not one
// gives DISP_E_TYPEMISMATCH.
#include "fragment/sizingmodel/PersistenceImpl.h"
#include "platform/com/DispatchTable.h"

const platform::DispatchTableOf<PersistenceImpl>& PersistenceDispatchMembers();
