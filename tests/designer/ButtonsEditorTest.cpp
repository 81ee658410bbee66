// The Installation Buttons tab: adding, deleting, renaming, titles, start commands and the order.
#include "DesignerFixture.h"
#include "support/Typing.h"

#include "designer/qt/InstallationButtonsTab.h"
#include "designer/qt/StartCommandsDialog.h"
#include "project/InstallerTexts.h"
#include "project/Languages.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolTip>

namespace velmo {

namespace {

// sendEvent delivers the event before it returns, so a test can check the effect on the next line
// without processing events.
void KeyClick(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(widget, &release);
}

class ButtonsEditorTest : public DesignerTest {
protected:
    QListWidget* List() { return Find<QListWidget>("lbxInstallationButtons"); }
    QLineEdit* NameBox() { return Edit("edSelectedButtonName"); }
    // One box for each button language, in the order of ButtonLanguages, so a language's index
    // there is also the index of its box. Only direct children count, which keeps edit boxes
    // nested deeper out of the numbering.
    QList<QLineEdit*> TitleBoxes()
    {
        return Find("pnTitle")->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    }
    QList<QPushButton*> CommandButtons()
    {
        return Find("pnButtons")->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
    }
    // The list that the designer edits. It is separate from project.Buttons, which the tests read
    // after saving and reading a file back.
    TButtonList& Buttons() { return *form->DesignerButtons(); }
    void Click(const char* name) { Find<QAbstractButton>(name)->click(); }
    void Add(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            Click("btnAdd");
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const auto& button : Buttons())
            names.push_back(button->ButtonName);
        return names;
    }
    // What the list box displays, as opposed to Names, which reads the buttons themselves. Tests
    // compare both to see that display and data stay in step.
    std::vector<QString> Rows()
    {
        std::vector<QString> rows;
        for (int i = 0; i < List()->count(); ++i)
            rows.push_back(List()->item(i)->text());
        return rows;
    }
};

TEST_F(ButtonsEditorTest, AddTakesTheSmallestFreeNumberBlindToLetterCase)
{
    struct Case {
        std::vector<std::string> Existing;
        std::string Added;
    };
    // With 1 and 3 taken the gap 2 is filled, not 4. "iNSTALLATION bUTTON 1" occupies number 1,
    // but "Installation Button 01" does not, because names are compared as text and not as
    // numbers.
    const std::vector<Case> cases = {
        {{}, "Installation Button 1"},
        {{"Installation Button 1", "Installation Button 3"}, "Installation Button 2"},
        {{"iNSTALLATION bUTTON 1"}, "Installation Button 2"},
        {{"Installation Button 01", "Setup"}, "Installation Button 1"},
    };
    for (const auto& c : cases) {
        form->SetChanged(false); // no save prompt
        Trigger("acNew");
        for (const auto& name : c.Existing) {
            // Adding selects the new button, so the name box now edits exactly this one.
            Add();
            NameBox()->setText(QString::fromStdString(name));
        }
        Add();
        EXPECT_EQ(Names().back(), c.Added) << testing::PrintToString(c.Existing);
        EXPECT_EQ(Rows().back().toStdString(), c.Added);
    }
}

TEST_F(ButtonsEditorTest, AddSelectsTheNewButtonWithEmptyTitlesAndInstallWords)
{
    Add();
    // Gives the first button a title, so that empty boxes after the second Add prove that they
    // were refilled for the new button.
    TitleBoxes()[0]->setText("First");
    form->SetChanged(false);
    Add();
    EXPECT_TRUE(form->Changed());
    EXPECT_EQ(List()->currentRow(), 1);
    // The whole name is selected, so that typing replaces it at once.
    EXPECT_EQ(NameBox()->selectedText(), "Installation Button 2");
    EXPECT_TRUE(Find<QGroupBox>("gbSelectedButton")->isEnabled());
    for (auto* box : TitleBoxes())
        EXPECT_TRUE(box->text().isEmpty());
    const auto& button = *Buttons().back();
    const auto& languages = project.ButtonLanguages;
    // Stops here when the lists differ, because the loop below uses one index for both the
    // languages and the action words.
    ASSERT_EQ(button.LanguageList, languages);
    for (int k = 0; k < languages.Count(); ++k)
        EXPECT_EQ(button.ActionWords[static_cast<std::size_t>(k)], InstallerText(languages.Items(k), 1));
    EXPECT_EQ(button.ActionWords[0], "Install");
    EXPECT_EQ(button.ActionWords[11], ""); // Finnish has no installer texts
}

TEST_F(ButtonsEditorTest, DeleteSelectsTheRowBelowOrAboveAndNothingWithoutASelection)
{
    Add(3);
    List()->setCurrentRow(1);
    Click("btnDelete");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Installation Button 1", "Installation Button 3"}));
    // Button 3 moved up into the freed row, so the row number stays 1 while the selected button is
    // another one.
    EXPECT_EQ(List()->currentRow(), 1);

    Click("btnDelete"); // the last row: the one above is selected
    EXPECT_EQ(Rows(), (std::vector<QString>{"Installation Button 1"}));
    EXPECT_EQ(List()->currentRow(), 0);
    EXPECT_EQ(NameBox()->text(), "Installation Button 1");

    Click("btnDelete"); // the only row: no selection, the editor is disabled
    EXPECT_TRUE(Buttons().empty());
    EXPECT_EQ(List()->currentRow(), -1);
    EXPECT_FALSE(Find<QGroupBox>("gbSelectedButton")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("btnDelete")->isEnabled());
    EXPECT_TRUE(NameBox()->text().isEmpty());

    form->SetChanged(false);
    // Called directly, because click() on the disabled button would do nothing and the handler's
    // own check would stay untested.
    form->ButtonsEditor().btnDeleteClick(); // nothing selected: nothing happens
    EXPECT_FALSE(form->Changed());
}

TEST_F(ButtonsEditorTest, TheDeleteKeyDeletesTheSelectedButton)
{
    Add(2);
    List()->setFocus();
    // Deletes with Shift held down as well. The second button is selected after Add(2), so the
    // first one remains.
    KeyClick(List(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Installation Button 1"}));
}

TEST_F(ButtonsEditorTest, SelectingAnotherRowLeavesTheChangedFlagAsItWas)
{
    Add(2);
    TitleBoxes()[0]->setText("Second");
    // Selecting a row refills the edit boxes, which must not count as an edit. Both start values
    // are tried, since the flag could be wrongly set as well as wrongly cleared.
    for (bool flag : {false, true}) {
        form->SetChanged(flag);
        List()->setCurrentRow(0);
        EXPECT_TRUE(TitleBoxes()[0]->text().isEmpty());
        List()->setCurrentRow(1);
        EXPECT_EQ(TitleBoxes()[0]->text(), "Second");
        EXPECT_EQ(form->Changed(), flag);
    }
}

TEST_F(ButtonsEditorTest, TitleEditsChangeOnlyTheirOwnEntryAndRenamingShowsAtOnce)
{
    Add(2);
    List()->setCurrentRow(0);
    form->SetChanged(false);
    TitleBoxes()[1]->setText("Treiber installieren");
    EXPECT_TRUE(form->Changed());
    const auto& first = *Buttons()[0];
    EXPECT_EQ(first.TitleTranslations[1], "Treiber installieren");
    // Goes through all languages, so that a title written to a neighbouring entry would show up
    // too.
    for (std::size_t k = 0; k < first.TitleTranslations.size(); ++k)
        EXPECT_EQ(first.TitleTranslations[k], k == 1 ? "Treiber installieren" : "") << k;
    EXPECT_EQ(Buttons()[1]->TitleTranslations[1], "");
    EXPECT_EQ(Rows(), (std::vector<QString>{"Installation Button 1", "Installation Button 2"}));

    NameBox()->setText("Drivers");
    EXPECT_EQ(Rows()[0], "Drivers");
    EXPECT_EQ(Buttons()[0]->ButtonName, "Drivers");
}

TEST_F(ButtonsEditorTest, ThePolishRowStoresTheBalticCodePage)
{
    Add();
    const int polish = project.ButtonLanguages.IndexOf(PolishLanguage);
    ASSERT_GE(polish, 0);
    TitleBoxes()[polish]->setText(QString::fromUtf8("Instaluj sterownik ą"));
    // In Windows-1257, the Baltic code page, ą is the byte E0; in the Central European
    // Windows-1250 it would be B9.
    EXPECT_EQ(Buttons()[0]->TitleTranslations[static_cast<std::size_t>(polish)], "Instaluj sterownik \xE0");
    // Leaving the row and returning refills the box from the stored bytes, so the next check
    // covers the way back from byte to character as well.
    List()->setCurrentRow(-1);
    List()->setCurrentRow(0);
    EXPECT_EQ(TitleBoxes()[polish]->text(), QString::fromUtf8("Instaluj sterownik ą"));
}

// What a row's code page cannot store is refused as it is typed, and the tooltip says which
// character and where; nothing is ever saved as a substitute.
TEST_F(ButtonsEditorTest, TypedCharactersOutsideTheRowsCodePageAreRefusedAndNamed)
{
    Add();
    const int english = 0;
    const int polish = project.ButtonLanguages.IndexOf(PolishLanguage);
    ASSERT_GE(polish, 0);
    // Of the typed "Zażółć" Windows-1252 has only Z, a and ó, so "Zaó" remains. The characters are
    // refused one by one, and the tooltip checked next names ć, the last of them.
    TypeText(TitleBoxes()[english], QString::fromUtf8("Za\u017c\u00f3\u0142\u0107"));
    EXPECT_EQ(TitleBoxes()[english]->text(), QString::fromUtf8("Za\u00f3"));
    EXPECT_TRUE(
        QToolTip::text().contains(QString::fromUtf8("\u201C\u0107\u201D cannot be stored in the title of English")))
        << QToolTip::text().toStdString();
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Windows-1252"))) << QToolTip::text().toStdString();
    // The same word fits the Polish row completely: in Windows-1257 ż, ó, ł and ć are the bytes
    // FD, F3, F9 and E3, as expected after the save below.
    TypeText(TitleBoxes()[polish], QString::fromUtf8("Za\u017c\u00f3\u0142\u0107"));
    TypeText(NameBox(), QString::fromUtf8("\u2192"));
    EXPECT_TRUE(QToolTip::text().contains(QString::fromUtf8("\u201C\u2192\u201D cannot be stored in Name")))
        << QToolTip::text().toStdString();

    dialogs.SaveFileNames.push_back(Path("typed.dat"));
    Trigger("acSave");
    // From here on project holds what the file contains, so the checks cover the saved bytes and
    // not the state of the editor.
    ReadBack(Path("typed.dat"));
    const TMenuButton& saved = *project.Buttons.front();
    EXPECT_EQ(saved.TitleTranslations[english], "Za\xF3");
    EXPECT_EQ(saved.TitleTranslations[static_cast<std::size_t>(polish)], "Za\xFD\xF3\xF9\xE3");
    EXPECT_EQ(saved.ButtonName, "Installation Button 1");
}

TEST_F(DesignerTest, TheGeneralTabRefusesWhatTheFileCannotStore)
{
    // Windows-1252 has the euro sign but not ł, so the character after a refused one is still
    // accepted.
    TypeText(Edit("edTitle"), QString::fromUtf8("Kamera \u0142\u20AC"));
    EXPECT_EQ(Edit("edTitle")->text(), QString::fromUtf8("Kamera \u20AC"));
    EXPECT_TRUE(QToolTip::text().contains(QString::fromUtf8("\u201C\u0142\u201D cannot be stored in Title")))
        << QToolTip::text().toStdString();
    // U+2011 is the non-breaking hyphen. It is dropped and not turned into an ordinary hyphen,
    // which gives "VS100".
    TypeText(Edit("edProductNumber"), QString::fromUtf8("VS\u2011100"));
    EXPECT_EQ(Edit("edProductNumber")->text(), QStringLiteral("VS100"));
}

TEST_F(ButtonsEditorTest, StartCommandsAreStoredOnOkAndOnlyTheTableWidensOnCancel)
{
    Add();
    form->SetChanged(false);
    // First round: a command is entered but the dialog is rejected. The command is discarded, yet
    // opening the dialog has already widened the version table to seven columns, and that alone
    // does not mark the project as changed.
    dialogs.DialogHandlers.push_back([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Installation Button 1 - Deutsch");
        FindWidget<QLineEdit>(&dialog, "edStartCommand")->setText("  setup\\de.exe ");
        return static_cast<int>(QDialog::Rejected);
    });
    // Index 1 is the second button language, German, as the dialog title above confirms.
    CommandButtons()[1]->click();
    auto& button = *Buttons()[0];
    EXPECT_FALSE(form->Changed());
    EXPECT_EQ(button.DefaultStartCommands[1], "");
    EXPECT_EQ(button.VersionStartCommands.ColCount(), 7);

    dialogs.DialogHandlers.push_back([](QDialog& dialog) {
        FindWidget<QRadioButton>(&dialog, "rbDependent")->click();
        FindWidget<QLineEdit>(&dialog, "edCommand6")->setText("xp\\setup.exe");
        FindWidget<QLineEdit>(&dialog, "edStartCommand")->setText("setup\\de.exe");
        // The dialog is ended through its own OK button and its own result is returned, so
        // whatever OK does with the entries runs as it would for a user.
        FindWidget<QPushButton>(&dialog, "btnOk")->click();
        return dialog.result();
    });
    CommandButtons()[1]->click();
    EXPECT_TRUE(form->Changed());
    EXPECT_EQ(button.OSDependent[1], "1");
    // The field edCommand6 of the second language lands in column 6, row 1. A missing leading
    // backslash is added: "xp\setup.exe" is stored as "\xp\setup.exe", and the default command is
    // treated alike.
    EXPECT_EQ(button.VersionStartCommands.Cell(6, 1), "\\xp\\setup.exe");
    EXPECT_EQ(button.DefaultStartCommands[1], "\\setup\\de.exe");
    EXPECT_TRUE(CommandButtons()[1]->toolTip().contains("Windows XP: \\xp\\setup.exe"))
        << CommandButtons()[1]->toolTip().toStdString();
    EXPECT_TRUE(CommandButtons()[0]->toolTip().contains("every operating system"));
}

TEST_F(ButtonsEditorTest, TwelveLanguageRowsScrollInsideTheGroup)
{
    Add();
    auto* pages = Find<QTabWidget>("PageControl1");
    // The page has to be the current one and its events processed before geometry and scroll range
    // can be relied on.
    pages->setCurrentWidget(Find("tbInstallationButtons"));
    QApplication::processEvents();
    EXPECT_EQ(TitleBoxes().size(), 12);
    // Rows are 21 pixels high and follow each other without a gap, so the twelfth starts at 11 *
    // 21 = 231.
    EXPECT_EQ(TitleBoxes()[11]->geometry(), QRect(0, 231, 200, 21));
    EXPECT_GT(Find<QScrollArea>("scrbxSelectedButton")->verticalScrollBar()->maximum(), 0);
}

TEST_F(ButtonsEditorTest, MovingButtonsChangesTheMenuOrderThatIsSaved)
{
    Add(3);
    List()->setCurrentRow(2);
    form->SetChanged(false);
    // The selection moves along with the button, so the key press further down moves the same
    // button again, from row 1 to row 0.
    Click("btnMoveUp");
    EXPECT_TRUE(form->Changed());
    EXPECT_EQ(List()->currentRow(), 1);
    List()->setFocus();
    KeyClick(List(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"Installation Button 3", "Installation Button 1", "Installation Button 2"}));
    EXPECT_EQ(Rows(),
              (std::vector<QString>{"Installation Button 3", "Installation Button 1", "Installation Button 2"}));
    EXPECT_FALSE(Find<QAbstractButton>("btnMoveUp")->isEnabled());
    // Moves Button 3 from the top back to row 1, leaving the order 1, 3, 2 that the saved file has
    // to show.
    KeyClick(List(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Names()[1], "Installation Button 3");

    dialogs.SaveFileNames.push_back(Path("order.dat"));
    Trigger("acSave");
    ReadBack(Path("order.dat"));
    std::vector<std::string> saved;
    // Saving also writes the standard buttons, so only installation buttons are compared.
    for (const auto& button : project.Buttons)
        if (button->ButtonType() == btInstallation)
            saved.push_back(button->ButtonName);
    EXPECT_EQ(saved,
              (std::vector<std::string>{"Installation Button 1", "Installation Button 3", "Installation Button 2"}));
}

} // namespace

} // namespace velmo
