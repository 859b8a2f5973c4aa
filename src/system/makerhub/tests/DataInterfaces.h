#pragma once
// The data interface ids of the object model that the routing tables name, as the tests write
// them down independently of the factory's own tables.
#include "platform/com/Guid.h"

namespace makerhubtest {

inline constexpr platform::Guid kSizeStandard = platform::Guid::FromLiteral("{035E3B40-F6B1-11D2-8789-00A0C9B6CD6C}");
inline constexpr platform::Guid kSizeCalibration = platform::Guid::FromLiteral("{C9716841-1DDD-11D3-879E-00A0C9B6CD6C}");
inline constexpr platform::Guid kParameters = platform::Guid::FromLiteral("{69BCE17E-D74B-11D2-877E-00A0C9B6CD6C}");
inline constexpr platform::Guid kLocusTag = platform::Guid::FromLiteral("{0305FDA5-0D08-11D3-A1FB-00A0C9975D2C}");
inline constexpr platform::Guid kPopulations = platform::Guid::FromLiteral("{FE94A2E1-2F8D-11D3-9478-00A0C9975D2C}");
inline constexpr platform::Guid kResults = platform::Guid::FromLiteral("{8287541D-F814-11D2-8789-00A0C9B6CD6C}");
inline constexpr platform::Guid kMobility = platform::Guid::FromLiteral("{41572FB0-1937-11D3-8795-00A0C9B6CD6C}");
inline constexpr platform::Guid kSnpLocusTag = platform::Guid::FromLiteral("{F92DA4AC-ECCF-4625-867B-4F21FF709C67}");
inline constexpr platform::Guid kDyeSpectra = platform::Guid::FromLiteral("{6C0C3CDC-D736-11D2-877E-00A0C9B6CD6C}");

inline constexpr platform::Guid kSetupedit = platform::Guid::FromLiteral("{B6C72A24-CCE4-11D2-B931-0060B0FBFAD0}");
inline constexpr platform::Guid kMarkeredit = platform::Guid::FromLiteral("{65B7A070-1999-11D3-B8E3-080009EC7357}");

} // namespace makerhubtest
