/*
 * Publishes a project into its disc folder and, when an image file is named, writes an image of
 * that folder. PublishDisc first tests the request and checks the project against the folder, so
 * that most failures come before any file is touched; then the three disc files are staged and put
 * in place together, and only then is the folder walked for the image, which must contain them.
 * Failures and cancelling are thrown, but a check that finds something missing, without force,
 * returns its report with nothing written. An image that fails leaves the published folder
 * standing.
 */
#include "disc/uPublish.h"

#include "disc/uAutorun.h"
#include "platform/SafeFile.h"
#include "project/uCodePages.h"
#include "project/uGlobals.h"
#include "project/uProjectFile.h"
#include "project/uProjectFileIO.h"
#include "project/uStreams.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Without a keepGoing function the work goes on. The message holds only while no target has been
// replaced, so this must not be called after CommitTogether.
void StopIfAsked(const TPublishEvents& events)
{
    if (events.keepGoing && !events.keepGoing())
        throw EPublishCancelled("Cancelled: nothing was written");
}

// Stages a copy of a file, streamed; stops between pieces when asked.
void StageCopy(const std::string& source, platform::TStagedFile& target, const TPublishEvents& events)
{
    std::ifstream in(source, std::ios::binary);
    if (!in)
        throw EPublishError("Error reading file " + source + ": cannot open it");
    std::array<char, 1 << 16> buffer{};
    // The last, short read ends the loop but still delivers its bytes, so they are written before
    // the stream is tested again: 100000 bytes come as 65536 and 34464.
    while (in) {
        StopIfAsked(events);
        in.read(buffer.data(), buffer.size());
        const auto n = static_cast<std::size_t>(in.gcount());
        if (n > 0 && !target.Write(buffer.data(), n))
            throw EPublishError("Error writing file " + target.Path() + ": " + target.Result().reason);
    }
    // Reaching the end also makes the stream false; bad() tells a real read error from that, so
    // that a partial copy is not taken for a whole one.
    if (in.bad())
        throw EPublishError("Error reading file " + source);
}

void StageBytes(const std::string& bytes, platform::TStagedFile& target)
{
    if (!target.Write(bytes.data(), bytes.size()))
        throw EPublishError("Error writing file " + target.Path() + ": " + target.Result().reason);
}

// Whether `file` lies in `folder` (or is it).
bool Inside(const fs::path& file, const fs::path& folder)
{
    std::error_code ec;
    // weakly_canonical accepts a file that does not exist yet and resolves links in the part that
    // does. Against /d/disc, /d/disc/a.iso gives "a.iso", inside; /d/a.iso gives "../a.iso",
    // outside; the folder itself gives ".", inside.
    const fs::path relative = fs::weakly_canonical(file, ec).lexically_relative(fs::weakly_canonical(folder, ec));
    return !relative.empty() && *relative.begin() != "..";
}

void Tell(const TPublishEvents& events, const std::string& file)
{
    if (events.wrote)
        events.wrote(file);
}

// The Setup.exe that goes on the disc: the one asked for, or a signed copy of it in a private
// temporary folder, removed afterwards.
class TSignedCopy {
public:
    explicit TSignedCopy(const TPublishRequest& request) : path(request.setupExe)
    {
        // Unsigned, path stays the requested file and folder stays empty, so Remove deletes
        // nothing.
        if (!request.signing.Wanted())
            return;
        std::string pattern = (fs::temp_directory_path() / "velmo-sign-XXXXXX").string();
        // mkdtemp fills in the X's in place and creates the folder for this user alone; pattern
        // then holds its real name.
        if (!::mkdtemp(pattern.data()))
            throw EPublishError("Cannot sign Setup.exe: no temporary folder");
        folder = pattern;
        path = folder + "/Setup.exe";
        // The title is kept in the code page of its font's character set and has to be converted
        // for the signer.
        const std::string title = AnsiToUtf8(Project().Title, CodePageOfCharset(Project().TitleFont->Charset));
        try {
            SignProgram(request.signing, title, request.setupExe, path);
        } catch (...) {
            // A constructor that throws gets no destructor call, so the folder has to be removed
            // here.
            Remove();
            throw;
        }
    }
    ~TSignedCopy() { Remove(); }
    // A copy would remove the folder while the other object still names the program in it.
    TSignedCopy(const TSignedCopy&) = delete;
    TSignedCopy& operator=(const TSignedCopy&) = delete;
    const std::string& Path() const { return path; }

private:
    void Remove()
    {
        if (folder.empty())
            return;
        // The error code keeps remove_all from throwing for a file system error, as this also runs
        // in the destructor.
        std::error_code ec;
        fs::remove_all(folder, ec);
        folder.clear();
    }
    std::string path;
    std::string folder;
};

