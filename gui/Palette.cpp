/*
 * Recolours single widgets by changing one role in a copy of their palette, so their other colours
 * stay as they were. The two colour getters ask the application's palette at each call and keep
 * nothing.
 */
#include "gui/Palette.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace velmo {

namespace {

void SetRole(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

} // namespace

void SetBackground(QWidget* widget, const QColor& color)
{
    SetRole(widget, QPalette::Window, color);
    // A child widget normally shows its parent through; without this the Window colour would not
    // be painted.
    widget->setAutoFillBackground(true);
}

void SetTextColor(QWidget* widget, const QColor& color)
{
    SetRole(widget, QPalette::WindowText, color);
}

void SetBaseColor(QWidget* widget, const QColor& color)
{
    SetRole(widget, QPalette::Base, color);
}

void SetEditableLook(QWidget* widget, bool editable)
{
    SetBaseColor(widget, editable ? WindowColor() : ButtonFaceColor());
}

QColor WindowColor()
{
    return QApplication::palette().color(QPalette::Base);
}

QColor ButtonFaceColor()
{
    return QApplication::palette().color(QPalette::Button);
}

} // namespace velmo
