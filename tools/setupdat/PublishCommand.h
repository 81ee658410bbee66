#pragma once
// `setupdat publish`: the disc's files, its image and its download program, from a project; progress on a terminal;
// Ctrl+C stops it with nothing left half written.

#include <optional>
#include <string>
#include <vector>

namespace velmo {

struct TPublishArguments {
    std::string source;
    std::string discFolder;
    std::string imageFile;
    std::string label;
    std::string downloadFile; // --download: the download program to write
    std::string setupExe;
    bool force = false;
    std::string certificate;  // --sign: the PKCS#12 file that signs Setup.exe
    std::string passwordFile; // --sign-password-file
    std::string timestamp;    // --timestamp: the time-stamping server's URL
    std::string signCommand;  // --sign-command: the command line that signs Setup.exe ("{file}")
};

// The arguments after "publish"; nothing when they do not fit the usage.
std::optional<TPublishArguments> ParsePublishArguments(const std::vector<std::string>& args);

// `programPath` is setupdat's own file, beside which the programs a disc carries are installed.
int PublishCommand(const TPublishArguments& arguments, const std::string& programPath);

} // namespace velmo
