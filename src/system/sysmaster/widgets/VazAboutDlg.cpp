#include "system/sysmaster/widgets/VazAboutDlg.h"

#include <QLabel>
#include <QMovie>
#include <QPixmap>
#include <QPushButton>

#include "system/sysmaster/SystemManager.h"
#include "system/sysmaster/widgets/AboutBoxContent.h"
#include "system/sysmaster/widgets/AboutPictures.h"
#include "system/sysmaster/widgets/VazSystemInfoDlg.h"
#include "system/toolbelt/widgets/DialogUnits.h"
#include "system/toolbelt/widgets/DlgItem.h"

namespace {

constexpr int WidthUnits = 284;
constexpr int HeightUnits = 318;
constexpr int AnimationSide = 64; // pixels

struct Placed {
    UINT id;
    const char* text;
    int left, top, width, height;
};

// The labels of the template and the fields the box fills, in dialog units.
constexpr Placed Labels[] = {
    {0, "Sequence Analysis Algorithm Version:", 18, 116, 140, 9},
    {0, "Fragment Analysis Algorithm Version:", 18, 128, 140, 9},
    {0, "System Name:", 18, 144, 140, 9},
    {0, "Instrument Serial Number:", 18, 156, 140, 9},
    {0, "Communication Driver Version:", 18, 168, 140, 9},
    {CVazAboutDlg::IdModeLabel, "Operation Mode:", 18, 180, 140, 9},
    {0, "U.S. Patent Numbers:", 18, 196, 140, 9},
};

constexpr Placed Fields[] = {
    {CVazAboutDlg::IdCopyright, "", 18, 70, 250, 9},
    {CVazAboutDlg::IdSoftwareVersion, "", 18, 84, 250, 9},
    {CVazAboutDlg::IdFirmwareVersion, "", 18, 96, 250, 9},
    {CVazAboutDlg::IdSequenceAlgorithm, "", 160, 116, 110, 9},
    {CVazAboutDlg::IdFragmentAlgorithm, "", 160, 128, 110, 9},
    {CVazAboutDlg::IdSystemName, "", 160, 144, 110, 9},
    {CVazAboutDlg::IdSerialNumber, "", 160, 156, 110, 9},
    {CVazAboutDlg::IdCommunicationDriver, "", 160, 168, 110, 9},
    {CVazAboutDlg::IdMode, "", 160, 180, 110, 9},
    {CVazAboutDlg::IdPatent1, "", 160, 196, 110, 9},
    {CVazAboutDlg::IdPatent2, "", 160, 206, 110, 9},
    {CVazAboutDlg::IdPatent3, "", 160, 216, 110, 9},
    {CVazAboutDlg::IdLegalNotice, "", 18, 232, 250, 52},
};

QRect Rect(const DialogUnits& units, int left, int top, int width, int height)
{
    return QRect(units.ToPixelsX(left), units.ToPixelsY(top), units.ToPixelsX(width), units.ToPixelsY(height));
}

} // namespace

CVazAboutDlg::CVazAboutDlg(const CSystemManager* system)
    : m_pSystemManager(system != nullptr ? std::make_unique<CSystemManager>(*system)
                                         : std::make_unique<CSystemManager>())
{
    BuildControls();
}

CVazAboutDlg::~CVazAboutDlg() = default;

void CVazAboutDlg::BuildControls()
{
    const DialogUnits units(font());
    setFixedSize(units.ToPixelsX(WidthUnits), units.ToPixelsY(HeightUnits));

    auto* frame = new QWidget(this);
    SetDlgCtrlID(frame, IdAnimationFrame);
    frame->setGeometry(Rect(units, 18, 18, 44, 40));
    frame->hide();

    auto* animation = new QLabel(this);
    SetDlgCtrlID(animation, IdAnimation);
    animation->move(units.ToPixelsX(18), units.ToPixelsY(18));
    auto* still = new QLabel(this);
    SetDlgCtrlID(still, IdStillPicture);
    still->setPixmap(QPixmap::fromImage(DnaStillPicture()));
    still->setGeometry(units.ToPixelsX(18), units.ToPixelsY(18), AnimationSide, AnimationSide);
    still->hide();

    const QRect logoRect = Rect(units, 75, 17, 193, 42);
    for (int which = 0; which < 2; ++which) {
        auto* logo = new QLabel(this);
        SetDlgCtrlID(logo, which == 0 ? IdFirstLogo : IdSecondLogo);
        logo->setGeometry(logoRect);
        logo->setPixmap(QPixmap::fromImage(ProductLogo(which, logoRect.size())));
    }

    for (const Placed& placed : Labels) {
        auto* label = new QLabel(QString::fromUtf8(placed.text), this);
        SetDlgCtrlID(label, placed.id);
        label->setGeometry(Rect(units, placed.left, placed.top, placed.width, placed.height));
    }
    for (const Placed& placed : Fields) {
        auto* field = new QLabel(this);
        SetDlgCtrlID(field, placed.id);
        field->setGeometry(Rect(units, placed.left, placed.top, placed.width, placed.height));
    }
    QLabel* notice = Label(IdLegalNotice);
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    notice->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    notice->setMargin(4);
    Label(IdModeLabel)->hide();
    Label(IdMode)->hide();

    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    SetDlgCtrlID(close, IdClose);
    close->setGeometry(Rect(units, 60, 294, 70, 14));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &CVazAboutDlg::OnAboutOk);
    auto* systemInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    SetDlgCtrlID(systemInfo, IdSystemInfo);
    systemInfo->setGeometry(Rect(units, 154, 294, 70, 14));
    connect(systemInfo, &QPushButton::clicked, this, &CVazAboutDlg::OnAboutSystemInfo);
}

