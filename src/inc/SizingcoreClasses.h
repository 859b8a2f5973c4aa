#pragma once
// The class ids of the fragment-analysis algorithm library. Clients create the classes by class
// id; the ProgIDs are listed in the library's component manifest.
#include "platform/com/Guid.h"

inline constexpr platform::Guid LIBID_Sizingcore = platform::Guid::FromLiteral("{3D874D63-30B3-11D3-B674-080009C16B5C}");

inline constexpr platform::Guid CLSID_PreAnalyze = platform::Guid::FromLiteral("{77476295-3573-11D3-87C0-00A0C9B6CD6C}");
inline constexpr platform::Guid CLSID_Analyze = platform::Guid::FromLiteral("{77476297-3573-11D3-87C0-00A0C9B6CD6C}");
inline constexpr platform::Guid CLSID_PeakList0 = platform::Guid::FromLiteral("{BDC0D4C2-4155-11D3-87D3-00A0C9B6CD6C}");
inline constexpr platform::Guid CLSID_PeakList1 = platform::Guid::FromLiteral("{BDC0D4C4-4155-11D3-87D3-00A0C9B6CD6C}");
inline constexpr platform::Guid CLSID_DyeMobilityCalibrator = platform::Guid::FromLiteral("{ED4D7E47-528A-11D3-87DB-00A0C9B6CD6C}");
inline constexpr platform::Guid CLSID_CurrentTraceAnalyze = platform::Guid::FromLiteral("{4C3C7933-410E-41B5-A7C6-711EA7414E81}");
inline constexpr platform::Guid CLSID_ComputeStdMobilityRef = platform::Guid::FromLiteral("{60C2DE4D-7AD0-48D1-B41E-84C1AC58BE4E}");
inline constexpr platform::Guid CLSID_EstPhiAmoeba = platform::Guid::FromLiteral("{2391641B-C9AD-4486-8B6E-7ADB9B5AA921}");
inline constexpr platform::Guid CLSID_LevenbergMarquardt = platform::Guid::FromLiteral("{EFEEE5AC-F33E-4D1B-986C-5694D0549E93}");
inline constexpr platform::Guid CLSID_PeakDetect = platform::Guid::FromLiteral("{E35217BD-6895-41BE-BF56-E7093CBA7C71}");
