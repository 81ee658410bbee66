/*
 * Follows a click on a menu button from ClickMenuButton to its outcome: a started process, an
 * opened page, a closed window or a message box. The base fixture supplies the project data and a
 * fake platform that records starts and can make them fail, while this one adds FakeDialogs and a
 * small real window whose nested widgets act as the sender. A test sets languages, files and
 * failures first, queues an answer if the language dialog needs one, clicks, and then compares the
 * records. The fakes keep their records between clicks, so a test that clicks repeatedly clears
 * them or looks at the last entry.
 */
#include "gui/CodePage.h"
#include "installer/qt/MenuActions.h"

#include "menu/ActionsFixture.h"
#include "project/InstallerTexts.h"
#include "support/FakeDialogs.h"
#include "support/WidgetFinder.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace velmo {

namespace {

class MenuClickTest : public ActionsFixture {
protected:
    void SetUp() override
    {
        ActionsFixture::SetUp();
        // The installer window with a button view: a panel holding the caption label.
        window.resize(200, 100);
        // The label sits in the panel and the panel in the window, so closing the window from a
        // click on the label means climbing two levels. The window's tree owns both widgets, which
        // is why the raw pointers are never deleted.
        panel = new QWidget(&window);
        label = new QLabel(panel);
        window.show();
    }

    // The language dialog answered by checking `language` and pressing OK.
    void AnswerLanguage(std::uint8_t language)
    {
        // The language is captured by value because the handler runs after this method has
        // returned.
        dialogs.DialogHandlers.push_back([language](QDialog& dialog) {
            for (auto* radio : dialog.findChildren<QRadioButton*>())
                if (radio->text() == FromAnsi(LanguageName(language)))
                    radio->click();
            // OK is pressed even if no name matched, in which case the dialog's preselection would
            // be the answer.
            FindWidget<QPushButton>(&dialog, "btnOk")->click();
            return dialog.result();
        });
    }

