// The start-commands dialog's form: loading a row, tidying, the boxes' refusals and storing.
#include "DesignerCoreFixture.h"

#include "designer/core/ButtonsEditor.h"
#include "designer/core/StartCommandsForm.h"
#include "project/Languages.h"

namespace velmo {

namespace {

// Follows start commands from a menu button into the dialog's form and back. Loading decodes the
// stored 8-bit text to Unicode with the code page of the row's language; storing tidies the text
// and encodes it again. A row stands for a language and a column of the version table for an
// operating system, and the same row number is used in all of the button's lists. The later tests
// check which characters a row refuses and run the dialog with answers prepared in advance.
TEST(StartCommands, TidyingTrimsAndLeadsWithABackslash)
{
    // Blanks and control characters go from both ends first, then a backslash is put in front
    // unless one is there already. A blank command stays empty instead of becoming a lone
    // backslash. A leading quote is no backslash, so the quoted path gets one too, while a server
    // path keeps its two. The control character case is split into two literals because the letter
    // a would otherwise be read as part of the hex escape.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"   ", ""},
        {"setup.exe", "\\setup.exe"},
        {"  \\XP\\setup.exe\t", "\\XP\\setup.exe"},
        {"\x01"
         "a\x1F",
         "\\a"},
        {"\"\\Driver Folder\\setup.exe\" /s", "\\\"\\Driver Folder\\setup.exe\" /s"},
        {"\\\\server\\share", "\\\\server\\share"},
        {"a b", "\\a b"},
    };
    for (const auto& [given, tidy] : cases)
        EXPECT_EQ(TidyCommand(given), tidy) << given;
}

TEST_F(DesignerCore, LoadingWidensTheTableAndFillsTheFormFromTheRow)
{
    AddButton(document);
    TMenuButton& button = *document.Selected();
    const int polish = 6;
    const int systems = static_cast<int>(document.OperatingSystems.size());
    // Starts with two columns so that the widening to one column per system can be seen after
    // loading.
    button.VersionStartCommands.SetColCount(2);
    button.VersionStartCommands.SetCell(1, polish, "\\XP\\\xD9.exe");
    button.DefaultStartCommands[polish] = "\\all.exe";
    button.OSDependent[polish] = "1";

    const TStartCommandsForm form = LoadStartCommands(document, button, polish);

    EXPECT_EQ(button.VersionStartCommands.ColCount(), systems);
    EXPECT_EQ(form.Caption, "Installation Button 1 - Polski");
    EXPECT_TRUE(form.Dependent);
    EXPECT_EQ(form.Common, "\\all.exe");
    EXPECT_EQ(form.Page, TCodePage::Baltic1257);
    ASSERT_EQ(form.SystemNames.size(), static_cast<std::size_t>(systems));
    ASSERT_EQ(form.PerSystem.size(), static_cast<std::size_t>(systems));
    EXPECT_EQ(form.PerSystem[1], "\\XP\\\u0141.exe");
    EXPECT_EQ(form.PerSystem[0], "");
    // Only exactly "1" chooses one command per system.
    for (const char* flag : {"0", "", "11", "true"}) {
        button.OSDependent[0] = flag;
        EXPECT_FALSE(LoadStartCommands(document, button, 0).Dependent) << flag;
    }
}

TEST_F(DesignerCore, StoringTidiesAndKeepsBothChoicesCommands)
{
    AddButton(document);
    TMenuButton& button = *document.Selected();
    const int polish = 6;
    TStartCommandsForm form = LoadStartCommands(document, button, polish);
    // The common command is chosen, yet the commands per system are filled in as well: storing
    // must write both and let the flag alone tell which applies.
    form.Dependent = false;
    // The blanks at the ends are trimmed and a backslash is added. In Windows-1257 the three
    // Polish letters become the bytes D9, F3 and EA.
    form.Common = " Driver\\\u0141\u00F3d\u017A\\setup.exe ";
    form.PerSystem[0] = "xp.exe";
    form.PerSystem[1] = "drv\\\u0141\u00F3d\u017A.exe";

    StoreStartCommands(button, polish, form);

    // Each system's command in the row's code page too, and back unchanged.
    EXPECT_EQ(button.VersionStartCommands.Cell(1, polish), "\\drv\\\xD9\xF3"
                                                           "d\xEA.exe");
    EXPECT_EQ(LoadStartCommands(document, button, polish).PerSystem[1], "\\drv\\\u0141\u00F3d\u017A.exe");

    EXPECT_EQ(button.DefaultStartCommands[polish], "\\Driver\\\xD9\xF3"
                                                   "d\xEA\\setup.exe");
    EXPECT_EQ(button.VersionStartCommands.Cell(0, polish), "\\xp.exe") << "the other choice's commands are kept";
    EXPECT_EQ(button.OSDependent[polish], "0");
    form.Dependent = true;
    StoreStartCommands(button, polish, form);
    EXPECT_EQ(button.OSDependent[polish], "1");
    EXPECT_EQ(button.DefaultStartCommands[0], "") << "other rows untouched";
}

TEST_F(DesignerCore, CommandBoxesRefuseWhatTheRowsCodePageCannotStore)
{
    AddButton(document);
    const TStartCommandsForm english = LoadStartCommands(document, *document.Selected(), 0);
    const TStartCommandsForm polish = LoadStartCommands(document, *document.Selected(), 6);
    // The last argument is -1 for the common command and otherwise the index of a system, which
    // the message then names. With value_or a missing refusal compares as an empty text and fails
    // the check instead of throwing.
    EXPECT_EQ(CommandRefusal(english, "\\\u0141.exe", -1).value_or(""),
              "\u201C\u0141\u201D cannot be stored in Start Command: the setup data file keeps it in Windows-1252.");
    EXPECT_EQ(CommandRefusal(polish, "\\\u0141.exe", -1), std::nullopt);
    // The other way round: this letter exists in Windows-1252 but not in Windows-1257, so the
    // Polish row refuses it.
    EXPECT_EQ(CommandRefusal(polish, "\\\u00F1.exe", 1).value_or(""),
              "\u201C\u00F1\u201D cannot be stored in the start command for " + polish.SystemNames[1] +
                  ": the setup data file keeps it in Windows-1257.");
}

// The dialog through the commands: OK stores and marks the project changed; Cancel stores nothing
// but the table stays widened; no selected button, no dialog.
TEST_F(DesignerCore, TheDialogStoresOnOkOnly)
{
    commands.EditStartCommands(0);
    EXPECT_EQ(screen.CommandDialogs, 0) << "no button, no dialog";
    EXPECT_FALSE(document.Changed);

    AddButton(document);
    // Cleared so that a change seen below can only come from the dialog.
    document.Changed = false;
    // Stands in for the user's typing and runs for both dialogs, so the first one has an edit to
    // throw away.
    screen.EditCommands = [](TStartCommandsForm& form) { form.Common = "setup.exe"; };
    // The answers are used in order: Cancel first, then OK.
    screen.DialogAnswers = {false, true};
    commands.EditStartCommands(2);
    EXPECT_EQ(document.Selected()->DefaultStartCommands[2], "");
    EXPECT_EQ(document.Selected()->VersionStartCommands.ColCount(), static_cast<int>(document.OperatingSystems.size()));
    EXPECT_FALSE(document.Changed);
    commands.EditStartCommands(2);
    // The text typed without a backslash is stored tidied.
    EXPECT_EQ(document.Selected()->DefaultStartCommands[2], "\\setup.exe");
    EXPECT_TRUE(document.Changed);
    // The call without a selected button is not counted.
    EXPECT_EQ(screen.CommandDialogs, 2);
}

} // namespace

} // namespace velmo
