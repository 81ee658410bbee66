/*
 * Collects the choices for a disc in a modal dialog, has the core turn them into a plan, and
 * carries the plan out on a worker thread. One TDialog on the stack of PublishDiscWin32 holds the
 * controls, the plan and the worker; its address arrives with WM_INITDIALOG and is kept in
 * DWLP_USER for later messages. Build fills the boxes before Connect attaches the handlers.
 * Publish gathers the form, locks the controls and starts the worker, which reports back by posted
 * messages, so the controls are touched on the dialog's thread alone. PublishingDone then collects
 * the outcome, unlocks the controls and may close the dialog.
 */
#include "designer/win32/PublishDiscDialog.h"

#include "designer/core/PublishForm.h"
#include "designer/core/PublishWorker.h"
#include "designer/win32/FileDialogs.h"
#include "disc/IsoImage.h"
#include "disc/Publish.h"
#include "disc/Signature.h"
#include "gui/win32/Buttons.h"
#include "gui/win32/CommandEvents.h"
#include "gui/win32/DialogTemplate.h"
#include "gui/win32/DisabledColours.h"
#include "gui/win32/Dpi.h"
#include "gui/win32/Edit.h"
#include "gui/win32/ProgressBar.h"
#include "gui/win32/Statics.h"
#include "gui/win32/Window.h"
#include "platform/win32/Utf8.h"

#include <exception>
#include <initializer_list>
#include <system_error>
#include <utility>
#include <vector>

