/*
 * Checks how a Windows command line is split into the program and its arguments, one line with its
 * expected parts per case. The program follows simpler rules than the arguments after it.
 */
#include "platform/CommandLine.h"

#include <gtest/gtest.h>

namespace velmo {

namespace {

struct TSplitCase {
    const char* Line;
    std::vector<std::string> Expected;
};

class SplitCommandLineTest : public testing::TestWithParam<TSplitCase> {};

TEST_P(SplitCommandLineTest, FollowsTheWindowsRules)
{
    EXPECT_EQ(platform::SplitCommandLine(GetParam().Line), GetParam().Expected) << GetParam().Line;
}

// Backslashes before a quote count in pairs: in a\\"b c" the two give one backslash and the quote
// opens a group, in a\\\"b the third turns the quote into text. An empty pair of quotes still
// counts as an argument, and an unclosed one runs to the end of the line. A quote inside an
// unquoted program is plain text and does not hold the blank after it, so D:\a\b"c d gives two
// parts.
INSTANTIATE_TEST_SUITE_P(Cases, SplitCommandLineTest,
                         testing::Values(TSplitCase{"", {}}, TSplitCase{"  \t ", {}},
                                         TSplitCase{"D:\\setup\\setup.exe", {"D:\\setup\\setup.exe"}},
                                         TSplitCase{"  D:\\setup.exe   /s  ", {"D:\\setup.exe", "/s"}},
                                         // The program ends at the closing quote; its backslashes are never escapes.
                                         TSplitCase{"\"D:\\My Disc\\setup.exe\" /s", {"D:\\My Disc\\setup.exe", "/s"}},
                                         TSplitCase{"\"D:\\dir\\\" x", {"D:\\dir\\", "x"}},
                                         TSplitCase{"D:\\a\\b\"c d", {"D:\\a\\b\"c", "d"}},
                                         // Arguments: quotes group, backslashes escape only before a quote.
                                         TSplitCase{"p \"first arg\" second", {"p", "first arg", "second"}},
                                         TSplitCase{"p a\\\\b \\c", {"p", "a\\\\b", "\\c"}},
                                         TSplitCase{"p a\\\"b", {"p", "a\"b"}},
                                         TSplitCase{"p a\\\\\"b c\"", {"p", "a\\b c"}},
                                         TSplitCase{"p a\\\\\\\"b", {"p", "a\\\"b"}}, TSplitCase{"p \"\"", {"p", ""}},
                                         TSplitCase{"p \"a\"\"\"b\"", {"p", "a\"b"}},
                                         TSplitCase{"p \"unclosed arg", {"p", "unclosed arg"}},
                                         TSplitCase{"p\tx\t\"y z\"w", {"p", "x", "y zw"}}));

} // namespace

} // namespace velmo
