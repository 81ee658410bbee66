/*
 * Measures each byte of the title by itself, has ArrangeTitle turn the widths into left edges, and
 * returns one box for each byte. The widths, the edges and the title share one index, so
 * ArrangeTitle must return an edge for every width.
 */
#include "installer/core/TitleLetters.h"

#include "installer/core/ArrangeTitle.h"
#include "installer/core/MenuGeometry.h"

namespace velmo {

std::vector<TTitleLetter> LayoutTitle(const std::string& title, const TFont& font, const TTextMeasure& measure)
{
    std::vector<TTitleLetter> letters;
    if (title.empty())
        return letters;
    // One height serves all letters: a height of 16 in the 51-pixel panel gives top (51 - 16) / 2
    // = 17.
    const int height = measure.TextHeight(font);
    std::vector<int> widths;
    for (char character : title)
        widths.push_back(measure.TextWidth(font, std::string(1, character)));
    const std::vector<int> lefts = ArrangeTitle(widths, layout::TitlePanel.Width);
    // The division truncates toward zero, also for a font taller than the panel.
    const int top = (layout::TitlePanel.Height - height) / 2;
    for (std::size_t i = 0; i < title.size(); ++i)
        letters.push_back({std::string(1, title[i]), lefts[i], top, widths[i] + 5, height});
    return letters;
}

} // namespace velmo
