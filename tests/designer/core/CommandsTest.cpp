// The file commands against a recording screen: the save prompt, Open, Save and Save As, the
// title font, Print and Publish.
#include "DesignerCoreFixture.h"

#include "designer/core/ButtonsEditor.h"
#include "project/Errors.h"
#include "project/ProjectFileIO.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace velmo {

namespace {

// The path is taken as UTF-8, matching what the fixture's Path() returns, and binary mode keeps
// the bytes as they are on disk. A file that cannot be opened reads as an empty string.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole file. The stream is a temporary that closes at the end of the statement, so
// the bytes are there for the next line to read.
void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary) << bytes;
}

// New serves as the command behind the prompt because its effect is easy to see: it empties the
// product number, so "VS1" left in place means the command stopped. Whether the target file exists
// tells, separately, whether a save took place.
TEST_F(DesignerCore, TheSavePromptAnswerDecidesWhetherTheCommandGoesOn)
{
    struct TCase {
        bool Changed;
        std::vector<TSaveAnswer> Answers;
        bool NameGiven; // the save dialog's answer after Yes
        bool GoesOn;
        bool Saved;
        int Asked;
    } cases[] = {
        {false, {}, false, true, false, 0},
        {true, {TSaveAnswer::No}, false, true, false, 1},
        {true, {TSaveAnswer::Cancel}, false, false, false, 1},
        {true, {TSaveAnswer::Yes}, true, true, true, 1},
        {true, {TSaveAnswer::Yes}, false, false, false, 1}, // Yes, then the save dialog cancelled
    };
    // Each case gets a file name of its own, so a file saved by an earlier case cannot pass for
    // this one's. The trace below reads n before it is raised, so it shows the number used in the
    // name.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        const std::string target = Path("prompt" + std::to_string(n++) + ".dat");
        // The callbacks held by the commands point at this screen object, so assigning a fresh
        // value empties its queues and records while the commands go on using it.
        screen = TRecordingScreen();
        screen.SaveAnswers.assign(c.Answers.begin(), c.Answers.end());
        // With no name queued the save dialog answers with an empty string, which counts as
        // cancelled. That is how the last case gets from Yes to a command that stops with nothing
        // saved.
        if (c.NameGiven)
            screen.SaveNames.push_back(target);
        // This comes before the fields are set because it would reset them. It also drops the file
        // name, so a Yes has to go through the save dialog.
        commands.NewProject();
        document.ProductNumber = "VS1";
        document.Changed = c.Changed;

        commands.New(); // New: the prompt, then a new project when it goes on

        EXPECT_EQ(screen.Asked.size(), static_cast<std::size_t>(c.Asked));
        EXPECT_EQ(document.ProductNumber, c.GoesOn ? "" : "VS1");
        EXPECT_EQ(std::filesystem::exists(target), c.Saved);
        // A command that stops must leave the flag up, or the edits would no longer be asked
        // about.
        EXPECT_EQ(document.Changed, c.GoesOn ? false : c.Changed);
    }
}

TEST_F(DesignerCore, ThePromptNamesTheFileOnceThereIsOne)
{
    EXPECT_EQ(commands.SavePromptText(), "Do you want to save the changes?");
    // The project has no name yet, so the save below takes this one from the dialog. From then on
    // the prompt quotes the full path.
    screen.SaveNames.push_back(Path("named.dat"));
    ASSERT_TRUE(commands.SaveProject(false));
    EXPECT_EQ(commands.SavePromptText(), "Do you want to save the changes to the file " + Path("named.dat") + " ?");
}

TEST_F(DesignerCore, SaveAsksForANameOnlyWithoutOneAndSaveAsAlways)
{
    // No name is queued, so the dialog opens with an empty proposal and is cancelled.
    commands.Save();
    EXPECT_EQ(screen.ProposedNames, std::vector<std::string>{""});
    EXPECT_EQ(document.CurrentFileName, "") << "cancelled";

    screen.SaveNames.push_back(Path("a.dat"));
    commands.Save();
    EXPECT_EQ(document.CurrentFileName, Path("a.dat"));
    document.ProductNumber = "again";
    commands.Save();
    // The two proposals are those of the cancelled Save and of the one that chose a.dat; the third
    // Save added none. The search below shows that it did write all the same.
    EXPECT_EQ(screen.ProposedNames.size(), 2u) << "a named project saves without a dialog";
    EXPECT_EQ(ReadBytes(Path("a.dat")).find("again") != std::string::npos, true);

    // Save As proposes the current name; cancelled, it writes nothing and keeps name and flag.
    const std::string before = ReadBytes(Path("a.dat"));
    document.Changed = true;
    document.ProductNumber = "not written";
    commands.SaveAs();
    EXPECT_EQ(screen.ProposedNames.back(), Path("a.dat"));
    EXPECT_EQ(ReadBytes(Path("a.dat")), before);
    EXPECT_FALSE(std::filesystem::exists(folder / "b.dat"));
    EXPECT_EQ(document.CurrentFileName, Path("a.dat"));
    EXPECT_TRUE(document.Changed);

    screen.SaveNames.push_back(Path("b.dat"));
    commands.SaveAs();
    EXPECT_EQ(document.CurrentFileName, Path("b.dat"));
    EXPECT_FALSE(document.Changed);
    // Save As writes to the new file only: the number "not written" went to b.dat, and a.dat still
    // has its earlier bytes.
    EXPECT_EQ(ReadBytes(Path("a.dat")), before);
}

