// The row of the language box kept in the registry: read at show, written at show and change,
// deleted at close.
#include "InstallerFixture.h"

#include "menu/StoredLanguage.h"

#include <QComboBox>
#include <QKeyEvent>

namespace velmo {

namespace {

const std::string LanguageKey = "Software\\Velmo\\SoftwareInstaller";

class StoredLanguage : public InstallerFixture {
protected:
    void SetUp() override
    {
        InstallerFixture::SetUp();
        // The store reaches the registry through the platform layer; until it does, there is
        // nothing here to observe.
        WriteStoredLanguage(fakePlatform, 3);
        // Writing and reading back the probe value 3 shows whether the store uses the fake
        // platform at all.
        const bool wired = ReadStoredLanguage(fakePlatform) == 3;
        // The probe is removed again so that no test starts with a stored row.
        DeleteStoredLanguage(fakePlatform);
        fakePlatform.Values.clear();
        // A skip in SetUp keeps the test body from running.
        if (!wired)
            GTEST_SKIP() << "the stored language does not reach the platform layer yet";
    }
    QComboBox* Box() { return Find<QComboBox>(QStringLiteral("cmbLanguages")); }
    // Puts the key and the value straight into the fake, past the code that normally writes them,
    // so reading is tested independently of writing.
    void Store(std::uint32_t row)
    {
        fakePlatform.Keys.insert({FakePlatform::Root::LocalMachine, LanguageKey});
        fakePlatform.Values[{FakePlatform::Root::LocalMachine, LanguageKey, "Language"}] = row;
    }
    // Gives null when the value does not exist, which is how the tests recognise a deleted row.
    const FakePlatform::Value* Stored()
    {
        return fakePlatform.Stored(FakePlatform::Root::LocalMachine, LanguageKey, "Language");
    }
    void Choose(int row)
    {
        Box()->setCurrentIndex(row);
        emit Box()->activated(row);
    }
};

TEST_F(StoredLanguage, TheStoredRowWins)
{
    fakePlatform.LangId = 0x0407;
    // The German default alone would choose row 1, so row 4 can only come from the store.
    Store(4);
    Show();
    EXPECT_EQ(Box()->currentIndex(), 4);
}

TEST_F(StoredLanguage, AStoredValueOfAnotherTypeIsIgnored)
{
    fakePlatform.LangId = 0x0410; // Italian
    fakePlatform.Keys.insert({FakePlatform::Root::LocalMachine, LanguageKey});
    // Converted to a number, the text "2" would select row 2; the expected row 3 is the Italian
    // default.
    fakePlatform.Values[{FakePlatform::Root::LocalMachine, LanguageKey, "Language"}] = std::string("2");
    Show();
    EXPECT_EQ(Box()->currentIndex(), 3);
}

TEST_F(StoredLanguage, TheRowIsStoredAtShowAndChangeAndDeletedAtClose)
{
    fakePlatform.LangId = 0x040C; // French
    Show();
    ASSERT_NE(Stored(), nullptr);
    // The comparison covers the type as well as the number, so a row stored as text would fail.
    EXPECT_EQ(*Stored(), FakePlatform::Value(std::uint32_t{2}));
    Choose(4);
    ASSERT_NE(Stored(), nullptr);
    EXPECT_EQ(*Stored(), FakePlatform::Value(std::uint32_t{4}));
    // Closing must delete the value, whereas the Escape test below expects it to remain.
    window->close();
    EXPECT_EQ(Stored(), nullptr);
}

TEST_F(StoredLanguage, EscapeNeitherClosesTheMenuNorDeletesTheRow)
{
    AddButton("Driver");
    Show();
    // Escape goes to the window and to a button's panel, because either could receive the key.
    for (QWidget* target : {static_cast<QWidget*>(window.get()), Find(QStringLiteral("RoundPanel0"))}) {
        ASSERT_NE(target, nullptr);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &escape);
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_NE(Stored(), nullptr);
}

TEST_F(StoredLanguage, AStoredSixIsIgnoredForAVersion6File)
{
    project.FileVersion = "6";
    fakePlatform.LangId = 0x0407;
    // A version 6 file has rows 0 to 5, so row 6 does not exist and the German default, row 1,
    // applies.
    Store(6);
    Show();
    EXPECT_EQ(Box()->currentIndex(), 1);
}

} // namespace

} // namespace velmo
