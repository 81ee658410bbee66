/*
 * Joins the project format to files on disk and turns failures into EProjectFileError with a kind
 * and a message. A read first rejects paths that are no regular file, then parses from a file
 * stream. A write builds all bytes in memory and hands them over in a single replace call, so the
 * two directions share no stream code.
 */
#include "project/ProjectFileIO.h"

#include "platform/FileOps.h"
#include "platform/SafeFile.h"
#include "project/ProjectFile.h"
#include "project/Streams.h"

#include <system_error>

namespace velmo {

namespace {

// Missing, NotAFile and Unreadable share the default text.
std::string BriefOf(EProjectFileError::TKind kind, const std::string& path)
{
    switch (kind) {
    case EProjectFileError::TKind::Uncreatable: return "Cannot create file \"" + path + "\"";
    case EProjectFileError::TKind::Unwritable: return "Cannot write file \"" + path + "\"";
    default: return "Error reading file " + path;
    }
}

bool IsWrite(EProjectFileError::TKind kind)
{
    return kind == EProjectFileError::TKind::Uncreatable || kind == EProjectFileError::TKind::Unwritable;
}

} // namespace

// The base is initialised first and reads filePath before it is moved into path; brief, declared
// after path, must then be built from the member. A write joins its reason with a full stop, a
// read with a colon.
EProjectFileError::EProjectFileError(TKind errorKind, std::string filePath, const std::string& reason)
    : EVelmoError(BriefOf(errorKind, filePath) + (reason.empty() ? "" : (IsWrite(errorKind) ? ". " : ": ") + reason)),
      kind(errorKind), path(std::move(filePath)), brief(BriefOf(errorKind, path))
{}

std::optional<std::string> SourceFileProblem(const std::string& path)
{
    if (auto size = platform::fileops::SourceSize(path); !size)
        return size.Reason();
    return std::nullopt;
}

void RefuseNonFile(const std::string& path)
{
    // The kind is told by comparing the reason text with NoSuchFile; any other reason counts as
    // NotAFile.
    if (const auto problem = SourceFileProblem(path))
        throw EProjectFileError(*problem == platform::fileops::NoSuchFile ? EProjectFileError::TKind::Missing
                                                                          : EProjectFileError::TKind::NotAFile,
                                path, *problem);
}

void ReadProjectFile(const std::string& path, TProjectSettings& project)
{
    // Stands outside the try block so that its error keeps the kind Missing or NotAFile instead of
    // becoming Unreadable.
    RefuseNonFile(path);
    try {
        TFileStream stream(path, TFileStream::Mode::Read);
        ReadProject(stream, project);
    } catch (const EVelmoError& error) {
        // The size is asked for only after a failure, to explain it: a file of 0 bytes gives "the
        // file is empty (Stream read error)".
        const auto size = platform::fileops::SourceSize(path);
        const bool empty = size && *size == 0;
        throw EProjectFileError(EProjectFileError::TKind::Unreadable, path,
                                empty ? std::string("the file is empty (") + error.what() + ")" : error.what());
    }
}

std::vector<std::uint8_t> ProjectFileBytes(const TProjectSettings& project)
{
    TMemoryStream bytes;
    WriteProject(project, bytes);
    return bytes.Bytes();
}

void WriteProjectFile(const std::string& path, const TProjectSettings& project)
{
    // Built completely before the disk is touched, so an exception while encoding leaves the file
    // at the path as it was.
    const std::vector<std::uint8_t> bytes = ProjectFileBytes(project);
    const auto result = platform::ReplaceFile(path, bytes.data(), bytes.size());
    if (!result.Ok())
        throw EProjectFileError(result.FailedAt == platform::TReplaceResult::Step::Create
                                    ? EProjectFileError::TKind::Uncreatable
                                    : EProjectFileError::TKind::Unwritable,
                                path, result.Reason);
}

TProjectSettings ReadProjectFile(const std::string& path)
{
    // Starts from a newly constructed project, so fields that an older version lacks keep their
    // initial values.
    TProjectSettings project;
    ReadProjectFile(path, project);
    return project;
}

} // namespace velmo
