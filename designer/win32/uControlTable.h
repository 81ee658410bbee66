#pragma once
// The designer's controls made from the core's table of places: a Win32 control per entry, named
// as the table names it, in the container that holds it (the window, a tab page or the scroll box
// of the selected button's rows). Group boxes and panels hold no windows of their own: what lies
// in them is placed in their container, at their offset.

#include "designer/core/uDesignerLayout.h"

#include <windows.h>

#include <map>
#include <string>
#include <vector>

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
    bool Built(const std::string& name) const { return windows.count(name) > 0; }

    HWND operator[](const std::string& name) const;
    // The identifier of a control (WM_COMMAND's).
    int IdOf(const std::string& name) const;
    // The window a control's children are created in, and their offset there at 96 dpi.
    struct TContainer {
        HWND Window = nullptr;
        POINT Offset{};
    };
    TContainer ContainerOf(const std::string& name) const;
    // The tab pages, in order.
    const std::vector<HWND>& Pages() const { return pages; }

    static constexpr int FirstId = 1000;

private:
    void Make(bool later);

    struct TMade {
        const std::vector<TControlPlace>* places = nullptr;
        int dpi = 96;
        HFONT font = nullptr;
        HFONT bold = nullptr;
        std::string later;
    };
    TMade made;
    std::map<std::string, HWND> windows;
    std::map<std::string, int> ids;
    std::map<std::string, TContainer> containers;
    std::vector<HWND> pages;
};
