/*
 * Loads and saves the project settings as a setup data file, turning EVelmoError into
 * ESetupFileError with the path in its text. Saving goes through a temporary file that is renamed
 * over the target, so a failed write leaves the existing file as it was.
 */
#include "uSetupFile.h"

#include "project/uErrors.h"
#include "project/uGlobals.h"
#include "project/uProjectFile.h"

#include <filesystem>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

void LoadSetupFile(const std::string& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        throw ESetupFileError("Error reading file " + path + ": no such file");
    try {
        TFileStream stream(path, TFileStream::Mode::Read);
        ReadProject(stream);
    } catch (const EVelmoError& error) {
        throw ESetupFileError("Error reading file " + path + ": " + error.what());
    }
}

void SaveSetupFile(const std::string& path)
{
    std::random_device random;
    const fs::path target(path);
    fs::path temporary = target;
    // Appending to the full path keeps the temporary file in the target's folder, so the rename
    // stays within one file system.
    temporary += ".setupdat-" + std::to_string(random()) + ".tmp";
    bool written = false;
    try {
        TFileStream stream(temporary.string(), TFileStream::Mode::Create);
        WriteProject(stream);
        written = stream.Flush();
    } catch (const EVelmoError& error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw ESetupFileError("Error writing file " + path + ": " + error.what());
    }
    std::error_code ec;
    if (written)
        fs::rename(temporary, target, ec);
    // A failed write skips the rename and leaves ec clear, so the message is chosen by the written
    // flag.
    if (!written || ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw ESetupFileError("Error writing file " + path + ": " +
                              (written ? ec.message() : std::string("the data could not be written")));
    }
}
