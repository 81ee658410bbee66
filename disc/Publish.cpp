/*
 * Publishes a project into its disc folder and, when asked, makes an ISO image and a download
 * program from that folder. PublishDisc drives it: it checks the request, runs the disc check, has
 * WriteDiscFiles sign, stage and commit the three disc files, and only then walks the folder for
 * the image and the download. One walked tree serves both of these. Failures travel as exceptions,
 * while findings of the check come back as a result with Published false. The callbacks in
 * TPublishEvents may be empty, so each is tested before it is called.
 */
#include "disc/Publish.h"

#include "disc/Autorun.h"
#include "disc/DownloadProgram.h"
#include "disc/Signature.h"
#include "platform/CommandRun.h"
#include "platform/FileOps.h"
#include "platform/Folders.h"
#include "platform/SafeFile.h"
#include "project/CodePages.h"
#include "project/Globals.h"
#include "project/ProjectFile.h"
#include "project/ProjectFileIO.h"
#include "project/Streams.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace velmo {

namespace folders = platform::folders;

namespace {

// The message holds only while no disc file is in place. StageCopy also runs later, for the signed
// download program; there PublishDisc catches the exception and words it anew.
void StopIfAsked(const TPublishEvents& events)
{
    if (events.KeepGoing && !events.KeepGoing())
        throw EPublishCancelled("Cancelled: nothing was written");
}

// Stages a copy of a file, streamed; stops between pieces when asked.
void StageCopy(const std::string& source, platform::TStagedFile& target, const TPublishEvents& events)
{
    try {
        TFileStream in(source, TFileStream::Mode::Read);
        std::vector<char> buffer(std::size_t{1} << 16);
        // Pieces of 64 KiB bound the memory used and the wait for a stop: 150000 bytes go as
        // 65536, 65536 and 18928. The target is only filled here; finishing or committing it is
        // left to the caller.
        while (const std::uint64_t left = in.Remaining()) {
            StopIfAsked(events);
            const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(left, buffer.size()));
            in.ReadBuffer(buffer.data(), n);
            if (!target.Write(buffer.data(), n))
                throw EPublishError("Error writing file " + target.Path() + ": " + target.Result().Reason);
        }
    } catch (const EFOpenError&) {
        throw EPublishError("Error reading file " + source + ": cannot open it");
    } catch (const EReadError&) {
        throw EPublishError("Error reading file " + source);
    }
}

void StageBytes(const std::string& bytes, platform::TStagedFile& target)
{
    if (!target.Write(bytes.data(), bytes.size()))
        throw EPublishError("Error writing file " + target.Path() + ": " + target.Result().Reason);
}

// Whether `file` (which need not exist yet) lies in `folder`, or is it.
bool Inside(const std::string& file, const std::string& folder)
{
    // Both sides are compared as real paths, so a file reached through a link into the folder
    // counts as inside. A folder without a real path holds nothing.
    const auto root = folders::RealPath(folder);
    if (!root)
        return false;
    if (const auto real = folders::RealPath(file))
        return folders::Inside(*real, *root);
    // A file that does not exist yet has no real path, so its folder's stands in for it: a new
    // "disc/a.iso" is judged by "disc".
    const std::string parent = folders::FolderOf(platform::fileops::FullPath(file));
    const auto realParent = folders::RealPath(parent.empty() ? "." : parent);
    return realParent && folders::Inside(*realParent, *root);
}

void Tell(const TPublishEvents& events, const std::string& file)
{
    if (events.Wrote)
        events.Wrote(file);
}

// What a signature says the program is: the disc's title.
std::string ProgramDescription(const TProjectSettings& project)
{
    // The title's bytes are in the code page of its font's character set, so that charset decides
    // how they become UTF-8.
    return AnsiToUtf8(project.Title, CodePageOfCharset(project.TitleFont.Charset));
}

