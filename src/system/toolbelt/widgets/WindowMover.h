#pragma once
// Moves a group of windows by one vertical and one horizontal rule in one call: shift by an
// offset, or put the top, bottom, left, right or centre at a coordinate of the parent's client
// area. With a rule's block flag the group moves as one block, keeping its inner layout, and its
// bounding box is placed by the rule. Windows are moved, never resized.
#include "system/toolbelt/widgets/WindowArray.h"

enum EV_OPT : int { EV_NONE = 0, EV_OFFSET = 1, EV_TOP = 2, EV_BOTTOM = 3, EV_CENTER = 4 };
enum EH_OPT : int { EH_NONE = 0, EH_OFFSET = 1, EH_LEFT = 2, EH_RIGHT = 3, EH_CENTER = 4 };

class CWindowMover : public CWindowArray {
public:
    // The parent's client area gives the coordinates; without a parent each window's own parent
    // gives them.
    explicit CWindowMover(QWidget* parent = nullptr) : m_parent(parent) {}
    ~CWindowMover() override { RemoveAll(); }
    CWindowMover(const CWindowMover&) = default;
    CWindowMover& operator=(const CWindowMover&) = default;

    CWindowMover& SetParent(QWidget* parent)
    {
        m_parent = parent;
        return *this;
    }
    QWidget* GetParent() const { return m_parent; }

    CWindowMover& SetArray(QWidget* const* windows, UINT n)
    {
        CWindowArray::SetArray(windows, n);
        return *this;
    }
    // The parent's controls with those identifiers.
    CWindowMover& SetArray(const UINT* ids, UINT n)
    {
        CWindowArray::SetArray(m_parent, ids, n);
        return *this;
    }
    CWindowMover& SetAllParent(QWidget* parent)
    {
        CWindowArray::SetAllParent(parent);
        return *this;
    }
    CWindowMover& operator<<(QWidget* window)
    {
        AddHwnd(window);
        return *this;
    }
    CWindowMover& operator<<(UINT id)
    {
        AddControl(m_parent, id);
        return *this;
    }

    CWindowMover& SetVertical(EV_OPT option, int value, BOOL block);
    CWindowMover& SetHorizontal(EH_OPT option, int value, BOOL block);
    CWindowMover& AssertValid(int level)
    {
        (void)level;
        return *this;
    }

    // Moves the windows in index order; the first element that is no window ends the move.
    CWindowMover& DoMove();

private:
    QRect RectInParent(const QWidget& window) const;
    void CalcBlockOffsets(int& vertical, int& horizontal) const;

    QPointer<QWidget> m_parent;
    EV_OPT m_vOption = EV_NONE;
    int m_vValue = 0;
    BOOL m_vBlock = FALSE;
    EH_OPT m_hOption = EH_NONE;
    int m_hValue = 0;
    BOOL m_hBlock = FALSE;
};
