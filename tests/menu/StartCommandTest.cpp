// How a start command is read: the program the maker meant, never a shorter planted one, always
// from the disc's root, and the rest as its arguments.
#include "menu/StartCommand.h"

#include <gtest/gtest.h>

#include <set>

namespace velmo {

namespace {

TEST(StartCommand, TheProgramIsTheLongestPartThatNamesAFile)
{
    struct TCase {
        const char* Command;
        std::set<std::string> Files; // on the disc
        const char* Program;
        const char* Arguments;
        bool BlanksUnquoted;
    } cases[] = {
        {R"(\setup\setup.exe /s)", {}, R"(\setup\setup.exe)", "/s", false},
        {R"(\My Setup\setup.exe /s)", {R"(\My Setup\setup.exe)", R"(\My)"}, R"(\My Setup\setup.exe)", "/s", true},
        {R"(\My Setup\setup.exe)", {R"(\My Setup\setup.exe)", R"(\My)"}, R"(\My Setup\setup.exe)", "", true},
        {R"(\a b c.exe x)", {R"(\a b c.exe)", R"(\a b)", R"(\a)"}, R"(\a b c.exe)", "x", true},
        // Nothing there: the first word, as Windows would take it (the start then fails).
        {R"(\My Setup\setup.exe /s)", {}, R"(\My)", R"(Setup\setup.exe /s)", false},
        {R"("\My Setup\setup.exe" /s)", {R"(\My)"}, R"(\My Setup\setup.exe)", "/s", false},
        {R"("\unclosed setup.exe /s)", {}, R"(\unclosed setup.exe /s)", "", false},
        // From the disc's root, whatever the command says.
        {R"(_evil\run.sh)", {}, R"(\_evil\run.sh)", "", false},
        {R"("_evil\run.sh" -x)", {}, R"(\_evil\run.sh)", "-x", false},
        {"\\setup.exe   /a  \"b c\"", {"\\setup.exe"}, "\\setup.exe", "/a  \"b c\"", false},
        {"\\setup.exe\t/s", {}, "\\setup.exe", "/s", false},
        {R"(\SOFTWARE\SETUP.EXE INSTALLDIR=C:\Prog)", {}, R"(\SOFTWARE\SETUP.EXE)", R"(INSTALLDIR=C:\Prog)", false},
    };
    for (const auto& c : cases) {
        const TStartCommand split =
            SplitStartCommand(c.Command, [&](const std::string& path) { return c.Files.count(path) > 0; });
        EXPECT_EQ(split.Program, c.Program) << c.Command;
        EXPECT_EQ(split.Arguments, c.Arguments) << c.Command;
        EXPECT_EQ(split.BlanksUnquoted, c.BlanksUnquoted) << c.Command;
    }
}

TEST(StartCommand, TheLineQuotesTheWholeProgramPath)
{
    EXPECT_EQ(StartCommandLine("D:", {R"(\My Setup\setup.exe)", "/s", true}), R"("D:\My Setup\setup.exe" /s)");
    EXPECT_EQ(StartCommandLine(R"(\\server\share)", {R"(\setup.exe)", "", false}), R"("\\server\share\setup.exe")");
}

} // namespace

} // namespace velmo
