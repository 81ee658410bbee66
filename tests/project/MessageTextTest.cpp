// Message boxes break their lines between sentences only.
#include "project/MessageText.h"

#include <gtest/gtest.h>

namespace velmo {

namespace {

TEST(MessageText, EachSentenceOnALineOfItsOwn)
{
    struct TCase {
        const char* text;
        const char* lines;
    };
    for (const auto& c : {TCase{"One. Two? Three!  Four", "One.\nTwo?\nThree!\nFour"},
                          TCase{"Do you want to save the changes to the file /a b/c.dat ?",
                                "Do you want to save the changes to the file /a b/c.dat ?"},
                          TCase{"Error reading file D:\\Setup.DAT", "Error reading file D:\\Setup.DAT"},
                          TCase{"Version 4.0 is here.", "Version 4.0 is here."}, TCase{"", ""}})
        EXPECT_EQ(OneSentencePerLine(c.text), c.lines) << c.text;
}

} // namespace

} // namespace velmo
