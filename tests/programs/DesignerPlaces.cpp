// Prints where the designer's controls lie on one tab page, from the designer core's table, for the
// screenshot tests: a line "name x y width height" per control shown on the page, in pixels at 96
// dots per inch from the page's top left corner (group boxes, scroll boxes and panels resolved).
//   designerplaces PAGE        (tbGeneral or tbInstallationButtons)
#include "designer/core/DesignerLayout.h"

#include <cstdio>
#include <map>
#include <string>

using namespace velmo;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: designerplaces PAGE\n");
        return 2;
    }
    const std::string page = argv[1];
    struct TOrigin {
        int X = 0;
        int Y = 0;
        bool OnPage = false;
    };
    std::map<std::string, TOrigin> origins;
    for (const TControlPlace& place : DesignerControls()) {
        if (place.Name == page) {
            origins[place.Name] = {0, 0, true};
            continue;
        }
        const auto parent = origins.find(place.Parent);
        if (parent == origins.end() || !parent->second.OnPage || place.Hidden)
            continue;
        const TOrigin at{parent->second.X + place.Box.Left, parent->second.Y + place.Box.Top, true};
        origins[place.Name] = at;
        // Containers hold what the program fills in; the controls themselves are what a user sees.
        if (place.Kind == TControlKind::Panel || place.Kind == TControlKind::Scroll)
            continue;
        std::printf("%s %d %d %d %d\n", place.Name, at.X, at.Y, place.Box.Width, place.Box.Height);
    }
    return 0;
}
