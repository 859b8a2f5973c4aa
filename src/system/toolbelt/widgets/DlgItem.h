#pragma once
// Control identifiers, class names and texts of the suite's windows. A dialog of the original named each control by a
// number from its template; here a widget carries its number as a property, and the dialog finds
// its controls by number among all its descendants (controls inside group boxes and frames
// included), in creation order.
#include <string>

#include "platform/base/WinTypes.h"

class QWidget;

// Gives the control its identifier (0 takes it away).
void SetDlgCtrlID(QWidget* control, UINT id);
// The control's identifier; 0 for none or a null control.
UINT GetDlgCtrlID(const QWidget* control);
// The first descendant of parent with that identifier; null for none, id 0 or a null parent.
QWidget* GetDlgItem(const QWidget* parent, UINT id);

// The window class a dialog control of the original would have had: "Button" for buttons, check
// boxes and radio buttons, "ComboBox", "Static" for labels, "ListBox" for list widgets, "Edit"
// for line and text edits; any other widget answers its own class name.
std::string WindowClassName(const QWidget* window);

// The window's text: a button's or a label's text, an edit's or an editable combo box's text, a
// group box's title, else the window title.
std::string GetWindowText(const QWidget* window);
void SetWindowText(QWidget* window, const std::string& text);
