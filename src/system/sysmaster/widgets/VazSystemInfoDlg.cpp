#include "system/sysmaster/widgets/VazSystemInfoDlg.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "system/toolbelt/widgets/DialogUnits.h"
#include "system/toolbelt/widgets/DlgItem.h"

namespace {

constexpr int WidthUnits = 174;
constexpr int HeightUnits = 90;

struct Placed {
    UINT id;
    const char* text;
    int left, top, width, height;
};

constexpr Placed Statics[] = {
    {CVazSystemInfoDlg::IdSystemName, "Operating system", 10, 8, 154, 9},
    {CVazSystemInfoDlg::IdVersion, "version", 10, 19, 154, 9},
    {0, "Virtual memory in use:", 12, 40, 86, 9},
    {0, "Physical memory in use:", 12, 51, 86, 9},
    {0, "Memory load:", 12, 62, 86, 9},
    {CVazSystemInfoDlg::IdVirtualMemory, "Virtual memory", 100, 40, 68, 9},
    {CVazSystemInfoDlg::IdPhysicalMemory, "Physical memory", 100, 51, 68, 9},
    {CVazSystemInfoDlg::IdMemoryLoad, "Memory load", 100, 62, 68, 9},
};

} // namespace

CVazSystemInfoDlg::CVazSystemInfoDlg(std::optional<SystemInfoSnapshot> snapshot) : snapshot_(std::move(snapshot))
{
    const DialogUnits units(font());
    const auto rect = [&](int left, int top, int width, int height) {
        return QRect(units.ToPixelsX(left), units.ToPixelsY(top), units.ToPixelsX(width), units.ToPixelsY(height));
    };
    setFixedSize(units.ToPixelsX(WidthUnits), units.ToPixelsY(HeightUnits));
    group_ = new QGroupBox(this);
    group_->setGeometry(rect(6, 32, 162, 42));
    for (const Placed& placed : Statics) {
        auto* label = new QLabel(QString::fromUtf8(placed.text), this);
        SetDlgCtrlID(label, placed.id);
        label->setGeometry(rect(placed.left, placed.top, placed.width, placed.height));
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok_ = ok;
    SetDlgCtrlID(ok, IdOk);
    ok->setGeometry(rect(62, 76, 50, 12));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CVazDlg::OnOK);
}

QLabel* CVazSystemInfoDlg::Label(UINT id) const
{
    return qobject_cast<QLabel*>(GetDlgItem(this, id));
}

BOOL CVazSystemInfoDlg::Create(QWidget* parent, QWidget* owner, BOOL show)
{
    if (!CVazDlg::Create(nullptr, parent, owner, TRUE, NotifyCommand)) {
        return FALSE;
    }
    if (show) {
        showNormal();
        repaint();
    } else {
        hide();
    }
    return TRUE;
}

BOOL CVazSystemInfoDlg::OnInitDialog()
{
    CVazDlg::OnInitDialog();
    // Disabling the owner disables its child windows too, and the box is a window over its owner:
    // the box itself stays usable.
    if (!isEnabled()) {
        setEnabled(true);
    }
    setWindowTitle(QStringLiteral("Operating System Information"));
    if (QWidget* over = parentWidget()) {
        const QRect area = over->window()->frameGeometry();
        move(area.center() - rect().center());
    }
    const SystemInfoTexts texts = FormatSystemInfo(snapshot_ ? *snapshot_ : ReadSystemInfo());
    Label(IdSystemName)->setText(QString::fromStdString(texts.systemName));
    Label(IdVersion)->setText(QString::fromStdString(texts.version));
    Label(IdVirtualMemory)->setText(QString::fromStdString(texts.virtualMemory));
    Label(IdPhysicalMemory)->setText(QString::fromStdString(texts.physicalMemory));
    Label(IdMemoryLoad)->setText(QString::fromStdString(texts.memoryLoad));
    FitToTexts();
    return TRUE;
}

void CVazSystemInfoDlg::FitToTexts()
{
    // The template's sizes suit the original's narrow dialog font: wider texts widen the dialog.
    int grow = 0;
    for (UINT id : {IdSystemName, IdVersion, IdVirtualMemory, IdPhysicalMemory, IdMemoryLoad}) {
        QLabel* label = Label(id);
        grow = std::max(grow, label->sizeHint().width() - label->width());
    }
    if (grow <= 0) {
        return;
    }
    for (UINT id : {IdSystemName, IdVersion, IdVirtualMemory, IdPhysicalMemory, IdMemoryLoad}) {
        QLabel* label = Label(id);
        label->resize(label->width() + grow, label->height());
    }
    group_->resize(group_->width() + grow, group_->height());
    setFixedSize(width() + grow, height());
    ok_->move((width() - ok_->width()) / 2, ok_->y());
}

void CVazSystemInfoDlg::CloseDlg(UINT result)
{
    CVazDlg::CloseDlg(result);
    if (m_bModeless) {
        deleteLater();
    }
}
