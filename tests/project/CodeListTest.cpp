/*
 * Tests the lists of one-byte codes for languages, operating systems and product groups: adding,
 * looking up, and reading and writing streams. In a stream a list is a four-byte little-endian
 * count followed by one byte per code. The behaviour cases each use one of the three list types,
 * and the compile-time checks at the end keep the types apart.
 */
#include "project/Languages.h"
#include "project/OperatingSystems.h"
#include "project/ProductGroups.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace velmo {

namespace {

std::vector<std::uint8_t> Bytes(const TLanguageList& list)
{
    TMemoryStream stream;
    list.WriteToStream(stream);
    return stream.Bytes();
}

TEST(CodeList, NewListIsEmptyAndWritesAZeroCount)
{
    TLanguageList list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(Bytes(list), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    // The list gets a code before the read, so the zero count must empty it.
    TMemoryStream stream(Bytes(list));
    list.Add(3);
    list.ReadFromStream(stream);
    EXPECT_EQ(list.Count(), 0);
}

TEST(CodeList, DuplicatesAreKeptAndIndexOfFindsTheFirst)
{
    TLanguageList list;
    list.Add(5);
    list.Add(200); // outside the catalogue, kept like any code
    list.Add(5);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.IndexOf(5), 0);
    EXPECT_EQ(list.IndexOf(200), 1);
    EXPECT_EQ(list.IndexOf(9), -1);
    // An empty list must not report a match even for code 0.
    EXPECT_EQ(TLanguageList().IndexOf(0), -1);
}

TEST(CodeList, ItemsOutsideTheListFailsAndChangesNothing)
{
    TOperatingSystemList list;
    list.Add(4);
    // The nearest positions outside a list of one item, on either side.
    for (int position : {-1, 1}) {
        try {
            (void)list.Items(position);
            // FAIL leaves the test at once if no error comes.
            FAIL() << "no error at " << position;
        } catch (const EVariantError& error) {
            EXPECT_STREQ(error.what(), "Invalid variant type conversion");
        }
    }
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0), 4);
}

TEST(CodeList, NegativeCountReadsEmptyAndConsumesOnlyTheCount)
{
    // The first four bytes are -5 in little-endian order; the two 9s must stay unread.
    TMemoryStream stream(std::vector<std::uint8_t>{0xFB, 0xFF, 0xFF, 0xFF, 9, 9});
    TProductGroupList list;
    list.ReadFromStream(stream);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(stream.Position(), 4u);
}

TEST(CodeList, ShortReadKeepsTheCodesReadSoFar)
{
    // The count promises five codes but only two follow, so the third read fails.
    TMemoryStream stream(std::vector<std::uint8_t>{5, 0, 0, 0, 7, 8});
    TLanguageList list;
    EXPECT_THROW(list.ReadFromStream(stream), EReadError);
    EXPECT_EQ(list.Codes(), (std::vector<std::uint8_t>{7, 8}));
}

// The three kinds are distinct types: a list of one kind is never passed where another is
// expected. Checked when this file compiles.
static_assert(!std::is_same_v<TLanguageList, TOperatingSystemList>);
static_assert(!std::is_same_v<TLanguageList, TProductGroupList>);
// Distinct types could still convert implicitly, so that is ruled out separately.
static_assert(!std::is_convertible_v<TLanguageList, TProductGroupList>);
static_assert(!std::is_convertible_v<TOperatingSystemList, TLanguageList>);

} // namespace

} // namespace velmo
