/*
 * Reads and writes the project as a file on disk and turns failures into EProjectFileError, whose
 * kind tells what went wrong. Reading first checks that the path names a regular file, then parses
 * it through a stream. Writing encodes the whole project in memory and hands the bytes to
 * ReplaceFile in one piece.
 */
#include "project/uProjectFileIO.h"

#include "platform/SafeFile.h"
#include "project/uProjectFile.h"
#include "project/uStreams.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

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

fs::path PathOf(const std::string& utf8)
{
    // A path built from a plain std::string is taken in the system's narrow encoding, which on
    // Windows need not be UTF-8; the char8_t string settles it.
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

} // namespace

// The base class is built first, while filePath still holds its text. After the move, brief has to
// be made from the member path, which must therefore be declared before it. A read failure gives
// "Error reading file x: reason", a write failure "Cannot write file "x". reason".
EProjectFileError::EProjectFileError(TKind errorKind, std::string filePath, const std::string& reason)
    : EVelmoError(BriefOf(errorKind, filePath) + (reason.empty() ? "" : (IsWrite(errorKind) ? ". " : ": ") + reason)),
      kind(errorKind),
      path(std::move(filePath)), brief(BriefOf(errorKind, path))
{}

std::string SourceFileProblem(const std::string& path)
{
    std::error_code ec;
    const auto status = fs::status(PathOf(path), ec);
    switch (status.type()) {
    case fs::file_type::regular: return {};
    case fs::file_type::not_found: return "no such file";
    case fs::file_type::directory: return "it is a folder, not a file";
    case fs::file_type::fifo: return "it is a FIFO, not a file";
    case fs::file_type::character:
    case fs::file_type::block: return "it is a device, not a file";
    case fs::file_type::socket: return "it is a socket, not a file";
    default: return ec ? ec.message() : "it is not a regular file";
    }
}

void ReadProjectFile(const std::string& path)
{
    // The kind is chosen by comparing texts, so this one must match what SourceFileProblem returns
    // word for word.
    if (const std::string problem = SourceFileProblem(path); !problem.empty())
        throw EProjectFileError(problem == "no such file" ? EProjectFileError::TKind::Missing
                                                          : EProjectFileError::TKind::NotAFile,
                                path, problem);
    try {
        TFileStream stream(path, TFileStream::Mode::Read);
        ReadProject(stream);
    } catch (const EVelmoError& error) {
        std::error_code ec;
        // The size is looked up only after reading has failed; ec is tested second because
        // file_size is what sets it.
        const bool empty = fs::file_size(PathOf(path), ec) == 0 && !ec;
        throw EProjectFileError(EProjectFileError::TKind::Unreadable, path,
                                empty ? std::string("the file is empty (") + error.what() + ")" : error.what());
    }
}

std::vector<std::uint8_t> ProjectFileBytes()
{
    TMemoryStream bytes;
    WriteProject(bytes);
    return bytes.Bytes();
}

void WriteProjectFile(const std::string& path)
{
    // Encoding comes first, so an exception from WriteProject leaves the file on disk untouched.
    const std::vector<std::uint8_t> bytes = ProjectFileBytes();
    const auto result = platform::ReplaceFile(path, bytes.data(), bytes.size());
    if (!result.Ok())
        throw EProjectFileError(result.failedAt == platform::TReplaceResult::Step::Create
                                    ? EProjectFileError::TKind::Uncreatable
                                    : EProjectFileError::TKind::Unwritable,
                                path, result.reason);
}
