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
    std::string patterns;
    for (const std::string& pattern : kind.Patterns)
        patterns += (patterns.empty() ? "" : ";") + pattern;
    const std::wstring filter = Utf8ToWide(kind.Description()) + L'\0' + Utf8ToWide(patterns) + L'\0';
    const std::wstring suffix = kind.Suffix ? Utf8ToWide(kind.Suffix) : std::wstring();
    return AskFileNameWin32(dialog, kind.Suffix != nullptr, filter.c_str(), kind.Suffix ? suffix.c_str() : nullptr,
                            proposed);
}
using platform::win32::WideToUtf8;

const wchar_t Caption[] = L"Publish Disc";
constexpr int Width = 520;
constexpr int Height = 510;

// The worker's reports to the dialog.
constexpr UINT ImageProgress = WM_APP + 1; // wParam: written kB, lParam: total kB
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
    TLabelledBox folder;
    TButton browseFolder;
    TCheckBox image;
    TLabelledBox imageFile;
    TButton browseImage;
    TLabelledBox label;
    TCheckBox download;
    TLabelledBox downloadFile;
    TButton browseDownload;
    TLabelledBox certificate;
    TButton browseCertificate;
    TLabelledBox password;
    TLabelledBox signCommand;
    TLabel unavailable;
    TEdit findings;
    TProgressBar progress;
    TLabel status;
    TButton publish;
    TButton cancel;
};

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
    c.folder = labelled({12, 12, 100, 35}, captions.Folder, {104, 12, 404, 35});
    c.browseFolder = TButton::Create(args({412, 11, 508, 36}, captions.BrowseFolder));
    c.image = TCheckBox::Create(args({12, 44, 508, 66}, captions.Image));
    c.imageFile = labelled({12, 72, 100, 95}, captions.ImageFile, {104, 72, 404, 95});
    c.browseImage = TButton::Create(args({412, 71, 508, 96}, captions.BrowseImage));
    c.label = labelled({12, 102, 100, 125}, captions.Label, {104, 102, 404, 125});
    c.download = TCheckBox::Create(args({12, 132, 508, 154}, captions.Download));
    c.downloadFile = labelled({12, 162, 100, 185}, captions.DownloadFile, {104, 162, 404, 185});
    c.browseDownload = TButton::Create(args({412, 161, 508, 186}, captions.BrowseDownload));
    c.certificate = labelled({12, 192, 100, 215}, captions.Certificate, {104, 192, 404, 215});
    c.browseCertificate = TButton::Create(args({412, 191, 508, 216}, captions.BrowseCertificate));
    c.password = labelled({12, 222, 100, 245}, captions.Password, {104, 222, 404, 245}, ES_PASSWORD);
    c.signCommand = labelled({12, 252, 100, 275}, captions.SignCommand, {104, 252, 508, 275});
    c.unavailable = TLabel::Create(args({12, 282, 508, 300}, {}, SS_NOPREFIX));
    TLabel::Create(args({12, 302, 508, 320}, captions.Findings, SS_CENTERIMAGE));
    c.findings = TEdit::CreateMultiLine(args({12, 322, 508, 440}, {}, ES_READONLY));
    TCreateArgs bar = args({12, 448, 508, 464});
    bar.Visible = false; // shown while an image or a download program is written
    c.progress = TProgressBar::Create(bar);
    c.status = TLabel::Create(args({12, 472, 300, 497}, {}, SS_CENTERIMAGE | SS_NOPREFIX));
    c.publish = TButton::Create(args({316, 472, 408, 497}, captions.Publish, BS_DEFPUSHBUTTON, IDOK));
    c.cancel = TButton::Create(args({416, 472, 508, 497}, captions.Cancel, 0, IDCANCEL));
    return c;
}

// What the dialog shows and what its worker does, shared between them.
struct TDialog {
    TDialog(const TProjectSettings& published, TPublishPrograms laidDown, platform::IPlatform& platform)
        : project(published), programs(std::move(laidDown)), system(platform)
    {}
    const TProjectSettings& project;
    const TPublishPrograms programs;
    platform::IPlatform& system;
    std::string folder;
    std::string proposedImage;
    std::string proposedDownload;
    bool complete = false;
    bool running = false;
    // The running publication.
    TPublishForm form;
    TPublishPlan plan;
    HWND window = nullptr;
    TPublishControls controls;
    TCommandEvents events;
    TPublishWorker worker;
};

std::string BoxText(const TEdit& box)
{
    return WideToUtf8(box.Text());
}

void SetBoxText(const TControl& box, const std::string& utf8)
{
    box.SetText(Utf8ToWide(utf8));
}

