#pragma once
// The command line of a program of the suite: the two switches by which a parent program hands
// over its main thread ("/Vedirazo <id>") and a global-data token ("/token <token>"), each
// followed by a number in C notation (decimal, 0x hexadecimal, 0 octal) that is not 0. Switch
// names are compared with their case. Everything else goes to the standard reading, unless the
// object reads the suite's switches only.
#include "platform/base/WinTypes.h"
#include "system/sysmaster/CommandLineInfo.h"

class CVazCommandLineInfo : public CCommandLineInfo {
public:
    explicit CVazCommandLineInfo(int suiteSwitchesOnly);

    void ParseParam(const char* parameter, BOOL isSwitch, BOOL last) override;
    // Copies the eight standard fields into `target`.
    virtual void GetStandardCommands(CCommandLineInfo& target) const;

    BOOL IsStandAlone() const { return m_bStandAlone; }
    DWORD GetParentThreadID() const { return m_dwParentThreadID; }
    WORD GetToken() const { return m_wToken; }

private:
    int m_bSuiteSwitchesOnly;
    int m_bStandAlone = 1;
    DWORD m_dwParentThreadID = 0;
    WORD m_wToken = 0;
    int m_bExpectingThreadID = 0;
    int m_bExpectingToken = 0;
};
