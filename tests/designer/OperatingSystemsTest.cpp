/*
 * These tests take the start commands of one button through a full round trip: they are loaded
 * into a form, edited in the dialog and stored back if the dialog is accepted. The fixture's
 * Edit() holds that path, and a test gives it a language row and a handler that plays the user.
 * The handler runs while the dialog is open, so widgets are checked inside it and the button
 * afterwards. The button lives for the whole test, so what one Edit() stores is what the next one
 * loads.
 */
#include "designer/qt/StartCommandsDialog.h"

#include "project/Globals.h"
#include "project/ProjectDefaults.h"
#include "support/FakeDialogs.h"
#include "support/WidgetFinder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <gtest/gtest.h>

namespace velmo {

namespace {

template <typename T>
T* Find(QWidget& dialog, const char* name)
{
    return FindWidget<T>(&dialog, name);
}

class StartCommandsDialog : public testing::Test {
protected:
    TProjectSettings project;
    // The project defaults come first because the loop takes its languages from them. The button
    // gets one row per language, and the row numbers passed to Edit() index these.
    void SetUp() override
    {
        SetProjectDefaults(project);
        for (int k = 0; k < project.ButtonLanguages.Count(); ++k)
            button.AddLanguage(project.ButtonLanguages.Items(k), "Install", "", "", "");
        button.ButtonName = "Installation Button 1";
    }
    // Runs the exchange for `row`; `answer` sees the shown dialog and returns its result.
    bool Edit(int row, const std::function<int(TfrmOperatingSystems&)>& answer)
    {
        // Queued before the dialog runs, since the handler is what answers it. The dialog is shown
        // first so that geometry and scroll bar ranges are those of a laid out window.
        dialogs.DialogHandlers.push_back([answer](QDialog& dialog) {
            dialog.show();
            return answer(static_cast<TfrmOperatingSystems&>(dialog));
        });
        // The exchange as the designer's command runs it, with this dialog as its screen.
        TDesignerDocument document;
        // The document is built anew on each call, so a test may change the project's systems
        // between two calls.
        document.ButtonLanguages = project.ButtonLanguages.Codes();
        document.OperatingSystems = project.OperatingSystems.Codes();
        TStartCommandsForm form = LoadStartCommands(document, button, row);
        // A rejected dialog leaves before the store, and its edits are lost with the form.
        // Whatever a cancelled run changes in the button has therefore happened by this point.
        if (!TfrmOperatingSystems::Edit(form, nullptr))
            return false;
        StoreStartCommands(button, row, form);
        return true;
    }

    // Checks both the enabled state and the background, because the dialog must keep the two in
    // step. This is not the opposite of LooksGrey: an enabled box with a grey background fails
    // both.
    static bool LooksEditable(QLineEdit* box)
    {
        return box->isEnabled() &&
               box->palette().color(QPalette::Base) == QApplication::palette().color(QPalette::Base);
    }
    static bool LooksGrey(QLineEdit* box)
    {
        return !box->isEnabled() &&
               box->palette().color(QPalette::Base) == QApplication::palette().color(QPalette::Button);
    }

