#pragma once
// The designer's controls made from the core's table of places: a Win32 control per entry, named
// as the table names it, in the container that holds it (the window, a tab page or the scroll box
// of the selected button's rows). Group boxes and panels hold no windows of their own: what lies
// in them is placed in their container, at their offset.

#include "designer/core/DesignerLayout.h"
#include "gui/win32/Control.h"

#include <windows.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmo {

class TControlTable {
public:
    // Creates every shown control of `places` inside `root`; a tab page and a scroll box are
    // panels. The controls on the page named `later` wait for BuildLater (the page itself is
    // made now), so that a window shows without making what is not shown yet.
    void Build(HWND root, const std::vector<TControlPlace>& places, int dpi, HFONT font, HFONT bold,
               const std::string& later = "");
    void BuildLater();
    // Places every control made at `dpi` and gives it the font of that size (a change of the
    // monitor's dots per inch); what BuildLater makes afterwards takes them too.
    void Rescale(int dpi, HFONT font, HFONT bold);

    // The control of that name, of its type; a name the table lacks, a control not made (hidden, or
    // on the page made later) or of another kind is a programming error: std::logic_error.
    template <class T = TControl>
    T Get(const std::string& name) const
    {
        const HWND control = Find(name).Handle();
        if (!control || !T::Is(control))
            throw std::logic_error("The window has no control " + name + " of that kind.");
        return T(control);
    }
    // The control of that name, none when it is hidden or not made yet; a name the table lacks
    // throws std::logic_error.
    TControl Find(const std::string& name) const;
    // The window a control's children are created in, and their offset there at 96 dpi.
    struct TContainer {
        HWND Window = nullptr;
        POINT Offset{};
    };
    TContainer ContainerOf(const std::string& name) const;
    // The tab pages, in order.
    const std::vector<HWND>& Pages() const { return pages; }

private:
    void Make(bool later);

    struct TMade {
        const std::vector<TControlPlace>* Places = nullptr;
        int Dpi = 96;
        HFONT Font = nullptr;
        HFONT Bold = nullptr;
        std::string Later;
    };
    TMade made;
    std::set<std::string> names;
    std::map<std::string, HWND> windows;
    std::map<std::string, TContainer> containers;
    std::vector<HWND> pages;
};

} // namespace velmo