TEST_F(DesignerCore, AnUntouchedNewProjectSavesTheThreeStandardButtonsAndExit)
{
    screen.SaveNames.push_back(Path("new.dat"));
    ASSERT_TRUE(commands.SaveProject(false));
    // The settings are read back from the file, so the types below are those stored on disk. The
    // three optional buttons come from boxes that are ticked in a new project, and Exit follows
    // without a box.
    ReadProjectFile(Path("new.dat"), project);
    std::vector<TButtonType> types;
    for (const auto& button : project.Buttons)
        types.push_back(button->ButtonType());
    EXPECT_EQ(types, (std::vector<TButtonType>{btManual, btRegistration, btGotoProducts, btExit}));
}

TEST_F(DesignerCore, AFailedSaveThrowsAndKeepsFileFlagAndName)
{
    screen.SaveNames.push_back(Path("kept.dat"));
    ASSERT_TRUE(commands.SaveProject(false));
    document.Changed = true;
    // The parent folder does not exist, so the write fails after the dialog has already given a
    // name. The document must not take over that name.
    screen.SaveNames.push_back(Path("no/such/folder/x.dat"));
    EXPECT_THROW(commands.SaveAs(), EProjectFileError);
    EXPECT_TRUE(document.Changed);
    EXPECT_EQ(document.CurrentFileName, Path("kept.dat"));
    // And a prompt whose save fails does not let the window close.
    screen.SaveAnswers.push_back(TSaveAnswer::Yes);
    // The file has to go first, since a folder cannot be created under a name that is in use. The
    // document is still called kept.dat, so the save after Yes goes straight there without a
    // dialog.
    std::filesystem::remove(folder / "kept.dat");
    std::filesystem::create_directory(folder / "kept.dat"); // now a folder: cannot be written
    EXPECT_THROW(commands.CanClose(), EProjectFileError);
    EXPECT_TRUE(document.Changed);
}

TEST_F(DesignerCore, OpeningShowsTheFileAndAFailedOpenKeepsTheProjectThatWasOpen)
{
    document.ProductNumber = "opened";
    screen.SaveNames.push_back(Path("good.dat"));
    ASSERT_TRUE(commands.SaveProject(false));
    // Blanks the document, so "opened" can only come back from the file. The redraw count is taken
    // after this call because a new project is drawn too.
    commands.NewProject();
    const int shownBefore = screen.Shown;

    screen.OpenNames.push_back(Path("good.dat"));
    commands.Open();
    EXPECT_EQ(document.ProductNumber, "opened");
    EXPECT_EQ(document.CurrentFileName, Path("good.dat"));
    EXPECT_FALSE(document.Changed);
    EXPECT_EQ(screen.Shown, shownBefore + 1);

    // Unsaved edits, then a cut file, one that is no setup data file, a missing one, a folder.
    document.ProductNumber = "edited";
    document.Changed = true;
    // The length is one control byte plus seven letters. The hex escape ends before the g, which
    // is no hex digit.
    WriteBytes(Path("bad.dat"), std::string("\x07garbage", 8));
    // The settings are given another number just long enough to take their bytes, then set back.
    // Half of those bytes make a file that fails partway, so values left over from the partial
    // read would differ from "opened".
    project.ProductNumber = "another";
    const auto another = ProjectFileBytes(project);
    project.ProductNumber = "opened";
    WriteBytes(Path("cut.dat"), std::string(another.begin(), another.begin() + another.size() / 2)); // read halfway
    // Path("") is the test folder itself with a separator at its end, which stands for choosing a
    // folder as the file.
    for (const std::string& name : {Path("cut.dat"), Path("bad.dat"), Path("missing.dat"), Path("")}) {
        screen.SaveAnswers.push_back(TSaveAnswer::No);
        screen.OpenNames.push_back(name);
        screen.Told.clear();
        commands.Open();
        ASSERT_EQ(screen.Told.size(), 1u) << name;
        // rfind from position 0 tests whether the text starts this way. The last character of the
        // name is dropped so that the folder matches with or without its closing separator; for
        // the files it only shortens the comparison by one letter.
        EXPECT_EQ(screen.Told[0].rfind("Error reading file " + name.substr(0, name.size() - 1), 0), 0u)
            << screen.Told[0];
        EXPECT_EQ(document.ProductNumber, "edited");
        EXPECT_EQ(project.ProductNumber, "opened") << "the settings read before are put back";
        EXPECT_TRUE(document.Changed);
        EXPECT_EQ(document.CurrentFileName, Path("good.dat"));
    }
    // Cancelling the dialog changes nothing and says nothing.
    screen.SaveAnswers.push_back(TSaveAnswer::No);
    screen.Told.clear();
    commands.Open();
    EXPECT_TRUE(screen.Told.empty());
    EXPECT_EQ(document.ProductNumber, "edited");
}

