/*
 * Decides what the publishing dialog proposes, refuses, asks and reports. PlanPublish turns the
 * form's raw text into a request or a refusal, and EndOfPublishing later combines that same plan
 * with the worker's outcome into the closing message. The proposals only work on path text, the
 * findings come from checking the disc folder, and the sign command is kept in the current user's
 * registry settings through the platform interface.
 */
#include "designer/core/PublishForm.h"

#include "disc/DiscCheck.h"
#include "disc/IsoImage.h"
#include "disc/SetupExe.h"
#include "disc/SignCommand.h"
#include "project/Errors.h"

#include "platform/FileOps.h"
#include "platform/Folders.h"
#include "platform/Platform.h"

namespace velmo {

namespace folders = platform::folders;

namespace {

std::string Trimmed(const std::string& text)
{
    // Only spaces and tabs count as blank. Once one other character is found, the search from the
    // end below must succeed too.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// The path without a trailing separator, as the user's folder names it ("/" and "C:\" stay).
std::string Clean(const std::string& folder)
{
    std::string path = Trimmed(folder);
    // "C:\disc\" becomes "C:\disc", while "C:\" is three characters with a colon in second place
    // and stays. The size test keeps a lone "/" from becoming empty.
    while (path.size() > 1 && IsSeparator(path.back()) && !(path.size() == 3 && path[1] == ':'))
        path.pop_back();
    return path;
}

} // namespace

std::string ProposedDiscFolder(const std::string& currentFile)
{
    if (currentFile.empty())
        return {};
    return folders::FolderOf(platform::fileops::FullPath(currentFile));
}

namespace {

// A file made of the folder, beside it and named after it.
std::string ProposedBeside(const std::string& folder, const std::string& suffix)
{
    const std::string path = Clean(folder);
    const std::string name = folders::NameOf(path);
    // Without a last part to name the file after, nothing is proposed.
    if (name.empty())
        return {};
    return folders::Join(folders::FolderOf(path), name + suffix);
}

std::string WithSuffix(const std::string& file, const std::string& suffix)
{
    // A name's leading dot starts no suffix.
    const std::string name = folders::NameOf(file);
    const auto dot = name.rfind('.');
    // Only the last part of the path is searched, so a dot in a folder's name does not count:
    // "v1.0/disc" gets the suffix. "disc.img" keeps its own, and ".disc" has its dot at position 0
    // and gets one.
    return dot != std::string::npos && dot > 0 ? file : file + suffix;
}

} // namespace

std::string ProposedImage(const std::string& folder)
{
    return ProposedBeside(folder, ".iso");
}

std::string ImageAfterFolderChange(const std::string& image, const std::string& proposed, const std::string& folder)
{
    // A box that still holds the last proposal counts as untouched: "D:\a.iso" proposed for "D:\a"
    // becomes "D:\b.iso" when the folder becomes "D:\b", but "E:\mine.iso" stays.
    return image.empty() || image == proposed ? ProposedImage(folder) : image;
}

std::string WithIsoSuffix(const std::string& image)
{
    return WithSuffix(image, ".iso");
}

std::string ProposedDownload(const std::string& folder)
{
    return ProposedBeside(folder, ".exe");
}

std::string DownloadAfterFolderChange(const std::string& download, const std::string& proposed,
                                      const std::string& folder)
{
    return download.empty() || download == proposed ? ProposedDownload(folder) : download;
}

std::string WithExeSuffix(const std::string& program)
{
    return WithSuffix(program, ".exe");
}

std::optional<std::string> LabelRefusal(const std::string& label)
{
    // A label of blanks only is treated as empty and accepted before the label check sees it.
    if (Trimmed(label).empty())
        return std::nullopt;
    if (const auto problem = VolumeLabelProblem(label))
        return "The volume label cannot be used: " + *problem + ".";
    return std::nullopt;
}

std::string FindingsText(const TProjectSettings& project, const std::string& folder, bool& complete)
{
    // Cleared first, so that a missing folder or a check that throws leaves it false; only a
    // finished report can set it.
    complete = false;
    const std::string trimmed = Trimmed(folder);
    if (trimmed.empty())
        return "Choose the folder that holds the disc's files.";
    if (!folders::IsFolder(trimmed))
        return "There is no folder " + trimmed + ".";
    try {
        TDiscReport report = CheckProjectOnDisc(project, trimmed);
        // Added before the report is judged and turned into text, so both see it.
        AddSignature(report, trimmed);
        complete = report.Complete();
        return ReportText(report);
    } catch (const EVelmoError& error) {
        return error.what();
    }
}

// Checks the folder, image, download program, certificate and sign command in that order and
// returns at the first refusal. The request may then be half filled, so a caller must look at
// Refusal before using it.
TPublishPlan PlanPublish(const TProjectSettings& project, const TPublishForm& form)
{
    TPublishPlan plan;
    const std::string folder = Trimmed(form.Folder);
    if (folder.empty() || !folders::IsFolder(folder)) {
        plan.Refusal = ChooseFolderText();
        return plan;
    }
    plan.Request.DiscFolder = folder;
    plan.Request.SetupExe = form.SetupExe;
    if (form.MakeImage) {
        const std::string image = Trimmed(form.Image);
        if (image.empty()) {
            plan.Refusal = ChooseImageText();
            return plan;
        }
        // The plan and the request get the same completed name, so the closing message names the
        // file that was asked for.
        plan.Image = WithIsoSuffix(image);
        plan.Request.ImageFile = plan.Image;
        plan.Request.Label = Trimmed(form.Label);
        // The label belongs to the image, so it is checked only when an image is made.
        if (const auto refused = LabelRefusal(plan.Request.Label)) {
            plan.Refusal = *refused;
            return plan;
        }
    }
    if (form.MakeDownload) {
        const std::string download = Trimmed(form.Download);
        if (download.empty()) {
            plan.Refusal = ChooseDownloadText();
            return plan;
        }
        plan.Download = WithExeSuffix(download);
        plan.Request.DownloadFile = plan.Download;
        plan.Request.DownloadUnpacker = form.DownloadUnpacker;
        if (plan.Request.DownloadUnpacker.empty()) {
            plan.Refusal = DownloadUnpackerMissingText() + ".";
            return plan;
        }
    }
    // The password goes to the signing only: it is neither kept nor shown.
    if (const std::string certificate = Trimmed(form.Certificate); !certificate.empty()) {
        if (!folders::IsFile(certificate)) {
            plan.Refusal = "Choose the certificate file (.p12 or .pfx) that signs Setup.exe: there is no file " +
                           certificate + ".";
            return plan;
        }
        plan.Request.Signing = {certificate, form.Password, "", ""};
    }
    if (const std::string command = Trimmed(form.SignCommand); !command.empty()) {
        // Asked before the command is stored, while the signing data can hold nothing but the
        // certificate set above.
        if (plan.Request.Signing.Wanted()) {
            plan.Refusal = "Sign Setup.exe with a certificate or with a sign command, not both.";
            return plan;
        }
        if (const auto refusal = SignCommandRefusal(command)) {
            plan.Refusal = *refusal;
            return plan;
        }
        plan.Request.Signing.Command = command;
    }
    bool complete = false;
    // The returned text is dropped here; only the flag matters. Anything short of a complete check
    // sets both AskFirst and Force, so the caller has to get the user's consent before passing the
    // request on.
    FindingsText(project, folder, complete);
    plan.AskFirst = !complete;
    plan.Request.Force = plan.AskFirst;
    return plan;
}

TPublishEnd EndOfPublishing(const TPublishForm& form, const TPublishPlan& plan, const TPublishOutcome& outcome)
{
    // Tested before the error, because a cancelled run carries its reason in Error as well and
    // would otherwise be told as a failure.
    if (outcome.Cancelled)
        return {CancelledText(outcome.Error), false, false};
    if (!outcome.Error.empty())
        return {outcome.Error, true, false};
    // Neither cancelled, failed nor published: there is nothing to tell, and the dialog stays
    // open.
    if (!outcome.Published)
        return {};
    std::string text = PublishedText(Trimmed(form.Folder), plan.Image, plan.Download);
    // Its lines as the message box breaks them, without the blank ones at its end.
    std::string said;
    for (char c : outcome.SignOutput)
        if (c != '\r')
            said += c;
    // With the carriage returns already gone, "done\r\n" ends up as "done", and output of blank
    // lines only adds nothing to the message.
    while (!said.empty() && (said.back() == '\n' || said.back() == ' ' || said.back() == '\t'))
        said.pop_back();
    if (!said.empty())
        text += "\n\nThe sign command said:\n" + said;
    return {text, false, true};
}

namespace {
const char* const SettingsKey = "Software\\Velmo\\SoftwareInstallerDesigner";
const char* const SignCommandValue = "SignCommand";
} // namespace

TPublishPrograms FindPublishPrograms(const std::string& programPath)
{
    return {FindSetupExe(programPath), FindDownloadUnpacker(programPath)};
}

std::string StoredSignCommand(platform::IPlatform& system)
{
    std::string command;
    // Any result but Ok reads as no stored command, so the caller needs no error handling.
    if (system.ReadString(platform::RegistryRoot::CurrentUser, SettingsKey, SignCommandValue, command) !=
        platform::RegistryResult::Ok)
        return {};
    return command;
}

void StoreSignCommand(platform::IPlatform& system, const std::string& command)
{
    const std::string trimmed = Trimmed(command);
    // A blank command removes the value instead of storing an empty string.
    if (trimmed.empty()) {
        system.DeleteValue(platform::RegistryRoot::CurrentUser, SettingsKey, SignCommandValue);
        return;
    }
    if (system.OpenKey(platform::RegistryRoot::CurrentUser, SettingsKey, true) == platform::RegistryResult::Ok)
        system.WriteString(platform::RegistryRoot::CurrentUser, SettingsKey, SignCommandValue, trimmed);
}

std::string ChooseFolderText()
{
    return "Choose the folder that holds the disc's files.";
}

std::string ChooseImageText()
{
    return "Choose where the disc image goes.";
}

std::string ChooseDownloadText()
{
    return "Choose where the download program goes.";
}

std::string PublishAnywayText()
{
    return "The check of the disc folder found what the dialog lists. Publish the disc anyway?";
}

std::string ProgressText(std::uint64_t written, std::uint64_t total, const std::string& what)
{
    // The total picks the unit for both numbers, so they stay comparable. A total of 512000 is
    // below 1048576 and shows as 500 kB; 734003200 shows as 700 MB. The shifts round down.
    const int shift = total < (1u << 20) ? 10 : 20;
    return "Writing the " + what + ": " + std::to_string(written >> shift) + " of " + std::to_string(total >> shift) +
           (shift == 10 ? " kB" : " MB");
}

std::string PublishedText(const std::string& folder, const std::string& image, const std::string& download)
{
    std::string text = "The disc is published in " + folder + ".";
    if (!image.empty())
        text += " Its image is " + image + ".";
    if (!download.empty())
        text += " Its download program is " + download + ".";
    return text;
}

std::string CancelledText(const std::string& error)
{
    std::string what = error;
    const std::string prefix = "Cancelled: ";
    // Dropped so that the sentence does not say it twice: "Cancelled: no space" becomes
    // "Publishing was cancelled: no space."
    if (what.rfind(prefix, 0) == 0)
        what.erase(0, prefix.size());
    return "Publishing was cancelled: " + what + ".";
}

std::vector<std::string> TPublishCaptions::All() const
{
    // Listed by hand: a caption added to the struct has to be added here too, or callers of All()
    // will not see it.
    return {Folder,      BrowseFolder, Image,          ImageFile,   BrowseImage,       Label,
            Download,    DownloadFile, BrowseDownload, Certificate, BrowseCertificate, Password,
            SignCommand, Findings,     Publish,        Cancel};
}

std::string TFileKind::Description() const
{
    std::string text = std::string(Name) + " (";
    // The space goes before each pattern but the first.
    for (std::size_t k = 0; k < Patterns.size(); ++k)
        text += (k ? " " : "") + Patterns[k];
    return text + ")";
}

const TPublishFiles& PublishFiles()
{
    static const TPublishFiles files;
    return files;
}

const TPublishCaptions& PublishCaptions()
{
    static const TPublishCaptions captions;
    return captions;
}

} // namespace velmo
