#pragma once
// The class ids of the fragment object server, in its registration order. Clients create the
// classes by class id.
#include "platform/com/Guid.h"

inline constexpr platform::Guid LIBID_PeakdeskObj = platform::Guid::FromLiteral("{C7DDCE30-3888-11D3-B675-080009C16B5C}");

inline constexpr platform::Guid CLSID_LocusTag = platform::Guid::FromLiteral("{0305FDA6-0D08-11D3-A1FB-00A0C9975D2C}");
inline constexpr platform::Guid CLSID_LocusTagList = platform::Guid::FromLiteral("{19BFDC62-1D7B-11D3-945D-00A0C9975D2C}");
inline constexpr platform::Guid CLSID_AlleleListPopulations =
    platform::Guid::FromLiteral("{FE94A2E2-2F8D-11D3-9478-00A0C9975D2C}");
inline constexpr platform::Guid CLSID_DyeSpectra = platform::Guid::FromLiteral("{6C0C3CDD-D736-11D2-877E-00A0C9B6CD6C}");
inline constexpr platform::Guid CLSID_FragmentAnalysisParameters =
    platform::Guid::FromLiteral("{69BCE17F-D74B-11D2-877E-00A0C9B6CD6C}");
inline constexpr platform::Guid CLSID_FragmentAnalysisResults =
    platform::Guid::FromLiteral("{8287541E-F814-11D2-8789-00A0C9B6CD6C}");
inline constexpr platform::Guid CLSID_PeakdeskElectropherogram =
    platform::Guid::FromLiteral("{6C0C3CCF-D736-11D2-877E-00A0C9B6CD6C}");
inline constexpr platform::Guid CLSID_MobilityCalibration =
    platform::Guid::FromLiteral("{41572FB2-1937-11D3-8795-00A0C9B6CD6C}");
inline constexpr platform::Guid CLSID_Peak = platform::Guid::FromLiteral("{6C0C3CED-D736-11D2-877E-00A0C9B6CD6C}");
inline constexpr platform::Guid CLSID_PeakList = platform::Guid::FromLiteral("{46B7B6DC-D815-11D2-877F-00A0C9B6CD6C}");
inline constexpr platform::Guid CLSID_SizeStandard = platform::Guid::FromLiteral("{035E3B41-F6B1-11D2-8789-00A0C9B6CD6C}");
inline constexpr platform::Guid CLSID_SizeCalibration =
    platform::Guid::FromLiteral("{C1DFC692-1EB9-11D3-87A0-00A0C9B6CD6C}");
inline constexpr platform::Guid CLSID_FragmentAnalyzer =
    platform::Guid::FromLiteral("{7B047E40-4D20-11D3-B678-080009C16B5C}");
inline constexpr platform::Guid CLSID_FragmentAnalysisResultsCollection =
    platform::Guid::FromLiteral("{E2458324-F269-11D4-92D3-0010B5524994}");
inline constexpr platform::Guid CLSID_SampleData = platform::Guid::FromLiteral("{42B4D58A-2493-11D5-92FC-0010B5524994}");
inline constexpr platform::Guid CLSID_VazFragmentAnalyzer =
    platform::Guid::FromLiteral("{ED8D8AA0-9B2B-4F66-9898-9BFA66CCC34C}");
inline constexpr platform::Guid CLSID_SNPLocusTag = platform::Guid::FromLiteral("{F82CBB03-21DC-4602-8F7D-6DEA37DEFE0E}");
inline constexpr platform::Guid CLSID_SNPLocusTagList =
    platform::Guid::FromLiteral("{ED901C21-A7A2-404D-9932-C4DECE6CF71C}");
