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

void StopIfAsked(const TPublishEvents& events)
{
    if (events.keepGoing && !events.keepGoing())
        throw EPublishCancelled("Cancelled: nothing was written");
}

// Stages a copy of a file, streamed; stops between pieces when asked.
void StageCopy(const std::string& source, platform::TStagedFile& target, const TPublishEvents& events)
{
    try {
        TFileStream in(source, TFileStream::Mode::Read);
        std::vector<char> buffer(std::size_t{1} << 16);
        while (const std::uint64_t left = in.Remaining()) {
            StopIfAsked(events);
            const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(left, buffer.size()));
            in.ReadBuffer(buffer.data(), n);
            if (!target.Write(buffer.data(), n))
                throw EPublishError("Error writing file " + target.Path() + ": " + target.Result().reason);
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
        throw EPublishError("Error writing file " + target.Path() + ": " + target.Result().reason);
}

// Whether `file` (which need not exist yet) lies in `folder`, or is it.
bool Inside(const std::string& file, const std::string& folder)
{
    std::string problem;
    const std::string root = folders::RealPath(folder, problem);
    if (root.empty())
        return false;
    const std::string real = folders::RealPath(file, problem);
    if (!real.empty())
        return folders::Inside(real, root);
    const std::string parent = folders::FolderOf(platform::fileops::FullPath(file));
    const std::string realParent = folders::RealPath(parent.empty() ? "." : parent, problem);
    return !realParent.empty() && folders::Inside(realParent, root);
}

void Tell(const TPublishEvents& events, const std::string& file)
{
    if (events.wrote)
        events.wrote(file);
}

// What a signature says the program is: the disc's title.
std::string ProgramDescription(const TProjectSettings& project)
{
    return AnsiToUtf8(project.Title, CodePageOfCharset(project.TitleFont.Charset));
}

// Setup.exe, Setup.dat and autorun.inf: every target is checked and all three are staged before
// any replaces its file, and they replace theirs together, so a failure leaves the folder as it was.
std::vector<std::string> WriteDiscFiles(const TProjectSettings& project, const TPublishRequest& request,
                                        const TPublishEvents& events)
{
    // Signed first, beside nothing of the disc: a signature that fails writes nothing.
    const TSignedProgram program(request.signing, ProgramDescription(project), request.setupExe, events.keepGoing);
    if (!program.Output().empty() && events.signCommandOutput)
        events.signCommandOutput(program.Output());
    StopIfAsked(events);
    const std::vector<std::string> names = PublishedFileNames();
    std::vector<std::unique_ptr<platform::TStagedFile>> staged;
    for (const auto& name : names) {
        const std::string target = folders::Join(request.discFolder, name);
        // Written through, a link would change a file elsewhere, perhaps outside the folder.
        if (folders::Look(target, false).kind == folders::TEntryInfo::TKind::Link)
            throw EPublishError("Cannot write file " + target +
                                ": it is a symbolic link; the disc needs the file itself");
        staged.push_back(std::make_unique<platform::TStagedFile>(target));
        if (!staged.back()->Result().Ok())
            throw EPublishError("Cannot write file " + staged.back()->Path() + ": " + staged.back()->Result().reason);
    }
    const std::vector<std::uint8_t> data = ProjectFileBytes(project);
    StageBytes(std::string(data.begin(), data.end()), *staged[0]);
    StageBytes(AutorunText(project), *staged[1]);
    StageCopy(program.Path(), *staged[2], events);
    for (auto& file : staged)
        if (!file->Finish())
            throw EPublishError("Error writing file " + file->Path() + ": " + file->Result().reason);
    StopIfAsked(events);
    std::vector<platform::TStagedFile*> files;
    for (auto& file : staged)
        files.push_back(file.get());
    std::string error;
    if (!platform::CommitTogether(files, error))
        throw EPublishError("Error writing file " + error + "; the disc folder is as it was");
    std::vector<std::string> written;
    for (auto& file : staged)
        written.push_back(file->Path());
    return written;
}

// A file made of the disc folder (its image, its download program) cannot lie in it or be a folder.
void CheckMadeFile(const std::string& what, const std::string& file, const std::string& discFolder)
{
    if (Inside(file, discFolder))
        throw EPublishError(what + " " + file + " cannot lie in the disc folder: it would go into itself");
    if (folders::IsFolder(file))
        throw EPublishError(what + " " + file + " is a folder");
    const std::string parent = folders::FolderOf(platform::fileops::FullPath(file));
    if (!parent.empty() && !folders::IsFolder(parent))
        throw EPublishError(what + " " + file + " cannot be written: its folder " + parent + " does not exist");
}

// The download program, signed as Setup.exe is: made in a private folder, signed there, and copied
// into place through a staged file, so that an earlier program stays until the new one is whole.
void WriteSignedDownload(const std::string& description, const TPublishRequest& request, const TDiscTree& tree,
                         const TPublishEvents& events)
{
    TImageEvents progress;
    progress.progress = [&](std::uint64_t read, std::uint64_t total) {
        if (events.downloadProgress)
            events.downloadProgress(read, total);
        return !events.keepGoing || events.keepGoing();
    };
    if (!request.signing.Wanted()) {
        WriteDownloadProgram(tree, request.downloadUnpacker, request.downloadFile, progress);
        return;
    }
    std::string problem;
    const std::string folder = platform::MakePrivateFolder(problem);
    if (folder.empty())
        throw EPublishError("Cannot make the download program: " + problem);
    struct TRemove {
        std::string folder;
        ~TRemove() { platform::RemovePrivateFolder(folder); }
    } remove{folder};
    const std::string name = folders::NameOf(request.downloadFile);
    const std::string unsignedProgram = folders::Join(folder, "unsigned.exe");
    WriteDownloadProgram(tree, request.downloadUnpacker, unsignedProgram, progress);
    const TSignedProgram program(request.signing, description, unsignedProgram, events.keepGoing,
                                 name.empty() ? "download.exe" : name);
    if (!program.Output().empty() && events.signCommandOutput)
        events.signCommandOutput(program.Output());
    platform::TStagedFile target(request.downloadFile);
    if (!target.Result().Ok())
        throw EPublishError("Cannot write file " + target.Path() + ": " + target.Result().reason);
    StageCopy(program.Path(), target, events);
    if (!target.Commit())
        throw EPublishError("Error writing file " + target.Path() + ": " + target.Result().reason);
}

// The folder as the image takes it, walked once its disc files are in place.
TDiscTree ImageTree(const TPublishRequest& request, const TPublishEvents& events)
{
    TDiscTree tree = WalkDiscFolder(request.discFolder, events.keepGoing);
    for (const auto& finding : tree.findings) {
        if (!request.force)
            throw EPublishError("The disc folder changed while it was published: " + finding.path + ": " +
                                finding.problem);
        if (finding.leftOut && events.leftOut)
            events.leftOut(finding);
    }
    return tree;
}

} // namespace