// Multi-line boxes want CR LF.
std::wstring WithCrLf(const std::string& utf8)
{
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

void RefreshFindings(TDialog& state)
{
    const std::string folder = BoxText(state.controls.folder.Box);
    state.controls.findings.SetText(WithCrLf(FindingsText(state.project, folder, state.complete)));
}

void ShowImageChoice(const TPublishControls& c)
{
    const bool image = c.image.Ticked();
    c.imageFile.SetEnabled(image);
    c.label.SetEnabled(image);
    c.browseImage.SetEnabled(image);
    const bool download = c.download.Ticked();
    c.downloadFile.SetEnabled(download);
    c.browseDownload.SetEnabled(download);
}

void FolderChanged(TDialog& state)
{
    // The image follows the folder until the user names one of their own; the core trims the texts.
    const TPublishControls& c = state.controls;
    const std::string folder = BoxText(c.folder.Box);
    SetBoxText(c.imageFile.Box, ImageAfterFolderChange(BoxText(c.imageFile.Box), state.proposedImage, folder));
    state.proposedImage = ProposedImage(folder);
    SetBoxText(c.downloadFile.Box,
               DownloadAfterFolderChange(BoxText(c.downloadFile.Box), state.proposedDownload, folder));
    state.proposedDownload = ProposedDownload(folder);
    RefreshFindings(state);
}

void SetRunning(TDialog& state, bool running)
{
    state.running = running;
    const TPublishControls& c = state.controls;
    for (const TLabelledBox& box :
         {c.folder, c.imageFile, c.label, c.downloadFile, c.certificate, c.password, c.signCommand})
        box.SetEnabled(!running);
    for (const TControl& control : std::initializer_list<TControl>{c.browseFolder, c.image, c.browseImage, c.download,
                                                                   c.browseDownload, c.browseCertificate, c.publish})
        control.SetEnabled(!running);
    if (!running) {
        ShowImageChoice(c);
        c.certificate.SetEnabled(SigningAvailable());
        c.browseCertificate.SetEnabled(SigningAvailable());
        c.password.SetEnabled(SigningAvailable());
    }
    c.progress.SetPosition(0);
    c.progress.SetVisible(running && !(state.plan.Image.empty() && state.plan.Download.empty()));
    c.status.SetText(running ? L"Publishing..." : L"");
}

void Publish(HWND dialog, TDialog& state)
{
    const TPublishControls& c = state.controls;
    TPublishForm form;
    form.Folder = BoxText(c.folder.Box);
    form.MakeImage = c.image.Ticked();
    form.Image = BoxText(c.imageFile.Box);
    form.Label = BoxText(c.label.Box);
    form.MakeDownload = c.download.Ticked();
    form.Download = BoxText(c.downloadFile.Box);
    form.SetupExe = state.programs.SetupExe;
    form.DownloadUnpacker = state.programs.DownloadUnpacker;
    form.Certificate = BoxText(c.certificate.Box);
    form.Password = BoxText(c.password.Box);
    form.SignCommand = BoxText(c.signCommand.Box);
    TPublishPlan plan = PlanPublish(state.project, form);
    if (!plan.Refusal.empty()) {
        Ask(dialog, plan.Refusal, MB_OK | MB_ICONWARNING);
        return;
    }
    StoreSignCommand(state.system, form.SignCommand);
    RefreshFindings(state);
    if (plan.AskFirst && Ask(dialog, PublishAnywayText(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return;
    state.form = std::move(form);
    state.plan = std::move(plan);
    SetRunning(state, true);
    // The worker tells its progress and its end to the dialog's thread by messages, in kB.
    const HWND window = state.window;
    try {
        state.worker.Start(
            state.project, state.plan.Request,
            [window](TPublishStage stage, std::uint64_t done, std::uint64_t total) {
                PostMessageW(window, stage == TPublishStage::Image ? ImageProgress : DownloadProgress,
                             static_cast<WPARAM>(done >> 10), static_cast<LPARAM>(total >> 10));
            },
            [window] { PostMessageW(window, PublishingEnded, 0, 0); });
    } catch (const std::system_error&) {
        SetRunning(state, false);
        Ask(dialog, NoThreadText(), MB_OK | MB_ICONERROR);
    }
}

void PublishingDone(HWND dialog, TDialog& state)
{
    const TPublishOutcome outcome = state.worker.Finish();
    SetRunning(state, false);
    RefreshFindings(state);
    const TPublishEnd end = EndOfPublishing(state.form, state.plan, outcome);
    if (!end.Text.empty())
        Ask(dialog, end.Text, MB_OK | (end.Failed ? MB_ICONERROR : MB_ICONINFORMATION));
    if (end.Close)
        EndDialog(dialog, IDOK);
}

// A file box's Browse button: the chosen file goes in the box and ticks what makes it.
void Browse(HWND dialog, const TFileKind& kind, const TEdit& box, const TCheckBox* making, TDialog& state)
{
    const std::string file = AskFileName(dialog, kind, making ? BoxText(box) : std::string());
    if (file.empty())
        return;
    SetBoxText(box, file);
    if (making) {
        making->SetTicked(true);
        ShowImageChoice(state.controls);
    }
}

// What the user's clicks and changes do.
void Connect(HWND dialog, TDialog& state)
{
    const TPublishControls& c = state.controls;
    TCommandEvents& events = state.events;
    events.OnFocusLost(c.folder.Box, [&state] { FolderChanged(state); });
    events.OnClick(c.browseFolder, [dialog, &state] {
        const TEdit& box = state.controls.folder.Box;
        if (const std::string folder = AskFolderNameWin32(dialog, L"Disc Folder", BoxText(box)); !folder.empty()) {
            SetBoxText(box, folder);
            FolderChanged(state);
        }
    });
    events.OnToggle(c.image, [&state](bool) { ShowImageChoice(state.controls); });
    events.OnToggle(c.download, [&state](bool) { ShowImageChoice(state.controls); });
    events.OnClick(c.browseImage, [dialog, &state] {
        Browse(dialog, PublishFiles().Image, state.controls.imageFile.Box, &state.controls.image, state);
    });
    events.OnClick(c.browseDownload, [dialog, &state] {
        Browse(dialog, PublishFiles().Download, state.controls.downloadFile.Box, &state.controls.download, state);
    });
    events.OnClick(c.browseCertificate, [dialog, &state] {
        Browse(dialog, PublishFiles().Certificate, state.controls.certificate.Box, nullptr, state);
    });
}

void Build(HWND dialog, TDialog& state)
{
    const int dpi = DpiOf(dialog);
    SetWindowTextW(dialog, Caption);
    CentreWithClientSize(dialog, Scaled(Width, dpi), Scaled(Height, dpi), true);
    state.controls = MakeControls(dialog, dpi, DialogFontOf(dialog));
    const TPublishControls& c = state.controls;
    SetBoxText(c.folder.Box, state.folder);
    state.proposedImage = ProposedImage(state.folder);
    SetBoxText(c.imageFile.Box, state.proposedImage);
    state.proposedDownload = ProposedDownload(state.folder);
    SetBoxText(c.downloadFile.Box, state.proposedDownload);
    c.label.Box.SetCueBanner(Utf8ToWide(DefaultVolumeLabel(state.project)));
    c.label.Box.LimitText(VolumeLabelLength);
    c.certificate.Box.SetCueBanner(Utf8ToWide(PublishFiles().CertificateHint));
    c.signCommand.Box.SetCueBanner(Utf8ToWide(PublishFiles().SignCommandHint));
    SetBoxText(c.signCommand.Box, StoredSignCommand(state.system));
    c.progress.SetRange(1000);
    // What this build cannot do is said where it would be.
    if (!SigningAvailable())
        SetBoxText(c.unavailable,
                   "This build signs with a sign command, not a certificate file: give your signing tool's command.");
    SetRunning(state, false);
    RefreshFindings(state);
    Connect(dialog, state);
    c.folder.Box.Focus();
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<TDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        reinterpret_cast<TDialog*>(lParam)->window = dialog;
        Build(dialog, *reinterpret_cast<TDialog*>(lParam));
        return FALSE; // the focus is set
    case ImageProgress:
    case DownloadProgress:
        if (state->running && lParam > 0) {
            state->controls.progress.SetPosition(
                static_cast<int>(static_cast<std::uint64_t>(wParam) * 1000 / static_cast<std::uint64_t>(lParam)));
            SetBoxText(state->controls.status,
                       ProgressText(static_cast<std::uint64_t>(wParam) << 10, static_cast<std::uint64_t>(lParam) << 10,
                                    StageName(message == ImageProgress ? TPublishStage::Image
                                                                       : TPublishStage::DownloadProgram)));
        }
        return TRUE;
    case PublishingEnded: PublishingDone(dialog, *state); return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        if (const auto colours = DisabledColours(message, wParam, lParam))
            return static_cast<INT_PTR>(*colours);
        return FALSE;
    case WM_COMMAND:
        try {
            // The dialog's two answers (Enter and Escape too); the rest are its controls' events.
            switch (LOWORD(wParam)) {
            case IDOK: Publish(dialog, *state); return TRUE;
            case IDCANCEL:
                // Cancel while publishing stops it; the dialog closes once it has.
                if (state->running) {
                    state->worker.Cancel();
                    state->controls.status.SetText(L"Cancelling...");
                } else {
                    EndDialog(dialog, IDCANCEL);
                }
                return TRUE;
            default: return state->events.Dispatch(reinterpret_cast<HWND>(lParam), HIWORD(wParam)) ? TRUE : FALSE;
            }
        } catch (const std::exception& error) {
            Ask(dialog, error.what(), MB_OK | MB_ICONERROR);
            return TRUE;
        }
    default: return FALSE;
    }
}

} // namespace

void PublishDiscWin32(HWND owner, const TProjectSettings& project, const TPublishPrograms& programs,
                      const std::string& folder, platform::IPlatform& system)
{
    TDialog state(project, programs, system);
    state.folder = folder;
    RunDialog(owner, DialogProc, reinterpret_cast<LPARAM>(&state));
}

} // namespace velmo
