/*
 * Prepares a publishing from what the dialog holds and words its progress and its end. The
 * Proposed functions suggest a folder and an image path, FindingsText checks the disc folder, and
 * PlanPublish turns the form into either a refusal or a request that may need a confirmation
 * first. When publishing is over, EndOfPublishing chooses the message. Texts are UTF-8 and become
 * paths only through PathOf, and disc folders are checked on disk before a request is completed.
 */
#include "designer/core/uPublishForm.h"

#include "disc/uDiscCheck.h"
#include "disc/uIsoImage.h"
#include "project/uErrors.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path PathOf(const std::string& utf8)
{
    // The u8string tells the path that the bytes are UTF-8; a plain string would be read in the
    // system's narrow encoding on Windows.
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    // Text of blanks only has to leave here, because substr would throw for a start at npos.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The path without a trailing separator, as the user's folder names it.
fs::path Clean(const std::string& folder)
{
    fs::path path = PathOf(Trimmed(folder)).lexically_normal();
    // A normalised "C:\work\disc\" has an empty file name, and its parent is the same folder
    // without the separator. A root such as "C:\" keeps its separator.
    if (!path.has_filename() && path.has_parent_path() && path != path.root_path())
        path = path.parent_path();
    return path;
}

} // namespace

std::string ProposedDiscFolder(const std::string& currentFile)
{
    if (currentFile.empty())
        return {};
    std::error_code ec;
    const fs::path absolute = fs::absolute(PathOf(currentFile), ec);
    // If the path cannot be made absolute, the folder is taken from the name as given.
    return Utf8Of((ec ? PathOf(currentFile) : absolute).parent_path().make_preferred());
}

std::string ProposedImage(const std::string& folder)
{
    const fs::path path = Clean(folder);
    // A root folder has no name to build on, so nothing is proposed for it.
    if (Trimmed(folder).empty() || path.filename().empty())
        return {};
    // The image goes beside the folder, not into it: "C:\work\disc" gives "C:\work\disc.iso". The
    // suffix is appended, so a folder named "disc 1.2" keeps its ".2".
    return Utf8Of(path.parent_path() / (path.filename().u8string() + u8".iso"));
}

std::string ImageAfterFolderChange(const std::string& image, const std::string& proposed, const std::string& folder)
{
    // The image follows the folder only while it is empty or still the last proposal; a path the
    // user typed is kept.
    return image.empty() || image == proposed ? ProposedImage(folder) : image;
}

std::string WithIsoSuffix(const std::string& image)
{
    return PathOf(image).has_extension() ? image : image + ".iso";
}

std::optional<std::string> LabelRefusal(const std::string& label)
{
    // A blank label is accepted without asking VolumeLabelProblem.
    if (Trimmed(label).empty())
        return std::nullopt;
    if (const std::string problem = VolumeLabelProblem(label); !problem.empty())
        return "The volume label cannot be used: " + problem + ".";
    return std::nullopt;
}

std::string FindingsText(const std::string& folder, bool& complete)
{
    // Set first, so that the early returns and a failed check all report the disc as incomplete.
    complete = false;
    const std::string trimmed = Trimmed(folder);
    std::error_code ec;
    if (trimmed.empty())
        return "Choose the folder that holds the disc's files.";
    if (!fs::is_directory(PathOf(trimmed), ec))
        return "There is no folder " + trimmed + ".";
    try {
        TDiscReport report = CheckProjectOnDisc(trimmed);
        AddSignature(report, trimmed);
        complete = report.Complete();
        return ReportText(report);
    } catch (const EVelmoError& error) {
        return error.what();
    }
}

TPublishPlan PlanPublish(const TPublishForm& form)
{
    TPublishPlan plan;
    const std::string folder = Trimmed(form.Folder);
    std::error_code ec;
    // The error_code form makes an unreadable path count as no folder instead of throwing.
    if (folder.empty() || !fs::is_directory(PathOf(folder), ec)) {
        plan.Refusal = ChooseFolderText();
        return plan;
    }
    plan.Request.discFolder = folder;
    plan.Request.setupExe = form.SetupExe;
    if (form.MakeImage) {
        const std::string image = Trimmed(form.Image);
        if (image.empty()) {
            plan.Refusal = ChooseImageText();
            return plan;
        }
        // Stored in the plan and in the request alike, so the closing message names the file that
        // was written, suffix included.
        plan.Image = WithIsoSuffix(image);
        plan.Request.imageFile = plan.Image;
        plan.Request.label = Trimmed(form.Label);
        if (const auto refused = LabelRefusal(plan.Request.label)) {
            plan.Refusal = *refused;
            return plan;
        }
    }
    // The password goes to the signing only: it is neither kept nor shown.
    if (const std::string certificate = Trimmed(form.Certificate); !certificate.empty()) {
        if (!fs::is_regular_file(PathOf(certificate), ec)) {
            plan.Refusal = "Choose the certificate file (.p12 or .pfx) that signs Setup.exe: there is no file " +
                           certificate + ".";
            return plan;
        }
        plan.Request.signing = {certificate, form.Password, ""};
    }
    bool complete = false;
    // Run for its complete flag; the text is not needed here.
    FindingsText(folder, complete);
    plan.AskFirst = !complete;
    // The request already carries permission to publish despite the findings, so it may be used
    // only after the user has agreed when AskFirst is set.
    plan.Request.force = plan.AskFirst;
    return plan;
}

TPublishEnd EndOfPublishing(const TPublishForm& form, const std::string& image, bool cancelled,
                            const std::string& error, bool published)
{
    // Comes before the error test because a stop also brings a text in error, which would
    // otherwise be shown as a failure.
    if (cancelled)
        return {CancelledText(error), false, false};
    if (!error.empty())
        return {error, true, false};
    if (!published)
        return {};
    return {PublishedText(Trimmed(form.Folder), image), false, true};
}

std::string ChooseFolderText()
{
    return "Choose the folder that holds the disc's files.";
}

std::string ChooseImageText()
{
    return "Choose where the disc image goes.";
}

std::string PublishAnywayText()
{
    return "The check of the disc folder found what the dialog lists. Publish the disc anyway?";
}

std::string ProgressText(std::uint64_t written, std::uint64_t total)
{
    // The total picks the unit for both numbers, so they stay comparable: 512000 bytes read as 500
    // kB, and from 1048576 bytes on MB is used. The shifts round down.
    const int shift = total < (1u << 20) ? 10 : 20;
    return "Writing the image: " + std::to_string(written >> shift) + " of " + std::to_string(total >> shift) +
           (shift == 10 ? " kB" : " MB");
}

std::string PublishedText(const std::string& folder, const std::string& image)
{
    std::string text = "The disc is published in " + folder + ".";
    if (!image.empty())
        text += " Its image is " + image + ".";
    return text;
}

std::string CancelledText(const std::string& error)
{
    std::string what = error;
    const std::string prefix = "Cancelled: ";
    // Searching backwards from position 0 matches the prefix only at the start. Removing it keeps
    // the sentence from saying twice that it was cancelled.
    if (what.rfind(prefix, 0) == 0)
        what.erase(0, prefix.size());
    return "Publishing was cancelled: " + what + ".";
}
