// The sign command's text: what it may not hold, and the program's path put in its place so that
// the interpreter hands the tool exactly that path, whatever the path holds.
#include "disc/SignCommand.h"
#include "platform/CommandRun.h"

#include <gtest/gtest.h>

namespace velmo {

namespace {

// Covers both sides of the rule: commands that have to be accepted, and those refused for being
// empty, for lacking {file}, for spanning lines or for carrying a password.
TEST(SignCommand, RefusesWhatCannotSignOrWouldKeepASecret)
{
    // The second field is a fragment the refusal has to contain, or null where the command is
    // accepted. The accepted -readpass names a file holding the password, not the password itself,
    // so a match on "pass" anywhere in an option would be too broad.
    const std::pair<const char*, const char*> cases[] = {
        {"signtool sign /fd sha256 /a {file}", nullptr},
        {"osslsigncode sign -pkcs11engine e.so -readpass pin.txt -in {file} -out {file}.s", nullptr},
        {"", "The sign command is empty."},
        {"   ", "The sign command is empty."},
        {"signtool sign /a Setup.exe", "does not name the program"},
        {"sign {file}\nrm -rf ~", "is one line"},
        {"signtool sign /f key.pfx /p hunter2 {file}", "(/p)"},
        {"osslsigncode sign -pass=hunter2 -in {file}", "(-pass)"},
        {"jsign --storepass hunter2 {file}", "(--storepass)"},
        {"AzureSignTool sign -kvs s3cret {file}", "(-kvs)"},
        {"tool --PIN:1234 {file}", "(--pin)"},
    };
    for (const auto& [command, refusal] : cases) {
        const auto got = SignCommandRefusal(command);
        if (!refusal) {
            // value_or keeps the message printable when there is no refusal, as the text after <<
            // is built only on failure but has to compile for an empty optional.
            EXPECT_FALSE(got) << command << ": " << got.value_or("");
            continue;
        }
        ASSERT_TRUE(got) << command;
        // The option is reported without its value and in lower case: "--PIN:1234" has to give
        // "(--pin)", and "-pass=hunter2" gives "(-pass)".
        EXPECT_NE(got->find(refusal), std::string::npos) << *got;
        EXPECT_EQ(got->find("hunter2"), std::string::npos) << "the password was repeated: " << *got;
    }
}

// printf reuses its format for each argument and ends each with a bar, so the bars show where
// words were split. Unquoted, "/tmp/a b/Setup.exe" would print as "/tmp/a|b/Setup.exe|" and not
// match.
TEST(SignCommand, ThePathReachesTheToolAsOneWordWhateverItHolds)
{
    // These hold a space, a single quote, command substitution with shell operators, and double
    // quotes with a wildcard. No such files need exist, because printf only echoes its arguments.
    for (const std::string path :
         {"/tmp/a b/Setup.exe", "/tmp/it's/Setup.exe", "/tmp/$(false)`x`;|&/Setup.exe", "/tmp/\"q\"/*.exe"}) {
        const auto run = platform::RunCommandLine(SignCommandLine("printf '%s|' {file} {file}", path), 10, {});
        ASSERT_TRUE(run.Started);
        EXPECT_EQ(run.Status, 0);
        std::string twice = path;
        twice += "|";
        // Doubles "path|" into "path|path|", one for each {file} in the command.
        twice += twice;
        EXPECT_EQ(run.Output, twice) << path;
    }
}

TEST(SignCommand, ARunIsStoppedAtItsTimeLimitAndWhenCancelled)
{
    auto run = platform::RunCommandLine("sleep 20", 1, {});
    EXPECT_TRUE(run.TimedOut);
    int asked = 0;
    // The callback answers true twice and false the third time, so the runner has to keep asking
    // while the command runs. The limit is as long as the sleep, which leaves cancelling as the
    // way to stop early.
    run = platform::RunCommandLine("sleep 20", 20, [&] { return ++asked < 3; });
    EXPECT_TRUE(run.Cancelled);
    // A nonzero exit status is handed back as it is, and error output is collected into the same
    // string as normal output, in the order written.
    run = platform::RunCommandLine("echo out; echo err >&2; exit 4", 10, {});
    EXPECT_EQ(run.Status, 4);
    EXPECT_EQ(run.Output, "out\nerr\n");
}

} // namespace

} // namespace velmo