    FakeDialogs dialogs;
    TMenuButton button{btInstallation};
};

TEST_F(StartCommandsDialog, OkTidiesEveryBoxOfBothGroups)
{
    struct Case {
        QString Typed;
        std::string Stored;
    };
    // Blanks at both ends go and a leading backslash is added when missing, so "setup\setup.exe"
    // gains one and "\already.exe" does not. Three blanks become an empty command, not a lone
    // backslash.
    const std::vector<Case> cases = {
        {"setup\\setup.exe", "\\setup\\setup.exe"}, {"  \\drv\\go.exe \t", "\\drv\\go.exe"}, {"   ", ""}, {"", ""},
        {"\\already.exe", "\\already.exe"},
    };
    for (const auto& c : cases) {
        bool stored = Edit(1, [&](TfrmOperatingSystems& d) {
            Find<QLineEdit>(d, "edStartCommand")->setText(c.Typed);
            d.CommandBox(3)->setText(c.Typed); // the group not chosen is tidied too
            Find<QPushButton>(d, "btnOk")->click();
            return d.result();
        });
        ASSERT_TRUE(stored) << c.Typed.toStdString();
        EXPECT_EQ(button.DefaultStartCommands[1], c.Stored) << c.Typed.toStdString();
        // Cells are addressed by system column, then language row.
        EXPECT_EQ(button.VersionStartCommands.Cell(3, 1), c.Stored) << c.Typed.toStdString();
        EXPECT_EQ(button.OSDependent[1], "0");
    }
}

TEST_F(StartCommandsDialog, OpensWithTheChoiceOfTheEntryAndItsLook)
{
    // Of these flags only "1" selects the dependent group; "2" opens as independent, just like
    // "0".
    for (const auto& entry : std::vector<std::pair<std::string, bool>>{{"1", true}, {"0", false}, {"2", false}}) {
        const std::string flag = entry.first;
        const bool dependent = entry.second;
        button.OSDependent[0] = flag;
        Edit(0, [&](TfrmOperatingSystems& d) {
            EXPECT_EQ(Find<QRadioButton>(d, "rbDependent")->isChecked(), dependent) << flag;
            EXPECT_EQ(Find<QRadioButton>(d, "rbIndependent")->isChecked(), !dependent) << flag;
            for (int a = 0; a < d.CommandRowCount(); ++a)
                EXPECT_TRUE(dependent ? LooksEditable(d.CommandBox(a)) : LooksGrey(d.CommandBox(a))) << flag;
            EXPECT_TRUE(dependent ? LooksGrey(Find<QLineEdit>(d, "edStartCommand"))
                                  : LooksEditable(Find<QLineEdit>(d, "edStartCommand")))
                << flag;
            EXPECT_EQ(Find<QScrollArea>(d, "ScrollBox1")->isEnabled(), dependent);
            EXPECT_EQ(Find<QLabel>(d, "lblStartCommandIndependent")->isEnabled(), !dependent);
            return QDialog::Rejected;
        });
    }
}

TEST_F(StartCommandsDialog, FillsFromTheRowAndSwitchingKeepsBothGroups)
{
    button.OSDependent[2] = "1";
    button.DefaultStartCommands[2] = "\\common.exe";
    // The table starts with one column, so it must be widened before column 6 can be filled.
    button.VersionStartCommands.SetColCount(7);
    button.VersionStartCommands.SetCell(6, 2, "\\xp\\setup.exe");
    bool stored = Edit(2, [](TfrmOperatingSystems& d) {
        EXPECT_EQ(Find<QLineEdit>(d, "edStartCommand")->text(), "\\common.exe");
        EXPECT_EQ(d.CommandBox(6)->text(), "\\xp\\setup.exe");
        // Switching groups greys the version boxes but keeps their text, so OK stores both groups
        // and only the flag goes from "1" to "0".
        Find<QRadioButton>(d, "rbIndependent")->click();
        EXPECT_TRUE(LooksGrey(d.CommandBox(6)));
        Find<QPushButton>(d, "btnOk")->click();
        return d.result();
    });
    ASSERT_TRUE(stored);
    EXPECT_EQ(button.OSDependent[2], "0");
    EXPECT_EQ(button.VersionStartCommands.Cell(6, 2), "\\xp\\setup.exe");
    EXPECT_EQ(button.DefaultStartCommands[2], "\\common.exe");
}

TEST_F(StartCommandsDialog, CancelStoresNothingButWidensTheTable)
{
    ASSERT_EQ(button.VersionStartCommands.ColCount(), 1);
    bool stored = Edit(0, [](TfrmOperatingSystems& d) {
        Find<QRadioButton>(d, "rbDependent")->click();
        Find<QLineEdit>(d, "edStartCommand")->setText("\\typed.exe");
        d.CommandBox(0)->setText("\\typed.exe");
        return static_cast<int>(QDialog::Rejected);
    });
    EXPECT_FALSE(stored);
    // Loading gives the table one column for each of the seven default systems, even though
    // nothing is stored.
    EXPECT_EQ(button.VersionStartCommands.ColCount(), 7);
    EXPECT_EQ(button.OSDependent[0], "0");
    EXPECT_EQ(button.DefaultStartCommands[0], "");
    EXPECT_EQ(button.VersionStartCommands.Cell(0, 0), "");
}

TEST_F(StartCommandsDialog, CaptionAndRowsNameTheButtonLanguageAndSystems)
{
    Edit(1, [](TfrmOperatingSystems& d) {
        EXPECT_EQ(d.windowTitle(), "Installation Button 1 - Deutsch");
        auto labels =
            Find<QWidget>(d, "pnOperatingSystems")->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        EXPECT_EQ(labels.size(), 7);
        // EXPECT_EQ does not stop the handler, so this guards the indexing. ASSERT_EQ cannot be
        // used here because the lambda returns a value.
        if (labels.size() == 7) {
            EXPECT_EQ(labels[0]->text(), "Windows 3.11");
            EXPECT_EQ(labels[6]->text(), "Windows XP");
            EXPECT_EQ(labels[4]->y(), 84);
        }
        // Rows are 21 pixels high without gaps: row 4 starts at 4 * 21 = 84, and seven rows make
        // the panel 7 * 21 = 147 high.
        EXPECT_EQ(d.CommandBox(4)->geometry(), QRect(0, 84, 185, 21));
        EXPECT_EQ(Find<QWidget>(d, "pnStartCommands")->height(), 147);
        return QDialog::Rejected;
    });
}

TEST_F(StartCommandsDialog, SevenSystemsFitAndEightScroll)
{
    for (int systems : {7, 8}) {
        project.OperatingSystems.Clear();
        for (int code = 0; code < systems; ++code)
            project.OperatingSystems.Add(static_cast<std::uint8_t>(code));
        Edit(0, [systems](TfrmOperatingSystems& d) {
            Find<QRadioButton>(d, "rbDependent")->click();
            // Lets pending layout events run, so that the scroll bar's range is current when it is
            // read.
            QApplication::processEvents();
            EXPECT_EQ(Find<QScrollArea>(d, "ScrollBox1")->verticalScrollBar()->maximum() > 0, systems > 7) << systems;
            return QDialog::Rejected;
        });
    }
}

} // namespace

} // namespace velmo
