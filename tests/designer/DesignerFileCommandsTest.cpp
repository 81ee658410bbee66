// New, Open, Save, Save As, Exit, the save prompt and the copying to and from the project.
#include "DesignerFixture.h"

#include "project/InstallerTexts.h"
#include "project/Languages.h"
#include "project/ProjectDefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>

#include <QFileInfo>
#include <algorithm>

namespace velmo {

namespace {

const QString Caption = QStringLiteral("Velmo Software Installer Designer");

// Keeps the order and any repeats, so one comparison checks which buttons there are, how many and
// in what sequence.
std::vector<TButtonType> Types(const TButtonList& buttons)
{
    std::vector<TButtonType> types;
    for (const auto& button : buttons)
        types.push_back(button->ButtonType());
    return types;
}

// The form keeps its file name absolute and with the platform's separators; expected paths are
// brought into the same form before they are compared.
QString Native(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// The texts a standard button must carry in every button language: action word, title, subtitle.
struct Texts {
    // Numbers passed to InstallerText. A Subtitle of 0 means that the button has none.
    int ActionWord, Title, Subtitle;
};

// Compares a standard button with the texts that saving has to generate. The ASSERT leaves only
// this helper, not the calling test, but it keeps the loop from indexing texts that belong to a
// different set of languages.
void ExpectFreshTexts(const TMenuButton& button, const TLanguageList& languages, Texts texts)
{
    ASSERT_EQ(button.LanguageList, languages);
    for (int k = 0; k < languages.Count(); ++k) {
        const auto code = languages.Items(k);
        const auto k_ = static_cast<std::size_t>(k);
        EXPECT_EQ(button.ActionWords.at(k_), InstallerText(code, texts.ActionWord));
        EXPECT_EQ(button.TitleTranslations.at(k_), InstallerText(code, texts.Title));
        // 0 is no text number to look up here, so it is turned into an empty string before
        // InstallerText is asked.
        EXPECT_EQ(button.Subtitles.at(k_), texts.Subtitle ? InstallerText(code, texts.Subtitle) : std::string());
        EXPECT_EQ(button.Hints.at(k_), "");
    }
    // Standard buttons carry no position of their own, unlike installation buttons, which are
    // numbered from 0.
    EXPECT_EQ(button.ItemIndex, -1);
    EXPECT_EQ(button.ButtonName, "Menu Button");
}

} // namespace

TEST_F(DesignerTest, SavingAnUntouchedNewProjectWritesTheFourStandardButtons)
{
    dialogs.SaveFileNames.push_back(Path("new.dat"));
    Trigger("acSave");
    // The streamed text is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(dialogs.Messages.empty()) << dialogs.Messages.front().Text.toStdString();
    EXPECT_FALSE(form->Changed());
    EXPECT_EQ(form->CurrentFileName(), Native(Path("new.dat")));

    const auto bytes = FileBytes(Path("new.dat"));
    // Has to stop the test for a shorter file, because the next check reads the first five bytes.
    ASSERT_GE(bytes.size(), 5u);
    // The file begins with its version as a text: the length 1 in four bytes, lowest byte first,
    // then the character '7'.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 5),
              (std::vector<std::uint8_t>{1, 0, 0, 0, '7'}));
    ReadBack(Path("new.dat"));
    const auto& p = project;
    EXPECT_EQ(Types(p.Buttons), (std::vector<TButtonType>{btManual, btRegistration, btGotoProducts, btExit}));
    const auto& languages = p.ButtonLanguages;
    // Read as action word 2, title 6 and no subtitle; the three calls below follow the same
    // pattern for their buttons.
    ExpectFreshTexts(*p.Buttons[0], languages, {2, 6, 0});
    ExpectFreshTexts(*p.Buttons[1], languages, {7, 7, 9});
    ExpectFreshTexts(*p.Buttons[2], languages, {3, 8, 9});
    ExpectFreshTexts(*p.Buttons[3], languages, {5, 5, 0});
    EXPECT_EQ(p.CopyrightYear, "2026");
    EXPECT_EQ(p.IconName, "Velmo_16");
    EXPECT_EQ(p.RunAfterReboot, "1");
    EXPECT_EQ(p.Version, "1.0");
    EXPECT_EQ(p.ManualLanguages.Count(), 0);
}

TEST_F(DesignerTest, SaveAsksForANameOnlyOnceAndSaveAsAlways)
{
    Edit("edTitle")->setText(QStringLiteral("First"));
    dialogs.SaveFileNames.push_back(Path("a.dat"));
    Trigger("acSave");
    // The project has no name yet, so even a plain Save asks, and it proposes nothing.
    ASSERT_EQ(dialogs.SaveDialogProposals.size(), 1u);
    EXPECT_EQ(dialogs.SaveDialogProposals[0], QString());

    Edit("edTitle")->setText(QStringLiteral("Second"));
    Trigger("acSave");
    // The count is still 1: the second Save went to a.dat without asking.
    EXPECT_EQ(dialogs.SaveDialogProposals.size(), 1u);
    ReadBack(Path("a.dat"));
    EXPECT_EQ(project.Title, "Second");

    dialogs.SaveFileNames.push_back(Path("b.dat"));
    Trigger("acSaveAs");
    ASSERT_EQ(dialogs.SaveDialogProposals.size(), 2u);
    // Save As asks even though a name is known, and proposes the current file.
    EXPECT_EQ(dialogs.SaveDialogProposals[1], Native(Path("a.dat")));
    EXPECT_EQ(form->CurrentFileName(), Native(Path("b.dat")));
    EXPECT_TRUE(QFile::exists(Path("b.dat")));

    // Save As cancelled: nothing changes.
    Edit("edTitle")->setText(QStringLiteral("Third"));
    // No file name is queued this time, which the fake dialog answers as a cancel. The dialog did
    // open, as the third proposal shows, but name and changed flag stay as they were.
    Trigger("acSaveAs");
    EXPECT_EQ(dialogs.SaveDialogProposals.size(), 3u);
    EXPECT_TRUE(form->Changed());
    EXPECT_EQ(form->CurrentFileName(), Native(Path("b.dat")));
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(DesignerTest, SavePromptNamesTheFileOnceThereIsOne)
{
    EXPECT_EQ(form->SavePromptText(), QStringLiteral("Do you want to save the changes?"));
    dialogs.SaveFileNames.push_back(Path("named.dat"));
    Trigger("acSave");
    EXPECT_EQ(form->SavePromptText(),
              QStringLiteral("Do you want to save the changes to the file ") + Native(Path("named.dat")) + " ?");

    // Marks the project as changed; after the save above, New would otherwise go ahead without a
    // question.
    Edit("edProductNumber")->setText(QStringLiteral("12345"));
    dialogs.MessageAnswers.push_back(QMessageBox::Cancel);
    Trigger("acNew");
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Title, Caption);
    EXPECT_EQ(dialogs.Messages[0].Text, form->SavePromptText());
    EXPECT_EQ(dialogs.Messages[0].Icon, QMessageBox::NoIcon);
    EXPECT_EQ(dialogs.Messages[0].Buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Cancel: the edits stay.
    EXPECT_EQ(Edit("edProductNumber")->text(), QStringLiteral("12345"));
    EXPECT_TRUE(form->Changed());
}

TEST_F(DesignerTest, SavePromptAnswersDecideTheCommand)
{
    struct Case {
        const char* Command;
        QMessageBox::StandardButton Answer;
        bool Saved;      // the file was written
        bool CarriedOut; // New ran, Open ran, the window closed
    };
    // Every command meets every answer. Yes saves and carries on, No carries on without saving,
    // and Cancel does neither.
    const Case cases[] = {
        {"acNew", QMessageBox::Yes, true, true},       {"acNew", QMessageBox::No, false, true},
        {"acNew", QMessageBox::Cancel, false, false},  {"acOpen", QMessageBox::Yes, true, true},
        {"acOpen", QMessageBox::No, false, true},      {"acOpen", QMessageBox::Cancel, false, false},
        {"acExit", QMessageBox::Yes, true, true},      {"acExit", QMessageBox::No, false, true},
        {"acExit", QMessageBox::Cancel, false, false},
    };
    WriteFixture(Path("other.dat"), [](TProjectSettings& p) { p.Title = "Other"; });
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Command) + " answer " + std::to_string(c.Answer));
        // An earlier case may have closed the window through acExit, so it is shown again for each
        // one.
        form->show();
        // Leaves the project without a file name, so that Yes has to ask for one and writes to
        // this case's target.
        form->NewProject();
        // A fresh name for each case; with a shared one, the file of an earlier Yes would make a
        // later existence check meaningless.
        const QString target = Path(("saved" + std::to_string(n++) + ".dat").c_str());
        // Assigned and not appended, because cases that answer No or Cancel leave their queued
        // names unused, and these must not reach the next case.
        dialogs.SaveFileNames = {target};
        dialogs.OpenFileNames = {Path("other.dat")};
        dialogs.Messages.clear();
        dialogs.MessageAnswers = {c.Answer};
        // Sets the changed flag that makes the command ask at all.
        Edit("edTitle")->setText(QStringLiteral("Edited"));