namespace velmo {

namespace {

using platform::win32::Utf8ToWide;

// The system's box for a kind of file: a save box where a name is given a suffix, else an open box.
std::string AskFileName(HWND dialog, const TFileKind& kind, const std::string& proposed)
{
    // Joined with semicolons, the form one filter entry takes: two patterns *.a and *.b become
    // "*.a;*.b".
    std::string patterns;
    for (const std::string& pattern : kind.Patterns)
        patterns += (patterns.empty() ? "" : ";") + pattern;
    // A Win32 filter is a description and its patterns, each ended by a null, with one more null
    // ending the list; c_str() supplies that last one.
    const std::wstring filter = Utf8ToWide(kind.Description()) + L'\0' + Utf8ToWide(patterns) + L'\0';
    const std::wstring suffix = kind.Suffix ? Utf8ToWide(kind.Suffix) : std::wstring();
    // A kind without a suffix is passed on as a null pointer, not as an empty string.
    return AskFileNameWin32(dialog, kind.Suffix != nullptr, filter.c_str(), kind.Suffix ? suffix.c_str() : nullptr,
                            proposed);
}
using platform::win32::WideToUtf8;

const wchar_t Caption[] = L"Publish Disc";
// Client size before scaling, in the units of the rectangles in MakeControls. The lowest row there
// ends at 497, so another row needs a larger Height.
constexpr int Width = 520;
constexpr int Height = 510;

// The worker's reports to the dialog.
constexpr UINT ImageProgress = WM_APP + 1; // wParam: written kB, lParam: total kB
// Carries no data: PublishingDone fetches the outcome from the worker itself.
constexpr UINT PublishingEnded = WM_APP + 2;
constexpr UINT DownloadProgress = WM_APP + 3; // wParam: read kB, lParam: total kB

// An edit box with the label before it, which greys with it.
struct TLabelledBox {
    TLabel Label;
    TEdit Box;
    void SetEnabled(bool enabled) const
    {
        Label.SetEnabled(enabled);
        Box.SetEnabled(enabled);
    }
};

// The dialog's controls, made in the order Tab follows: a label before its box, so that the
// label's mnemonic reaches its box.
struct TPublishControls {
    TLabelledBox Folder;
    TButton BrowseFolder;
    TCheckBox Image;
    TLabelledBox ImageFile;
    TButton BrowseImage;
    TLabelledBox Label;
    TCheckBox Download;
    TLabelledBox DownloadFile;
    TButton BrowseDownload;
    TLabelledBox Certificate;
    TButton BrowseCertificate;
    TLabelledBox Password;
    TLabelledBox SignCommand;
    // Filled in Build only when SigningAvailable() is false, otherwise left blank.
    TLabel Unavailable;
    TEdit Findings;
    TProgressBar Progress;
    TLabel Status;
    TButton Publish;
    TButton Cancel;
};

// Rectangles are left, top, right, bottom before scaling; the dpi travels beside them in
// TCreateArgs. The returned struct is a set of handles, and the windows themselves belong to the
// dialog.
TPublishControls MakeControls(HWND dialog, int dpi, HFONT font)
{
    const TPublishCaptions& captions = PublishCaptions();
    const auto args = [&](RECT place, const std::string& text = {}, DWORD style = 0, int id = 0) {
        return TCreateArgs{dialog, place, dpi, font, Utf8ToWide(text), style, id};
    };
    const auto labelled = [&](RECT label, const std::string& caption, RECT box, DWORD style = 0) {
        const TLabel made = TLabel::Create(args(label, caption, SS_CENTERIMAGE));
        return TLabelledBox{made, TEdit::Create(args(box, {}, style))};
    };
    TPublishControls c;
    c.Folder = labelled({12, 12, 100, 35}, captions.Folder, {104, 12, 404, 35});
    // Browse buttons stand one unit above and below their box: the box spans 12 to 35, the button
    // 11 to 36.
    c.BrowseFolder = TButton::Create(args({412, 11, 508, 36}, captions.BrowseFolder));
    c.Image = TCheckBox::Create(args({12, 44, 508, 66}, captions.Image));
    c.ImageFile = labelled({12, 72, 100, 95}, captions.ImageFile, {104, 72, 404, 95});
    c.BrowseImage = TButton::Create(args({412, 71, 508, 96}, captions.BrowseImage));
    c.Label = labelled({12, 102, 100, 125}, captions.Label, {104, 102, 404, 125});
    c.Download = TCheckBox::Create(args({12, 132, 508, 154}, captions.Download));
    c.DownloadFile = labelled({12, 162, 100, 185}, captions.DownloadFile, {104, 162, 404, 185});
    c.BrowseDownload = TButton::Create(args({412, 161, 508, 186}, captions.BrowseDownload));
    c.Certificate = labelled({12, 192, 100, 215}, captions.Certificate, {104, 192, 404, 215});
    c.BrowseCertificate = TButton::Create(args({412, 191, 508, 216}, captions.BrowseCertificate));
    // ES_PASSWORD masks only what is drawn; BoxText still reads the typed text.
    c.Password = labelled({12, 222, 100, 245}, captions.Password, {104, 222, 404, 245}, ES_PASSWORD);
    c.SignCommand = labelled({12, 252, 100, 275}, captions.SignCommand, {104, 252, 508, 275});
    c.Unavailable = TLabel::Create(args({12, 282, 508, 300}, {}, SS_NOPREFIX));
    // The handle is not kept, as nothing changes this heading later.
    TLabel::Create(args({12, 302, 508, 320}, captions.Findings, SS_CENTERIMAGE));
    c.Findings = TEdit::CreateMultiLine(args({12, 322, 508, 440}, {}, ES_READONLY));
    TCreateArgs bar = args({12, 448, 508, 464});
    bar.Visible = false; // shown while an image or a download program is written
    c.Progress = TProgressBar::Create(bar);
    // SS_NOPREFIX shows an ampersand in the text as it is instead of underlining the next letter.
    c.Status = TLabel::Create(args({12, 472, 300, 497}, {}, SS_CENTERIMAGE | SS_NOPREFIX));
    // The dialog manager sends IDOK for Enter and IDCANCEL for Escape, so with these ids the keys
    // and the two buttons reach the same cases in DialogProc.
    c.Publish = TButton::Create(args({316, 472, 408, 497}, captions.Publish, BS_DEFPUSHBUTTON, IDOK));
    c.Cancel = TButton::Create(args({416, 472, 508, 497}, captions.Cancel, 0, IDCANCEL));
    return c;
}

// What the dialog shows and what its worker does, shared between them.
struct TDialog {
    TDialog(const TProjectSettings& published, TPublishPrograms laidDown, platform::IPlatform& platform)
        : Project(published), Programs(std::move(laidDown)), System(platform)
    {}
    // Bound to the caller's object, as System is, so both must outlive the dialog.
    const TProjectSettings& Project;
    const TPublishPrograms Programs;
    platform::IPlatform& System;
    // Read once, by Build; from then on the folder box holds the current folder.
    std::string Folder;
    // The last names proposed, kept so that a folder change can tell an untouched proposal from a
    // name the user typed.
    std::string ProposedImage;
    std::string ProposedDownload;
    bool Complete = false;
    // Set only by SetRunning. It decides whether Cancel stops the worker or closes the dialog, and
    // whether progress messages count.
    bool Running = false;
    // The running publication.
    TPublishForm Form;
    // SetRunning reads it to decide on the progress bar, and EndOfPublishing reads it at the end,
    // so it is stored before the worker starts.
    TPublishPlan Plan;
    // Set before Build runs; the worker's callbacks copy this handle.
    HWND Window = nullptr;
    TPublishControls Controls;
    TCommandEvents Events;
    // Declared last and so destroyed first, while the members above still exist.
    TPublishWorker Worker;
};

std::string BoxText(const TEdit& box)
{
    return WideToUtf8(box.Text());
}

// Takes the base TControl, so labels such as Status can be filled as well as boxes.
void SetBoxText(const TControl& box, const std::string& utf8)
{
    box.SetText(Utf8ToWide(utf8));
}

// Multi-line boxes want CR LF.
std::wstring WithCrLf(const std::string& utf8)
{
    std::wstring text;
    for (wchar_t c : Utf8ToWide(utf8)) {
        // "a\nb" becomes "a\r\nb". A text that already had CR LF would get a second CR, so callers
        // pass bare line feeds.
        if (c == L'\n')
            text += L'\r';
        text += c;
    }
    return text;
}

// Returns the id of the button pressed, which Publish compares with IDYES.
int Ask(HWND dialog, const std::string& text, UINT style)
{
    return MessageBoxW(dialog, Utf8ToWide(text).c_str(), Caption, style);
}

// Checks the folder as the box shows it now, not the one first proposed.
void RefreshFindings(TDialog& state)
{
    const std::string folder = BoxText(state.Controls.Folder.Box);
    state.Controls.Findings.SetText(WithCrLf(FindingsText(state.Project, folder, state.Complete)));
}

// Greys what belongs to an unticked choice. It enables as well as disables, so it must not run
// while the controls are locked for publishing.
void ShowImageChoice(const TPublishControls& c)
{
    const bool image = c.Image.Ticked();
    c.ImageFile.SetEnabled(image);
    c.Label.SetEnabled(image);
    c.BrowseImage.SetEnabled(image);
    const bool download = c.Download.Ticked();
    c.DownloadFile.SetEnabled(download);
    c.BrowseDownload.SetEnabled(download);
}

void FolderChanged(TDialog& state)
{
    // The image follows the folder until the user names one of their own; the core trims the texts.
    const TPublishControls& c = state.Controls;
    const std::string folder = BoxText(c.Folder.Box);
    // The old proposal is compared first and replaced afterwards. Stored the other way round, an
    // untouched box would no longer match it and would pass for the user's own name.
    SetBoxText(c.ImageFile.Box, ImageAfterFolderChange(BoxText(c.ImageFile.Box), state.ProposedImage, folder));
    state.ProposedImage = ProposedImage(folder);
    SetBoxText(c.DownloadFile.Box,
               DownloadAfterFolderChange(BoxText(c.DownloadFile.Box), state.ProposedDownload, folder));
    state.ProposedDownload = ProposedDownload(folder);
    RefreshFindings(state);
}

// Locks or unlocks the form, and gives it its first state when Build calls it with false. Cancel
// is in neither list, so it stays usable throughout.
void SetRunning(TDialog& state, bool running)
{
    state.Running = running;
    const TPublishControls& c = state.Controls;
    for (const TLabelledBox& box :
         {c.Folder, c.ImageFile, c.Label, c.DownloadFile, c.Certificate, c.Password, c.SignCommand})
        box.SetEnabled(!running);
    // The controls have different types, so the list names their base type TControl to hold them
    // together.
    for (const TControl& control : std::initializer_list<TControl>{c.BrowseFolder, c.Image, c.BrowseImage, c.Download,
                                                                   c.BrowseDownload, c.BrowseCertificate, c.Publish})
        control.SetEnabled(!running);
    // Must follow the loops above, which have just enabled everything: here the parts that the
    // ticks or this build rule out are greyed again. The sign command stays enabled in either
    // case.
    if (!running) {
        ShowImageChoice(c);
        c.Certificate.SetEnabled(SigningAvailable());
        c.BrowseCertificate.SetEnabled(SigningAvailable());
        c.Password.SetEnabled(SigningAvailable());
    }
    c.Progress.SetPosition(0);
    // A plan that writes neither image nor download program has no sizes to report, so the bar
    // stays hidden.
    c.Progress.SetVisible(running && !(state.Plan.Image.empty() && state.Plan.Download.empty()));
    c.Status.SetText(running ? L"Publishing..." : L"");
}

// Starts nothing if the plan is refused, the user declines or no thread can be made; in each case
// the dialog stays open with its texts as typed.
void Publish(HWND dialog, TDialog& state)
{
    const TPublishControls& c = state.Controls;
    TPublishForm form;
    form.Folder = BoxText(c.Folder.Box);
    form.MakeImage = c.Image.Ticked();
    form.Image = BoxText(c.ImageFile.Box);
    form.Label = BoxText(c.Label.Box);
    form.MakeDownload = c.Download.Ticked();
    form.Download = BoxText(c.DownloadFile.Box);
    form.SetupExe = state.Programs.SetupExe;
    form.DownloadUnpacker = state.Programs.DownloadUnpacker;
    form.Certificate = BoxText(c.Certificate.Box);
    form.Password = BoxText(c.Password.Box);
    form.SignCommand = BoxText(c.SignCommand.Box);
    // Planned from locals, so the stored form and plan change only once this attempt goes ahead.
    TPublishPlan plan = PlanPublish(state.Project, form);
    if (!plan.Refusal.empty()) {
        Ask(dialog, plan.Refusal, MB_OK | MB_ICONWARNING);
        return;
    }
    // Stored once the plan is accepted but before the question below, so the command is remembered
    // even when the answer is No.
    StoreSignCommand(state.System, form.SignCommand);
    RefreshFindings(state);
    // No is the default button, so a hasty Enter does not publish.
    if (plan.AskFirst && Ask(dialog, PublishAnywayText(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return;
    // Both are stored before SetRunning, which looks at the plan; the locals are empty after the
    // move and must not be used below.
    state.Form = std::move(form);
    state.Plan = std::move(plan);
    SetRunning(state, true);
    // The worker tells its progress and its end to the dialog's thread by messages, in kB.
    const HWND window = state.Window;
    // The callbacks capture the window handle by value and nothing of `state`, which belongs to
    // the dialog's thread.
    try {
        state.Worker.Start(
            state.Project, state.Plan.Request,
            [window](TPublishStage stage, std::uint64_t done, std::uint64_t total) {
                // Posting does not make the worker wait for the dialog. In a 32-bit program a
                // parameter has 32 bits: 5 GB is 5,368,709,120 bytes and would not fit, but
                // 5,242,880 kB does.
                PostMessageW(window, stage == TPublishStage::Image ? ImageProgress : DownloadProgress,
                             static_cast<WPARAM>(done >> 10), static_cast<LPARAM>(total >> 10));
            },
            [window] { PostMessageW(window, PublishingEnded, 0, 0); });
    } catch (const std::system_error&) {
        // No worker runs, so no PublishingEnded will come; the controls are unlocked here instead.
        SetRunning(state, false);
        Ask(dialog, NoThreadText(), MB_OK | MB_ICONERROR);
    }
}

void PublishingDone(HWND dialog, TDialog& state)
{
    // Collected first, before the unlocked Publish button can start the worker again.
    const TPublishOutcome outcome = state.Worker.Finish();
    SetRunning(state, false);
    RefreshFindings(state);
    // Judged by the form and plan stored at the start. Whether the dialog closes is a separate
    // answer from whether publishing failed.
    const TPublishEnd end = EndOfPublishing(state.Form, state.Plan, outcome);
    if (!end.Text.empty())
        Ask(dialog, end.Text, MB_OK | (end.Failed ? MB_ICONERROR : MB_ICONINFORMATION));
    if (end.Close)
        EndDialog(dialog, IDOK);
}

// A file box's Browse button: the chosen file goes in the box and ticks what makes it.
void Browse(HWND dialog, const TFileKind& kind, const TEdit& box, const TCheckBox* making, TDialog& state)
{
    // A null `making`, as for the certificate, means that no tick goes with the file, and the box
    // then starts without a proposed name.
    const std::string file = AskFileName(dialog, kind, making ? BoxText(box) : std::string());
    // An empty name means nothing was chosen; box and tick stay as they were.
    if (file.empty())
        return;
    SetBoxText(box, file);
    if (making) {
        // Windows sends no click for a tick set from code, so the boxes are enabled by the call
        // below.
        making->SetTicked(true);
        ShowImageChoice(state.Controls);
    }
}

// What the user's clicks and changes do.
void Connect(HWND dialog, TDialog& state)
{
    // The handlers keep a reference to `state`, which outlives the dialog and its events.
    const TPublishControls& c = state.Controls;
    TCommandEvents& events = state.Events;
    // Acts when the box is left, so half-typed paths are neither checked nor used for proposals.
    events.OnFocusLost(c.Folder.Box, [&state] { FolderChanged(state); });
    events.OnClick(c.BrowseFolder, [dialog, &state] {
        const TEdit& box = state.Controls.Folder.Box;
        if (const std::string folder = AskFolderNameWin32(dialog, L"Disc Folder", BoxText(box)); !folder.empty()) {
            SetBoxText(box, folder);
            // Filling the box from code is no loss of focus, so the change is passed on here.
            FolderChanged(state);
        }
    });
    events.OnToggle(c.Image, [&state](bool) { ShowImageChoice(state.Controls); });
    events.OnToggle(c.Download, [&state](bool) { ShowImageChoice(state.Controls); });
    events.OnClick(c.BrowseImage, [dialog, &state] {
        Browse(dialog, PublishFiles().Image, state.Controls.ImageFile.Box, &state.Controls.Image, state);
    });
    events.OnClick(c.BrowseDownload, [dialog, &state] {
        Browse(dialog, PublishFiles().Download, state.Controls.DownloadFile.Box, &state.Controls.Download, state);
    });
    events.OnClick(c.BrowseCertificate, [dialog, &state] {
        Browse(dialog, PublishFiles().Certificate, state.Controls.Certificate.Box, nullptr, state);
    });
}

void Build(HWND dialog, TDialog& state)
{
    const int dpi = DpiOf(dialog);
    SetWindowTextW(dialog, Caption);
    CentreWithClientSize(dialog, Scaled(Width, dpi), Scaled(Height, dpi), true);
    state.Controls = MakeControls(dialog, dpi, DialogFontOf(dialog));
    const TPublishControls& c = state.Controls;
    SetBoxText(c.Folder.Box, state.Folder);
    state.ProposedImage = ProposedImage(state.Folder);
    SetBoxText(c.ImageFile.Box, state.ProposedImage);
    state.ProposedDownload = ProposedDownload(state.Folder);
    SetBoxText(c.DownloadFile.Box, state.ProposedDownload);
    // The banner only shows the default; the box stays empty and Publish hands on an empty label.
    c.Label.Box.SetCueBanner(Utf8ToWide(DefaultVolumeLabel(state.Project)));
    c.Label.Box.LimitText(VolumeLabelLength);
    c.Certificate.Box.SetCueBanner(Utf8ToWide(PublishFiles().CertificateHint));
    c.SignCommand.Box.SetCueBanner(Utf8ToWide(PublishFiles().SignCommandHint));
    SetBoxText(c.SignCommand.Box, StoredSignCommand(state.System));
    // Positions are thousandths of the total, as DialogProc computes them.
    c.Progress.SetRange(1000);
    // What this build cannot do is said where it would be.
    if (!SigningAvailable())
        SetBoxText(c.Unavailable,
                   "This build signs with a sign command, not a certificate file: give your signing tool's command.");
    // Nothing is ticked yet, so the image and download boxes start greyed.
    SetRunning(state, false);
    RefreshFindings(state);
    // Connected after the filling above, so that it sets off no handler.
    Connect(dialog, state);
    c.Folder.Box.Focus();
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG has stored the pointer, which is why that case works from lParam.
    auto* state = reinterpret_cast<TDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        // Stored before Build, since creating and filling controls already sends WM_COMMAND to
        // this procedure.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        reinterpret_cast<TDialog*>(lParam)->Window = dialog;
        Build(dialog, *reinterpret_cast<TDialog*>(lParam));
        return FALSE; // the focus is set
    case ImageProgress:
    case DownloadProgress:
        // A total below 1024 bytes arrives as 0 kB; skipping it avoids a division by zero.
        if (state->Running && lParam > 0) {
            // 300,000 of 1,200,000 kB gives position 250. Widened first, because 5,242,880 times
            // 1000 would overflow 32 bits.
            state->Controls.Progress.SetPosition(
                static_cast<int>(static_cast<std::uint64_t>(wParam) * 1000 / static_cast<std::uint64_t>(lParam)));
            SetBoxText(state->Controls.Status,
                       ProgressText(static_cast<std::uint64_t>(wParam) << 10, static_cast<std::uint64_t>(lParam) << 10,
                                    StageName(message == ImageProgress ? TPublishStage::Image
                                                                       : TPublishStage::DownloadProgram)));
        }
        return TRUE;
    case PublishingEnded: PublishingDone(dialog, *state); return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        // For the colour messages a dialog procedure returns the brush itself; FALSE leaves the
        // usual colours.
        if (const auto colours = DisabledColours(message, wParam, lParam))
            return static_cast<INT_PTR>(*colours);
        return FALSE;
    case WM_COMMAND:
        // An exception must not unwind through the system's message dispatch, so a command's error
        // is shown here and the dialog goes on.
        try {
            // The dialog's two answers (Enter and Escape too); the rest are its controls' events.
            switch (LOWORD(wParam)) {
            case IDOK: Publish(dialog, *state); return TRUE;
            case IDCANCEL:
                // Cancel while publishing stops it; the dialog closes once it has.
                if (state->Running) {
                    state->Worker.Cancel();
                    state->Controls.Status.SetText(L"Cancelling...");
                } else {
                    EndDialog(dialog, IDCANCEL);
                }
                return TRUE;
            // These controls were made with id 0, so the window handle and the notification code
            // tell them apart.
            default: return state->Events.Dispatch(reinterpret_cast<HWND>(lParam), HIWORD(wParam)) ? TRUE : FALSE;
            }
        } catch (const std::exception& error) {
            Ask(dialog, error.what(), MB_OK | MB_ICONERROR);
            return TRUE;
        }
    default: return FALSE;
    }
}

} // namespace

// Returns when the dialog has closed, so `state` can live on the stack. The dialog's result is
// dropped: the caller is not told whether anything was published.
void PublishDiscWin32(HWND owner, const TProjectSettings& project, const TPublishPrograms& programs,
                      const std::string& folder, platform::IPlatform& system)
{
    TDialog state(project, programs, system);
    state.Folder = folder;
    RunDialog(owner, DialogProc, reinterpret_cast<LPARAM>(&state));
}

} // namespace velmo
