#pragma once
// The "Operating System Information" dialog the about box opens: the system's name and version,
// the swap space and physical memory in use, and the memory load. Modeless over its parent (which
// it disables while it is up); it frees itself once closed.
#include <optional>

#include "platform/base/WinTypes.h"
#include "system/sysmaster/widgets/SystemInfoContent.h"
#include "system/toolbelt/widgets/VazDlg.h"

class QGroupBox;
class QLabel;
class QPushButton;

class CVazSystemInfoDlg : public CVazDlg {
    Q_OBJECT

public:
    static constexpr UINT NotifyCommand = 0x6000;

    static constexpr UINT IdSystemName = 11023;
    static constexpr UINT IdVersion = 11016;
    static constexpr UINT IdVirtualMemory = 11019;
    static constexpr UINT IdPhysicalMemory = 11017;
    static constexpr UINT IdMemoryLoad = 11018;
    static constexpr UINT IdOk = 1;

    // Reads the machine's values when shown; tests hand in their own.
    explicit CVazSystemInfoDlg(std::optional<SystemInfoSnapshot> snapshot = std::nullopt);

    // Modeless under parent (told of the close), owner disabled while up; shown when show is set.
    BOOL Create(QWidget* parent, QWidget* owner, BOOL show);
    void CloseDlg(UINT result) override;

protected:
    BOOL OnInitDialog() override;

private:
    QLabel* Label(UINT id) const;
    void FitToTexts();

    std::optional<SystemInfoSnapshot> snapshot_;
    QGroupBox* group_ = nullptr;
    QPushButton* ok_ = nullptr;
};
