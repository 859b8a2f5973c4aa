#pragma once
// The suite's about box: a modeless window over the program's main window (disabled while the box
// is up) with the instrument model in its title, the turning DNA animation (or its still picture),
// the product logo, the versions, the system and instrument, the operating mode when it is not the
// normal one, and the legal notice. Every value is read from the shared system memory through a
// system manager of the box's own. The box frees itself once closed.
#include <QPointer>

#include <memory>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/widgets/VazDlg.h"

class CSystemManager;
class QLabel;
class QMovie;

class CVazAboutDlg : public CVazDlg {
    Q_OBJECT

public:
    static constexpr UINT NotifyCommand = 0x6000;

    // Control identifiers of the template.
    static constexpr UINT IdAnimation = 11037;
    static constexpr UINT IdStillPicture = 11036;
    static constexpr UINT IdAnimationFrame = 11032;
    static constexpr UINT IdFirstLogo = 11045;
    static constexpr UINT IdSecondLogo = 11047;
    static constexpr UINT IdCopyright = 11003;
    static constexpr UINT IdSoftwareVersion = 11004;
    static constexpr UINT IdFirmwareVersion = 11006;
    static constexpr UINT IdLegalNotice = 11012;
    static constexpr UINT IdPatent1 = 11038;
    static constexpr UINT IdPatent2 = 11039;
    static constexpr UINT IdPatent3 = 11040;
    static constexpr UINT IdSerialNumber = 11010;
    static constexpr UINT IdCommunicationDriver = 11013;
    static constexpr UINT IdSequenceAlgorithm = 11015;
    static constexpr UINT IdFragmentAlgorithm = 11016;
    static constexpr UINT IdSystemName = 11002;
    static constexpr UINT IdModeLabel = 11046;
    static constexpr UINT IdMode = 11005;
    static constexpr UINT IdClose = 11011;
    static constexpr UINT IdSystemInfo = 11014;

    // The box reads the process's shared system memory, or, when given, that of a copy of system.
    explicit CVazAboutDlg(const CSystemManager* system = nullptr);
    ~CVazAboutDlg() override;

    // Shows the box modeless; owner is disabled while it is up, notifyWindow hears of the close
    // with NotifyCommand.
    BOOL Create(QWidget* notifyWindow, QWidget* owner);

    // The Close button.
    void OnAboutOk();
    // The System Info button: the operating-system information dialog, over the box.
    void OnAboutSystemInfo();
    // Closes through the base, then the box goes.
    void CloseDlg(UINT result) override;

    // Whether the animation plays (else the still picture shows).
    bool IsAnimationPlaying() const;

protected:
    BOOL OnInitDialog() override;

private:
    void BuildControls();
    void StartAnimation(const std::string& file);
    void CentreOnFrame(QWidget* picture);
    QLabel* Label(UINT id) const;

    std::unique_ptr<CSystemManager> m_pSystemManager;
    QPointer<QMovie> movie_;
};