std::vector<std::string> PublishedFileNames()
{
    // The program last: the largest, it is the likeliest not to fit.
    return {"Setup.dat", "autorun.inf", "Setup.exe"};
}

std::string DefaultVolumeLabel(const TProjectSettings& project)
{
    std::string label = VolumeLabelFrom(AnsiToUtf8(AutorunLabel(project.ProductNumber), TCodePage::Western1252));
    return label.empty() ? "SETUP" : label;
}

TPublishResult PublishDisc(const TProjectSettings& project, const TPublishRequest& request,
                           const TPublishEvents& events)
{
    if (!folders::IsFolder(request.discFolder))
        throw EPublishError("Disc folder " + request.discFolder + ": no such folder");
    if (const std::string problem = SourceFileProblem(request.setupExe); !problem.empty())
        throw EPublishError("Setup.exe " + request.setupExe + ": " + problem);
    const std::string label = request.label.empty() ? DefaultVolumeLabel(project) : request.label;
    if (!request.imageFile.empty()) {
        if (const std::string problem = VolumeLabelProblem(label); !problem.empty())
            throw EPublishError("Volume label \"" + label + "\": " + problem);
        CheckMadeFile("The image", request.imageFile, request.discFolder);
    }
    if (!request.downloadFile.empty()) {
        CheckMadeFile("The download program", request.downloadFile, request.discFolder);
        if (const std::string problem = SourceFileProblem(request.downloadUnpacker); !problem.empty())
            throw EPublishError("The download program's unpacker " + request.downloadUnpacker + ": " + problem);
        if (request.downloadFile == request.imageFile)
            throw EPublishError("The image and the download program cannot be one file");
    }

    TPublishResult result;
    try {
        result.report = CheckProjectOnDisc(project, request.discFolder, events.keepGoing);
    } catch (const EProjectFileError& error) {
        throw EPublishError(error.what());
    }
    if (events.checked)
        events.checked(result.report);
    if (!result.report.Complete() && !request.force)
        return result;
    StopIfAsked(events);
    result.files = WriteDiscFiles(project, request, events);
    result.published = true;
    for (const auto& file : result.files)
        Tell(events, file);
    if (request.imageFile.empty() && request.downloadFile.empty())
        return result;
    const TDiscTree tree = ImageTree(request, events);
    if (!request.imageFile.empty()) {
        TImageEvents imageEvents;
        imageEvents.progress = [&](std::uint64_t written, std::uint64_t total) {
            if (events.imageProgress)
                events.imageProgress(written, total);
            return !events.keepGoing || events.keepGoing();
        };
        try {
            WriteIsoImage(tree, request.imageFile, label, imageEvents);
        } catch (const EPublishCancelled&) {
            throw EPublishCancelled("Cancelled: the disc folder is published, its image was not written");
        } catch (const EPublishError& error) {
            throw EPublishError(std::string("The disc folder is published, but not its image: ") + error.what());
        }
        result.files.push_back(request.imageFile);
        Tell(events, request.imageFile);
    }
    if (!request.downloadFile.empty()) {
        try {
            WriteSignedDownload(ProgramDescription(project), request, tree, events);
        } catch (const EPublishCancelled&) {
            throw EPublishCancelled("Cancelled: the disc folder is published, its download program was not written");
        } catch (const EPublishError& error) {
            throw EPublishError(std::string("The disc folder is published, but not its download program: ") +
                                error.what());
        }
        result.files.push_back(request.downloadFile);
        Tell(events, request.downloadFile);
    }
    return result;
}

} // namespace velmo