        Trigger(c.Command);
        ASSERT_EQ(dialogs.Messages.size(), 1u);
        EXPECT_EQ(QFile::exists(target), c.Saved);
        const QString title = Edit("edTitle")->text();
        if (std::string(c.Command) == "acExit") {
            EXPECT_EQ(form->isVisible(), !c.CarriedOut);
        } else if (std::string(c.Command) == "acNew") {
            EXPECT_EQ(title, c.CarriedOut ? QString() : QStringLiteral("Edited"));
        } else {
            EXPECT_EQ(title, c.CarriedOut ? QStringLiteral("Other") : QStringLiteral("Edited"));
        }
        // Leaving with No keeps the unsaved edits marked; New and Open start clean.
        const bool exits = std::string(c.Command) == "acExit";
        // Exit with No gives true: not saved, and carried out but exiting. New with No gives
        // false, since the new project has replaced the edits. Cancel gives true for each command,
        // and Yes gives false because the file was saved.
        EXPECT_EQ(form->Changed(), !c.Saved && !(c.CarriedOut && !exits));
    }
}

TEST_F(DesignerTest, YesThenCancellingTheSaveDialogKeepsTheWindowOpen)
{
    Edit("edTitle")->setText(QStringLiteral("Work"));
    // Yes leads to the save dialog, for which no name is queued, so that one is cancelled. Closing
    // then has to stop, or the work would be lost although the user asked to save it.
    dialogs.MessageAnswers.push_back(QMessageBox::Yes);
    form->close();
    EXPECT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.SaveDialogProposals.size(), 1u);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->Changed());
    EXPECT_EQ(Edit("edTitle")->text(), QStringLiteral("Work"));
}

