// The operating-systems dialog's form: its rows, what may be unticked, and storing the columns
// with every button's commands moved along.
#include "DesignerCoreFixture.h"

#include "designer/core/ButtonsEditor.h"
#include "designer/core/SystemColumnsForm.h"
#include "project/OperatingSystems.h"

namespace velmo {

namespace {

std::vector<int> CodesOf(const TSystemColumnsForm& form, bool ticked)
{
    std::vector<int> codes;
    for (const auto& row : form.Rows)
        if (row.Ticked == ticked)
            codes.push_back(row.Code);
    return codes;
}

int RowOf(const TSystemColumnsForm& form, std::uint8_t code)
{
    for (std::size_t row = 0; row < form.Rows.size(); ++row)
        if (form.Rows[row].Code == code)
            return static_cast<int>(row);
    return -1;
}

void Tick(TSystemColumnsForm& form, std::uint8_t code, bool on)
{
    const int row = RowOf(form, code);
    ASSERT_GE(row, 0) << int(code);
    form.Rows[static_cast<std::size_t>(row)].Ticked = on;
}

// A button whose English row (0) has "\os<code>" in every column of old.
TMenuButton& ButtonWithCommands(TDesignerDocument& document)
{
    AddButton(document);
    TMenuButton& button = *document.Selected();
    button.VersionStartCommands.SetColCount(7);
    for (int column = 0; column < 7; ++column)
        button.VersionStartCommands.SetCell(column, 0, "\\os" + std::to_string(column));
    document.Changed = false;
    return button;
}

TEST_F(DesignerCore, TheRowsReadAsTheColumnsWillWithEverySystemOfTheCatalogue)
{
    struct Case {
        std::vector<std::uint8_t> Columns;
        std::vector<int> Rows; // the rows' codes in order
    };
    const Case cases[] = {
        // A new project: today's seven, then the newer systems.
        {{0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        // A system without a column sits after the last column of a lower code.
        {{6, 11}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {{6, 1}, {0, 6, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        // A code the catalogue lacks is a column like any other, named "Unknown".
        {{40, 6}, {0, 1, 2, 3, 4, 5, 40, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {{}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
    };
    for (const auto& [columns, rows] : cases) {
        document.OperatingSystems = columns;
        const TSystemColumnsForm form = LoadSystemColumns(document);
        std::vector<int> got;
        int column = 0;
        for (const auto& row : form.Rows) {
            got.push_back(row.Code);
            EXPECT_EQ(row.Ticked, row.Column >= 0);
            if (row.Ticked) {
                EXPECT_EQ(row.Column, column++) << "the columns keep their order";
            }
            EXPECT_EQ(row.Name, row.Code <= 16 ? OperatingSystemName(row.Code) : "Unknown (code 40)");
        }
        EXPECT_EQ(got, rows);
        EXPECT_EQ(column, static_cast<int>(columns.size()));
    }
}

TEST_F(DesignerCore, UntickingAColumnWithCommandsAsksAndTheOldInstallersColumnStays)
{
    TMenuButton& button = ButtonWithCommands(document);
    button.VersionStartCommands.SetCell(2, 0, ""); // Windows 98 without a command
    TSystemColumnsForm form = LoadSystemColumns(document);
    EXPECT_EQ(UntickRule(form, RowOf(form, 2)), TUntickRule::Free);
    EXPECT_EQ(UntickRule(form, RowOf(form, 1)), TUntickRule::AskFirst);
    EXPECT_EQ(UntickRule(form, RowOf(form, 6)), TUntickRule::Refused);
    EXPECT_EQ(UntickRule(form, RowOf(form, 16)), TUntickRule::Free); // no column yet
    EXPECT_NE(UntickQuestion(form, RowOf(form, 1)).find("Windows 95"), std::string::npos);
    EXPECT_NE(UntickRefusal(form, RowOf(form, 6)).find("Windows XP"), std::string::npos);

    // As the dialog unticks: the refusal told, the question asked, the answer taken.
    std::vector<std::string> said;
    bool answer = false;
    const auto ask = [&](const std::string& text) {
        said.push_back("? " + text);
        return answer;
    };
    const auto tell = [&](const std::string& text) { said.push_back("! " + text); };
    EXPECT_TRUE(TickSystemRow(form, RowOf(form, 6), false, ask, tell));
    EXPECT_TRUE(TickSystemRow(form, RowOf(form, 1), false, ask, tell)); // No
    answer = true;
    EXPECT_FALSE(TickSystemRow(form, RowOf(form, 1), false, ask, tell)); // Yes
    EXPECT_FALSE(TickSystemRow(form, RowOf(form, 2), false, ask, tell)); // nothing to ask
    EXPECT_TRUE(TickSystemRow(form, RowOf(form, 16), true, ask, tell));
    EXPECT_EQ(said, (std::vector<std::string>{"! " + UntickRefusal(form, RowOf(form, 6)),
                                              "? " + UntickQuestion(form, RowOf(form, 1)),
                                              "? " + UntickQuestion(form, RowOf(form, 1))}));
    EXPECT_EQ(CodesOf(form, true), (std::vector<int>{0, 3, 4, 5, 6, 16}));

    // A second column of the same code may go; then the last one stays.
    document.OperatingSystems = {6, 6};
    form = LoadSystemColumns(document);
    const int first = RowOf(form, 6);
    EXPECT_EQ(UntickRule(form, first), TUntickRule::AskFirst);
    form.Rows[static_cast<std::size_t>(first)].Ticked = false;
    EXPECT_EQ(UntickRule(form, first + 1), TUntickRule::Refused);
}

TEST_F(DesignerCore, StoringMovesEveryButtonsCommandsWithTheirColumns)
{
    TMenuButton& button = ButtonWithCommands(document);
    button.VersionStartCommands.SetCell(6, 3, "\\xp-nl");
    // A cell past the list, which a file may hold: it stays past the list.
    button.VersionStartCommands.SetColCount(9);
    button.VersionStartCommands.SetCell(8, 0, "\\beyond");
    AddButton(document); // a second button whose table was never widened
    document.Changed = false;
    const int rows = button.VersionStartCommands.RowCount();

    TSystemColumnsForm form = LoadSystemColumns(document);
    Tick(form, 0, false);
    Tick(form, 3, false);
    Tick(form, 16, true);
    Tick(form, 11, true);
    ASSERT_TRUE(StoreSystemColumns(document, form));

    EXPECT_TRUE(document.Changed);
    EXPECT_EQ(document.OperatingSystems, (std::vector<std::uint8_t>{1, 2, 4, 5, 6, 11, 16}));
    const TStringGrid& table = document.Buttons[0]->VersionStartCommands;
    const std::vector<std::string> row0 = {"\\os1", "\\os2", "\\os4", "\\os5", "\\os6", "", "", "", "\\beyond"};
    ASSERT_EQ(table.ColCount(), 9);
    for (int column = 0; column < 9; ++column)
        EXPECT_EQ(table.Cell(column, 0), row0[static_cast<std::size_t>(column)]) << column;
    EXPECT_EQ(table.Cell(4, 3), "\\xp-nl");
    EXPECT_EQ(table.RowCount(), rows);
    EXPECT_EQ(document.Buttons[1]->VersionStartCommands.ColCount(), 7);

    // Saved and opened again: the columns and the commands are the file's.
    ControlsToProject(document, project);
    TDesignerDocument reopened;
    ProjectToControls(project, reopened);
    EXPECT_EQ(reopened.OperatingSystems, document.OperatingSystems);
    EXPECT_EQ(reopened.Buttons[0]->VersionStartCommands, table);
}

TEST_F(DesignerCore, TheDialogChangesTheColumnsOnlyWhenConfirmedAndChanged)
{
    ButtonWithCommands(document);
    const auto before = document.OperatingSystems;
    screen.EditColumns = [](TSystemColumnsForm& form) { Tick(form, 8, true); };
    screen.DialogAnswers = {false, true};
    EXPECT_FALSE(commands.EditSystemColumns()); // cancelled
    EXPECT_EQ(document.OperatingSystems, before);
    EXPECT_FALSE(document.Changed);
    EXPECT_TRUE(commands.EditSystemColumns());
    EXPECT_EQ(document.OperatingSystems, (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 8}));
    EXPECT_TRUE(document.Changed);

    // OK on the columns as they are is no change.
    document.Changed = false;
    screen.EditColumns = nullptr;
    screen.DialogAnswers = {true};
    EXPECT_FALSE(commands.EditSystemColumns());
    EXPECT_FALSE(document.Changed);
    const TSystemColumnsForm form = LoadSystemColumns(document);
    EXPECT_EQ(CodesOf(form, true), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 8}));
}

} // namespace

} // namespace velmo
