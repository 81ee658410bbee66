// The stored language's rules, on the recording fake: where it is written, read and removed.
#include "menu/StoredLanguage.h"

#include "support/FakePlatform.h"

#include <gtest/gtest.h>

namespace velmo {

namespace {

using Root = platform::RegistryRoot;

// The path is spelled out again instead of taken from the code under test, so moving the key there
// makes these tests fail.
const std::string Key = "Software\\Velmo\\SoftwareInstaller";

// Googletest builds a new fixture for each test, so values and denied keys set in one test do not
// reach the next.
class StoredLanguageTest : public testing::Test {
protected:
    // The tests pass platform::Platform() and then look into this object, so it must be the
    // current platform while a test runs.
    FakePlatform fake;
};

TEST_F(StoredLanguageTest, WritesAnIntegerMachineWide)
{
    WriteStoredLanguage(platform::Platform(), 5);
    const auto* stored = fake.Stored(Root::LocalMachine, Key, "Language");
    // Stops here when nothing was stored, because the next line dereferences the pointer.
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(std::get<std::uint32_t>(*stored), 5u);
    EXPECT_EQ(fake.Stored(Root::CurrentUser, Key, "Language"), nullptr);
    EXPECT_EQ(ReadStoredLanguage(platform::Platform()), 5);
}

TEST_F(StoredLanguageTest, DeniedMachineKeyFallsBackToTheUser)
{
    fake.DeniedKeys.insert({Root::LocalMachine, Key});
    WriteStoredLanguage(platform::Platform(), 2);
    EXPECT_EQ(fake.Stored(Root::LocalMachine, Key, "Language"), nullptr);
    const auto* stored = fake.Stored(Root::CurrentUser, Key, "Language");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(std::get<std::uint32_t>(*stored), 2u);
    EXPECT_EQ(ReadStoredLanguage(platform::Platform()), 2);
}

TEST_F(StoredLanguageTest, NothingWritableLosesOnlyTheChoice)
{
    fake.DeniedKeys.insert({Root::LocalMachine, Key});
    fake.DeniedKeys.insert({Root::CurrentUser, Key});
    // With both roots denied the write gives up quietly: no exception, no value left anywhere, and
    // a later read yields nullopt.
    EXPECT_NO_THROW(WriteStoredLanguage(platform::Platform(), 3));
    EXPECT_TRUE(fake.Values.empty());
    EXPECT_EQ(ReadStoredLanguage(platform::Platform()), std::nullopt);
}

TEST_F(StoredLanguageTest, ReadsMachineValueBeforeUserValue)
{
    // The two roots hold different numbers, so a result of 4 can have come from the machine key
    // alone.
    fake.Values[{Root::LocalMachine, Key, "Language"}] = std::uint32_t{4};
    fake.Values[{Root::CurrentUser, Key, "Language"}] = std::uint32_t{1};
    EXPECT_EQ(ReadStoredLanguage(platform::Platform()), 4);
}

TEST_F(StoredLanguageTest, OnlyA32BitIntegerCounts)
{
    fake.Values[{Root::LocalMachine, Key, "Language"}] = std::string("4");
    EXPECT_EQ(ReadStoredLanguage(platform::Platform()), std::nullopt);
    // The string "4" is still under the machine key. It is neither converted nor allowed to end
    // the search, so the user's 6 is found.
    fake.Values[{Root::CurrentUser, Key, "Language"}] = std::uint32_t{6};
    EXPECT_EQ(ReadStoredLanguage(platform::Platform()), 6);
}

TEST_F(StoredLanguageTest, RawValueIsReturnedForTheCallerToCheck)
{
    // All 32 bits set come back as the signed number -1. Reading does no range check, so a caller
    // must do one before using the number as a language.
    fake.Values[{Root::LocalMachine, Key, "Language"}] = std::uint32_t{0xFFFFFFFF};
    EXPECT_EQ(ReadStoredLanguage(platform::Platform()), -1);
}

TEST_F(StoredLanguageTest, DeleteRemovesFromBothPlaces)
{
    fake.Values[{Root::LocalMachine, Key, "Language"}] = std::uint32_t{4};
    fake.Values[{Root::CurrentUser, Key, "Language"}] = std::uint32_t{1};
    // A neighbour in the same key shows that the value is deleted and not the key with all it
    // holds.
    fake.Values[{Root::LocalMachine, Key, "Other"}] = std::uint32_t{9};
    DeleteStoredLanguage(platform::Platform());
    EXPECT_EQ(fake.Stored(Root::LocalMachine, Key, "Language"), nullptr);
    EXPECT_EQ(fake.Stored(Root::CurrentUser, Key, "Language"), nullptr);
    EXPECT_NE(fake.Stored(Root::LocalMachine, Key, "Other"), nullptr);
    EXPECT_EQ(ReadStoredLanguage(platform::Platform()), std::nullopt);
}

TEST_F(StoredLanguageTest, DeleteWithADeniedMachineKeyStillClearsTheUser)
{
    // The refusal at the machine key comes back neither as an exception nor as an early end: the
    // user's value still goes.
    fake.DeniedKeys.insert({Root::LocalMachine, Key});
    fake.Values[{Root::CurrentUser, Key, "Language"}] = std::uint32_t{1};
    EXPECT_NO_THROW(DeleteStoredLanguage(platform::Platform()));
    EXPECT_EQ(fake.Stored(Root::CurrentUser, Key, "Language"), nullptr);
}

} // namespace

} // namespace velmo
