#pragma once
// What the suite's about box shows, read from the shared system memory: the title with the
// instrument model, the copyright, the software, firmware and algorithm versions, the system
// name, the instrument's serial number and communication driver, the operating mode when it is
// not the normal one, the legal notice and the patent numbers, and the animation file to play.
#include <array>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

class CSystemManager;

// The about box's texts in the string table.
inline constexpr UINT IDS_ABOUT_LEGAL_NOTICE = 24002;
inline constexpr UINT IDS_ABOUT_SOFTWARE_VERSION = 24003;
inline constexpr UINT IDS_ABOUT_COPYRIGHT = 24004;
inline constexpr UINT IDS_ABOUT_INSTRUMENT_VERSION = 24005;
inline constexpr UINT IDS_ABOUT_PATENT_1 = 24007;
inline constexpr UINT IDS_ABOUT_PATENT_2 = 24008;
inline constexpr UINT IDS_ABOUT_PATENT_3 = 24009;
inline constexpr UINT IDS_ABOUT_SIMULATOR_VERSION = 24010;

struct AboutBoxContent {
    static constexpr const char* CaptionFormat = "About %s Genetic Analysis System";
    static constexpr const char* AnimationFileName = "dna64x64.avi";

    std::string title;
    std::string copyright;
    std::string softwareVersion;
    std::string firmwareVersion;
    std::string legalNotice;
    std::array<std::string, 3> patents;
    std::string serialNumber;
    std::string communicationDriver;
    std::string sequenceAlgorithmVersion;
    std::string fragmentAlgorithmVersion;
    std::string systemName;
    // The mode line, shown only outside the normal operating state.
    bool showMode = false;
    std::string mode;
    // The animation in the system's multimedia folder.
    std::string animationFile;
};

// captionFormat takes the instrument model name (the template's caption).
AboutBoxContent ReadAboutBoxContent(CSystemManager& system,
                                    std::string_view captionFormat = AboutBoxContent::CaptionFormat);

// "DIAG MODE", "DEVEL MODE", "GONZO MODE" or "UNK MODE", then " : RELEASE"; for a state other
// than the normal one (0).
std::string OperatingModeText(int state);
