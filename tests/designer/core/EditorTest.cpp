// The buttons editor and the text fields on the document: what each operation does to the list,
// the selection and the changed flag, and which characters a box refuses.
#include "DesignerCoreFixture.h"

#include "designer/core/ButtonsEditor.h"
#include "designer/core/ControlStates.h"
#include "designer/core/DesignerFields.h"
#include "project/Errors.h"
#include "project/InstallerTexts.h"
#include "project/Languages.h"

#include <algorithm>
#include <set>

namespace velmo {

namespace {

// Gives the names in list order, so a single comparison checks both which buttons are left and how
// they are arranged.
std::vector<std::string> Names(const TDesignerDocument& document)
{
    std::vector<std::string> names;
    for (const auto& button : document.Buttons)
        names.push_back(button->ButtonName);
    return names;
}

// Writes the name directly, past the field functions, so there is no code page check and the
// changed flag stays as it was. The row must exist: the index is not checked, and -1 would turn
// into a huge one.
void Rename(TDesignerDocument& document, int row, const std::string& name)
{
    document.Buttons[static_cast<std::size_t>(row)]->ButtonName = name;
}

TEST_F(DesignerCore, AddTakesTheSmallestNumberNoNameTakesBlindToTheCaseOfAToZ)
{
    // A gap is filled before the list grows: with 1 and 3 taken in other letter cases, the new
    // button gets 2. The last case has byte A0 where the standard name has a space, so number 1 is
    // still free. Its literal is split because the B after the escape would be read as another hex
    // digit.
    struct TCase {
        std::vector<std::string> Existing;
        std::string Added;
    } cases[] = {
        {{}, "Installation Button 1"},
        {{"installation button 1", "INSTALLATION BUTTON 3"}, "Installation Button 2"},
        {{"Installation Button 2"}, "Installation Button 1"},
        {{"Installation Button 1", "Installation Button 2"}, "Installation Button 3"},
        {{"Installation Button 01"}, "Installation Button 1"}, // names, not numbers
        {{"Installation\xA0"
          "Button 1"},
         "Installation Button 1"},
    };
    for (const auto& c : cases) {
        document.Buttons.clear();
        for (const auto& name : c.Existing) {
            // Adding selects the new button, so SelectedButton is the row to rename.
            AddButton(document);
            Rename(document, document.SelectedButton, name);
        }
        // The buttons added as setup have raised the flag already; it is cleared so that the check
        // below speaks for the last add alone.
        document.Changed = false;
        AddButton(document);
        EXPECT_EQ(document.Buttons.back()->ButtonName, c.Added) << testing::PrintToString(c.Existing);
        EXPECT_EQ(document.SelectedButton, static_cast<int>(c.Existing.size()));
        EXPECT_TRUE(document.Changed);
    }
}

TEST_F(DesignerCore, ANewButtonHasAnEntryPerButtonLanguageWithItsInstallWord)
{
    AddButton(document);
    const TMenuButton& button = *document.Buttons.front();
    EXPECT_EQ(button.ButtonType(), btInstallation);
    // The button keeps parallel lists, one entry per language, and the loop indexes them all by
    // the same row. A wrong count therefore has to end the test here.
    ASSERT_EQ(button.LanguageList.Codes().size(), 12u);
    for (int row = 0; row < 12; ++row) {
        const std::uint8_t code = document.ButtonLanguages[static_cast<std::size_t>(row)];
        EXPECT_EQ(button.LanguageList.Codes()[static_cast<std::size_t>(row)], code);
        EXPECT_EQ(button.ActionWords[static_cast<std::size_t>(row)], InstallerText(code, 1));
        EXPECT_EQ(button.TitleTranslations[static_cast<std::size_t>(row)], "");
        EXPECT_EQ(button.Hints[static_cast<std::size_t>(row)], "");
        // "0" means one start command for every system; "1" switches the language to a command per
        // system.
        EXPECT_EQ(button.OSDependent[static_cast<std::size_t>(row)], "0");
        EXPECT_EQ(button.DefaultStartCommands[static_cast<std::size_t>(row)], "");
    }
}

TEST_F(DesignerCore, DeleteSelectsTheRowThatTakesItsPlaceOrTheOneAbove)
{
    // Deleting row 0 or 1 leaves the same row number selected, now held by the next button.
    // Deleting row 2 of three leaves nothing below, so the selection goes up to 1. With no
    // selection nothing is deleted and the flag stays down.
    struct TCase {
        int Selected;
        std::vector<std::string> Left;
        int SelectedAfter;
        bool Changed;
    } cases[] = {
        {0, {"B", "C"}, 0, true},
        {1, {"A", "C"}, 1, true},
        {2, {"A", "B"}, 1, true},
        {-1, {"A", "B", "C"}, -1, false},
    };
    for (const auto& c : cases) {
        document.Buttons.clear();
        for (const char* name : {"A", "B", "C"}) {
            AddButton(document);
            Rename(document, document.SelectedButton, name);
        }
        // The adds leave the last row selected, so the row under test is chosen explicitly.
        SelectButton(document, c.Selected);
        document.Changed = false;
        DeleteButton(document);
        EXPECT_EQ(Names(document), c.Left) << c.Selected;
        EXPECT_EQ(document.SelectedButton, c.SelectedAfter) << c.Selected;
        EXPECT_EQ(document.Changed, c.Changed) << c.Selected;
    }
    // The last one leaves no selection.
    document.Buttons.clear();
    // With a single button there is neither a row to take its place nor one above, so the
    // selection falls to -1.
    AddButton(document);
    DeleteButton(document);
    EXPECT_TRUE(document.Buttons.empty());
    EXPECT_EQ(document.SelectedButton, -1);
}

// The selection travels with the moved button: A goes from row 0 to 1 and then to 2, where the
// third move is refused. A refused move must change neither the order nor the flag.
TEST_F(DesignerCore, MovingSwapsWithTheNeighbourAndStopsAtTheEnds)
{
    for (const char* name : {"A", "B", "C"}) {
        AddButton(document);
        Rename(document, document.SelectedButton, name);
    }
    SelectButton(document, 0);
    document.Changed = false;
    EXPECT_FALSE(CanMoveButton(document, -1));
    EXPECT_FALSE(MoveButton(document, -1));
    EXPECT_FALSE(document.Changed);
    EXPECT_TRUE(MoveButton(document, +1));
    EXPECT_EQ(Names(document), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(document.SelectedButton, 1);
    EXPECT_TRUE(document.Changed);
    EXPECT_TRUE(MoveButton(document, +1));
    EXPECT_FALSE(MoveButton(document, +1));
    EXPECT_EQ(Names(document), (std::vector<std::string>{"B", "C", "A"}));
    // Without a selection there is nothing to move, so both directions are refused even though the
    // list has three buttons.
    SelectButton(document, -1);
    EXPECT_FALSE(CanMoveButton(document, +1) || CanMoveButton(document, -1));
}

TEST_F(DesignerCore, SelectingNeverMarksTheProjectChangedAndRowsOutsideTheListSelectNothing)
{
    AddButton(document);
    AddButton(document);
    document.Changed = false;
    // With two buttons, 0 and 1 are valid rows. 2 lies just past the end and -5 before the start,
    // and both end as -1 instead of being kept or moved to the nearest row.
    for (int row : {0, 1, 2, -5}) {
        SelectButton(document, row);
        EXPECT_EQ(document.SelectedButton, row == 0 || row == 1 ? row : -1);
        EXPECT_FALSE(document.Changed);
    }
}

TEST_F(DesignerCore, TheCommandsHintTellsTheCommonCommandOrOnePerSystem)
{
    AddButton(document);
    TMenuButton& button = *document.Selected();
    // The assertion below ties this row number to the language order, so a reordered list fails
    // there and not in the byte comparisons that depend on it.
    const int polish = 6;
    ASSERT_EQ(document.ButtonLanguages[polish], PolishLanguage);
    EXPECT_EQ(CommandsHint(document, button, 0), "Start command for every operating system: (none)");
    // The command is stored in the language's own code page while the hint comes back as UTF-8:
    // byte D9 becomes U+0141, F3 stays U+00F3 and EA becomes U+017A. The literal is split because
    // the d would otherwise join the escape before it.
    button.DefaultStartCommands[polish] = "\\Driver\\\xD9\xF3"
                                          "d\xEA.exe"; // Łódź in Windows-1257
    EXPECT_EQ(CommandsHint(document, button, polish),
              "Start command for every operating system: \\Driver\\\u0141\u00F3d\u017A.exe");

    button.OSDependent[0] = "1";
    // One column per operating system. The cell set below is in column 1, the second system, and
    // row 0, the language whose hint is asked for.
    button.VersionStartCommands.SetColCount(static_cast<int>(document.OperatingSystems.size()));
    button.VersionStartCommands.SetCell(1, 0, "\\XP\\setup.exe");
    const std::string hint = CommandsHint(document, button, 0);
    EXPECT_EQ(hint.rfind("Start commands per operating system:\n", 0), 0u) << hint;
    EXPECT_NE(hint.find(": \\XP\\setup.exe\n"), std::string::npos) << hint;
    // One line break follows the heading and the others stand between the system lines, with none
    // at the end. Three systems would give 1 + 2 = 3 breaks, so the count equals the number of
    // systems.
    EXPECT_EQ(static_cast<std::size_t>(std::count(hint.begin(), hint.end(), '\n')), document.OperatingSystems.size());
    EXPECT_EQ(CommandsHint(document, button, 12), "") << "a row the button lacks";
    EXPECT_EQ(LanguageRowName(document, polish), "Polski");
    EXPECT_EQ(LanguageRowName(document, 12), "");
}

// The code page a box stores in, and what it refuses, named.
TEST_F(DesignerCore, BoxesRefuseWhatTheirCodePageCannotStore)
{
    // The title, hint and name boxes work on the selected button, so there has to be one.
    AddButton(document);
    const int polish = 6;
    // Row is the language row and matters for the title and hint, whose code page depends on the
    // language: U+0141 is refused in the English hint but taken in the Polish title. The other
    // fields pass 0.
    struct TCase {
        TTextField Field;
        int Row;
        std::string Text;
        std::string Refusal; // empty: taken
    } cases[] = {
        {TTextField::ProductNumber, 0, "VS\u00E91200", ""},
        {TTextField::ProductNumber, 0, "VS\u01411200",
         "\u201C\u0141\u201D cannot be stored in Product Number: the setup data file keeps it in Windows-1252."},
        {TTextField::Version, 0, "\u20AC", ""},
        {TTextField::VxdFileName, 0, "a\u4E2D",
         "\u201C\u4E2D\u201D cannot be stored in Filename (VXD): the setup data file "
         "keeps it in Windows-1252."},
        {TTextField::ButtonTitle, polish, "\u0141\u00F3d\u017A", ""},
        {TTextField::ButtonTitle, polish, "\u00F1",
         "\u201C\u00F1\u201D cannot be stored in the title of Polski: the setup "
         "data file keeps it in Windows-1257."},
        {TTextField::ButtonHint, 0, "\u0141",
         "\u201C\u0141\u201D cannot be stored in the hint of English: the setup data "
         "file keeps it in Windows-1252."},
        {TTextField::ButtonName, 0, "Stra\u00DFe", ""},
    };
    for (const auto& c : cases) {
        const auto refusal = FieldRefusal(document, c.Field, c.Text, c.Row);
        EXPECT_EQ(refusal.value_or(""), c.Refusal) << c.Text;
        document.Changed = false;
        // Read before the attempt, so that a refused text can be shown to leave the earlier one in
        // place.
        const std::string before = FieldText(document, c.Field, c.Row);
        EXPECT_EQ(SetFieldText(document, c.Field, c.Text, c.Row), c.Refusal.empty()) << c.Text;
        EXPECT_EQ(FieldText(document, c.Field, c.Row), c.Refusal.empty() ? c.Text : before) << c.Text;
        EXPECT_EQ(document.Changed, c.Refusal.empty()) << c.Text;
    }
    // Stored as the file keeps it.
    EXPECT_EQ(document.Selected()->TitleTranslations[polish], "\xD9\xF3"
                                                              "d\xEA");
    // This is the first product number of the table, since the second was refused. The accented
    // letter takes one byte, E9, and the literal is split because the digits after it would be
    // read as part of the escape.
    EXPECT_EQ(document.ProductNumber, "VS\xE9"
                                      "1200");
}

// A paste keeps what can be stored and names what it left out.
TEST_F(DesignerCore, APasteKeepsWhatCanBeStored)
{
    // StorablePart is handed the check as a function, so it knows nothing of fields or code pages
    // itself. This one asks for the title, which is Windows-1252 with the default title font.
    const auto title = [this](const std::string& text) { return FieldRefusal(document, TTextField::Title, text); };
    const std::string refusedZ = "\u201C\u017B\u201D cannot be stored in Title: the setup data file keeps it in "
                                 "Windows-1252.";
    // The message is that of the first refused character. A list of what was left out follows only
    // when different characters were refused, each named once: in the third text U+017B occurs
    // twice and is listed once, followed by U+0142.
    const struct {
        std::string Text;
        std::string Kept;
        std::string Message;
    } cases[] = {
        {"ScanPro \u00E9", "ScanPro \u00E9", ""},
        {"\u017Baba", "aba", refusedZ},
        {"\u017Bu\u0142\u017Bw \u20AC", "uw \u20AC", refusedZ + " Left out: \u201C\u017B\u201D, \u201C\u0142\u201D."},
        {"\u017B", "", refusedZ},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const TStorablePart part = StorablePart(c.Text, title);
        EXPECT_EQ(part.Kept, c.Kept) << c.Text;
        EXPECT_EQ(part.Message, c.Message) << c.Text;
        // What is kept must pass the same check again, or the paste would be refused after all.
        EXPECT_FALSE(title(part.Kept)) << c.Text;
    }
}

TEST_F(DesignerCore, TheTitleFollowsTheTitleFontsCharacterSet)
{
    EXPECT_EQ(FieldCodePage(document, TTextField::Title), TCodePage::Western1252);
    EXPECT_FALSE(SetFieldText(document, TTextField::Title, "\u0141"));
    // Only the font's character set changes here, yet the letter refused a line earlier is now
    // taken, and stored as the single Baltic byte D9.
    document.TitleFont.Charset = BalticCharset;
    EXPECT_EQ(FieldCodePage(document, TTextField::Title), TCodePage::Baltic1257);
    EXPECT_TRUE(SetFieldText(document, TTextField::Title, "\u0141"));
    EXPECT_EQ(document.Title, "\xD9");
}

// The two kinds of box differ when no button is selected: a language row reports success and
// raises the flag, while the name box reports success and leaves it down. Neither has anywhere to
// store the text.
TEST_F(DesignerCore, RowEditsWithoutASelectedButtonStoreNothingButMarkTheProjectChanged)
{
    ASSERT_EQ(document.Selected(), nullptr);
    EXPECT_TRUE(SetFieldText(document, TTextField::ButtonTitle, "x", 0));
    EXPECT_TRUE(document.Changed);
    document.Changed = false;
    EXPECT_TRUE(SetFieldText(document, TTextField::ButtonName, "x"));
    EXPECT_FALSE(document.Changed);
    EXPECT_EQ(FieldText(document, TTextField::ButtonName), "");

    // A selected button lacking the row's entry fails as the list does.
    auto shortButton = std::make_unique<TMenuButton>(btInstallation);
    // Built by hand because AddButton would fill in all twelve languages. With one entry, row 3 is
    // out of range, and the error must come through to the caller.
    shortButton->AddLanguage(1, "Install", "", "", "");
    document.Buttons.push_back(std::move(shortButton));
    SelectButton(document, 0);
    EXPECT_THROW(SetFieldText(document, TTextField::ButtonHint, "x", 3), EListError);
}

// Every edit of a check box, a drop-down list or a manual language stores what was chosen and
// marks the project changed, whichever front end made it.
TEST_F(DesignerCore, EveryChoiceIsStoredAndMarksTheProjectChanged)
{
    for (const TFlagField& flag : FlagFields()) {
        // The flag is cleared before each of the two settings, so a mark left by the first cannot
        // cover for a missing one on the second.
        for (const bool on : {true, false}) {
            document.Changed = false;
            SetFlag(document, flag.Flag, on);
            EXPECT_EQ(document.*flag.Flag, on) << flag.Control;
            EXPECT_TRUE(document.Changed) << flag.Control << " " << on;
        }
    }
    // The edits are kept as functions so that each runs only after the flag has been cleared; the
    // text beside it names the edit in a failure.
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"icon", [this] { ChooseIcon(document, 3); }},
        {"product group", [this] { ChooseProductGroup(document, 1); }},
        {"manual language", [this] { TickManualLanguage(document, 2, true); }},
    };
    for (const auto& [what, edit] : edits) {
        document.Changed = false;
        edit();
        EXPECT_TRUE(document.Changed) << what;
    }
    EXPECT_EQ(document.Icon, 3);
    EXPECT_EQ(document.ProductGroup, 1);
    EXPECT_TRUE(document.ManualLanguageTicks[2]);
}

// Comparing addresses shows that looking up a field leads to this very row, so a second row for
// the same field would fail. The insert fails on a control name used twice. The final count relies
// on ButtonHint being the last enumerator, so a field added after it needs this line changed.
TEST(DesignerFields, EveryFieldHasOneRowInTheTable)
{
    std::set<std::string> controls;
    for (const auto& info : TextFields()) {
        EXPECT_EQ(&TextFieldInfo(info.Field), &info);
        EXPECT_TRUE(controls.insert(info.Control).second) << info.Control;
    }
    EXPECT_EQ(TextFields().size(), static_cast<std::size_t>(TTextField::ButtonHint) + 1);
}

} // namespace

