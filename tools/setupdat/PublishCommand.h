#pragma once
// `setupdat publish`: the disc's files, its image and its download program, from a project; progress on a terminal;
// Ctrl+C stops it with nothing left half written.

#include <optional>
#include <string>
#include <vector>

namespace velmo {

struct TPublishArguments {
    std::string Source;
    std::string DiscFolder;
    std::string ImageFile;
    std::string Label;
    std::string DownloadFile; // --download: the download program to write
    std::string SetupExe;
    bool Force = false;
    std::string Certificate;  // --sign: the PKCS#12 file that signs Setup.exe
    std::string PasswordFile; // --sign-password-file
    std::string Timestamp;    // --timestamp: the time-stamping server's URL
    std::string SignCommand;  // --sign-command: the command line that signs Setup.exe ("{file}")
};

// The arguments after "publish"; nothing when they do not fit the usage.
std::optional<TPublishArguments> ParsePublishArguments(const std::vector<std::string>& args);

// `programPath` is setupdat's own file, beside which the programs a disc carries are installed.
int PublishCommand(const TPublishArguments& arguments, const std::string& programPath);

} // namespace velmo
