// Message boxes break their lines between sentences only.
#include "project/MessageText.h"

#include <gtest/gtest.h>

namespace velmo {

namespace {

TEST(MessageText, EachSentenceOnALineOfItsOwn)
{
    struct TCase {
        const char* Text;
        const char* Lines;
    };
    // A break replaces the spaces after a closing mark, so the two spaces after "Three!" give one
    // break. The dots in "c.dat" and "4.0" have no space after them and stay, and a mark at the
    // end adds nothing.
    for (const auto& c : {TCase{"One. Two? Three!  Four", "One.\nTwo?\nThree!\nFour"},
                          TCase{"Do you want to save the changes to the file /a b/c.dat ?",
                                "Do you want to save the changes to the file /a b/c.dat ?"},
                          TCase{"Error reading file D:\\Setup.DAT", "Error reading file D:\\Setup.DAT"},
                          TCase{"Version 4.0 is here.", "Version 4.0 is here."}, TCase{"", ""}})
        EXPECT_EQ(OneSentencePerLine(c.Text), c.Lines) << c.Text;
}

} // namespace

} // namespace velmo