TEST_F(DesignerCore, TheTitleFontChangesOnlyWhenTheDialogIsConfirmed)
{
    const TFont before = document.TitleFont;
    screen.EditFont = [](TFont& font) { font.Size = 40; };
    // The edit to size 40 is made to the dialog's copy both times. The first answer is false, so
    // that copy must be thrown away; the second is true and lets it through.
    screen.DialogAnswers = {false, true};
    commands.ChooseTitleFont();
    EXPECT_EQ(document.TitleFont, before);
    EXPECT_FALSE(document.Changed);
    commands.ChooseTitleFont();
    EXPECT_EQ(document.TitleFont.Size, 40);
    EXPECT_TRUE(document.Changed);
}

// Two boxes are cleared in the document alone, with no save in between, and the third keeps its
// default tick. The printed checks must therefore come from the document and not from the stored
// settings.
TEST_F(DesignerCore, PrintTakesTheBoxesAsTheyAreNow)
{
    document.Registration = false;
    document.ReadManual = false;
    commands.Print();
    ASSERT_EQ(screen.Printed.size(), 1u);
    EXPECT_FALSE(screen.Printed[0].RegistrationVelmoProducts);
    EXPECT_TRUE(screen.Printed[0].GotoProducts);
    EXPECT_FALSE(screen.Printed[0].ReadManual);
}

// Names the Setup.exe that publishing takes; empty: none.
void ChooseSetupExe(const std::string& path)
{
#ifdef _WIN32
    _putenv_s("VELMO_SETUP_EXE", path.c_str());
#else
    // An empty path removes the variable instead of leaving it set to nothing. The last argument
    // of setenv lets a new path replace an earlier one.
    path.empty() ? unsetenv("VELMO_SETUP_EXE") : setenv("VELMO_SETUP_EXE", path.c_str(), 1);
#endif
}

// Publishing asks to save first, proposes the saved file's folder, publishes what the document
// shows and puts the project settings back afterwards.
TEST_F(DesignerCore, PublishingTakesTheDocumentAndLeavesTheSettingsAlone)
{
    const std::string setupExe = Path("Setup.exe");
    WriteBytes(setupExe, "MZ");
    ChooseSetupExe(setupExe);
    screen.SaveNames.push_back(Path("disc.dat"));
    commands.SaveProject(false);
    // Changed after the save, so document and settings now differ: "shown" in the one, an empty
    // number in the other.
    document.ProductNumber = "shown";
    document.Changed = true;

    screen.SaveAnswers.push_back(TSaveAnswer::Cancel);
    commands.Publish("/nowhere/bin/SetupDesigner");
    EXPECT_TRUE(screen.Published.empty()) << "cancelled at the prompt";

    std::string seen;
    // Runs while the publish dialog is open, the one moment when the settings are expected to hold
    // the document's values. Checking after Publish returns would see only the restored ones.
    screen.OnPublish = [&] { seen = project.ProductNumber; };
    screen.SaveAnswers.push_back(TSaveAnswer::No);
    commands.Publish("/nowhere/bin/SetupDesigner");
    ASSERT_EQ(screen.Published.size(), 1u);
    EXPECT_EQ(screen.Published[0].first, setupExe);
    EXPECT_EQ(screen.Published[0].second, folder.string());
    EXPECT_EQ(seen, "shown");
    EXPECT_EQ(project.ProductNumber, "") << "the settings as last saved";

    // The environment belongs to the whole process, so the variable is removed for the tests that
    // run after this one.
    ChooseSetupExe("");
}

} // namespace

} // namespace velmo