QLabel* CVazAboutDlg::Label(UINT id) const
{
    return qobject_cast<QLabel*>(GetDlgItem(this, id));
}

BOOL CVazAboutDlg::Create(QWidget* notifyWindow, QWidget* owner)
{
    return CVazDlg::Create(nullptr, notifyWindow, owner, TRUE, NotifyCommand);
}

BOOL CVazAboutDlg::OnInitDialog()
{
    CVazDlg::OnInitDialog();
    // Disabling the owner disables its child windows too, and the box is a window over its owner:
    // the box itself stays usable.
    if (!isEnabled()) {
        setEnabled(true);
    }
    const AboutBoxContent content = ReadAboutBoxContent(*m_pSystemManager);
    setWindowTitle(QString::fromStdString(content.title));

    StartAnimation(content.animationFile);
    // The second logo is the one shown.
    GetDlgItem(this, IdFirstLogo)->hide();

    const auto set = [this](UINT id, const std::string& text) { Label(id)->setText(QString::fromStdString(text)); };
    set(IdCopyright, content.copyright);
    set(IdSoftwareVersion, content.softwareVersion);
    QLabel* modeLabel = Label(IdModeLabel);
    QLabel* mode = Label(IdMode);
    modeLabel->setEnabled(content.showMode);
    modeLabel->setVisible(content.showMode);
    mode->setEnabled(content.showMode);
    mode->setVisible(content.showMode);
    if (content.showMode) {
        set(IdMode, content.mode);
    }
    set(IdFirmwareVersion, content.firmwareVersion);
    set(IdLegalNotice, content.legalNotice);
    set(IdPatent1, content.patents[0]);
    set(IdPatent2, content.patents[1]);
    set(IdPatent3, content.patents[2]);
    set(IdSequenceAlgorithm, content.sequenceAlgorithmVersion);
    set(IdFragmentAlgorithm, content.fragmentAlgorithmVersion);
    set(IdSystemName, content.systemName);
    set(IdSerialNumber, content.serialNumber);
    set(IdCommunicationDriver, content.communicationDriver);
    return TRUE;
}

void CVazAboutDlg::StartAnimation(const std::string& file)
{
    auto* animation = Label(IdAnimation);
    // The animation's area is 64 by 64 pixels inside its border.
    const int border = animation->width() - animation->contentsRect().width();
    animation->resize(AnimationSide + border, AnimationSide + border);

    auto* movie = new QMovie(QString::fromStdString(file), QByteArray(), this);
    QWidget* shown = animation;
    if (movie->isValid()) {
        movie->setScaledSize(QSize(AnimationSide, AnimationSide));
        // Played endlessly, whatever the file says.
        connect(movie, &QMovie::finished, movie, &QMovie::start);
        animation->setMovie(movie);
        movie->start();
        movie_ = movie;
    } else {
        delete movie;
        animation->hide();
        shown = GetDlgItem(this, IdStillPicture);
        shown->show();
    }
    CentreOnFrame(shown);
}

void CVazAboutDlg::CentreOnFrame(QWidget* picture)
{
    const QRect frame = GetDlgItem(this, IdAnimationFrame)->geometry();
    const QRect shown = picture->geometry();
    // A picture clearly larger than the frame both ways stays where it is.
    if (shown.width() > frame.width() + 1 && shown.height() > frame.height() + 1) {
        return;
    }
    // Centres as the integer halves of left + right and top + bottom (right and bottom outside).
    const QPoint frameCentre((frame.left() + frame.left() + frame.width()) / 2,
                             (frame.top() + frame.top() + frame.height()) / 2);
    const QPoint shownCentre((shown.left() + shown.left() + shown.width()) / 2,
                             (shown.top() + shown.top() + shown.height()) / 2);
    picture->move(shown.topLeft() + (frameCentre - shownCentre));
}

bool CVazAboutDlg::IsAnimationPlaying() const
{
    return movie_ != nullptr && movie_->state() == QMovie::Running;
}

void CVazAboutDlg::OnAboutOk()
{
    CloseDlg(1);
}

void CVazAboutDlg::OnAboutSystemInfo()
{
    auto* info = new CVazSystemInfoDlg;
    if (!info->Create(this, this, TRUE)) {
        delete info;
    }
}

void CVazAboutDlg::CloseDlg(UINT result)
{
    CVazDlg::CloseDlg(result);
    if (m_bModeless) {
        deleteLater();
    }
}
