/*
 * Prints the project's summary on the default printer. Every text is first measured on the
 * printer's own device context and placed by LayoutSummary, then drawn page by page with the same
 * fonts, so the measured sizes hold on paper. Failures to find or use the printer are shown to the
 * user and returned as false, while exceptions go on to the caller once the device context is
 * deleted.
 */
#include "designer/win32/PrintSummary.h"

#include "designer/core/DesignerCommands.h"
#include "gui/win32/FontHandle.h"
#include "platform/win32/Utf8.h"

#include <winspool.h>

#include <map>
#include <string>

namespace velmo {

namespace {

// Arial 10 pt at the printer's resolution: bold for headings and bold texts, headings underlined.
class TSummaryFonts {
public:
    explicit TSummaryFonts(HDC dc) : dc(dc) {}
    ~TSummaryFonts()
    {
        for (auto& [style, font] : fonts)
            DeleteObject(font);
    }
    // A copy would delete the same fonts a second time.
    TSummaryFonts(const TSummaryFonts&) = delete;
    TSummaryFonts& operator=(const TSummaryFonts&) = delete;

    // Makes each style's font at its first use and keeps it for the later ones. At 600 dpi the
    // height is MulDiv(10, 600, 72) = 83 dots.
    HFONT Of(TSummaryStyle style)
    {
        HFONT& font = fonts[style];
        if (!font)
            font = CreateFontW(-MulDiv(10, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0,
                               style == TSummaryStyle::Regular ? FW_NORMAL : FW_BOLD, FALSE,
                               style == TSummaryStyle::Heading, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Arial");
        return font;
    }

private:
    HDC dc;
    std::map<TSummaryStyle, HFONT> fonts;
};

std::wstring DefaultPrinter()
{
    // The first call only asks for the length, which counts the terminating zero: a name of 5
    // characters gives 6, and the zero is cut off again below. No default printer leaves 0.
    DWORD size = 0;
    GetDefaultPrinterW(nullptr, &size);
    if (size == 0)
        return {};
    std::wstring name(size, L'\0');
    if (!GetDefaultPrinterW(name.data(), &size))
        return {};
    name.resize(size > 0 ? size - 1 : 0);
    return name;
}

void ShowError(HWND window, const std::string& text)
{
    MessageBoxW(window, platform::win32::Utf8ToWide(text).c_str(), platform::win32::Utf8ToWide(DesignerCaption).c_str(),
                MB_OK | MB_ICONERROR);
}

} // namespace

bool PrintSummaryWin32(HWND window, const TProjectSettings& project, const TSummaryChecks& checks)
{
    const std::wstring printer = DefaultPrinter();
    if (printer.empty()) {
        ShowError(window, NoDefaultPrinterText);
        return false;
    }
    HDC dc = CreateDCW(L"WINSPOOL", printer.c_str(), nullptr, nullptr);
    if (!dc) {
        ShowError(window, "The print job could not be started on " + platform::win32::WideToUtf8(printer));
        return false;
    }
    // Destroyed on return, after DeleteDC, as a font should not be deleted while a device context
    // has it selected.
    TSummaryFonts fonts(dc);
    // The printable area in dots, not the whole sheet.
    const TPageMetrics page{GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
    auto measure = [&](const std::string& text, TSummaryStyle style) {
        SelectObject(dc, fonts.Of(style));
        const std::wstring wide = platform::win32::Utf8ToWide(text);
        SIZE size{};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        return TTextSize{static_cast<int>(size.cx), static_cast<int>(metrics.tmHeight)};
    };
    bool printed = false;
    try {
        // Laid out in full before the job starts, so a project that cannot be printed prints nothing.
        const auto texts = LayoutSummary(project, checks, page, measure);
        const std::wstring name = L"Summary " + Wide(project.ProductNumber);
        DOCINFOW document{sizeof document, name.c_str(), nullptr, nullptr, 0};
        if (StartDocW(dc, &document) > 0) {
            printed = StartPage(dc) > 0;
            int shown = 0;
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, RGB(0, 0, 0));
            for (const auto& text : texts) {
                // Moves on to the text's page, counting from 0. A jump from page 0 to page 2 ends
                // and starts a page twice, leaving page 1 blank. There is no way back, so the
                // texts must come in page order.
                for (; printed && shown < text.Page; ++shown)
                    printed = EndPage(dc) > 0 && StartPage(dc) > 0;
                SelectObject(dc, fonts.Of(text.Style));
                const std::wstring wide = platform::win32::Utf8ToWide(text.Text);
                printed = printed && TextOutW(dc, text.X, text.Y, wide.c_str(), static_cast<int>(wide.size()));
            }
            // EndPage and EndDoc stand before the && so that they run even after a failure, which
            // closes the job either way.
            printed = EndPage(dc) > 0 && printed;
            printed = EndDoc(dc) > 0 && printed;
        }
    } catch (...) {
        DeleteDC(dc);
        throw;
    }
    DeleteDC(dc);
    if (!printed)
        ShowError(window, "The print job could not be started on " + platform::win32::WideToUtf8(printer));
    return printed;
}

} // namespace velmo