// Setup.exe, Setup.dat and autorun.inf: every target is checked and all three are staged before
// any replaces its file, and they replace theirs together, so a failure leaves the folder as it was.
std::vector<std::string> WriteDiscFiles(const TProjectSettings& project, const TPublishRequest& request,
                                        const TPublishEvents& events)
{
    // Signed first, beside nothing of the disc: a signature that fails writes nothing.
    const TSignedProgram program(request.Signing, ProgramDescription(project), request.SetupExe, events.KeepGoing);
    // The signed program stays in scope to the end of the function, because StageCopy reads from
    // its Path() further down.
    if (!program.Output().empty() && events.SignCommandOutput)
        events.SignCommandOutput(program.Output());
    // Signing runs an outside command; a stop asked for meanwhile takes effect here, before a
    // target is staged.
    StopIfAsked(events);
    const std::vector<std::string> names = PublishedFileNames();
    std::vector<std::unique_ptr<platform::TStagedFile>> staged;
    for (const auto& name : names) {
        const std::string target = folders::Join(request.DiscFolder, name);
        // Written through, a link would change a file elsewhere, perhaps outside the folder.
        if (folders::Look(target, false).Kind == folders::TEntryInfo::TKind::Link)
            throw EPublishError("Cannot write file " + target +
                                ": it is a symbolic link; the disc needs the file itself");
        staged.push_back(std::make_unique<platform::TStagedFile>(target));
        if (!staged.back()->Result().Ok())
            throw EPublishError("Cannot write file " + staged.back()->Path() + ": " + staged.back()->Result().Reason);
    }
    // The indexes follow the order of PublishedFileNames: 0 is Setup.dat, 1 autorun.inf, 2
    // Setup.exe.
    const std::vector<std::uint8_t> data = ProjectFileBytes(project);
    StageBytes(std::string(data.begin(), data.end()), *staged[0]);
    StageBytes(AutorunText(project), *staged[1]);
    StageCopy(program.Path(), *staged[2], events);
    // All three are finished before the commit starts, so an error that shows only at this point
    // is met while the old files are still in place.
    for (auto& file : staged)
        if (!file->Finish())
            throw EPublishError("Error writing file " + file->Path() + ": " + file->Result().Reason);
    // The last point where a stop leaves the folder untouched; the commit that follows is not
    // interrupted.
    StopIfAsked(events);
    std::vector<platform::TStagedFile*> files;
    for (auto& file : staged)
        files.push_back(file.get());
    if (const auto committed = platform::CommitTogether(files); !committed)
        throw EPublishError("Error writing file " + committed.Reason() + "; the disc folder is as it was");
    std::vector<std::string> written;
    for (auto& file : staged)
        written.push_back(file->Path());
    return written;
}

// A file made of the disc folder (its image, its download program) cannot lie in it or be a folder.
void CheckMadeFile(const std::string& what, const std::string& file, const std::string& discFolder)
{
    // PublishDisc runs these tests before it writes anything, so a bad path is not discovered
    // after the disc folder has been changed.
    if (Inside(file, discFolder))
        throw EPublishError(what + " " + file + " cannot lie in the disc folder: it would go into itself");
    if (folders::IsFolder(file))
        throw EPublishError(what + " " + file + " is a folder");
    const std::string parent = folders::FolderOf(platform::fileops::FullPath(file));
    // An empty parent means the path names no folder to test.
    if (!parent.empty() && !folders::IsFolder(parent))
        throw EPublishError(what + " " + file + " cannot be written: its folder " + parent + " does not exist");
}

