#pragma once
// The few colour changes the windows make to their controls: a panel's fill, a label's text colour,
// and the look of an edit box, white while it takes input and button face while it does not.

#include <QColor>

class QWidget;

namespace velmo {

// Fills the widget's background with `color`.
void SetBackground(QWidget* widget, const QColor& color);
// The colour of the widget's text.
void SetTextColor(QWidget* widget, const QColor& color);
// The background of an edit box or list: `color` as its base.
void SetBaseColor(QWidget* widget, const QColor& color);
// The window colour while editable, the button face while not.
void SetEditableLook(QWidget* widget, bool editable);

// The application palette's window (edit box) colour and button face.
QColor WindowColor();
QColor ButtonFaceColor();

} // namespace velmo