namespace {

// Which controls are enabled, from the document.
TEST_F(DesignerCore, ControlsAreEnabledByReadManualTheSelectionAndTheChoiceOfCommands)
{
    AddButton(document);
    AddButton(document); // the second is selected
    document.ReadManual = false;
    // With the second of two buttons selected, moving up is possible and moving down is not.
    // Clearing ReadManual disables the manual's list, label and reader location, but the
    // ReadManual box itself stays enabled so that it can be ticked again.
    struct TCase {
        const char* Control;
        bool Enabled;
    } cases[] = {
        {"chklbxManual", false},       {"edLocationAcrobatreader", false},
        {"lblLanguagesManual", false}, {"btnDelete", true},
        {"gbSelectedButton", true},    {LanguageRowControl, true},
        {"btnMoveUp", true},           {"btnMoveDown", false},
        {"edProductNumber", true},     {"chkReadManual", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ControlEnabled(document, c.Control), c.Enabled) << c.Control;
    document.ReadManual = true;
    // ReadManual and the selection act independently: the manual list comes back while the
    // controls that need a selected button go off.
    SelectButton(document, -1);
    EXPECT_TRUE(ControlEnabled(document, "chklbxManual"));
    for (const char* control :
         {"btnDelete", "gbSelectedButton", "edSelectedButtonName", LanguageRowControl, "btnMoveUp"})
        EXPECT_FALSE(ControlEnabled(document, control)) << control;

    TStartCommandsForm form;
    // Dependent decides which half of the form is live: the single command or the rows per system.
    // The radio button is enabled in both states, so the choice can be changed either way.
    for (bool dependent : {false, true}) {
        form.Dependent = dependent;
        EXPECT_EQ(StartCommandControlEnabled(form, "edStartCommand"), !dependent);
        EXPECT_EQ(StartCommandControlEnabled(form, "lblStartCommandIndependent"), !dependent);
        EXPECT_EQ(StartCommandControlEnabled(form, SystemRowControl), dependent);
        EXPECT_EQ(StartCommandControlEnabled(form, "ScrollBox1"), dependent);
        EXPECT_TRUE(StartCommandControlEnabled(form, "rbDependent"));
    }
}

} // namespace

} // namespace velmo
