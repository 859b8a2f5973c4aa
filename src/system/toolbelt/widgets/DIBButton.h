#pragma once
// A button drawn entirely from pictures, one per button state (normal, hot, pressed, disabled),
// that takes the place, position and control identifier of a placeholder control of a dialog. Its
// mouse handling is one of the button-state machines (ButtonState.h), chosen by its style; with
// the notify style it tells its owner of clicks (Command, which arrives after the event, like a
// posted message). Missing pressed and disabled pictures are made from the others.
#include <QImage>
#include <QWidget>

#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/display/ColorInfo.h"
#include "system/toolbelt/widgets/ButtonState.h"

// One state picture; callers pass four, in state order normal, hot, pressed, disabled.
struct DIBBUTTON_BITMAP {
    UINT nBitmapID = 0;      // bitmap resource; 0 asks for a made picture (pressed, disabled only)
    BOOL bTransparent = FALSE;
    COLORREF crMask = 0;     // the colour drawn transparent
};

// Style bits.
inline constexpr UINT DIBBS_POPUPPUSH = 1;
inline constexpr UINT DIBBS_NOTIFY = 2;
inline constexpr UINT DIBBS_LATCH = 4;
inline constexpr UINT DIBBS_PUSHBUTTON = 8;

// The pressed picture made from the hot one: the picture moved two pixels right and down on the
// button-shadow colour, with a line of the button-highlight colour along the bottom row and the
// rightmost column.
QImage MakePressedImage(const QImage& hot, QRgb shadow, QRgb highlight);
// The disabled (etched) picture made from the normal one, on white. With the top-left pixel's
// colour as background: a background pixel whose lower-right neighbour is not background becomes
// dark (2, 2, 2); a non-background pixel whose lower-right neighbour is background becomes light
// (250, 250, 250). Neighbours outside the picture count as background.
QImage MakeEtchedImage(const QImage& normal);

class CDIBButton : public QWidget {
    Q_OBJECT

public:
    explicit CDIBButton(QWidget* parent = nullptr);
    ~CDIBButton() override;

    // Builds the pictures from the table (four entries) and replaces the parent's placeholder
    // control. FALSE for a null table, a picture that cannot be loaded or made, a picture of
    // another size than the first, or a missing placeholder.
    BOOL Create(QWidget* parent, UINT placeholderId, const DIBBUTTON_BITMAP* images, UINT style, BOOL visible);
    // The same from one bitmap strip holding the four pictures side by side (merged into the
    // application palette; none transparent).
    BOOL Create(QWidget* parent, UINT placeholderId, UINT stripId, UINT style, BOOL visible);

    void Enable(BOOL enable);
    void SetCheck(int check);
    void SetState(BOOL pressed) { SetCheck(pressed); }
    int GetCheck() const;
    // Nonzero while the button shows its pressed picture.
    int GetState() const;
    void ReleaseLatchedButton();
    void KillFocus();
    UINT GetButtonStyle() const { return m_nStyle; }
    // A change of the pop-up bit makes a new state object for the new style.
    void SetButtonStyle(UINT style, BOOL redraw);
    UINT GetStaticID() const { return m_nStaticID; }

    int GetImageCount() const { return m_nImageCount; }
    QSize GetImageSize() const { return {m_nImageWidth, m_nImageHeight}; }
    // The picture of a state (0 to 3) as built; null when there is none.
    QImage GetImage(int index) const;
    bool IsImageTransparent(int index) const;
    const CButtonState* GetButtonStateObject() const { return m_pState.get(); }
    // How often the button has been redrawn.
    int GetRedrawCount() const { return m_redraws; }

    QSize sizeHint() const override { return GetImageSize(); }

signals:
    // A click of a notify-style button: its identifier and the state machine's code.
    void Command(UINT id, int code);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Picture {
        QImage image;
        COLORREF mask = 0;
    };

    BOOL CreateImageList(const DIBBUTTON_BITMAP* images);
    BOOL CreateImageList(UINT stripId, int count, BOOL transparent);
    BOOL CreateControl(QWidget* parent, UINT placeholderId, UINT style, BOOL visible);
    void AddPicture(const QImage& image, COLORREF mask, BOOL transparent);
    std::unique_ptr<CButtonState> MakeState() const;
    void AfterMouse(int changed, LONG code);
    void Redraw();

    QWidget* m_pParent = nullptr;
    UINT m_nBitmapID = 0;
    UINT m_nStaticID = 0;
    std::vector<Picture> m_images;
    bool m_bListMasked = false;
    std::unique_ptr<CButtonState> m_pState;
    UINT m_nStyle = 0;
    BOOL m_abTransparent[10] = {};
    int m_nImageCount = 0;
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;
    int m_redraws = 0;
};
