/*
 * Turns a pointer position into a button's part and that part into an effect on the highlight or a
 * button to run. MenuHitTest works from the geometry alone, and its hit is what PointerOver, Press
 * and Release take. The one state kept here is the part that the left button went down on, held
 * from Press to Release.
 */
#include "installer/core/MenuMouse.h"

namespace velmo {

namespace {

// The disc inscribed in (0, 0) to (49, 49) of its panel.
bool InDisc(const TRect& disc, TPoint p)
{
    // A panel 50 wide gives a radius of 24.5 around (24.5, 24.5). Pixel (0, 24) is 24.5 and 0.5
    // away, 600.5 against 600.25, and so just misses, while (1, 24) is inside.
    const double radius = (disc.Width - 1) / 2.0;
    const double dx = p.X - (disc.Left + radius);
    const double dy = p.Y - (disc.Top + radius);
    return dx * dx + dy * dy <= radius * radius;
}

bool InCircle(const TRect& box, TPoint p)
{
    const double radius = box.Width / 2.0;
    const double dx = p.X - (box.Left + radius);
    const double dy = p.Y - (box.Top + radius);
    return dx * dx + dy * dy <= radius * radius;
}

} // namespace

TMenuHit MenuHitTest(const std::vector<TPoint>& places, const std::vector<TTitleLetter>& letters, TPoint p)
{
    const int count = static_cast<int>(places.size());
    // All discs and captions are tried before any bar, so the bar of one button cannot take a
    // point on the disc of another. Counting down lets the later button win an overlap.
    for (int i = count - 1; i >= 0; --i) {
        const TButtonParts parts = PartsOf(places[static_cast<std::size_t>(i)]);
        if (parts.Disc.Contains(p) && InDisc(parts.Disc, p))
            return {i, TMenuPart::Disc};
        if (parts.CaptionPanel.Contains(p))
            return {i, TMenuPart::Caption};
    }
    if (layout::TitlePanel.Contains(p)) {
        for (const TTitleLetter& letter : letters) {
            // Letters are placed within the title panel, so its corner is added to reach client
            // coordinates.
            const TRect box{layout::TitlePanel.Left + letter.Left, layout::TitlePanel.Top + letter.Top, letter.Width,
                            letter.Height};
            if (box.Contains(p))
                return {};
        }
        return {-1, TMenuPart::Background};
    }
    for (int i = count - 1; i >= 0; --i) {
        const TButtonParts parts = PartsOf(places[static_cast<std::size_t>(i)]);
        if ((parts.BarEnd.Contains(p) && InCircle(parts.BarEnd, p)) || parts.Bar.Contains(p))
            return {i, TMenuPart::Bar};
    }
    for (int i = 0; i < count; ++i)
        if (PartsOf(places[static_cast<std::size_t>(i)]).Frame.Contains(p))
            return {i, TMenuPart::Frame};
    return {-1, TMenuPart::Background};
}

THighlight::TChange PointerOver(THighlight& highlight, TMenuHit hit)
{
    switch (hit.Part) {
    case TMenuPart::Disc:
    case TMenuPart::Caption:
    case TMenuPart::Bar: return highlight.PartMove(hit.Button);
    case TMenuPart::Frame:
    case TMenuPart::Background: return highlight.End();
    case TMenuPart::None: break;
    }
    return {};
}

// A bar runs at once and leaves nothing to wait for, while a disc or caption is remembered and
// runs only in Release.
TMouseAnswer TMenuMouse::Press(TMenuHit hit, bool leftButton)
{
    if (hit.Part == TMenuPart::Bar)
        return {hit.Button, -1, false};
    if (leftButton && (hit.Part == TMenuPart::Disc || hit.Part == TMenuPart::Caption)) {
        pressed = hit;
        // The button takes the keyboard focus, as a push button does when clicked.
        return {-1, hit.Button, true};
    }
    return {};
}

TMouseAnswer TMenuMouse::Release(TMenuHit hit, bool leftButton)
{
    if (!leftButton)
        return {};
    // The press is forgotten before the comparison, so one press runs at most once. Button and
    // part must both match: down on the disc and up on the caption of the same button runs
    // nothing.
    const TMenuHit was = pressed;
    pressed = {};
    if (was.Part != TMenuPart::None && hit == was)
        return {was.Button, -1, false};
    return {};
}

} // namespace velmo
