// The show sequence's decisions, a change of language, the close and a click, with a fake system
// and a fake screen.
#include "FakeScreen.h"

#include "project/CodePages.h"
#include "project/Globals.h"
#include "project/InstallerTexts.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectFile.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace velmo {

namespace {

const std::string LanguageKey = "Software\\Velmo\\SoftwareInstaller";
const std::string RunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
using Root = FakePlatform::Root;

// The tests change the project and the fake system after the menu is built and expect it to see
// the change. Members are initialised in the order they are declared, so the menu has to stay
// below the two objects it is given.
class InstallerMenu : public testing::Test {
protected:
    void SetUp() override
    {
        SetProjectDefaults(project);
        // With "0" no Run entry is written; a test that wants one sets "1" itself.
        project.RunAfterReboot = "0";
        system.Keys.insert({Root::LocalMachine, RunKey});
    }
    // The list holds pointers, so the returned reference stays valid when more buttons are added,
    // until that button is erased.
    TMenuButton& AddButton(TButtonType type = btInstallation)
    {
        auto button = std::make_unique<TMenuButton>(type);
        for (std::uint8_t code = 1; code <= 12; ++code)
            button->AddLanguage(code, "Act" + std::to_string(code), "Title " + std::to_string(code), "", "");
        project.Buttons.push_back(std::move(button));
        return *project.Buttons.back();
    }
    const FakePlatform::Value* Stored() const { return system.Stored(Root::LocalMachine, LanguageKey, "Language"); }

    TProjectSettings project;
    FakePlatform system;
    FakeScreen screen;
    TInstallerMenu menu{project, system};
};

TEST_F(InstallerMenu, AMissingOrDamagedFileIsReportedAndNothingIsLoaded)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("menu-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    system.SetupDataFileAnswer = (folder / "Setup.DAT").string();

    EXPECT_FALSE(menu.LoadProject({}, screen.Installer()));
    EXPECT_EQ(screen.Messages, std::vector<std::string>{"The file " + system.SetupDataFileAnswer + " does not exist."});

    // The explicit length 4 keeps the zero bytes, at which a plain C string would end. The
    // temporary stream closes at the end of the statement, so the bytes are on disk before the
    // file is read.
    std::ofstream(system.SetupDataFileAnswer, std::ios::binary) << std::string("\x01\x00\x00\x00", 4) << "7";
    system.ExistingFiles.insert(system.SetupDataFileAnswer);
    screen.Messages.clear();
    EXPECT_FALSE(menu.LoadProject({}, screen.Installer()));
    EXPECT_EQ(screen.Messages, std::vector<std::string>{"Error reading file " + system.SetupDataFileAnswer});
    std::filesystem::remove_all(folder);

    int taken = 0;
    // The folder is already deleted, so loading can succeed only through the callback.
    EXPECT_TRUE(menu.LoadProject({true, [&] { ++taken; }}, screen.Installer()));
    EXPECT_EQ(taken, 1) << "the preview takes the designer's project and reads no file";
}

TEST_F(InstallerMenu, SixLanguageRowsBeforeVersionSevenAndSevenFromIt)
{
    EXPECT_EQ(menu.LanguageRows().size(), 7u);
    // The literal is split because "a" is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(menu.LanguageRows()[2], "Fran\xE7"
                                      "ais");
    project.FileVersion = "6";
    EXPECT_EQ(menu.LanguageRows().size(), 6u);
}

// A row is the language code minus 1, and the argument is the number of rows. German, code 2, is
// row 1.
TEST_F(InstallerMenu, TheFirstRowIsTheUsersLanguageUnlessAValidRowWasStored)
{
    system.LangId = 0x0407; // German
    EXPECT_EQ(menu.InitialRow(7), 1);
    system.LangId = 0x0416; // Portuguese: not among the rows
    EXPECT_EQ(menu.InitialRow(7), 0);
    system.Keys.insert({Root::LocalMachine, LanguageKey});
    // Six rows are numbered 0 to 5, so 4 is taken and 6 is one too many. 0xFFFFFFFF would be -1 as
    // a signed number and must not pass as a small row. Refused values fall back to the user's
    // language, here row 0.
    for (auto [stored, row] : {std::pair{4u, 4}, std::pair{6u, 0}, std::pair{0xFFFFFFFFu, 0}}) {
        system.Values[{Root::LocalMachine, LanguageKey, "Language"}] = std::uint32_t{stored};
        EXPECT_EQ(menu.InitialRow(6), row) << stored;
    }
    system.Values[{Root::LocalMachine, LanguageKey, "Language"}] = std::string("2");
    EXPECT_EQ(menu.InitialRow(6), 0) << "a value of another type is ignored";
}