TEST_F(DesignerTest, EscapeDoesNotCloseTheMainWindow)
{
    Edit("edTitle")->setText(QStringLiteral("Work"));
    // A QDialog closes itself on Escape, and a line edit passes the key on to its parents, so
    // sending it to the edit box also tests the window around it.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(Edit("edTitle"), &escape);
    EXPECT_TRUE(dialogs.Messages.empty()) << "no save prompt";
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Edit("edTitle")->text(), QStringLiteral("Work"));
}

TEST_F(DesignerTest, StandardButtonsAreSavedBackInTheFixedOrderWithFreshTexts)
{
    WriteFixture(Path("odd.dat"), [](TProjectSettings& p) {
        // Builds a button whose texts and index can't be mistaken for generated ones, so anything
        // carried over from the file would show up after saving.
        auto stale = [&](TButtonType type) {
            auto button = std::make_unique<TMenuButton>(type);
            for (std::uint8_t code : p.ButtonLanguages.Codes())
                button->AddLanguage(code, "stale", "stale title", "stale sub", "stale hint");
            button->ItemIndex = 9;
            return button;
        };
        p.Buttons.push_back(stale(btGotoProducts));
        p.Buttons.push_back(MakeInstallationButton("Driver", p.ButtonLanguages));
        p.Buttons.push_back(stale(btManual));
        p.Buttons.push_back(MakeInstallationButton("Tools", p.ButtonLanguages));
        // No registration button and no Exit button.
    });
    OpenThroughMenu(Path("odd.dat"));
    ASSERT_TRUE(dialogs.Messages.empty());
    // Each check box tells whether the opened file had a button of that type; the missing
    // registration button leaves its box clear.
    EXPECT_FALSE(Check("chkRegistrationVelmoProducts")->isChecked());
    EXPECT_TRUE(Check("chkGotoProducts")->isChecked());
    EXPECT_TRUE(Check("chkReadManual")->isChecked());
    auto* list = Find<QListWidget>("lbxInstallationButtons");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Driver"));
    EXPECT_EQ(list->currentRow(), 0);
    // Filling the controls from the file must not count as an edit, or the next command would ask
    // for a save without need.
    EXPECT_FALSE(form->Changed());
    EXPECT_EQ(form->CurrentFileName(), Native(Path("odd.dat")));

    Trigger("acSave");
    ReadBack(Path("odd.dat"));
    const auto& p = project;
    // Installation buttons come first in the order they had among themselves, then the standard
    // ones in fixed order. Registration stays out because its box is clear, while Exit is written
    // although the file had none.
    EXPECT_EQ(Types(p.Buttons),
              (std::vector<TButtonType>{btInstallation, btInstallation, btManual, btGotoProducts, btExit}));
    EXPECT_EQ((p.Buttons)[0]->ButtonName, "Driver");
    // Positions are counted from 0 among the installation buttons; Driver stood second in the
    // opened file and still gets 0.
    EXPECT_EQ((p.Buttons)[0]->ItemIndex, 0);
    EXPECT_EQ((p.Buttons)[1]->ButtonName, "Tools");
    EXPECT_EQ((p.Buttons)[1]->ItemIndex, 1);
    ExpectFreshTexts(*p.Buttons[2], p.ButtonLanguages, {2, 6, 0});
    ExpectFreshTexts(*p.Buttons[3], p.ButtonLanguages, {3, 8, 9});
    ExpectFreshTexts(*p.Buttons[4], p.ButtonLanguages, {5, 5, 0});
}

