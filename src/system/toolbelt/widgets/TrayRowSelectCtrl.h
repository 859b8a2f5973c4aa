#pragma once
// CTrayRowSelectCtrl: a picture of a tray of the instrument (sample plate, buffer plate or wetting
// tray) on which the operator picks rows by clicking. It is a list box whose items are the
// horizontal bands of the picture, one per tray row; selected rows show a highlighted row picture.
// It takes the place of a placeholder control of a dialog; the dialog reads and sets rows like
// those of any list box. A plate always keeps one selected row.
#include <QImage>
#include <QListWidget>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/widgets/Dib.h"

class QPainter;

enum TRAYTYPE : int {
    TT_SAMPLE_PLATE = 0, // 12 rows
    TT_BUFFER_PLATE = 1, // 12 rows
    TT_WETTING_TRAY = 2, // 1 row
};

class CTrayRowSelectCtrl : public QListWidget {
    Q_OBJECT
public:
    // Item data of a row that reacts to the mouse; a row given other data by the dialog does not.
    static constexpr DWORD RowData = 9999;
    // The list box styles that Attach looks at.
    static constexpr DWORD LBS_NOTIFY = 0x0001;
    static constexpr DWORD LBS_MULTIPLESEL = 0x0008;
    static constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020;
    static constexpr DWORD LBS_EXTENDEDSEL = 0x0800;
    static constexpr DWORD WS_TABSTOP = 0x00010000;
    static constexpr DWORD WS_VISIBLE = 0x10000000;

    // compact: the small pictures; selectorId: reported with the compact look.
    explicit CTrayRowSelectCtrl(int compact = 0, int selectorId = 0);
    ~CTrayRowSelectCtrl() override;

    // The compact sample plate then shows its confirmation pictures; call before Attach.
    void SetSamplePlateConfirmation() { m_bConfirmation = TRUE; }
    // Replaces `placeholder` (its identifier, position and parent) by the selector, sized to the
    // tray picture. FALSE for a null placeholder (the placeholder is gone either way otherwise).
    BOOL Attach(QWidget* placeholder, TRAYTYPE type, DWORD style);

    TRAYTYPE GetTrayType() const { return m_nType; }
    int IsCompact() const { return m_bCompact; }
    const CDib& GetTrayPicture() const { return m_dibTray; }
    const CDib& GetSelectedRowPicture() const { return m_dibSelected; }
    const CDib& GetUnselectedRowPicture() const { return m_dibUnselected; }
    const CDib& GetFocusedRowPicture() const { return m_dibSelectedFocused; }

    // Draws row `row` in `band` (the row's rectangle across the whole list): the part of the tray
    // picture under it, then, when selected or focused, its row picture.
    void DrawItem(QPainter& painter, const QRect& band, int row, bool selected, bool focused) const;
    // The row heights and width of the owner-drawn items.
    int MeasureItemHeight(int row) const;
    int MeasureItemWidth() const;
    // Where the row picture of `row` goes, in the coordinates of the tray picture.
    QPoint RowPictureOrigin(int row) const;

    // The list box forms the dialogs use.
    BOOL GetSel(int row) const;
    void SetSel(int row, BOOL select);
    void SetCurSel(int row);
    DWORD GetItemData(int row) const;
    void SetItemData(int row, DWORD data);

signals:
    // The mouse went down on `row` and came up over another row; the pressed row got back the
    // state `pressedState` the press gave it (the original's message 2225).
    void rowReleasedAway(int row, BOOL pressedState, int selectorId);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void LoadPictures();
    int RowAt(const QPoint& point) const;

    // The pictures as the screen draws them.
    QImage m_trayImage;
    QImage m_selectedImage;
    QImage m_unselectedImage;
    QImage m_focusedImage;
    CDib m_dibTray;
    CDib m_dibSelected;
    CDib m_dibUnselected;
    CDib m_dibSelectedFocused;
    TRAYTYPE m_nType = static_cast<TRAYTYPE>(-1);
    int m_nPressedRow = -1;
    BOOL m_bPressedRowState = FALSE;
    int m_bCompact;
    BOOL m_bConfirmation = FALSE;
    int m_nSelectorId;
};