// The download program, signed as Setup.exe is: made in a private folder, signed there, and copied
// into place through a staged file, so that an earlier program stays until the new one is whole.
void WriteSignedDownload(const std::string& description, const TPublishRequest& request, const TDiscTree& tree,
                         const TPublishEvents& events)
{
    // The writer is stopped through the return value: false when KeepGoing says so, true when
    // there is no KeepGoing to ask.
    TImageEvents progress;
    progress.Progress = [&](std::uint64_t read, std::uint64_t total) {
        if (events.DownloadProgress)
            events.DownloadProgress(read, total);
        return !events.KeepGoing || events.KeepGoing();
    };
    // Without signing there is no step between making and placing, so the program is written
    // straight to its destination.
    if (!request.Signing.Wanted()) {
        WriteDownloadProgram(tree, request.DownloadUnpacker, request.DownloadFile, progress);
        return;
    }
    const auto made = platform::MakePrivateFolder();
    if (!made)
        throw EPublishError("Cannot make the download program: " + made.Reason());
    const std::string& folder = *made;
    // Removes the private folder on every way out, exceptions included. It is declared before the
    // signed program and the staged target, so it is destroyed after them and the folder lasts as
    // long as they do.
    struct TRemove {
        std::string Folder;
        ~TRemove() { platform::RemovePrivateFolder(Folder); }
    } remove{folder};
    const std::string name = folders::NameOf(request.DownloadFile);
    const std::string unsignedProgram = folders::Join(folder, "unsigned.exe");
    WriteDownloadProgram(tree, request.DownloadUnpacker, unsignedProgram, progress);
    // The last argument gives the signed program the name of the download file, not that of the
    // temporary "unsigned.exe"; a path without a name falls back to "download.exe".
    const TSignedProgram program(request.Signing, description, unsignedProgram, events.KeepGoing,
                                 name.empty() ? "download.exe" : name);
    if (!program.Output().empty() && events.SignCommandOutput)
        events.SignCommandOutput(program.Output());
    platform::TStagedFile target(request.DownloadFile);
    if (!target.Result().Ok())
        throw EPublishError("Cannot write file " + target.Path() + ": " + target.Result().Reason);
    // A stop or a read error in here leaves before Commit, so the staged bytes do not replace an
    // earlier program.
    StageCopy(program.Path(), target, events);
    if (!target.Commit())
        throw EPublishError("Error writing file " + target.Path() + ": " + target.Result().Reason);
}

// The folder as the image takes it, walked once its disc files are in place.
TDiscTree ImageTree(const TPublishRequest& request, const TPublishEvents& events)
{
    // The folder is walked anew after the check, since WriteDiscFiles has just put files in it
    // that the image must hold.
    TDiscTree tree = WalkDiscFolder(request.DiscFolder, events.KeepGoing);
    for (const auto& finding : tree.Findings) {
        // Without Force, publishing gets this far only when the check's report was complete, so a
        // finding now is taken as a change made since. With Force, findings do not stop it, and
        // those that leave an entry out are passed on.
        if (!request.Force)
            throw EPublishError("The disc folder changed while it was published: " + finding.Path + ": " +
                                finding.Problem);
        if (finding.LeftOut && events.LeftOut)
            events.LeftOut(finding);
    }
    return tree;
}

} // namespace

// WriteDiscFiles fills the files by their position in this list, so a new order here needs the
// same change there. The order is also that of the result's first files and of the Wrote calls.
std::vector<std::string> PublishedFileNames()
{
    // The program last: the largest, it is the likeliest not to fit.
    return {"Setup.dat", "autorun.inf", "Setup.exe"};
}

std::string DefaultVolumeLabel(const TProjectSettings& project)
{
    // AutorunLabel gives Western 1252 bytes while a volume label is handled as UTF-8, hence the
    // conversion first. When nothing usable is left of the product number, the label is "SETUP".
    std::string label = VolumeLabelFrom(AnsiToUtf8(AutorunLabel(project.ProductNumber), TCodePage::Western1252));
    return label.empty() ? "SETUP" : label;
}