TEST_F(DesignerTest, InstallationButtonsAndHiddenSettingsOfAnOpenedFileAreSavedBackUnchanged)
{
    std::vector<std::uint8_t> original;
    WriteFixture(Path("full.dat"), [](TProjectSettings& p) {
        p.ProductNumber = "4711";
        p.Title = "Caf\xe9 Cam";
        p.CopyrightYear = "1999";
        p.ProductGroup = 4;
        p.IconName = "Velmo_Scanner";
        p.PhotoFileName = "photo.bmp";
        p.Version = "2.5";
        p.VxdFileName = "velmo.vxd";
        p.DriverUpdate = "1";
        p.RunAfterReboot = "0";
        p.ConvenienceProduct = "1";
        p.AcrobatReaderLocation = "\\AR\\AR.EXE";
        p.TitleFont.Name = "Courier New";
        p.TitleFont.Size = 14;
        p.TitleFont.Color = 0x0000FF;
        p.TitleFont.Italic = true;
        p.ManualLanguages.Add(2);
        p.ManualLanguages.Add(7);
        auto button = MakeInstallationButton("Driver", p.ButtonLanguages);
        // The column count is set before the cell, so that column 3 exists when it is written.
        button->VersionStartCommands.SetColCount(7);
        button->VersionStartCommands.SetCell(3, 1, "\\DRIVER\\W2K\\SETUP.EXE");
        button->DefaultStartCommands[0] = "\\SETUP.EXE";
        button->OSDependent[1] = "1";
        // Equals the number that saving gives to the first installation button; another value
        // would make the copy differ from the original.
        button->ItemIndex = 0;
        p.Buttons.push_back(std::move(button));
        // Type order and text numbers are the ones that saving generates itself. The standard
        // buttons are rebuilt at each save, so only a file that already has them in this form can
        // come back byte for byte.
        for (TButtonType type : {btManual, btRegistration, btGotoProducts, btExit}) {
            auto standard = std::make_unique<TMenuButton>(type);
            for (std::uint8_t code : p.ButtonLanguages.Codes())
                standard->AddLanguage(code,
                                      InstallerText(code, type == btManual         ? 2
                                                          : type == btRegistration ? 7
                                                          : type == btGotoProducts ? 3
                                                                                   : 5),
                                      InstallerText(code, type == btManual         ? 6
                                                          : type == btRegistration ? 7
                                                          : type == btGotoProducts ? 8
                                                                                   : 5),
                                      (type == btRegistration || type == btGotoProducts) ? InstallerText(code, 9) : "",
                                      "");
            p.Buttons.push_back(std::move(standard));
        }
    });
    // Taken before the file is opened, so that the comparison at the end uses the bytes as the
    // fixture wrote them.
    original = FileBytes(Path("full.dat"));
    OpenThroughMenu(Path("full.dat"));
    ASSERT_TRUE(dialogs.Messages.empty());
    EXPECT_EQ(Edit("edTitle")->text(), QStringLiteral("Caf\u00e9 Cam"));
    EXPECT_EQ(Find<QComboBox>("cmbIcons")->currentText(), QStringLiteral("Velmo_Scanner"));
    // Group 4 is the entry at index 3, because the list starts counting at 0. The manual languages
    // below shift the same way: codes 2 and 7 are rows 1 and 6.
    EXPECT_EQ(Find<QComboBox>("cmbProductGroup")->currentIndex(), 3);
    EXPECT_TRUE(Check("chkConvenience")->isChecked());
    EXPECT_FALSE(Check("chkRunProgramAfterReboot")->isChecked());
    auto* manual = Find<QListWidget>("chklbxManual");
    EXPECT_EQ(manual->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(manual->item(6)->checkState(), Qt::Checked);
    EXPECT_EQ(manual->item(0)->checkState(), Qt::Unchecked);

    dialogs.SaveFileNames.push_back(Path("copy.dat"));
    Trigger("acSaveAs");
    ASSERT_TRUE(dialogs.Messages.empty());
    // Comparing whole files also covers settings that have no control in the window, and those
    // that nobody thought of checking one by one.
    EXPECT_EQ(FileBytes(Path("copy.dat")), original);
}

TEST_F(DesignerTest, AStoredTypeAboveFourIsDroppedAtTheNextSave)
{
    WriteFixture(Path("odd.dat"), [](TProjectSettings& p) {
        p.Buttons.push_back(MakeInstallationButton("Driver", p.ButtonLanguages));
        p.Buttons.push_back(std::make_unique<TMenuButton>(btExit));
    });
    // Patch the second button's type byte to 7: it follows the first record and the second name.
    auto bytes = FileBytes(Path("odd.dat"));
    // The first button is called "Driver", so the first match of this name belongs to the Exit
    // button.
    const std::string exitName = "Menu Button";
    auto at = std::search(bytes.begin(), bytes.end(), exitName.begin(), exitName.end());
    ASSERT_NE(at, bytes.end());
    auto typeByte = at + static_cast<std::ptrdiff_t>(exitName.size());
    // Makes sure that the byte found really is the type before it is overwritten; a changed file
    // layout stops the test here.
    ASSERT_EQ(*typeByte, btExit);
    *typeByte = 7;
    WriteBytes(Path("odd.dat"), bytes);

    OpenThroughMenu(Path("odd.dat"));
    ASSERT_TRUE(dialogs.Messages.empty());
    ASSERT_EQ(project.Buttons.size(), 2u);
    // Reading accepts the unknown type and keeps it in the project. The editor just shows it
    // nowhere: one row in the list and all three boxes clear.
    EXPECT_EQ((project.Buttons)[1]->ButtonType(), 7);
    EXPECT_EQ(Find<QListWidget>("lbxInstallationButtons")->count(), 1);
    for (const char* box : {"chkRegistrationVelmoProducts", "chkGotoProducts", "chkReadManual"})
        EXPECT_FALSE(Check(box)->isChecked()) << box;
    Trigger("acSave");
    ReadBack(Path("odd.dat"));
    // The Exit button is the one that every save adds, not the patched one, which is gone.
    EXPECT_EQ(Types(project.Buttons), (std::vector<TButtonType>{btInstallation, btExit}));
}

TEST_F(DesignerTest, AnIconNameOutsideTheCatalogueKeepsThePreviousChoice)
{
    auto* icons = Find<QComboBox>("cmbIcons");
    icons->setCurrentIndex(5);
    form->SetChanged(false); // opening then asks no question
    WriteFixture(Path("icon.dat"), [](TProjectSettings& p) { p.IconName = "velmo_cam"; });
    OpenThroughMenu(Path("icon.dat"));
    // The unknown name selects nothing new, so index 5 stays from before the opening. The save
    // below then replaces "velmo_cam" in the file with the name of that entry.
    EXPECT_EQ(icons->currentIndex(), 5);
    Trigger("acSave");
    ReadBack(Path("icon.dat"));
    EXPECT_EQ(QString::fromStdString(project.IconName), icons->itemText(5));
}

// Files that cannot be opened as a project: cut short (0), or inconsistent (1): a button with six
// entries for twelve button languages, which the editor cannot show.
class OpenFailure : public DesignerTest {
protected:
    void WriteBadFile(const QString& path, int kind)
    {
        WriteFixture(path, [&](TProjectSettings& p) {
            // A title of its own, so that anything taken over from the failed file would be
            // visible in the window.
            p.Title = "Bad";
            if (kind == 1) {
                auto button = std::make_unique<TMenuButton>(btInstallation);
                // Six languages here against the twelve of the project, so the file is complete
                // and readable but its parts don't fit together.
                for (std::uint8_t code = 1; code <= 6; ++code)
                    button->AddLanguage(code, "Install", "Six", "", "");
                p.Buttons.push_back(std::move(button));
            }
        });
        if (kind == 0) {
            auto bytes = FileBytes(path);
            // Thirty bytes end in the middle of the settings, so reading runs out of data.
            bytes.resize(30);
            WriteBytes(path, bytes);
        }
    }
};

TEST_F(OpenFailure, KeepsTheProjectThatWasOpen)
{
    // Fixtures are made through the project settings: all of them first.
    WriteBadFile(Path("bad0.dat"), 0);
    WriteBadFile(Path("bad1.dat"), 1);
    WriteFixture(Path("a.dat"), [](TProjectSettings& p) {
        p.Title = "A";
        // Three languages instead of twelve. Failed opens that left their own language list behind
        // would therefore change what the next save writes.
        p.ButtonLanguages.Clear();
        for (std::uint8_t code : {1, 2, 3})
            p.ButtonLanguages.Add(code);
        p.Buttons.push_back(MakeInstallationButton("Driver", p.ButtonLanguages));
    });
    OpenThroughMenu(Path("a.dat"));
    Edit("edTitle")->setText(QStringLiteral("Mine"));
    // Saved once by the designer itself, so the bytes kept below are what an unchanged project has
    // to produce again.
    Trigger("acSave");
    const auto saved = FileBytes(Path("a.dat"));
    ASSERT_FALSE(form->Changed());

    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        dialogs.Messages.clear();
        const QString bad = Path(kind == 0 ? "bad0.dat" : "bad1.dat");

        // The project is unchanged at this point, so no save prompt appears and the one message
        // expected next is the error.
        OpenThroughMenu(bad);

        ASSERT_EQ(dialogs.Messages.size(), 1u);
        EXPECT_EQ(dialogs.Messages[0].Text, QStringLiteral("Error reading file ") + Native(bad));
        EXPECT_EQ(dialogs.Messages[0].Title, Caption);
        EXPECT_EQ(dialogs.Messages[0].Buttons, QMessageBox::Ok);
        EXPECT_EQ(dialogs.Messages[0].Icon, QMessageBox::NoIcon);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(Edit("edTitle")->text(), QStringLiteral("Mine"));
        EXPECT_EQ(Find<QListWidget>("lbxInstallationButtons")->count(), 1);
        EXPECT_EQ(form->CurrentFileName(), Native(Path("a.dat")));
        EXPECT_FALSE(form->Changed());

        // Save writes the project that was open, nothing of the file that failed.
        Trigger("acSave");
        EXPECT_EQ(FileBytes(Path("a.dat")), saved);
    }
}