// Setup.exe, Setup.dat and autorun.inf: every target is checked and all three are staged before
// any replaces its file, and they replace theirs together, so a failure leaves the folder as it was.
std::vector<std::string> WriteDiscFiles(const TPublishRequest& request, const TPublishEvents& events)
{
    // Signed first, beside nothing of the disc: a signature that fails writes nothing.
    const TSignedCopy program(request);
    StopIfAsked(events);
    const fs::path folder(request.discFolder);
    // The order counts: staged[0], [1] and [2] below are filled as Setup.dat, autorun.inf and
    // Setup.exe.
    const std::vector<std::string> names = PublishedFileNames();
    std::vector<std::unique_ptr<platform::TStagedFile>> staged;
    for (const auto& name : names) {
        const fs::path target = folder / name;
        // Written through, a link would change a file elsewhere, perhaps outside the folder.
        std::error_code ec;
        if (fs::is_symlink(target, ec))
            throw EPublishError("Cannot write file " + target.string() +
                                ": it is a symbolic link; the disc needs the file itself");
        // All three are opened before any is filled, so a target that cannot be written shows up
        // before the long copy.
        staged.push_back(std::make_unique<platform::TStagedFile>(target.string()));
        if (!staged.back()->Result().Ok())
            throw EPublishError("Cannot write file " + staged.back()->Path() + ": " + staged.back()->Result().reason);
    }
    const std::vector<std::uint8_t> data = ProjectFileBytes();
    StageBytes(std::string(data.begin(), data.end()), *staged[0]);
    StageBytes(AutorunText(), *staged[1]);
    StageCopy(program.Path(), *staged[2], events);
    // Finishing each file first brings out late write errors while the old files are all still in
    // place.
    for (auto& file : staged)
        if (!file->Finish())
            throw EPublishError("Error writing file " + file->Path() + ": " + file->Result().reason);
    // The last chance to cancel: after this the files replace theirs.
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

// The folder as the image takes it, walked once its disc files are in place.
TDiscTree ImageTree(const TPublishRequest& request, const TPublishEvents& events)
{
    TDiscTree tree = WalkDiscFolder(request.discFolder, events.keepGoing);
    // With force, entries left out are passed to the caller and the image is made without them;
    // findings on names that stay on the disc are passed over. Without it, the first finding ends
    // the image.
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

// WriteDiscFiles fills its staged files by position in this list, so a change of order must be
// made there too.
std::vector<std::string> PublishedFileNames()
{
    // The program last: the largest, it is the likeliest not to fit.
    return {"Setup.dat", "autorun.inf", "Setup.exe"};
}

std::string DefaultVolumeLabel()
{
    std::string label = VolumeLabelFrom(AnsiToUtf8(AutorunLabel(Project().ProductNumber), TCodePage::Western1252));
    // The project's own label may leave nothing a volume label can hold; an image still needs one.
    return label.empty() ? "SETUP" : label;
}

TPublishResult PublishDisc(const TPublishRequest& request, const TPublishEvents& events)
{
    std::error_code ec;
    if (!fs::is_directory(request.discFolder, ec))
        throw EPublishError("Disc folder " + request.discFolder + ": no such folder");
    if (const std::string problem = SourceFileProblem(request.setupExe); !problem.empty())
        throw EPublishError("Setup.exe " + request.setupExe + ": " + problem);
    const std::string label = request.label.empty() ? DefaultVolumeLabel() : request.label;
    // Tested before the disc files are written, so that a bad label or image path does not leave a
    // folder published without its image.
    if (!request.imageFile.empty()) {
        if (const std::string problem = VolumeLabelProblem(label); !problem.empty())
            throw EPublishError("Volume label \"" + label + "\": " + problem);
        if (Inside(request.imageFile, request.discFolder))
            throw EPublishError("The image " + request.imageFile +
                                " cannot lie in the disc folder: it would go into itself");
        if (fs::is_directory(request.imageFile, ec))
            throw EPublishError("The image " + request.imageFile + " is a folder");
    }

    TPublishResult result;
    try {
        result.report = CheckProjectOnDisc(request.discFolder, events.keepGoing);
    } catch (const EProjectFileError& error) {
        throw EPublishError(error.what());
    }
    // Told before the decision below, so the caller sees the report even when publishing stops
    // there.
    if (events.checked)
        events.checked(result.report);
    if (!result.report.Complete() && !request.force)
        return result;
    StopIfAsked(events);
    result.files = WriteDiscFiles(request, events);
    result.published = true;
    for (const auto& file : result.files)
        Tell(events, file);
    if (!request.imageFile.empty()) {
        TImageEvents imageEvents;
        imageEvents.progress = [&](std::uint64_t written, std::uint64_t total) {
            if (events.imageProgress)
                events.imageProgress(written, total);
            // Returning false makes the image writer throw EPublishCancelled, which discards the
            // staged image.
            return !events.keepGoing || events.keepGoing();
        };
        try {
            WriteIsoImage(ImageTree(request, events), request.imageFile, label, imageEvents);
        } catch (const EPublishCancelled&) {
            // Worded anew: the walk's own message says that nothing was written, which is no
            // longer true here.
            throw EPublishCancelled("Cancelled: the disc folder is published, its image was not written");
        } catch (const EPublishError& error) {
            throw EPublishError(std::string("The disc folder is published, but not its image: ") + error.what());
        }
        result.files.push_back(request.imageFile);
        Tell(events, request.imageFile);
    }
    return result;
}