TPublishResult PublishDisc(const TProjectSettings& project, const TPublishRequest& request,
                           const TPublishEvents& events)
{
    // Everything that can be judged from the request alone is tested first, before the disc check
    // and before any file is written.
    if (!folders::IsFolder(request.DiscFolder))
        throw EPublishError("Disc folder " + request.DiscFolder + ": no such folder");
    if (const auto problem = SourceFileProblem(request.SetupExe))
        throw EPublishError("Setup.exe " + request.SetupExe + ": " + *problem);
    const std::string label = request.Label.empty() ? DefaultVolumeLabel(project) : request.Label;
    if (!request.ImageFile.empty()) {
        // The default label goes through the same test as one that was asked for. Without an image
        // the label is not used, so it is not tested.
        if (const auto problem = VolumeLabelProblem(label))
            throw EPublishError("Volume label \"" + label + "\": " + *problem);
        CheckMadeFile("The image", request.ImageFile, request.DiscFolder);
    }
    if (!request.DownloadFile.empty()) {
        CheckMadeFile("The download program", request.DownloadFile, request.DiscFolder);
        if (const auto problem = SourceFileProblem(request.DownloadUnpacker))
            throw EPublishError("The download program's unpacker " + request.DownloadUnpacker + ": " + *problem);
        // Two empty names would be equal too, which is why this stands inside the test for a
        // wanted download.
        if (request.DownloadFile == request.ImageFile)
            throw EPublishError("The image and the download program cannot be one file");
    }

    TPublishResult result;
    try {
        result.Report = CheckProjectOnDisc(project, request.DiscFolder, events.KeepGoing);
    } catch (const EProjectFileError& error) {
        // Passed on as EPublishError, so that a caller handles one kind of failure.
        throw EPublishError(error.what());
    }
    // Called for an incomplete report as well, so the findings are told even when the next lines
    // stop the publishing.
    if (events.Checked)
        events.Checked(result.Report);
    // Not an exception: the caller must look at Published, which is still false, and Files is
    // empty.
    if (!result.Report.Complete() && !request.Force)
        return result;
    StopIfAsked(events);
    result.Files = WriteDiscFiles(project, request, events);
    // Set as soon as the three files are committed; whatever fails after this is reported as a
    // failure of the image or the download only.
    result.Published = true;
    for (const auto& file : result.Files)
        Tell(events, file);
    if (request.ImageFile.empty() && request.DownloadFile.empty())
        return result;
    // The image and the download program both lie outside the disc folder, as CheckMadeFile has
    // seen to, so writing the first does not make this tree out of date for the second.
    const TDiscTree tree = ImageTree(request, events);
    if (!request.ImageFile.empty()) {
        TImageEvents imageEvents;
        imageEvents.Progress = [&](std::uint64_t written, std::uint64_t total) {
            if (events.ImageProgress)
                events.ImageProgress(written, total);
            return !events.KeepGoing || events.KeepGoing();
        };
        // Both kinds are thrown again with new words, because the disc files are already in place
        // and the caller must learn that. The stop has its own handler so that it stays an
        // EPublishCancelled.
        try {
            WriteIsoImage(tree, request.ImageFile, label, imageEvents);
        } catch (const EPublishCancelled&) {
            throw EPublishCancelled("Cancelled: the disc folder is published, its image was not written");
        } catch (const EPublishError& error) {
            throw EPublishError(std::string("The disc folder is published, but not its image: ") + error.what());
        }
        result.Files.push_back(request.ImageFile);
        Tell(events, request.ImageFile);
    }
    // If this part fails, the exception takes the place of the result, and a caller knows of a
    // finished image only through Wrote.
    if (!request.DownloadFile.empty()) {
        try {
            WriteSignedDownload(ProgramDescription(project), request, tree, events);
        } catch (const EPublishCancelled&) {
            throw EPublishCancelled("Cancelled: the disc folder is published, its download program was not written");
        } catch (const EPublishError& error) {
            throw EPublishError(std::string("The disc folder is published, but not its download program: ") +
                                error.what());
        }
        result.Files.push_back(request.DownloadFile);
        Tell(events, request.DownloadFile);
    }
    return result;
}

} // namespace velmo
