#include "system/toolbelt/widgets/DIBButton.h"

#include <QApplication>
#include <QLayout>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include "system/toolbelt/widgets/BitmapPushbutton.h"
#include "system/toolbelt/widgets/Dib.h"
#include "system/toolbelt/widgets/DibImage.h"
#include "system/toolbelt/widgets/DlgItem.h"

namespace {

constexpr int ImagesPerStrip = 4;
constexpr int MaxTransparencyFlags = 10;

QImage LoadPicture(UINT id)
{
    CDib dib;
    if (!dib.Load(id)) {
        return {};
    }
    return DibToImage(dib).convertToFormat(QImage::Format_RGB32);
}

// Whether the pixel is the background colour; outside the picture counts as background.
bool IsBackground(const QImage& image, int x, int y, QRgb background)
{
    if (x >= image.width() || y >= image.height()) {
        return true;
    }
    return (image.pixel(x, y) & RGB_MASK) == (background & RGB_MASK);
}

} // namespace

QImage MakePressedImage(const QImage& hot, QRgb shadow, QRgb highlight)
{
    if (hot.isNull()) {
        return {};
    }
    QImage pressed(hot.size(), QImage::Format_RGB32);
    pressed.fill(shadow);
    {
        QPainter painter(&pressed);
        painter.drawImage(2, 2, hot);
    }
    const int bottom = pressed.height() - 1;
    const int right = pressed.width() - 1;
    for (int x = 0; x <= right; ++x) {
        pressed.setPixel(x, bottom, highlight);
    }
    for (int y = 0; y <= bottom; ++y) {
        pressed.setPixel(right, y, highlight);
    }
    return pressed;
}

QImage MakeEtchedImage(const QImage& normal)
{
    if (normal.isNull()) {
        return {};
    }
    const QImage source = normal.convertToFormat(QImage::Format_RGB32);
    const QRgb background = source.pixel(0, 0);
    QImage etched(source.size(), QImage::Format_RGB32);
    etched.fill(qRgb(255, 255, 255));
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const bool here = IsBackground(source, x, y, background);
            const bool next = IsBackground(source, x + 1, y + 1, background);
            // The light edge first, then the dark one, as the two masks were painted.
            if (!here && next) {
                etched.setPixel(x, y, qRgb(250, 250, 250));
            }
            if (here && !next) {
                etched.setPixel(x, y, qRgb(2, 2, 2));
            }
        }
    }
    return etched;
}

CDIBButton::CDIBButton(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
}

CDIBButton::~CDIBButton() = default;

void CDIBButton::AddPicture(const QImage& image, COLORREF mask, BOOL transparent)
{
    m_images.push_back(Picture{image, mask});
    if (m_nImageCount < MaxTransparencyFlags) {
        m_abTransparent[m_nImageCount] = transparent;
    }
    ++m_nImageCount;
}

