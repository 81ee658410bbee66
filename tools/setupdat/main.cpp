// setupdat: a setup data file as JSON (dump), a setup data file from JSON (build), and a check of a
// finished disc folder (check). Bad input ends with a message on standard error and exit status 2.

#include "Console.h"
#include "DiscReportJson.h"
#include "ExitStatus.h"
#include "Interrupt.h"
#include "JsonFormat.h"
#include "ProjectJson.h"
#include "PublishCommand.h"
#include "SourceFile.h"

#include "disc/DiscCheck.h"
#include "platform/Platform.h"
#include "project/ProjectFileIO.h"

#ifdef _WIN32
#include "platform/win32/Utf8.h"
#endif

#include <iostream>
#include <new>
#include <string>
#include <vector>

using namespace velmo;

namespace {

const char* const Usage =
    "usage: setupdat dump FILE            print the setup data file as JSON\n"
    "       setupdat build JSON FILE      write the setup data file FILE from JSON\n"
    "       setupdat check DISC [--json] [--signatures]\n"
    "                                     check that the disc folder holds every program and\n"
    "                                     manual its menu names; exit 1 when something is missing;\n"
    "                                     --signatures also reads the signature of every program\n"
    "                                     the menu starts\n"
    "       setupdat publish SOURCE DISC [--iso FILE] [--label TEXT] [--download FILE.exe]\n"
    "                        [--force] [--setup-exe FILE]\n"
    "                        [--sign PKCS12-FILE [--sign-password-file FILE] [--timestamp URL]\n"
    "                         | --sign-command COMMAND]\n"
    "                                     write Setup.exe, Setup.dat and autorun.inf into the disc\n"
    "                                     folder, with --iso an image of it, with --download one\n"
    "                                     Windows program that carries it and shows its menu;\n"
    "                                     SOURCE is a setup data file or its JSON; stops (exit 1)\n"
    "                                     when the check finds something, unless --force; --sign\n"
    "                                     signs Setup.exe and the download program, --sign-command\n"
    "                                     runs COMMAND to sign them, {file} in it standing for\n"
    "                                     the program\n"
    "       setupdat --help | --version\n";

// The file is read and converted in full before the single write, so a failure throws with nothing
// yet on standard output.
int Dump(const std::string& path)
{
    std::cout << FormatJson(ProjectToJson(ReadProjectFile(path)));
    return ExitOk;
}

// The JSON is loaded and checked as an argument, before WriteProjectFile is entered, so a refused
// project leaves the target untouched. Nothing here polls Interrupted() as publish does, hence
// EndOnInterrupt and not StopOnInterrupt.
int Build(const std::string& jsonPath, const std::string& target)
{
    EndOnInterrupt();
    WriteProjectFile(target, LoadJsonProject(jsonPath));
    return ExitOk;
}

int Check(const std::string& discFolder, bool json, bool signatures)
{
    // The signatures go into the same report before it is printed and before Complete() decides
    // the exit status.
    TDiscReport report = CheckDisc(discFolder);
    if (signatures)
        AddProgramSignatures(report, discFolder);
    if (json)
        std::cout << FormatJson(ReportJson(report));
    else
        std::cout << ReportText(report);
    return report.Complete() ? ExitOk : ExitIncomplete;
}

// check DISC with --json and --signatures in any order, each at most once.
int CheckCommand(const std::vector<std::string>& args)
{
    std::vector<std::string> folders;
    bool json = false, signatures = false, repeated = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--json" || args[i] == "--signatures") {
            // The reference picks the flag this argument sets. A flag that is already true when
            // its option comes round marks a repeat, so "--json --json" sets repeated on the
            // second pass.
            bool& option = args[i] == "--json" ? json : signatures;
            repeated = repeated || option;
            option = true;
        } else {
            folders.push_back(args[i]);
        }
    }
    // Unknown options were collected as folders. "check --xml DISC" is refused because that makes
    // two of them, "check --xml" because the single one begins with "--"; rfind from position 0 is
    // a test for that prefix.
    if (folders.size() != 1 || repeated || folders[0].rfind("--", 0) == 0) {
        std::cerr << Usage;
        return ExitBadInput;
    }
    return Check(folders[0], json, signatures);
}

// Each command is matched together with its arguments; whatever fits none of them, such as "dump"
// without a file, falls through to the usage text on standard error.
int Run(const std::vector<std::string>& args)
{
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        std::cout << Usage;
        return ExitOk;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << "setupdat " << VELMO_VERSION << '\n';
        return ExitOk;
    }
    if (args.size() == 2 && args[0] == "dump")
        return Dump(args[1]);
    if (args.size() == 3 && args[0] == "build")
        return Build(args[1], args[2]);
    if (!args.empty() && args[0] == "check")
        return CheckCommand(args);
    if (!args.empty() && args[0] == "publish") {
        // The word "publish" is dropped before parsing. When the parser gives nothing, control
        // leaves this block and reaches the usage text below.
        if (auto request = ParsePublishArguments({args.begin() + 1, args.end()}))
            return PublishCommand(*request, platform::Platform().ModuleFileName());
    }
    std::cerr << Usage;
    return ExitBadInput;
}

int Main(const std::vector<std::string>& args)
{
    // Called before Run, so that nothing is written ahead of it.
    WriteStreamsAsBytes();
    try {
        // The last stop for exceptions from every command, which become a message and
        // ExitBadInput. bad_alloc derives from std::exception, so its clause must stay first or
        // its own message would never be shown.
        return Run(args);
    } catch (const std::bad_alloc&) {
        std::cerr << "setupdat: out of memory: the input asks for more than this machine can hold\n";
        return ExitBadInput;
    } catch (const std::exception& error) {
        std::cerr << "setupdat: " << error.what() << '\n';
        return ExitBadInput;
    }
}

} // namespace

#ifdef _WIN32
// The arguments as Windows holds them (UTF-16), so that any path works, handed on in UTF-8.
int wmain(int argc, wchar_t** argv)
{
    // Starts at 1 to leave out the program's name, so args[0] is the command in Run, as it is on
    // other systems. Publish asks the platform for the program's path instead.
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(platform::win32::WideToUtf8(argv[i]));
    return Main(args);
}
#else
int main(int argc, char** argv)
{
    // The range begins after argv[0], so Main gets the same list as from wmain; the bytes are
    // passed on without conversion.
    return Main(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
