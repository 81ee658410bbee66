// The designer core's screen in SetupDesigner.exe: the system's message boxes, open and save
// dialogs and font dialog, the start-commands dialog, the preview, printing, publishing.
#include "designer/core/uFontChoice.h"
#include "designer/win32/fDesignerWin32.h"
#include "designer/win32/fPublishDiscWin32.h"
#include "designer/win32/fStartCommandsWin32.h"
#include "designer/win32/uFileDialogsWin32.h"
#include "designer/win32/uPrintWin32.h"
#include "installer/win32/fSoftwareInstallerWin32.h"
#include "installer/win32/uWin32Pictures.h"
#include "platform/win32/Win32Utf8.h"
#include "project/uGlobals.h"

#include <commdlg.h>

namespace {

using platform::win32::Utf8ToWide;
using platform::win32::WideToUtf8;

const std::wstring Caption = Utf8ToWide(DesignerCaption);
// "Data files|*.dat", as the open and save dialogs offer it.
const wchar_t DataFileFilter[] = L"Data files (*.dat)\0*.dat\0";

std::string AskFileName(HWND owner, bool save, const std::string& proposed)
{
    return AskFileNameWin32(owner, save, DataFileFilter, L"dat", proposed);
}

// Brings a font into the form in which the offered and the returned one are compared. The size
// comes separately because LOGFONTW holds a height in pixels; weights from 700 up count as bold,
// so 600 does not.
TFontParts PartsOf(const LOGFONTW& face, int pointSize)
{
    return {WideToUtf8(face.lfFaceName), pointSize, face.lfWeight >= FW_BOLD, face.lfItalic != 0, face.lfUnderline != 0,
            face.lfStrikeOut != 0};
}

// Returns false and leaves `chosen` untouched when the dialog is cancelled or fails; otherwise
// fills it with the stored font merged with the user's changes.
bool ChooseTitleFontWin32(HWND owner, const TFont& stored, TFont& chosen)
{
    // The dialog starts from the stored font, at 72 dots per inch so that its height is points.
    LOGFONTW face{};
    const std::wstring name = Wide(stored.Name);
    // At most 31 characters are copied, and as face starts zeroed, the name stays terminated.
    name.copy(face.lfFaceName, std::min<std::size_t>(name.size(), LF_FACESIZE - 1));
    const HDC screen = GetDC(nullptr);
    // A negative height means the characters' height without the internal leading. At 96 dots per
    // inch, 12 points give -MulDiv(12, 96, 72) = -16.
    face.lfHeight = -MulDiv(stored.Size, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    face.lfWeight = stored.Bold ? FW_BOLD : FW_NORMAL;
    face.lfItalic = stored.Italic;
    face.lfUnderline = stored.Underline;
    face.lfStrikeOut = stored.StrikeOut;
    face.lfCharSet = stored.Charset;
    // Taken before the loop, because ChooseFontW writes the user's choice over face.
    const TFontParts offered = PartsOf(face, stored.Size);
    // Goes round again when the face name is refused; face then still holds what the user picked,
    // so the dialog reopens on it.
    for (;;) {
        CHOOSEFONTW dialog{};
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = owner;
        dialog.lpLogFont = &face;
        // iPointSize counts tenths of a point: 12 points are 120, and the division by 10 below
        // drops any fraction.
        dialog.iPointSize = stored.Size * 10;
        dialog.rgbColors = ToColorRef(stored.Color);
        dialog.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
        if (!ChooseFontW(&dialog))
            return false;
        const TFontParts now = PartsOf(face, dialog.iPointSize / 10);
        // The file keeps the face name as Windows-1252 text.
        if (now.Family != offered.Family)
            if (const auto refused = FontNameRefusal(now.Family)) {
                // A name the user did not change never gets here, so an existing font can keep its
                // name while its size or style is edited.
                MessageBoxW(owner, Utf8ToWide(*refused).c_str(), L"Font", MB_OK | MB_ICONWARNING);
                continue;
            }
        const COLORREF color = dialog.rgbColors;
        // Compared as COLORREF, the dialog's own form. An unchanged colour goes back exactly as it
        // was stored, not as the converted value.
        const bool sameColor = color == ToColorRef(stored.Color);
        chosen = MergeFontChoice(stored, offered, now, sameColor ? stored.Color : static_cast<std::int32_t>(color));
        return true;
    }
}

} // namespace

// Builds the callbacks through which the core reaches this window. They capture `this`, so the
// returned screen must not be used after the window object is gone.
TDesignerScreen TDesignerWindow::DesignerScreen()
{
    TDesignerScreen screen;
    screen.AskSaveChanges = [this](const std::string& text) {
        switch (MessageBoxW(window, Utf8ToWide(text).c_str(), Caption.c_str(), MB_YESNOCANCEL)) {
        case IDYES: return TSaveAnswer::Yes;
        case IDNO: return TSaveAnswer::No;
        // Closing the box or pressing Escape gives IDCANCEL, and a failed MessageBoxW gives 0;
        // both count as Cancel, not as No.
        default: return TSaveAnswer::Cancel;
        }
    };
    screen.Tell = [this](const std::string& text) {
        MessageBoxW(window, Utf8ToWide(text).c_str(), Caption.c_str(), MB_OK);
    };
    screen.AskOpenFileName = [this] { return AskFileName(window, false, {}); };
    screen.AskSaveFileName = [this](const std::string& proposed) { return AskFileName(window, true, proposed); };
    screen.RedrawDocument = [this] { DrawDocument(); };
    screen.AskFont = [this](const TFont& font, TFont& chosen) { return ChooseTitleFontWin32(window, font, chosen); };
    screen.AskStartCommands = [this](TStartCommandsForm& form) { return EditStartCommandsWin32(window, form); };
    screen.ShowPreview = [this] {
        // Declared before the preview that uses them, so the pictures are destroyed after it.
        TPictures pictures(instance);
        TInstallerWindow preview(instance, window, pictures, {true, [this] { commands.DocumentToProject(); }});
        preview.ShowModal();
        SetForegroundWindow(window);
    };
    screen.PrintSummaryPages = [this](const TSummaryChecks& checks) { PrintSummaryWin32(window, Project(), checks); };
    screen.ShowPublishDialog = [this](const std::string& setupExe, const std::string& folder) {
        PublishDiscWin32(window, setupExe, folder);
    };
    return screen;
}
