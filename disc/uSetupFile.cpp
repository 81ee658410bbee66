#include "disc/uSetupFile.h"

#include "platform/SafeFile.h"
#include "project/uErrors.h"
#include "project/uGlobals.h"
#include "project/uProjectFile.h"

#include <filesystem>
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
    TMemoryStream bytes;
    WriteProject(bytes);
    const auto result = platform::ReplaceFile(path, bytes.Bytes().data(), bytes.Bytes().size());
    if (!result.Ok())
        throw ESetupFileError("Error writing file " + path + ": " + result.reason);
}
