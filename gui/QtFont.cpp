/*
 * Translates fonts and colour values between the project's form and Qt's. A colour's sign picks
 * the path: negative values go through SystemColor to the current application palette, others are
 * split into their bytes.
 */
#include "gui/QtFont.h"

#include "gui/CodePage.h"

#include <QApplication>
#include <QPalette>

#include <string>

namespace velmo {

namespace {
// The system colours a font may name (COLOR_* + 0x80000000), mapped to the palette's roles.
QColor SystemColor(std::int32_t color)
{
    const QPalette palette = QApplication::palette();
    // The low byte is the index: 0x80000005 gives 5, the Base role. An index not listed falls back
    // to WindowText.
    switch (color & 0xFF) {
    case 5: return palette.color(QPalette::Base);       // clWindow
    case 8: return palette.color(QPalette::Text);       // clWindowText
    case 13: return palette.color(QPalette::Highlight); // clHighlight
    case 14: return palette.color(QPalette::HighlightedText);
    case 15: return palette.color(QPalette::Button);          // clBtnFace
    case 17: return palette.color(QPalette::PlaceholderText); // clGrayText
    case 18: return palette.color(QPalette::ButtonText);      // clBtnText
    default: return palette.color(QPalette::WindowText);
    }
}
} // namespace

QFont ToQFont(const TFont& font)
{
    QFont result(FromAnsi(font.Name));
    // A size of zero or less is passed over, and Qt's default size stays.
    if (font.Size > 0)
        result.setPointSize(font.Size);
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    result.setUnderline(font.Underline);
    result.setStrikeOut(font.StrikeOut);
    return result;
}

QColor ToQColor(std::int32_t color)
{
    if (color < 0)
        return SystemColor(color);
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

std::int32_t FromQColor(const QColor& color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

} // namespace velmo
