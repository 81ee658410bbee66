// The designer core's screen in SetupDesigner.exe: the system's message boxes, open and save
// dialogs and font dialog, the start-commands dialog, the preview, printing, publishing.
#include "designer/core/FontChoice.h"
#include "designer/win32/DesignerWindow.h"
#include "designer/win32/FileDialogs.h"
#include "designer/win32/PrintSummary.h"
#include "designer/win32/PublishDiscDialog.h"
#include "designer/win32/StartCommandsDialog.h"
#include "designer/win32/SystemColumnsDialog.h"
#include "gui/win32/Lists.h"
#include "installer/win32/InstallerWindow.h"
#include "installer/win32/Pictures.h"
#include "platform/win32/Utf8.h"
#include "project/Globals.h"

#include <commdlg.h>
#include <dlgs.h>

#include <string>

namespace velmo {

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

TFontParts PartsOf(const LOGFONTW& face, int pointSize)
{
    return {WideToUtf8(face.lfFaceName), pointSize, face.lfWeight >= FW_BOLD, face.lfItalic != 0, face.lfUnderline != 0,
            face.lfStrikeOut != 0};
}

// What the font dialog shows: its face and style, and the size in its size box.
TFontParts Shown(HWND dialog)
{
    LOGFONTW face{};
    SendMessageW(dialog, WM_CHOOSEFONT_GETLOGFONT, 0, reinterpret_cast<LPARAM>(&face));
    wchar_t size[16] = L"";
    GetDlgItemTextW(dialog, cmb3, size, 16);
    return PartsOf(face, _wtoi(size));
}

// The font dialog's hook: the dialog opens at the stored size and style even where it shows
// another face (the stored one is not installed), and what it then shows is what it offered.
struct TFontHook {
    const TFont* Stored = nullptr;
    TFontParts Offered;
};

void ShowStoredSizeAndStyle(HWND dialog, const TFont& stored)
{
    // The dialog hears of each change as if the user had made it.
    const TComboBox sizes(GetDlgItem(dialog, cmb3));
    const std::wstring size = std::to_wstring(stored.Size);
    if (!sizes.SelectText(size) || sizes.Text() != size)
        sizes.SetText(size);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(cmb3, CBN_SELCHANGE), reinterpret_cast<LPARAM>(sizes.Handle()));
    // The style list's rows carry their weight and slant.
    const TComboBox styles(GetDlgItem(dialog, cmb2));
    for (int row = 0; row < styles.Count(); ++row) {
        const auto data = static_cast<DWORD>(styles.RowData(row));
        if ((LOWORD(data) >= FW_BOLD) == stored.Bold && (HIWORD(data) != 0) == stored.Italic) {
            styles.Select(row);
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(cmb2, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(styles.Handle()));
            break;
        }
    }
}

UINT_PTR CALLBACK FontHook(HWND dialog, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return 0;
    auto& hook = *reinterpret_cast<TFontHook*>(reinterpret_cast<CHOOSEFONTW*>(lParam)->lCustData);
    const TFontParts shown = Shown(dialog);
    const TFont& stored = *hook.Stored;
    if (shown.PointSize != stored.Size || shown.Bold != stored.Bold || shown.Italic != stored.Italic)
        ShowStoredSizeAndStyle(dialog, stored);
    hook.Offered = Shown(dialog);
    return 0; // the dialog sets the focus
}

bool ChooseTitleFontWin32(HWND owner, const TFont& stored, TFont& chosen)
{
    // The dialog starts from the stored font, at 72 dots per inch so that its height is points.
    LOGFONTW face{};
    const std::wstring name = Wide(stored.Name);
    name.copy(face.lfFaceName, std::min<std::size_t>(name.size(), LF_FACESIZE - 1));
    const HDC screen = GetDC(nullptr);
    face.lfHeight = -MulDiv(stored.Size, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    face.lfWeight = stored.Bold ? FW_BOLD : FW_NORMAL;
    face.lfItalic = stored.Italic;
    face.lfUnderline = stored.Underline;
    face.lfStrikeOut = stored.StrikeOut;
    face.lfCharSet = stored.Charset;
    for (;;) {
        // What the dialog offers may differ from the stored font (a face this machine lacks): what
        // the user leaves as offered keeps its stored value.
        TFontHook hook{&stored, PartsOf(face, stored.Size)};
        CHOOSEFONTW dialog{};
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = owner;
        dialog.lpLogFont = &face;
        dialog.iPointSize = stored.Size * 10;
        dialog.rgbColors = ToColorRef(stored.Color);
        dialog.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT | CF_ENABLEHOOK;
        dialog.lpfnHook = FontHook;
        dialog.lCustData = reinterpret_cast<LPARAM>(&hook);
        if (!ChooseFontW(&dialog))
            return false;
        const TFontParts now = PartsOf(face, dialog.iPointSize / 10);
        // The file keeps the face name as Windows-1252 text.
        if (now.Family != hook.Offered.Family)
            if (const auto refused = FontNameRefusal(now.Family)) {
                MessageBoxW(owner, Utf8ToWide(*refused).c_str(), L"Font", MB_OK | MB_ICONWARNING);
                continue;
            }
        const COLORREF color = dialog.rgbColors;
        const bool sameColor = color == ToColorRef(stored.Color);
        chosen =
            MergeFontChoice(stored, hook.Offered, now, sameColor ? stored.Color : static_cast<std::int32_t>(color));
        return true;
    }
}

} // namespace

TDesignerScreen TDesignerWindow::DesignerScreen()
{
    TDesignerScreen screen;
    screen.AskSaveChanges = [this](const std::string& text) {
        switch (MessageBoxW(window, Utf8ToWide(text).c_str(), Caption.c_str(), MB_YESNOCANCEL)) {
        case IDYES: return TSaveAnswer::Yes;
        case IDNO: return TSaveAnswer::No;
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
    screen.AskSystemColumns = [this](TSystemColumnsForm& form) { return EditSystemColumnsWin32(window, form); };
    screen.ShowPreview = [this] {
        TPictures pictures(instance);
        TInstallerWindow preview(instance, window, pictures, commands.Project(), system,
                                 {true, [this] { commands.DocumentToProject(); }});
        preview.ShowModal();
        SetForegroundWindow(window);
    };
    screen.PrintSummaryPages = [this](const TProjectSettings& project, const TSummaryChecks& checks) {
        PrintSummaryWin32(window, project, checks);
    };
    screen.ShowPublishDialog = [this](const TProjectSettings& project, const TPublishPrograms& programs,
                                      const std::string& folder) {
        PublishDiscWin32(window, project, programs, folder, system);
    };
    return screen;
}

} // namespace velmo