    // The text is decoded with the charset of currentLanguage, so that member must still hold the
    // value it had at the click. The ASSERT leaves only this helper; the calling test goes on.
    void ExpectOneErrorBox(const std::string& text)
    {
        ASSERT_EQ(dialogs.Messages.size(), 1u);
        EXPECT_EQ(dialogs.Messages[0].Title, "Error");
        EXPECT_EQ(dialogs.Messages[0].Text, FromAnsi(text, CharsetOfLanguage(currentLanguage)));
        EXPECT_EQ(dialogs.Messages[0].Icon, QMessageBox::Critical);
        EXPECT_EQ(dialogs.Messages[0].Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    FakeDialogs dialogs;
    QWidget window;
    QWidget* panel = nullptr;
    QLabel* label = nullptr;
};

TEST_F(MenuClickTest, DifferentCommandsAskAndRunTheChosenLanguage)
{
    SetButtonLanguages({1, 2, 3});
    // The entries hold different commands, so the language has to be asked. Choosing 2 takes the
    // path in the fourth field of the second entry, and the command that runs has the drive in
    // front and quotes around it.
    auto button =
        InstallationButton({{1, "0", "\\EN\\Setup.exe", ""}, {2, "1", "", "\\DE\\Setup.exe"}, {3, "0", "", ""}});
    AnswerLanguage(2);

    ClickMenuButton(*button, label, Context());

    EXPECT_EQ(dialogs.ExecedDialogs, std::vector<QString>{"frmLang"});
    EXPECT_EQ(fake.StartedProcesses, std::vector<std::string>{"\"D:\\DE\\Setup.exe\""});
    EXPECT_TRUE(dialogs.Messages.empty());
    EXPECT_TRUE(window.isVisible()) << "a successful start leaves the window as it was";
}

TEST_F(MenuClickTest, CancellingTheLanguageDoesNothing)
{
    SetButtonLanguages({1, 2});
    // Both languages have a command, so an empty process list can only come from the cancelled
    // dialog.
    auto button = InstallationButton({{1, "0", "\\a.exe", ""}, {2, "0", "\\b.exe", ""}});

    ClickMenuButton(*button, label, Context()); // FakeDialogs rejects an unanswered dialog

    EXPECT_EQ(dialogs.ExecedDialogs.size(), 1u);
    EXPECT_TRUE(fake.StartedProcesses.empty());
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(MenuClickTest, ACommandThatCannotStartIsReported)
{
    for (std::uint8_t language : {1, 7, 8}) {
        // The fake lives through all rounds, so without clearing it the second round would find
        // two messages.
        dialogs.Messages.clear();
        currentLanguage = language;
        fake.ProcessStarts = false;
        // With a single language no dialog is needed, so no answer is queued.
        SetButtonLanguages({1});
        auto button = InstallationButton({{1, "0", "\\Setup.exe", ""}});

        ClickMenuButton(*button, label, Context());

        // The message quotes the whole command, including its quotation marks, after text 12 of
        // the current language.
        ExpectOneErrorBox(InstallerText(language, 12) + " \"D:\\Setup.exe\"");
        EXPECT_TRUE(window.isVisible());
    }
}

TEST_F(MenuClickTest, PagesThatCannotOpenShowTextFourteenAlone)
{
    fake.ShellOpens = false;
    currentLanguage = 5;
    ClickMenuButton(TMenuButton(btRegistration), panel, Context());
    ExpectOneErrorBox(InstallerText(5, 14));
    // The attempt is recorded even though the shell refuses it, which shows that the address was
    // right and only the opening failed.
    EXPECT_EQ(fake.ShellOpened, std::vector<std::string>{RegistrationAddress(project.ProductNumber)});

    dialogs.Messages.clear();
    fake.ShellOpens = true;
    ClickMenuButton(TMenuButton(btGotoProducts), panel, Context());
    // The list still begins with the registration address from the first click, so only the last
    // entry is compared.
    EXPECT_EQ(fake.ShellOpened.back(), ProductsAddress());
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(MenuClickTest, ManualMissingReaderIsReportedAndNothingStarts)
{
    currentLanguage = 7;
    // Two manual languages bring up the dialog, so an answer is queued. No existing files are
    // listed, so the reader is the first thing found missing, and its path appears without quotes.
    SetManualLanguages({1, 7});
    AnswerLanguage(7);

    ClickMenuButton(TMenuButton(btManual), label, Context());

    ExpectOneErrorBox(InstallerText(7, 12) + " D:\\ACROBAT\\READER\\ACRORD32.EXE");
    EXPECT_TRUE(fake.StartedProcesses.empty());
}

TEST_F(MenuClickTest, PolishMessagesReadCorrectly)
{
    currentLanguage = 7;
    SetManualLanguages({7});
    // Only the reader exists, so the check gets past it and stops at the manual, whose name for
    // language 7 ends in _pl.
    fake.ExistingFiles = {"D:\\ACROBAT\\READER\\ACRORD32.EXE"};

    ClickMenuButton(TMenuButton(btManual), label, Context());

    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Text,
              QString::fromUtf8("Instrukcja nie została odnaleziona D:\\manual\\4711_pl.pdf"));
}

TEST_F(MenuClickTest, AReaderThatDoesNotStartIsNotReported)
{
    SetManualLanguages({2});
    // Reader and manual both exist, which leaves the failed start as the only problem. Unlike a
    // failed installation command, it produces no message.
    fake.ExistingFiles = {"D:\\ACROBAT\\READER\\ACRORD32.EXE", "D:\\manual\\4711_de.pdf"};
    fake.ProcessStarts = false;

    ClickMenuButton(TMenuButton(btManual), label, Context());

    EXPECT_EQ(fake.StartedProcesses,
              std::vector<std::string>{"\"D:\\ACROBAT\\READER\\ACRORD32.EXE\" \"D:\\manual\\4711_de.pdf\""});
    EXPECT_TRUE(dialogs.Messages.empty());
    EXPECT_TRUE(dialogs.ExecedDialogs.empty());
}

TEST_F(MenuClickTest, InconsistentProjectEndsInTheErrorReport)
{
    struct Case {
        std::vector<std::uint8_t> OperatingSystems;
        std::vector<std::uint8_t> ButtonLanguages;
        std::vector<Entry> Entries;
        QString Message;
    };
    // In the first case two button languages meet a single entry, so index 1 lies past the end of
    // a one-element list. In the second, an entry marked "1" meets only three operating systems
    // and the lookup ends with index -1.
    for (const auto& c :
         {Case{{0, 1, 2, 3, 4, 5, 6}, {1, 2}, {{1, "0", "\\a.exe", ""}}, "List index out of bounds (1)"},
          Case{{0, 1, 2}, {1}, {{1, "1", "", "\\a.exe"}}, "List index out of bounds (-1)"}}) {
        dialogs.Messages.clear();
        SetLists(c.OperatingSystems, c.ButtonLanguages);
        auto button = InstallationButton(c.Entries);

        // The exception has to be caught inside ClickMenuButton and turned into a message box. Its
        // title is the application's name, which sets it apart from the boxes titled "Error".
        EXPECT_NO_THROW(ClickMenuButton(*button, label, Context()));

        ASSERT_EQ(dialogs.Messages.size(), 1u);
        EXPECT_EQ(dialogs.Messages[0].Title, QApplication::applicationName());
        EXPECT_EQ(dialogs.Messages[0].Text, c.Message);
        EXPECT_EQ(dialogs.Messages[0].Icon, QMessageBox::Critical);
        EXPECT_TRUE(fake.StartedProcesses.empty());
        EXPECT_TRUE(window.isVisible());
    }
}

TEST_F(MenuClickTest, ExitClosesTheWindowOfTheClickedPart)
{
    ClickMenuButton(TMenuButton(btExit), label, Context());
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MenuClickTest, ExitInThePreviewClosesOnlyThePreview)
{
    // The preview is a window of its own above the designer's.
    QDialog preview(&window);
    // The label's parent is a plain widget inside the preview, so the search passes one level
    // before it reaches a window. The preview is a local object and is destroyed before the
    // fixture's window, so its parent does not delete it again.
    auto* part = new QLabel(new QWidget(&preview));
    preview.show();

    ClickMenuButton(TMenuButton(btExit), part, Context());

    EXPECT_FALSE(preview.isVisible());
    // The preview is itself a child of the designer's window, so the search must stop at the
    // nearest window instead of going on to the topmost one.
    EXPECT_TRUE(window.isVisible());
}

TEST_F(MenuClickTest, ExitWithoutAWindowAboveTheSenderDoesNothing)
{
    ClickMenuButton(TMenuButton(btExit), &window, Context()); // the search starts at the sender's parent
    EXPECT_TRUE(window.isVisible());
    // A null sender must be accepted as well and has nothing to close.
    ClickMenuButton(TMenuButton(btExit), nullptr, Context());
    EXPECT_TRUE(window.isVisible());
}

TEST_F(MenuClickTest, UnknownTypeDoesNothing)
{
    // The cast makes a type that no action handles; the click must then leave the window, the
    // messages and both platform records untouched.
    ClickMenuButton(TMenuButton(static_cast<TButtonType>(7)), label, Context());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(dialogs.Messages.empty());
    EXPECT_TRUE(fake.StartedProcesses.empty());
    EXPECT_TRUE(fake.ShellOpened.empty());
}

TEST_F(MenuClickTest, MouseDownRunsTheActionAtOnce)
{
    // No release or click follows: pressing the button is enough to open the page.
    MenuMouseDown(TMenuButton(btGotoProducts), panel, Context());
    EXPECT_EQ(fake.ShellOpened, std::vector<std::string>{ProductsAddress()});
}

} // namespace

} // namespace velmo