TEST_F(InstallerMenu, AChangeOfLanguageGivesEveryButtonsFaceAndStoresTheRow)
{
    AddButton();
    TMenuButton english(btInstallation);
    auto only = std::make_unique<TMenuButton>(btExit);
    only->AddLanguage(1, "Exit", "Exit", "", "");
    project.Buttons.push_back(std::move(only));

    // The argument is a row: row 2 means language 3, hence "Title 3". The faces come in the order
    // of the buttons, with an empty one where a button has nothing new to show.
    auto faces = menu.ChangeLanguage(2, screen.Measure());
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0]->Title, "Title 3");
    EXPECT_FALSE(faces[1]) << "a button without the language keeps what it showed";
    EXPECT_EQ(menu.CurrentLanguage(), 3);
    ASSERT_NE(Stored(), nullptr);
    // The row is stored, not the language code, which is what InitialRow expects to read back.
    EXPECT_EQ(*Stored(), FakePlatform::Value(std::uint32_t{2}));

    // Only the button with language 1 is left, so row 0 can be chosen, but row 4, language 5,
    // cannot.
    project.Buttons.erase(project.Buttons.begin());
    menu.ChangeLanguage(0, screen.Measure());
    EXPECT_EQ(menu.CurrentLanguage(), 1);
    menu.ChangeLanguage(4, screen.Measure());
    EXPECT_EQ(menu.CurrentLanguage(), 1) << "no button has language 5: the current one stays";
}

TEST_F(InstallerMenu, TheRunEntryLivesFromTheShowingToTheClose)
{
    menu.AddRunEntry();
    EXPECT_EQ(system.Stored(Root::LocalMachine, RunKey, "VelmoInstaller"), nullptr) << "not asked for";
    project.RunAfterReboot = "1";
    menu.AddRunEntry();
    ASSERT_NE(system.Stored(Root::LocalMachine, RunKey, "VelmoInstaller"), nullptr);
    menu.ChangeLanguage(1, screen.Measure());
    menu.Close();
    EXPECT_EQ(system.Stored(Root::LocalMachine, RunKey, "VelmoInstaller"), nullptr);
    // The close leaves no stored language either, though the language was changed just before it.
    EXPECT_EQ(Stored(), nullptr);
}

TEST_F(InstallerMenu, ClicksAnswerThroughTheScreenInTheCurrentLanguage)
{
    AddButton(btExit);
    TMenuButton& install = AddButton();
    // Index 6 belongs to language 7, the current one below. The start is made to fail so that the
    // click has an error to report.
    install.DefaultStartCommands[6] = "\\setup.exe";
    system.ProcessStarts = false;
    // This call takes a language code, where ChangeLanguage takes a row.
    menu.SetCurrentLanguage(7);

    // Clicks go by position in the project's list: Exit was added first and is 0, the install
    // button is 1.
    menu.Click(0, screen.Menu());
    EXPECT_EQ(screen.Closed, 1);
    menu.Click(1, screen.Menu());
    ASSERT_EQ(screen.Errors.size(), 1u);
    // Polish: the text read from code page 1257, for a box that shows UTF-8.
    EXPECT_EQ(screen.Errors[0], AnsiToUtf8(InstallerText(7, 12), TCodePage::Baltic1257) + " \"D:\\setup.exe\"");
}

TEST_F(InstallerMenu, TheCopyrightLineAndTheLook)
{
    project.CopyrightYear = "2026";
    // The sign is the single byte of the Windows code page, not UTF-8.
    EXPECT_EQ(menu.CopyrightLine(), "Copyright \xA9 2026");
    project.ConvenienceProduct = "1";
    EXPECT_EQ(menu.Look().Accent, ConvenienceGreen);
    EXPECT_EQ(menu.ArrangeButtons().size(), 0u);
}

} // namespace

} // namespace velmo
