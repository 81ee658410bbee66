/*
 * Picks one of two fixed looks by the convenience flag.
 */
#include "installer/core/uMenuLook.h"

TMenuLook LookOf(bool convenienceProduct)
{
    if (convenienceProduct)
        return {ConvenienceGreen, "imOffGreen", "imOnGreen", "Velmo Conv. Products"};
    return {Red, "imOff", "imOn", "Velmo Computer Products"};
}
