/*
 * Loads the project settings from a setup data file and saves them back, turning failures into
 * ESetupFileError with the path in the message. Loading asks what kind of file the path names
 * before it opens it. Saving builds all the bytes in memory first, so a WriteProject that throws
 * leaves the target untouched.
 */
#include "disc/uSetupFile.h"

#include "platform/SafeFile.h"
#include "project/uErrors.h"
#include "project/uGlobals.h"
#include "project/uProjectFile.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string SourceFileProblem(const std::string& path)
{
    // With `ec` given, a failure is reported rather than thrown. The call follows links, so a link
    // is judged by what it points to.
    std::error_code ec;
    const auto status = fs::status(path, ec);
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

void LoadSetupFile(const std::string& path)
{
    if (const std::string problem = SourceFileProblem(path); !problem.empty())
        throw ESetupFileError("Error reading file " + path + ": " + problem);
    try {
        TFileStream stream(path, TFileStream::Mode::Read);
        ReadProject(stream);
    } catch (const EVelmoError& error) {
        std::error_code ec;
        // An empty file is named as such, with the reader's message in brackets. When the size
        // cannot be read, `ec` is set and the message stays plain.
        const bool empty = fs::file_size(path, ec) == 0 && !ec;
        throw ESetupFileError("Error reading file " + path + ": " + (empty ? "the file is empty (" : "") +
                              error.what() + (empty ? ")" : ""));
    }
}

void SaveSetupFile(const std::string& path)
{
    TMemoryStream bytes;
    WriteProject(bytes);
    const auto result = platform::ReplaceFile(path, bytes.Bytes().data(), bytes.Bytes().size());
    if (!result.Ok())
        throw ESetupFileError("Error writing file " + path + ": " + result.reason);
}
