#pragma once
// The printer a printout goes to: driver, printer and port names, orientation and paper size
// (the printer's own codes, 1 = portrait / the first paper), and a file that receives the output
// in place of the printer. An empty printer name means the default printer or the user's choice.
//
// Archived form (little-endian): version 510 (32 bits), driver, printer, port (archive strings),
// orientation, paper size (16 bits each), output file (archive string). Loading reads the version
// without checking it.
#include <cstdint>
#include <string>

#include "platform/base/WinTypes.h"

namespace platform {
class Archive;
}

class COutputDeviceDef {
public:
    static constexpr LONG Version = 510;
    // The system error of a printer name that names no printer.
    static constexpr DWORD InvalidPrinterError = 87;

    COutputDeviceDef() = default;
    COutputDeviceDef(const COutputDeviceDef&) = default;
    virtual ~COutputDeviceDef() = default;
    virtual COutputDeviceDef& operator=(const COutputDeviceDef& other);
    bool operator==(const COutputDeviceDef&) const = default;

    // Archive exceptions propagate.
    virtual void Serialize(platform::Archive& archive);
    virtual void SetDefaultValues();

    // Whether the named printer can be opened (an empty name is always valid). On failure code
    // is 1 and message "Invalid printer <name>" or "Error <n>"; showError puts it in a message
    // box; offerNewChoice (which silences showError) asks the user to pick another printer and,
    // when one is picked, takes its names and sets code 0 (the result stays FALSE).
    virtual BOOL Validate(std::string& message, int& code, BOOL showError, BOOL offerNewChoice);

    std::string m_driverName;
    std::string m_printerName;
    std::string m_portName;
    std::int16_t m_orientation = 1;
    std::int16_t m_paperSize = 1;
    std::string m_outputFileName;
};