BOOL CDIBButton::CreateImageList(const DIBBUTTON_BITMAP* images)
{
    const QImage first = LoadPicture(images[0].nBitmapID);
    if (first.isNull()) {
        return FALSE;
    }
    m_images.clear();
    m_nImageCount = 0;
    m_nImageWidth = first.width();
    m_nImageHeight = first.height();
    m_bListMasked = images[0].bTransparent != FALSE;
    AddPicture(first, images[0].crMask, images[0].bTransparent);

    const QPalette colors = QApplication::palette();
    for (int entry = 1; entry < ImagesPerStrip; ++entry) {
        const DIBBUTTON_BITMAP& wanted = images[entry];
        if (wanted.nBitmapID != 0) {
            const QImage picture = LoadPicture(wanted.nBitmapID);
            if (picture.isNull() || picture.size() != first.size()) {
                return FALSE;
            }
            AddPicture(picture, wanted.crMask, wanted.bTransparent);
        } else if (m_nImageCount == 2) {
            const QImage hot = LoadPicture(images[1].nBitmapID);
            const QImage pressed =
                MakePressedImage(hot, colors.color(QPalette::Dark).rgb(), colors.color(QPalette::Light).rgb());
            if (pressed.isNull()) {
                return FALSE;
            }
            const COLORREF mask = m_abTransparent[1] ? images[1].crMask : wanted.crMask;
            AddPicture(pressed, mask, wanted.bTransparent);
        } else if (m_nImageCount == 3) {
            const QImage etched = MakeEtchedImage(m_images[0].image);
            if (etched.isNull()) {
                return FALSE;
            }
            AddPicture(etched, wanted.crMask, wanted.bTransparent);
        } else {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CDIBButton::CreateImageList(UINT stripId, int count, BOOL transparent)
{
    CDib strip;
    if (!strip.LoadAndMerge(stripId, DIB_RGB_COLORS, nullptr, nullptr)) {
        return FALSE;
    }
    const QImage image = DibToImage(strip).convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        return FALSE;
    }
    count = std::max(count, 0);
    m_images.clear();
    m_nImageCount = 0;
    m_nImageWidth = image.width() / (count == 0 ? 1 : count);
    m_nImageHeight = image.height();
    m_bListMasked = transparent != FALSE;
    for (int index = 0; index < count; ++index) {
        AddPicture(image.copy(index * m_nImageWidth, 0, m_nImageWidth, m_nImageHeight), 0, transparent);
    }
    m_nBitmapID = stripId;
    return TRUE;
}

BOOL CDIBButton::Create(QWidget* parent, UINT placeholderId, const DIBBUTTON_BITMAP* images, UINT style, BOOL visible)
{
    if (images == nullptr || !CreateImageList(images)) {
        return FALSE;
    }
    return CreateControl(parent, placeholderId, style, visible);
}

BOOL CDIBButton::Create(QWidget* parent, UINT placeholderId, UINT stripId, UINT style, BOOL visible)
{
    if (!CreateImageList(stripId, ImagesPerStrip, FALSE)) {
        return FALSE;
    }
    return CreateControl(parent, placeholderId, style, visible);
}

BOOL CDIBButton::CreateControl(QWidget* parent, UINT placeholderId, UINT style, BOOL visible)
{
    QWidget* placeholder = GetDlgItem(parent, placeholderId);
    if (placeholder == nullptr) {
        return FALSE;
    }
    m_pParent = parent;
    m_nStyle = style;
    m_nStaticID = placeholderId;
    QWidget* owner = placeholder->parentWidget();
    const QPoint topLeft = placeholder->pos();
    setParent(owner);
    setFixedSize(m_nImageWidth, m_nImageHeight);
    move(topLeft);
    if (owner != nullptr && owner->layout() != nullptr) {
        owner->layout()->replaceWidget(placeholder, this);
    }
    delete placeholder;
    SetDlgCtrlID(this, placeholderId);
    setVisible(visible != FALSE);
    m_pState = MakeState();
    return TRUE;
}

std::unique_ptr<CButtonState> CDIBButton::MakeState() const
{
    if (m_nStyle & DIBBS_LATCH) {
        return std::make_unique<CLatchButtonState>(this);
    }
    if (m_nStyle & DIBBS_POPUPPUSH) {
        return std::make_unique<CPopupPushbuttonState>(this);
    }
    if (m_nStyle & DIBBS_PUSHBUTTON) {
        return std::make_unique<CPushbuttonState>(this);
    }
    return std::make_unique<CPopupButtonState>(this);
}

QImage CDIBButton::GetImage(int index) const
{
    return index >= 0 && index < static_cast<int>(m_images.size()) ? m_images[index].image : QImage();
}

bool CDIBButton::IsImageTransparent(int index) const
{
    return index >= 0 && index < MaxTransparencyFlags && m_abTransparent[index] != FALSE;
}

void CDIBButton::Enable(BOOL enable)
{
    if (m_pState && m_pState->Enable(enable)) {
        Redraw();
    }
}

void CDIBButton::SetCheck(int check)
{
    if (m_pState && m_pState->SetCheck(check)) {
        Redraw();
    }
}

int CDIBButton::GetCheck() const
{
    return m_pState ? m_pState->GetCheck() : 0;
}

int CDIBButton::GetState() const
{
    return m_pState && m_pState->GetButtonState() == BUTTONSTATE_PRESSED ? 1 : 0;
}

void CDIBButton::ReleaseLatchedButton()
{
    if (m_pState && m_pState->ReleaseButton()) {
        Redraw();
    }
}

void CDIBButton::KillFocus()
{
    if (m_pState) {
        m_pState->KillFocus();
    }
}

void CDIBButton::SetButtonStyle(UINT style, BOOL redraw)
{
    if (((style ^ m_nStyle) & DIBBS_POPUPPUSH) != 0) {
        m_nStyle = style;
        m_pState = MakeState();
    }
    m_nStyle = style;
    if (redraw) {
        Redraw();
    }
}

void CDIBButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pState) {
        return;
    }
    LONG code = ButtonNotifyNone;
    const int changed = m_pState->OnLeftButtonDown(event->position().toPoint(), code);
    AfterMouse(changed, code);
}

void CDIBButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pState) {
        return;
    }
    LONG code = ButtonNotifyNone;
    const int changed = m_pState->OnLeftButtonUp(event->position().toPoint(), code);
    AfterMouse(changed, code);
}

void CDIBButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pState) {
        return;
    }
    LONG code = ButtonNotifyNone;
    const int changed = m_pState->OnMouseMove(event->position().toPoint(), code);
    AfterMouse(changed, code);
}

void CDIBButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (!m_pState) {
        return;
    }
    // The mouse left: a move to a point outside the button.
    LONG code = ButtonNotifyNone;
    const int changed = m_pState->OnMouseMove(QPoint(-1, -1), code);
    AfterMouse(changed, code);
}

void CDIBButton::AfterMouse(int changed, LONG code)
{
    if (changed) {
        Redraw();
    }
    if (code >= 0 && (m_nStyle & DIBBS_NOTIFY) != 0) {
        const UINT id = m_nStaticID;
        QMetaObject::invokeMethod(this, [this, id, code] { emit Command(id, static_cast<int>(code)); },
                                  Qt::QueuedConnection);
    }
}

void CDIBButton::Redraw()
{
    ++m_redraws;
    update();
    if (parentWidget() != nullptr) {
        parentWidget()->update(geometry());
    }
}

void CDIBButton::paintEvent(QPaintEvent* event)
{
    (void)event;
    if (!m_pState) {
        return;
    }
    const int index = static_cast<int>(m_pState->GetButtonState());
    if (index >= static_cast<int>(m_images.size())) {
        return;
    }
    QPainter painter(this);
    const Picture& picture = m_images[index];
    if (m_bListMasked && IsImageTransparent(index)) {
        CBitmapPushbutton::DrawTransparent(painter, picture.image, 0, 0, picture.mask);
    } else {
        painter.drawImage(0, 0, picture.image);
    }
}
