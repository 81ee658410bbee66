/*
 * Computes where the menu buttons stand and how each one divides into parts. ButtonPlaces gives
 * the top left corner of each disc, and PartsOf builds the other rectangles around such a corner.
 */
#include "installer/core/MenuGeometry.h"

#include <algorithm>
#include <cmath>

namespace velmo {

std::vector<TPoint> ButtonPlaces(int count)
{
    std::vector<TPoint> places;
    if (count <= 0)
        return places;
    const TRect title = layout::TitlePanel;
    int firstColumn = title.Width / 6 + title.Left;
    const int secondColumn = title.Left + (title.Width - 16) / 2 + 12;
    int rowsInFirst = count;
    if (count >= 8) {
        firstColumn = title.Left + 8;
        // An odd button goes to the first column: 9 buttons stand as 5 and 4.
        rowsInFirst = count / 2 + count % 2;
    }
    // A single button has no gap to divide by. Otherwise the gaps share the column's height less
    // 46, and the cap keeps a few buttons from drifting apart.
    double step = count == 1 ? 0.0 : (layout::ColumnHeight - 46.0) / (rowsInFirst - 1);
    step = std::min(step, 46.0);

    int x = firstColumn;
    double y = layout::ColumnTop;
    for (int i = 0; i < count; ++i) {
        // Halves round to the even neighbour.
        places.push_back({x, static_cast<int>(std::nearbyint(y))});
        y += step;
        if (i == rowsInFirst - 1) {
            x = secondColumn;
            y = layout::ColumnTop;
        }
    }
    return places;
}

TButtonParts PartsOf(TPoint place)
{
    const int x = place.X;
    const int y = place.Y;
    constexpr int disc = layout::DiscSize;
    constexpr int barHeight = layout::CaptionPanelHeight;
    TButtonParts parts;
    parts.Frame = {x - 4, y - 4, 230, 57};
    parts.Disc = {x, y, disc, disc};
    const int lampOffset = (disc - layout::LampSize) / 2 - 1;
    // Without x and y in it, this place is relative to the disc, unlike the other parts.
    parts.Lamp = {lampOffset, lampOffset, layout::LampSize, layout::LampSize};
    const int barTop = (disc - barHeight) / 2 + y + 4;
    const int barLeft = x + disc / 2;
    const int barWidth = disc / 2 + 152;
    parts.Bar = {barLeft, barTop, barWidth, barHeight};
    parts.BarEnd = {barLeft + barWidth - 14, barTop, barHeight, barHeight};
    // The disc halves cancel out, leaving 152 - 4 = 148 pixels, the same as CaptionWidth.
    parts.CaptionPanel = {x + disc + 4, barTop, barWidth - disc / 2 - 4, barHeight};
    return parts;
}

} // namespace velmo