TEST_F(OpenFailure, KeepsTheUnsavedChangesAndTheirFlag)
{
    WriteBadFile(Path("bad.dat"), 1);
    // Writing the bad fixture left its settings in the shared project object; the defaults put it
    // back to the state of a new project.
    SetProjectDefaults(project);
    Edit("edTitle")->setText(QStringLiteral("Unsaved"));
    // No to saving only allows the opening to go on. The edits are given up once a file has really
    // been opened, so after the failure they are still there and still marked.
    dialogs.MessageAnswers.push_back(QMessageBox::No);

    OpenThroughMenu(Path("bad.dat"));

    // The first message is the save prompt, the second the error.
    ASSERT_EQ(dialogs.Messages.size(), 2u);
    EXPECT_EQ(dialogs.Messages[1].Text, QStringLiteral("Error reading file ") + Native(Path("bad.dat")));
    EXPECT_EQ(Edit("edTitle")->text(), QStringLiteral("Unsaved"));
    EXPECT_TRUE(form->Changed());
    EXPECT_TRUE(form->CurrentFileName().isEmpty());
    // The twelve languages of the defaults are still in place, not a remainder of the failed read.
    EXPECT_EQ(project.ButtonLanguages.Count(), 12);
}

TEST_F(DesignerTest, CancellingTheOpenDialogChangesNothing)
{
    Edit("edTitle")->setText(QStringLiteral("Mine"));
    // The prompt comes before the file dialog. With no file name queued that dialog counts as
    // cancelled, and the No given before must not have thrown away anything.
    dialogs.MessageAnswers.push_back(QMessageBox::No);
    Trigger("acOpen");
    EXPECT_EQ(Edit("edTitle")->text(), QStringLiteral("Mine"));
    EXPECT_TRUE(form->Changed());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(DesignerTest, AProductGroupMissingFromItsListFailsBeforeTheFileIsTouched)
{
    WriteFixture(Path("group.dat"), [](TProjectSettings& p) { p.ProductGroup = 9; });
    const auto original = FileBytes(Path("group.dat"));
    OpenThroughMenu(Path("group.dat"));
    // Group 9 has no entry in the list, so nothing is selected. Opening works all the same; the
    // save fails, because there is no group to store.
    EXPECT_EQ(Find<QComboBox>("cmbProductGroup")->currentIndex(), -1);
    Edit("edTitle")->setText(QStringLiteral("Edited"));

    Trigger("acSave");
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Text, QStringLiteral("Invalid variant type conversion"));
    // The error comes before the file is opened for writing, so the old contents survive and the
    // changed flag stays set.
    EXPECT_EQ(FileBytes(Path("group.dat")), original);
    EXPECT_TRUE(form->Changed());
    EXPECT_EQ(form->CurrentFileName(), Native(Path("group.dat")));

    dialogs.SaveFileNames.push_back(Path("new.dat"));
    Trigger("acSaveAs");
    EXPECT_FALSE(QFile::exists(Path("new.dat")));
    // Neither the new file nor any temporary one is left in the directory after the two failed
    // saves.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"group.dat"});
}

