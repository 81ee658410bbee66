#pragma once
// The printed summary of a project as data: every text with its page, place and style, laid out
// for a page of a given size with a given way of measuring text, which the front end passes in.
// Painting it is the front end's step, so the layout can be checked without a printer.

#include "project/Globals.h"

#include <functional>
#include <string>
#include <vector>

namespace velmo {

enum class TSummaryStyle {
    Regular,
    Heading, // bold and underlined
    Bold,
};

struct TPlacedText {
    int Page = 0;     // from 0
    int X = 0;        // left edge, in pixels of the printable page
    int Y = 0;        // top edge
    std::string Text; // UTF-8
    TSummaryStyle Style = TSummaryStyle::Regular;

    bool operator==(const TPlacedText&) const = default;
};

// The designer's three optional-button check boxes, as they are ticked at the moment of printing.
struct TSummaryChecks {
    bool RegistrationVelmoProducts = false;
    bool GotoProducts = false;
    bool ReadManual = false;
};

// The printable page in device pixels.
struct TPageMetrics {
    int Width = 0;
    int Height = 0;
};

// The width and height in device pixels of a text (UTF-8) drawn in a style.
struct TTextSize {
    int Width = 0;
    int Height = 0;
};
using TMeasureText = std::function<TTextSize(const std::string& text, TSummaryStyle style)>;

// The margin before rounding: the page height taken as 28.7 cm, 0.4 inch of it.
double SummaryMarginExact(int pageHeight);
// The margin used on the left and at the top, rounded half to even.
int SummaryMargin(int pageHeight);

// Lays out the summary of the project settings. A button with fewer language entries than there
// are button languages fails with "List index out of bounds (%d)" before anything is placed.
std::vector<TPlacedText> LayoutSummary(const TProjectSettings& project, const TSummaryChecks& checks,
                                       const TPageMetrics& page, const TMeasureText& measure);

// What printing says when the system names no default printer.
inline const char* const NoDefaultPrinterText = "There is no default printer currently selected";

// The number of pages a layout fills.
int SummaryPageCount(const std::vector<TPlacedText>& texts);

// The host of the maker's web site, as the "Go to products" line names it, is WebSiteHost() of
// project/WebSite.h (installer text 8).

} // namespace velmo
