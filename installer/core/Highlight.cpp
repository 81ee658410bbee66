/*
 * Turns pointer moves into the list of repaints they cause, tracking the highlighted button apart
 * from the lamp lit last.
 */
#include "installer/core/Highlight.h"

namespace velmo {

THighlight::TChange THighlight::PartMove(int button)
{
    TChange change;
    if (button == highlighted)
        return change;
    change.HandCursor = true;
    change.Unhighlight = highlighted;
    change.Unlight = lit;
    change.Highlight = button;
    highlighted = button;
    lit = button;
    return change;
}

THighlight::TChange THighlight::End()
{
    TChange change;
    if (highlighted < 0)
        return change;
    change.Unhighlight = highlighted;
    change.ArrowCursor = true;
    change.Unlight = lit;
    // The lamp's button is kept: after PartMove(2) and End, PartMove(2) reports both Unlight 2 and
    // Highlight 2, so a front end has to put the lamp out before lighting it.
    highlighted = -1;
    return change;
}

void THighlight::Reset()
{
    highlighted = -1;
    lit = -1;
}

std::optional<std::string> HighlightTooltip(const TMenuButton& button, std::uint8_t currentLanguage)
{
    // The position itself: the rule of old files that shows the first entry does not apply here.
    const int k = button.LanguageList.IndexOf(currentLanguage);
    if (k < 0 || k >= static_cast<int>(button.ActionWords.size()))
        return std::nullopt;
    return button.ActionWords[static_cast<std::size_t>(k)];
}

} // namespace velmo
