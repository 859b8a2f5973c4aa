#include "system/sysmaster/widgets/AboutBoxContent.h"

#include <filesystem>

#include "platform/base/Format.h"
#include "platform/base/StringTable.h"
#include "system/sysmaster/SystemManager.h"
#include "system/toolbelt/objects/InstrumentID.h"
#include "system/toolbelt/objects/SystemID.h"
#include "system/toolbelt/objects/VersionID.h"

namespace {

// The maker's wording of the notices is product configuration; the version labels are fixed.
const platform::StringTableRegistration aboutStrings(
    "Sysmaster.About",
    {
        {IDS_ABOUT_LEGAL_NOTICE,
         "This software is licensed for use with the genetic analysis system it was delivered with. "
         "Copying or passing it on without the written permission of Orvane Tessaly, Inc. is not allowed."},
        {IDS_ABOUT_SOFTWARE_VERSION, "Software Version"},
        {IDS_ABOUT_COPYRIGHT, "Copyright (C) Orvane Tessaly, Inc. All rights reserved."},
        {IDS_ABOUT_INSTRUMENT_VERSION, "Instrument Version"},
        {IDS_ABOUT_PATENT_1, "Patents pending"},
        {IDS_ABOUT_PATENT_2, ""},
        {IDS_ABOUT_PATENT_3, ""},
        {IDS_ABOUT_SIMULATOR_VERSION, "Simulator Version"},
    });

// The copyright notice once the last year of the copyright is known.
constexpr const char* CopyrightYearFormat = "Copyright (C) %d Orvane Tessaly, Inc. All rights reserved.";

std::string Text(UINT id)
{
    return platform::LoadString(id).value_or(std::string());
}

std::string VersionText(const CVazVersionID& version)
{
    std::string text;
    version.GetVersionString(text, 0);
    return text;
}

} // namespace

std::string OperatingModeText(int state)
{
    const char* mode = "UNK MODE";
    switch (state) {
    case 1: mode = "DIAG MODE"; break;
    case 2: mode = "DEVEL MODE"; break;
    case 3: mode = "GONZO MODE"; break;
    default: break;
    }
    return std::string(mode) + " : RELEASE";
}

AboutBoxContent ReadAboutBoxContent(CSystemManager& system, std::string_view captionFormat)
{
    AboutBoxContent content;
    content.title = platform::Format(captionFormat, system.GetDIDORName());

    std::string multimedia;
    system.GetMultiMediaDirectory(multimedia);
    content.animationFile = (std::filesystem::path(multimedia) / AboutBoxContent::AnimationFileName).string();

    CSystemID systemId;
    system.GetSystemID(systemId);

    content.copyright = Text(IDS_ABOUT_COPYRIGHT);
    const int endYear = system.GetCopyrightEndYear();
    if (endYear > 0) {
        content.copyright = platform::Format(CopyrightYearFormat, endYear);
    }
    content.softwareVersion = Text(IDS_ABOUT_SOFTWARE_VERSION) + "  " + VersionText(systemId.GetVersionID());

    const int state = system.GetSystemOperatingState();
    content.showMode = state != 0;
    if (content.showMode) {
        content.mode = OperatingModeText(state);
    }

    CInstrumentID instrument;
    system.GetInstrumentID(instrument);
    std::string firmware;
    int simulator = FALSE;
    instrument.GetFirmwareVersionNumber(firmware, &simulator);
    content.firmwareVersion = Text(simulator ? IDS_ABOUT_SIMULATOR_VERSION : IDS_ABOUT_INSTRUMENT_VERSION) + "  " +
                              (!simulator && firmware.empty() ? std::string("N/A") : firmware);

    content.legalNotice = Text(IDS_ABOUT_LEGAL_NOTICE);
    content.patents = {Text(IDS_ABOUT_PATENT_1), Text(IDS_ABOUT_PATENT_2), Text(IDS_ABOUT_PATENT_3)};

    CVazVersionID sequenceAlgorithm;
    CVazVersionID fragmentAlgorithm;
    system.GetAlgorithmVersion(sequenceAlgorithm, 0);
    system.GetAlgorithmVersion(fragmentAlgorithm, 1);
    content.sequenceAlgorithmVersion = VersionText(sequenceAlgorithm);
    content.fragmentAlgorithmVersion = VersionText(fragmentAlgorithm);

    content.systemName = systemId.GetObName();
    content.serialNumber = instrument.GetSerialNumber();
    content.communicationDriver = instrument.GetDriverVersion();
    return content;
}
