/*
 * Draws a flat rectangle or circle in one colour with an optional outline; the setters store a
 * value and ask for a repaint, and paintEvent reads them all.
 */
#include "installer/qt/Shape.h"

#include <QPainter>

namespace velmo {

TShape::TShape(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

void TShape::SetFillColor(const QColor& color)
{
    fill = color;
    update();
}

void TShape::SetCircle(bool on)
{
    circle = on;
    update();
}

void TShape::SetOutline(bool on)
{
    outline = on;
    update();
}

void TShape::SetOutlineColor(const QColor& color)
{
    pen = color;
    update();
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (outline)
        painter.setPen(QPen(pen, 1));
    else
        painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    if (circle) {
        painter.setRenderHint(QPainter::Antialiasing);
        // The pen straddles the edge: keep the circle inside the box.
        const qreal inset = outline ? 0.5 : 0.0;
        painter.drawEllipse(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    } else if (outline) {
        // A one-pixel pen draws one pixel beyond the given width and height, so a 28-pixel box
        // passes 27 to keep its right and bottom lines inside.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    } else {
        painter.fillRect(rect(), fill);
    }
}

} // namespace velmo
