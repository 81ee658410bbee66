/*
 * Gathers the user's choices for publishing a disc, has the core turn them into a plan, and runs
 * that plan on a worker while the dialog stays responsive. Publish reads the boxes, stores form
 * and plan in the shared TDialog and starts the worker; the worker reports by posted messages, and
 * PublishingDone collects the outcome and tells the user. SetRunning switches the controls between
 * the two states. Closing waits for the worker, because the TDialog lies on the stack of
 * PublishDiscWin32.
 */
#include "designer/win32/fPublishDiscWin32.h"

#include "designer/core/uPublishForm.h"
#include "designer/core/uPublishWorker.h"
#include "designer/win32/uFileDialogsWin32.h"
#include "disc/uIsoImage.h"
#include "disc/uPublish.h"
#include "disc/uSignature.h"
#include "gui/win32/uControls.h"
#include "gui/win32/uDialogTemplate.h"
#include "gui/win32/uDpi.h"
#include "gui/win32/uWindow.h"
#include "platform/win32/Win32Utf8.h"

#include <commctrl.h>

#include <exception>
#include <initializer_list>
#include <system_error>
#include <utility>
#include <vector>

namespace {

using platform::win32::Utf8ToWide;

// The system's box for a kind of file: a save box where a name is given a suffix, else an open box.
std::string AskFileName(HWND dialog, const TFileKind& kind, const std::string& proposed)
{
    // The patterns are joined with semicolons, as the file box wants them: two patterns A and B
    // become A;B.
    std::string patterns;
    for (const std::string& pattern : kind.Patterns)
        patterns += (patterns.empty() ? "" : ";") + pattern;
    // The filter is a list of strings, each ended by a null, with one more null at the end. The
    // last one comes from c_str, so the text must be handed on as a pointer to the whole string
    // and not copied as a plain C string.
    const std::wstring filter = Utf8ToWide(kind.Description()) + L'\0' + Utf8ToWide(patterns) + L'\0';
    const std::wstring suffix = kind.Suffix ? Utf8ToWide(kind.Suffix) : std::wstring();
    return AskFileNameWin32(dialog, kind.Suffix != nullptr, filter.c_str(), kind.Suffix ? suffix.c_str() : nullptr,
                            proposed);
}
using platform::win32::WideToUtf8;

const wchar_t Caption[] = L"Publish Disc";
// The client size, in the same unscaled units as the places in Controls. The right edge of the
// boxes at 508 leaves a margin of 12.
constexpr int Width = 520;
constexpr int Height = 510;

// The worker's reports to the dialog.
constexpr UINT ImageProgress = WM_APP + 1; // wParam: written kB, lParam: total kB
// Carries no values: PublishingDone fetches the outcome from the worker.
constexpr UINT PublishingEnded = WM_APP + 2;
constexpr UINT DownloadProgress = WM_APP + 3; // wParam: read kB, lParam: total kB

// The identifiers start well above IDOK and IDCANCEL, which the two bottom buttons use. The labels
// have 0, and EnableBox knows them by that.
enum TId : int {
    IdFolder = 100,
    IdBrowseFolder,
    IdImage,
    IdImageFile,
    IdBrowseImage,
    IdLabel,
    IdDownload,
    IdDownloadFile,
    IdBrowseDownload,
    IdCertificate,
    IdBrowseCertificate,
    IdPassword,
    IdSignCommand,
    IdFindings,
    IdStatus,
    IdProgress,
    IdUnavailable,
};

// Labels come before their boxes, so that a label's mnemonic reaches its box.
std::vector<TControlSpec> Controls()
{
    const TPublishCaptions& captions = PublishCaptions();
    const DWORD label = WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE;
    const DWORD box = WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
    const DWORD button = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    // The order counts: it is the order of the Tab key, and EnableBox finds a box's label as the
    // window just before it. A new control must not come between the two.
    return {
        {L"STATIC", label, 0, 0, {12, 12, 100, 35}, Utf8ToWide(captions.Folder)},
        {WC_EDITW, box, WS_EX_CLIENTEDGE, IdFolder, {104, 12, 404, 35}, L""},
        {L"BUTTON", button, 0, IdBrowseFolder, {412, 11, 508, 36}, Utf8ToWide(captions.BrowseFolder)},
        {L"BUTTON",
         WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
         0,
         IdImage,
         {12, 44, 508, 66},
         Utf8ToWide(captions.Image)},
        {L"STATIC", label, 0, 0, {12, 72, 100, 95}, Utf8ToWide(captions.ImageFile)},
        {WC_EDITW, box, WS_EX_CLIENTEDGE, IdImageFile, {104, 72, 404, 95}, L""},
        {L"BUTTON", button, 0, IdBrowseImage, {412, 71, 508, 96}, Utf8ToWide(captions.BrowseImage)},
        {L"STATIC", label, 0, 0, {12, 102, 100, 125}, Utf8ToWide(captions.Label)},
        {WC_EDITW, box, WS_EX_CLIENTEDGE, IdLabel, {104, 102, 404, 125}, L""},
        {L"BUTTON",
         WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
         0,
         IdDownload,
         {12, 132, 508, 154},
         Utf8ToWide(captions.Download)},
        {L"STATIC", label, 0, 0, {12, 162, 100, 185}, Utf8ToWide(captions.DownloadFile)},
        {WC_EDITW, box, WS_EX_CLIENTEDGE, IdDownloadFile, {104, 162, 404, 185}, L""},
        {L"BUTTON", button, 0, IdBrowseDownload, {412, 161, 508, 186}, Utf8ToWide(captions.BrowseDownload)},
        {L"STATIC", label, 0, 0, {12, 192, 100, 215}, Utf8ToWide(captions.Certificate)},
        {WC_EDITW, box, WS_EX_CLIENTEDGE, IdCertificate, {104, 192, 404, 215}, L""},
        {L"BUTTON", button, 0, IdBrowseCertificate, {412, 191, 508, 216}, Utf8ToWide(captions.BrowseCertificate)},
        {L"STATIC", label, 0, 0, {12, 222, 100, 245}, Utf8ToWide(captions.Password)},
        {WC_EDITW, box | ES_PASSWORD, WS_EX_CLIENTEDGE, IdPassword, {104, 222, 404, 245}, L""},
        {L"STATIC", label, 0, 0, {12, 252, 100, 275}, Utf8ToWide(captions.SignCommand)},
        {WC_EDITW, box, WS_EX_CLIENTEDGE, IdSignCommand, {104, 252, 508, 275}, L""},
        {L"STATIC", WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, IdUnavailable, {12, 282, 508, 300}, L""},
        {L"STATIC", label, 0, 0, {12, 302, 508, 320}, Utf8ToWide(captions.Findings)},
        {WC_EDITW,
         WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
         WS_EX_CLIENTEDGE,
         IdFindings,
         {12, 322, 508, 440},
         L""},
        {PROGRESS_CLASSW, 0, 0, IdProgress, {12, 448, 508, 464}, L""},
        {L"STATIC", WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX, 0, IdStatus, {12, 472, 300, 497}, L""},
        {L"BUTTON",
         WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
         0,
         IDOK,
         {316, 472, 408, 497},
         Utf8ToWide(captions.Publish)},
        {L"BUTTON", button, 0, IDCANCEL, {416, 472, 508, 497}, Utf8ToWide(captions.Cancel)},
    };
}

// What the dialog shows and what its worker does, shared between them.
struct TDialog {
    TDialog(const TProjectSettings& published, TPublishPrograms laidDown, platform::IPlatform& platform)
        : project(published), programs(std::move(laidDown)), system(platform)
    {}
    // Held by reference, like the platform below, so both must outlive the dialog; the programs
    // are a copy of its own.
    const TProjectSettings& project;
    const TPublishPrograms programs;
    platform::IPlatform& system;
    std::string folder;
    // The names last proposed from the folder. FolderChanged needs them to tell a proposal still
    // standing in the box from a name the user typed.
    std::string proposedImage;
    std::string proposedDownload;
    bool complete = false;
    bool running = false;
    // The running publication.
    TPublishForm form;
    // Kept with the form until the end, as EndOfPublishing reads both after the worker has
    // finished.
    TPublishPlan plan;
    HWND window = nullptr;
    // Declared last and so destroyed first, while the form and the plan still exist.
    TPublishWorker worker;
};

std::string BoxText(HWND dialog, int id)
{
    return WideToUtf8(WindowText(GetDlgItem(dialog, id)));
}

void SetBoxText(HWND dialog, int id, const std::string& utf8)
{
    SetDlgItemTextW(dialog, id, Utf8ToWide(utf8).c_str());
}

// Multi-line boxes want CR LF.
std::wstring WithCrLf(const std::string& utf8)
{
    // Expects bare line feeds, and turns "a\nb" into "a\r\nb".
    std::wstring text;
    for (wchar_t c : Utf8ToWide(utf8)) {
        if (c == L'\n')
            text += L'\r';
        text += c;
    }
    return text;
}

int Ask(HWND dialog, const std::string& text, UINT style)
{
    return MessageBoxW(dialog, Utf8ToWide(text).c_str(), Caption, style);
}

void RefreshFindings(HWND dialog, TDialog& state)
{
    // Reads the box and not state.folder, which holds just the folder the dialog opened with.
    const std::string folder = BoxText(dialog, IdFolder);
    SetDlgItemTextW(dialog, IdFindings, WithCrLf(FindingsText(state.project, folder, state.complete)).c_str());
}

// Enables a box with the label before it, which then looks as greyed as the box.
void EnableBox(HWND dialog, int id, bool enabled)
{
    // The window before the box counts as its label if it is a static control with identifier 0.
    // For IDOK the one before is the status line, a static too, but its identifier keeps it from
    // being greyed along. A browse button follows its edit box, which is likewise left alone.
    HWND box = GetDlgItem(dialog, id);
    EnableWindow(box, enabled);
    HWND label = GetWindow(box, GW_HWNDPREV);
    wchar_t kind[16] = L"";
    if (label && GetDlgCtrlID(label) == 0 && GetClassNameW(label, kind, 16) && lstrcmpiW(kind, L"Static") == 0)
        EnableWindow(label, enabled);
}

// Lets each check box govern its file controls. It looks at the ticks alone, so it must not be
// called while publishing, when everything is to stay greyed.
void ShowImageChoice(HWND dialog)
{
    const bool image = IsDlgButtonChecked(dialog, IdImage) == BST_CHECKED;
    for (int id : {IdImageFile, IdLabel, IdBrowseImage})
        EnableBox(dialog, id, image);
    const bool download = IsDlgButtonChecked(dialog, IdDownload) == BST_CHECKED;
    for (int id : {IdDownloadFile, IdBrowseDownload})
        EnableBox(dialog, id, download);
}

void FolderChanged(HWND dialog, TDialog& state)
{
    // The image follows the folder until the user names one of their own; the core trims the texts.
    const std::string folder = BoxText(dialog, IdFolder);
    // The old proposal is compared before it is replaced below; the other way round, a name still
    // following the folder would look like one of the user's own.
    SetBoxText(dialog, IdImageFile, ImageAfterFolderChange(BoxText(dialog, IdImageFile), state.proposedImage, folder));
    state.proposedImage = ProposedImage(folder);
    SetBoxText(dialog, IdDownloadFile,
               DownloadAfterFolderChange(BoxText(dialog, IdDownloadFile), state.proposedDownload, folder));
    state.proposedDownload = ProposedDownload(folder);
    RefreshFindings(dialog, state);
}

// Greys the inputs while the worker runs and gives them back afterwards. Cancel is left out of the
// list, as it has to stop the worker. When starting, state.plan must be set before the call, since
// the progress bar depends on it.
void SetRunning(HWND dialog, TDialog& state, bool running)
{
    state.running = running;
    for (int id : std::initializer_list<int>{IdFolder, IdBrowseFolder, IdImage, IdImageFile, IdBrowseImage, IdLabel,
                                             IdDownload, IdDownloadFile, IdBrowseDownload, IdCertificate,
                                             IdBrowseCertificate, IdPassword, IdSignCommand, IDOK})
        EnableBox(dialog, id, !running);
    // The loop above has enabled everything, so what the check boxes and this build do not allow
    // is greyed again here. The sign command stays usable in either case.
    if (!running) {
        ShowImageChoice(dialog);
        for (int id : {IdCertificate, IdBrowseCertificate, IdPassword})
            EnableBox(dialog, id, SigningAvailable());
    }
    HWND progress = GetDlgItem(dialog, IdProgress);
    SendMessageW(progress, PBM_SETPOS, 0, 0);
    // The bar measures the image and the download; a publication with neither shows the status
    // text alone.
    ShowWindow(progress, running && !(state.plan.Image.empty() && state.plan.Download.empty()) ? SW_SHOW : SW_HIDE);
    SetDlgItemTextW(dialog, IdStatus, running ? L"Publishing..." : L"");
}

void Publish(HWND dialog, TDialog& state)
{
    // Filled as a local and moved into the state once the plan stands and the user has agreed, so
    // an early return leaves the state as it was.
    TPublishForm form;
    form.Folder = BoxText(dialog, IdFolder);
    form.MakeImage = IsDlgButtonChecked(dialog, IdImage) == BST_CHECKED;
    form.Image = BoxText(dialog, IdImageFile);
    form.Label = BoxText(dialog, IdLabel);
    form.MakeDownload = IsDlgButtonChecked(dialog, IdDownload) == BST_CHECKED;
    form.Download = BoxText(dialog, IdDownloadFile);
    form.SetupExe = state.programs.SetupExe;
    form.DownloadUnpacker = state.programs.DownloadUnpacker;
    form.Certificate = BoxText(dialog, IdCertificate);
    form.Password = BoxText(dialog, IdPassword);
    form.SignCommand = BoxText(dialog, IdSignCommand);
    TPublishPlan plan = PlanPublish(state.project, form);
    if (!plan.Refusal.empty()) {
        Ask(dialog, plan.Refusal, MB_OK | MB_ICONWARNING);
        return;
    }
    // Stored before the question below, so the command is remembered even if the answer is No.
    StoreSignCommand(state.system, form.SignCommand);
    RefreshFindings(dialog, state);
    if (plan.AskFirst && Ask(dialog, PublishAnywayText(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return;
    // Both moves come before SetRunning and Start, which read the plan from the state.
    state.form = std::move(form);
    state.plan = std::move(plan);
    SetRunning(dialog, state, true);
    // The worker tells its progress and its end to the dialog's thread by messages, in kB.
    const HWND window = state.window;
    try {
        // The messages are posted, not sent: a sent one would hold the worker until the dialog's
        // thread answered, and that thread may itself be waiting in Finish.
        state.worker.Start(
            state.project, state.plan.Request,
            [window](TPublishStage stage, std::uint64_t done, std::uint64_t total) {
                // Bytes are divided by 1024 so that large sizes fit a 32-bit parameter:
                // 5,368,709,120 bytes, too many for 32 bits, travel as 5,242,880 kB. A total below
                // 1024 bytes becomes 0, which DialogProc passes over.
                PostMessageW(window, stage == TPublishStage::Image ? ImageProgress : DownloadProgress,
                             static_cast<WPARAM>(done >> 10), static_cast<LPARAM>(total >> 10));
            },
            [window] { PostMessageW(window, PublishingEnded, 0, 0); });
    } catch (const std::system_error&) {
        // No thread could be started, so no end message will come; the controls are given back
        // here instead.
        SetRunning(dialog, state, false);
        Ask(dialog, NoThreadText(), MB_OK | MB_ICONERROR);
    }
}

// Runs on the dialog's thread once the worker has posted its end. The outcome is fetched first,
// then the controls are freed and the findings read anew, as the folder may have changed. The
// message comes before EndDialog, so it still has a window to stand over.
void PublishingDone(HWND dialog, TDialog& state)
{
    const TPublishOutcome outcome = state.worker.Finish();
    SetRunning(dialog, state, false);
    RefreshFindings(dialog, state);
    const TPublishEnd end = EndOfPublishing(state.form, state.plan, outcome);
    if (!end.Text.empty())
        Ask(dialog, end.Text, MB_OK | (end.Failed ? MB_ICONERROR : MB_ICONINFORMATION));
    if (end.Close)
        EndDialog(dialog, IDOK);
}

void Build(HWND dialog, TDialog& state)
{
    const int dpi = DpiOf(dialog);
    SetWindowTextW(dialog, Caption);
    CentreWithClientSize(dialog, Scaled(Width, dpi), Scaled(Height, dpi), true);
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    // The controls are made first, as everything below reaches them by identifier.
    for (const auto& row : Controls())
        MakeControl(dialog, row, dpi, font);
    SetBoxText(dialog, IdFolder, state.folder);
    state.proposedImage = ProposedImage(state.folder);
    SetBoxText(dialog, IdImageFile, state.proposedImage);
    state.proposedDownload = ProposedDownload(state.folder);
    SetBoxText(dialog, IdDownloadFile, state.proposedDownload);
    // The default label appears as a grey hint while the box stays empty, so an untouched box
    // reaches the form as an empty label.
    SendMessageW(GetDlgItem(dialog, IdLabel), EM_SETCUEBANNER, TRUE,
                 reinterpret_cast<LPARAM>(Utf8ToWide(DefaultVolumeLabel(state.project)).c_str()));
    // Limits what the user can type; text set by the program is not cut by it.
    SendMessageW(GetDlgItem(dialog, IdLabel), EM_LIMITTEXT, VolumeLabelLength, 0);
    SendMessageW(GetDlgItem(dialog, IdCertificate), EM_SETCUEBANNER, TRUE,
                 reinterpret_cast<LPARAM>(Utf8ToWide(PublishFiles().CertificateHint).c_str()));
    SendMessageW(GetDlgItem(dialog, IdSignCommand), EM_SETCUEBANNER, TRUE,
                 reinterpret_cast<LPARAM>(Utf8ToWide(PublishFiles().SignCommandHint).c_str()));
    SetBoxText(dialog, IdSignCommand, StoredSignCommand(state.system));
    // The bar counts in thousandths, matching the factor of 1000 in DialogProc.
    SendMessageW(GetDlgItem(dialog, IdProgress), PBM_SETRANGE32, 0, 1000);
    // What this build cannot do is said where it would be.
    if (!SigningAvailable())
        SetBoxText(dialog, IdUnavailable,
                   "This build signs with a sign command, not a certificate file: give your signing tool's command.");
    // Also sets the state the dialog opens in: neither check box is ticked yet, so the image and
    // download boxes start greyed.
    SetRunning(dialog, state, false);
    RefreshFindings(dialog, state);
    SetFocus(GetDlgItem(dialog, IdFolder));
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<TDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        // Stored before Build, because the controls made there already send WM_COMMAND to this
        // procedure.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        reinterpret_cast<TDialog*>(lParam)->window = dialog;
        Build(dialog, *reinterpret_cast<TDialog*>(lParam));
        return FALSE; // the focus is set
    case ImageProgress:
    case DownloadProgress:
        // A total of 0 would divide by zero. The product is formed in 64 bits, since 5,242,880 kB
        // times 1000 exceeds 32; 1,310,720 of 5,242,880 kB gives 250, a quarter of the bar.
        if (state->running && lParam > 0) {
            SendMessageW(
                GetDlgItem(dialog, IdProgress), PBM_SETPOS,
                static_cast<WPARAM>(static_cast<std::uint64_t>(wParam) * 1000 / static_cast<std::uint64_t>(lParam)), 0);
            // Back to bytes for the text; the part of a kB cut off by the worker's shift is lost,
            // which matters little in a progress line.
            SetBoxText(dialog, IdStatus,
                       ProgressText(static_cast<std::uint64_t>(wParam) << 10, static_cast<std::uint64_t>(lParam) << 10,
                                    StageName(message == ImageProgress ? TPublishStage::Image
                                                                       : TPublishStage::DownloadProgram)));
        }
        return TRUE;
    case PublishingEnded: PublishingDone(dialog, *state); return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        // For the colour messages a dialog procedure returns the brush itself, not TRUE. Without
        // special colours FALSE leaves the drawing to the system.
        if (const auto colours = DisabledColours(message, wParam, lParam))
            return static_cast<INT_PTR>(*colours);
        return FALSE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        // An exception must not pass through the system's code that called this procedure, so it
        // ends here as a message and the dialog stays open.
        try {
            switch (id) {
            case IDOK: Publish(dialog, *state); return TRUE;
            case IDCANCEL:
                // Cancel while publishing stops it; the dialog closes once it has.
                if (state->running) {
                    // This merely asks the worker to stop. Ending the dialog now would take the
                    // TDialog away under it, so the closing is left to PublishingDone.
                    state->worker.Cancel();
                    SetDlgItemTextW(dialog, IdStatus, L"Cancelling...");
                } else {
                    EndDialog(dialog, IDCANCEL);
                }
                return TRUE;
            case IdFolder:
                // Waits until the user leaves the box, so the names and findings are not worked
                // out for each letter typed.
                if (code == EN_KILLFOCUS)
                    FolderChanged(dialog, *state);
                return TRUE;
            case IdBrowseFolder:
                if (const std::string folder = AskFolderNameWin32(dialog, L"Disc Folder", BoxText(dialog, IdFolder));
                    !folder.empty()) {
                    SetBoxText(dialog, IdFolder, folder);
                    // Setting the text does not count as leaving the box, so the follow-up is
                    // called directly.
                    FolderChanged(dialog, *state);
                }
                return TRUE;
            case IdImage: ShowImageChoice(dialog); return TRUE;
            case IdBrowseImage:
                if (const std::string image = AskFileName(dialog, PublishFiles().Image, BoxText(dialog, IdImageFile));
                    !image.empty()) {
                    SetBoxText(dialog, IdImageFile, image);
                    // Choosing a file implies wanting the image. CheckDlgButton sends no click
                    // message, so the boxes are enabled by the call below.
                    CheckDlgButton(dialog, IdImage, BST_CHECKED);
                    ShowImageChoice(dialog);
                }
                return TRUE;
            case IdDownload: ShowImageChoice(dialog); return TRUE;
            case IdBrowseDownload:
                if (const std::string program =
                        AskFileName(dialog, PublishFiles().Download, BoxText(dialog, IdDownloadFile));
                    !program.empty()) {
                    SetBoxText(dialog, IdDownloadFile, program);
                    CheckDlgButton(dialog, IdDownload, BST_CHECKED);
                    ShowImageChoice(dialog);
                }
                return TRUE;
            case IdBrowseCertificate:
                // No name is proposed, and an empty answer leaves the box as it was.
                if (const std::string file = AskFileName(dialog, PublishFiles().Certificate, {}); !file.empty())
                    SetBoxText(dialog, IdCertificate, file);
                return TRUE;
            default: return FALSE;
            }
        } catch (const std::exception& error) {
            Ask(dialog, error.what(), MB_OK | MB_ICONERROR);
            return TRUE;
        }
    }
    default: return FALSE;
    }
}

} // namespace

void PublishDiscWin32(HWND owner, const TProjectSettings& project, const TPublishPrograms& programs,
                      const std::string& folder, platform::IPlatform& system)
{
    // The state lives on this stack for as long as the modal dialog runs. The result is not passed
    // on; the user has been told by then.
    TDialog state(project, programs, system);
    state.folder = folder;
    RunDialog(owner, DialogProc, reinterpret_cast<LPARAM>(&state));
}
