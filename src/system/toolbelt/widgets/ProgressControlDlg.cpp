#include "system/toolbelt/widgets/ProgressControlDlg.h"

#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"
#include "system/toolbelt/widgets/DialogUnits.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Template 11023, in dialog units.
constexpr QRect StatusUnits(7, 7, 298, 13);
constexpr QRect BarUnits(7, 26, 241, 14);
constexpr QRect CancelUnits(255, 26, 50, 14);
constexpr QSize ClientUnits(312, 47);

QRect ToPixels(const DialogUnits& units, const QRect& r)
{
    return QRect(units.ToPixelsX(r.left()), units.ToPixelsY(r.top()), units.ToPixelsX(r.width()),
                 units.ToPixelsY(r.height()));
}

} // namespace

CProgressControlDlg::CProgressControlDlg(const char* title, QWidget* owner, BOOL noCancel)
{
    Build();
    OpenWindow(title, owner, noCancel);
}

CProgressControlDlg::CProgressControlDlg()
{
    Build();
}

CProgressControlDlg::~CProgressControlDlg() = default;

BOOL CProgressControlDlg::CreateProgressDialog(const char* title, QWidget* owner, BOOL noCancel)
{
    goOn_ = TRUE;
    counter_.Reset();
    counter_.SetTotalCount(0);
    OpenWindow(title, owner, noCancel);
    return TRUE;
}

void CProgressControlDlg::Build()
{
    setModal(false);
    status_ = new QLineEdit(this);
    status_->setObjectName(QStringLiteral("12019"));
    status_->setReadOnly(true);
    status_->setAlignment(Qt::AlignCenter);
    status_->setFocusPolicy(Qt::NoFocus);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("12020"));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("2"));
    connect(cancel_, &QPushButton::clicked, this, &CProgressControlDlg::reject);
}

void CProgressControlDlg::OpenWindow(const char* title, QWidget* owner, BOOL noCancel)
{
    noCancel_ = noCancel;
    owner_ = owner;
    if (owner != nullptr) {
        // When the owner goes, the window goes with it; the object stays with its holder.
        connect(owner, &QObject::destroyed, this, [this] {
            hasWindow_ = false;
            hide();
        });
    }
    OnInitDialog();
    setWindowTitle(QString::fromUtf8(title != nullptr ? title : ""));
    hasWindow_ = true;
    show();
}

void CProgressControlDlg::OnInitDialog()
{
    const DialogUnits units(font());
    status_->setGeometry(ToPixels(units, StatusUnits));
    QRect bar = ToPixels(units, BarUnits);
    const QRect cancel = ToPixels(units, CancelUnits);
    cancel_->setGeometry(cancel);
    cancel_->setVisible(!noCancel_);
    if (noCancel_) {
        bar.setRight(cancel.right());
    }
    bar_->setGeometry(bar);
    setFixedSize(units.ToPixelsX(ClientUnits.width()), units.ToPixelsY(ClientUnits.height()));
}

void CProgressControlDlg::ShowStatus(const QString& text)
{
    status_->setText(text);
    status_->repaint();
}

void CProgressControlDlg::DisplayNext(const char* text)
{
    raise();
    ShowStatus(QString::fromUtf8(text != nullptr ? text : ""));
    bar_->setValue(counter_.Step());
}

void CProgressControlDlg::FormatNDisplayNext(const char* format, const char* text)
{
    const QFontMetrics metrics(status_->font());
    const std::string line = ShortenStatusLine(format, text, status_->contentsRect().width(),
                                               [&](const std::string& candidate) {
                                                   return metrics.horizontalAdvance(QString::fromStdString(candidate));
                                               });
    DisplayNext(line.c_str());
}

BOOL CProgressControlDlg::Continue()
{
    if (!hasWindow_) {
        return FALSE;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (!hasWindow_) {
        return FALSE;
    }
    if (!goOn_) {
        const std::string caption = owner_ != nullptr ? "Cancel operation" : "";
        const int answer = platform::CurrentPrompter().MessageBox("Are you sure you want to cancel?", caption,
                                                                  MB_YESNO | MB_ICONQUESTION);
        goOn_ = answer == IDYES ? FALSE : TRUE;
    }
    return goOn_;
}

void CProgressControlDlg::reject()
{
    goOn_ = FALSE;
    ShowStatus(QStringLiteral("Cancelling...Please Wait..."));
}

void CProgressControlDlg::closeEvent(QCloseEvent* event)
{
    // The close box is Cancel; the window itself stays until the operation ends it.
    event->ignore();
    reject();
}

void CProgressControlDlg::DestroyWindow()
{
    hasWindow_ = false;
    hide();
    deleteLater();
}
