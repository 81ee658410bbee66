/*
 * Picks one of two fixed looks by the convenience flag and builds the two window fonts; the look's
 * texts are string literals, so its pointers stay valid.
 */
#include "installer/core/MenuLook.h"

namespace velmo {

TMenuLook LookOf(bool convenienceProduct)
{
    if (convenienceProduct)
        return {ConvenienceGreen, "imOffGreen", "imOnGreen", "Velmo Conv. Products"};
    return {Red, "imOff", "imOn", "Velmo Computer Products"};
}

TFont WindowFont()
{
    TFont font;
    font.Name = "MS Sans Serif";
    font.Size = 8;
    return font;
}

TFont MakerLineFont()
{
    TFont font;
    font.Name = "Arial";
    font.Size = 8;
    font.Bold = true;
    font.Color = clWhite;
    return font;
}

} // namespace velmo