TEST_F(DesignerTest, OpeningAnOlderVersionKeepsTheSettingsItLacks)
{
    // A version "3" file ends before run after reboot, driver update and convenience product.
    WriteFixture(Path("v3.dat"), [](TProjectSettings& p) { p.Title = "Old"; });
    auto bytes = FileBytes(Path("v3.dat"));
    // Byte 4 is the version character, right after the four bytes of its length.
    bytes[4] = '3';
    bytes.resize(bytes.size() - 3 * 5); // the three flag texts, 4 + 1 bytes each
    WriteBytes(Path("v3.dat"), bytes);
    // Saving leaves convenience "1" and run after reboot "0" in the project settings.
    Check("chkConvenience")->setChecked(true);
    Check("chkRunProgramAfterReboot")->setChecked(false);
    dialogs.SaveFileNames.push_back(Path("now.dat"));
    // Also clears the changed flag, so that opening the old file asks no question.
    Trigger("acSave");
    OpenThroughMenu(Path("v3.dat"));
    ASSERT_TRUE(dialogs.Messages.empty());
    EXPECT_EQ(Edit("edTitle")->text(), QStringLiteral("Old"));
    // The old file says nothing about these two settings, so the values saved before remain. Both
    // differ from a new project's usual state only if they were really kept and not reset on
    // opening.
    EXPECT_TRUE(Check("chkConvenience")->isChecked());
    EXPECT_FALSE(Check("chkRunProgramAfterReboot")->isChecked());
}

} // namespace velmo
