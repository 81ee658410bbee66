#pragma once
// The Publish Disc dialog's decisions, over the disc library: the folder, image and download
// program proposed, their names, the label's check, the check's findings for the folder, and the texts of the
// progress and of the result. Paths are UTF-8.

#include "designer/core/PublishWorker.h"
#include "disc/Publish.h"
#include "platform/Platform.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmo {

// The folder a project saved in proposes: the folder of `currentFile`; empty for a new project.
std::string ProposedDiscFolder(const std::string& currentFile);
// The image proposed for a folder: beside it, named after it ("D:\disc" gives "D:\disc.iso").
std::string ProposedImage(const std::string& folder);
// The image box follows the folder until the user names an image of their own: the box's text
// after the folder became `folder`, when it held `image` and `proposed` was proposed before.
std::string ImageAfterFolderChange(const std::string& image, const std::string& proposed, const std::string& folder);
// The image's name with ".iso" added when it has no suffix.
std::string WithIsoSuffix(const std::string& image);
// The download program proposed for a folder, and its box after the folder changed, as the image's.
std::string ProposedDownload(const std::string& folder);
std::string DownloadAfterFolderChange(const std::string& download, const std::string& proposed,
                                      const std::string& folder);
// The download program's name with ".exe" added when it has no suffix.
std::string WithExeSuffix(const std::string& program);

// Why the label cannot be used ("The volume label cannot be used: ..."), or none; an empty label
// takes the product number.
std::optional<std::string> LabelRefusal(const std::string& label);

// What the check of `project` against `folder` finds, as the dialog lists it; `complete` tells whether nothing stops
// publishing.
std::string FindingsText(const TProjectSettings& project, const std::string& folder, bool& complete);

// What the dialog's boxes hold when the user presses Publish (UTF-8).
struct TPublishForm {
    std::string Folder;
    bool MakeImage = false;
    std::string Image;
    std::string Label;
    std::string SetupExe;
    std::string Certificate; // the PKCS#12 file that signs Setup.exe; empty: unsigned
    std::string Password;    // its password, for this publishing only
    std::string SignCommand; // the maker's signing tool's command line (disc/SignCommand.h); empty: none
    bool MakeDownload = false;
    std::string Download{};
    std::string DownloadUnpacker{}; // the unpacker the program is made of; empty: none is installed
};

// The programs a publishing lays down, found beside the running designer: the Windows installer
// and the download program's unpacker (empty where none is installed).
struct TPublishPrograms {
    std::string SetupExe;
    std::string DownloadUnpacker;
};
TPublishPrograms FindPublishPrograms(const std::string& programPath);

// What Publish does with the form: refuse it with a message (a folder or image to choose, a label
// that cannot be used), or publish `Request`, after asking PublishAnywayText() when `AskFirst`.
struct TPublishPlan {
    std::string Refusal; // non-empty: tell this and publish nothing
    TPublishRequest Request;
    bool AskFirst = false; // the check found something: publish only when the user says so
    std::string Image;     // the image's name as it will be written, ".iso" added; empty: none
    std::string Download;  // the download program's, ".exe" added; empty: none
};
TPublishPlan PlanPublish(const TProjectSettings& project, const TPublishForm& form);

// What the dialog tells when publishing ended, and whether it then closes.
struct TPublishEnd {
    std::string Text; // empty: nothing to tell
    bool Failed = false;
    bool Close = false;
};
// What the sign command wrote is told with the success.
TPublishEnd EndOfPublishing(const TPublishForm& form, const TPublishPlan& plan, const TPublishOutcome& outcome);

// The sign command the user last published with, kept in the user's own settings (never in a
// setup data file); an empty one is forgotten.
std::string StoredSignCommand(platform::IPlatform& system);
void StoreSignCommand(platform::IPlatform& system, const std::string& command);

// The dialog's captions, each underlining a letter of its own.
struct TPublishCaptions {
    const char* Folder = "Disc &folder:";
    const char* BrowseFolder = "&Browse...";
    const char* Image = "Make a disc &image of the folder (ISO 9660 with Joliet names)";
    const char* ImageFile = "Image fil&e:";
    const char* BrowseImage = "B&rowse...";
    const char* Label = "Volume &label:";
    const char* Download = "Make a &download program that carries the disc (one Windows program)";
    const char* DownloadFile = "Pro&gram file:";
    const char* BrowseDownload = "Sa&ve as...";
    const char* Certificate = "&Sign with:";
    const char* BrowseCertificate = "Bro&wse...";
    const char* Password = "Passw&ord:";
    const char* SignCommand = "Sign co&mmand:";
    const char* Findings = "What the check of the disc folder fi&nds:";
    const char* Publish = "&Publish";
    const char* Cancel = "Cancel";
    std::vector<std::string> All() const;
};
const TPublishCaptions& PublishCaptions();

// A kind of file a Browse button's box offers: the box's title, the kind's name and patterns, and
// the suffix a name typed without one is given (none: a file that is opened, not written).
struct TFileKind {
    const char* Title;
    const char* Name;
    std::vector<std::string> Patterns;
    const char* Suffix = nullptr;
    // "Certificates (*.p12 *.pfx)", as both systems' boxes show it.
    std::string Description() const;
};
// The files the dialog's Browse buttons offer, and the hints its empty boxes show.
struct TPublishFiles {
    TFileKind Image{"Disc Image", "Disc images", {"*.iso"}, "iso"};
    TFileKind Download{"Download Program", "Windows programs", {"*.exe"}, "exe"};
    TFileKind Certificate{"Certificate", "Certificates", {"*.p12", "*.pfx"}};
    const char* CertificateHint = "a code-signing certificate (.p12, .pfx); empty: unsigned";
    const char* SignCommandHint = "the signing tool's command, {file} for Setup.exe";
};
const TPublishFiles& PublishFiles();

// Texts of the dialog.
std::string ChooseFolderText();
std::string ChooseImageText();
std::string ChooseDownloadText();
std::string PublishAnywayText();
// "Writing the image: 3 of 700 MB"; `what` names what is written.
std::string ProgressText(std::uint64_t written, std::uint64_t total, const std::string& what = "image");
std::string PublishedText(const std::string& folder, const std::string& image, const std::string& download = {});
std::string CancelledText(const std::string& error);

} // namespace velmo
