#include "disc/uPublish.h"

#include "disc/uAutorun.h"
#include "platform/SafeFile.h"
#include "project/uCodePages.h"
#include "project/uGlobals.h"
#include "project/uProjectFile.h"
#include "project/uStreams.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Stages a copy of a file, streamed.
void StageCopy(const std::string& source, platform::TStagedFile& target)
{
    std::ifstream in(source, std::ios::binary);
    if (!in)
        throw EPublishError("Error reading file " + source + ": cannot open it");
    std::array<char, 1 << 16> buffer{};
    while (in) {
        in.read(buffer.data(), buffer.size());
        const auto n = static_cast<std::size_t>(in.gcount());
        if (n > 0 && !target.Write(buffer.data(), n))
            throw EPublishError("Error writing file " + target.Path() + ": " + target.Result().reason);
    }
    if (in.bad())
        throw EPublishError("Error reading file " + source);
}

void StageBytes(const std::string& bytes, platform::TStagedFile& target)
{
    if (!target.Write(bytes.data(), bytes.size()))
        throw EPublishError("Error writing file " + target.Path() + ": " + target.Result().reason);
}

std::string SetupDataBytes()
{
    TMemoryStream stream;
    WriteProject(stream);
    return {stream.Bytes().begin(), stream.Bytes().end()};
}

// Whether `file` lies in `folder` (or is it).
bool Inside(const fs::path& file, const fs::path& folder)
{
    std::error_code ec;
    const fs::path relative = fs::weakly_canonical(file, ec).lexically_relative(fs::weakly_canonical(folder, ec));
    return !relative.empty() && *relative.begin() != "..";
}

void Tell(const TPublishEvents& events, const std::string& file)
{
    if (events.wrote)
        events.wrote(file);
}

void StopIfAsked(const TPublishEvents& events)
{
    if (events.keepGoing && !events.keepGoing())
        throw EPublishCancelled("Cancelled: nothing was written");
}

// Setup.exe, Setup.dat and autorun.inf: all three are staged before any replaces its file, so a
// failure leaves the folder as it was.
std::vector<std::string> WriteDiscFiles(const TPublishRequest& request, const TPublishEvents& events)
{
    const fs::path folder(request.discFolder);
    const std::vector<std::string> names = PublishedFileNames();
    std::vector<std::unique_ptr<platform::TStagedFile>> staged;
    for (const auto& name : names) {
        staged.push_back(std::make_unique<platform::TStagedFile>((folder / name).string()));
        if (!staged.back()->Result().Ok())
            throw EPublishError("Cannot create file " + staged.back()->Path() + ": " + staged.back()->Result().reason);
    }
    StageBytes(SetupDataBytes(), *staged[0]);
    StageBytes(AutorunText(), *staged[1]);
    StageCopy(request.setupExe, *staged[2]);
    for (auto& file : staged)
        if (!file->Finish())
            throw EPublishError("Error writing file " + file->Path() + ": " + file->Result().reason);
    StopIfAsked(events);
    std::vector<std::string> written;
    for (auto& file : staged) {
        if (!file->Commit())
            throw EPublishError("Error writing file " + file->Path() + ": " + file->Result().reason);
        written.push_back(file->Path());
    }
    return written;
}

} // namespace

std::vector<std::string> PublishedFileNames()
{
    // The program last: the largest, it is the likeliest not to fit.
    return {"Setup.dat", "autorun.inf", "Setup.exe"};
}

std::string DefaultVolumeLabel()
{
    std::string label = AnsiToUtf8(AutorunLabel(Project().ProductNumber), TCodePage::Western1252);
    return label.empty() ? "SETUP" : label;
}

TPublishResult PublishDisc(const TPublishRequest& request, const TPublishEvents& events)
{
    std::error_code ec;
    if (!fs::is_directory(request.discFolder, ec))
        throw EPublishError("Disc folder " + request.discFolder + ": no such folder");
    const std::string label = request.label.empty() ? DefaultVolumeLabel() : request.label;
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
    result.report = CheckProjectOnDisc(request.discFolder);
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
            return !events.keepGoing || events.keepGoing();
        };
        try {
            WriteIsoImage(request.discFolder, request.imageFile, label, imageEvents);
        } catch (const EPublishCancelled&) {
            throw EPublishCancelled("Cancelled: the disc folder is published, its image was not written");
        } catch (const EPublishError& error) {
            throw EPublishError(std::string("The disc folder is published, but not its image: ") + error.what());
        }
        result.files.push_back(request.imageFile);
        Tell(events, request.imageFile);
    }
    return result;
}
