/*
 * Starts the whole program through StartSetup in installer and in designer mode, with the modal
 * window answered by a queued handler. The handler runs while every object is alive and notes what
 * is shown; the trace callback notes each creation and each release. A test therefore queues its
 * handler first, calls Run, and compares notes and trace after StartSetup has returned or thrown.
 * The handler has to be queued before Run, because the window is shown inside that call.
 */
#include "support/FakeDialogs.h"
#include "support/FakePlatform.h"

#include "app/StartSetup.h"
#include "designer/qt/DesignerWindow.h"
#include "installer/qt/InstallerWindow.h"
#include "project/Errors.h"
#include "project/Globals.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace velmo {

namespace {

const std::vector<std::string> objects = {
    "picture-holder window", "installer window", "designer window",  "title font",  "manual language choices",
    "product-group list",    "button languages", "manual languages", "button list", "operating-system list",
};

// "+name" for each object in creation order, then "-name" for each in the reverse order.
std::vector<std::string> CreatedThenFreed()
{
    // For two objects a and b this gives +a, +b, -b, -a; the ten names above give twenty entries.
    std::vector<std::string> expected;
    for (const auto& name : objects)
        expected.push_back("+" + name);
    for (const auto& name : std::vector<std::string>(objects.rbegin(), objects.rend()))
        expected.push_back("-" + name);
    return expected;
}

struct TShown {
    QString Window;
    QString ApplicationName;
    QString DesktopFileName;
    bool DesignerMode = false;
    // Length of the trace at the moment of showing. Ten means that all objects were created and
    // none was freed yet, since a release would have added an entry.
    std::size_t TracedSoFar = 0;
};

class StartSetupTest : public testing::Test {
protected:
    FakePlatform platform;
    FakeDialogs dialogs;
    std::vector<std::string> trace;
    TShown shown;
    // Answers the modal showing at once, noting what was shown and in which state.
    void AnswerTheModalWindow(const std::function<void()>& alsoDo = {})
    {
        // alsoDo is captured by copy: the handler runs after this function has returned, when a
        // temporary bound to the reference parameter is gone.
        dialogs.DialogHandlers.push_back([this, alsoDo](QDialog& dialog) {
            shown.Window = dialog.objectName();
            shown.ApplicationName = QApplication::applicationName();
            shown.DesktopFileName = QGuiApplication::desktopFileName();
            // Dereferenced without a check, so the installer window has to exist in designer mode
            // too, where another window is the one shown.
            shown.DesignerMode = InstallerWindow()->InDesignerMode();
            shown.TracedSoFar = trace.size();
            // Runs last, so that shown is already filled in when alsoDo throws.
            if (alsoDo)
                alsoDo();
            return int(QDialog::Accepted);
        });
    }

    void Run(bool designerMode)
    {
        // The trace grows over several runs; a test that calls Run in a loop has to clear it
        // between the rounds.
        StartSetup(designerMode, [this](const char* name) { trace.emplace_back(name); });
    }

    static TfrmSoftwareInstaller* InstallerWindow()
    {
        // StartSetup returns no pointer to its windows, so the window is looked up among the live
        // widgets; the result is null once it has been freed.
        for (QWidget* w : QApplication::allWidgets())
            if (auto* window = qobject_cast<TfrmSoftwareInstaller*>(w))
                return window;
        return nullptr;
    }

    static int OurWindowsAlive()
    {
        int n = 0;
        for (QWidget* w : QApplication::allWidgets())
            if (qobject_cast<TfrmSoftwareInstaller*>(w) || qobject_cast<TfrmSoftwareInstallerDesigner*>(w) ||
                w->objectName() == "frmImages")
                ++n;
        return n;
    }
};

TEST_F(StartSetupTest, InstallerModeShowsTheInstallerWindowAndFreesEverythingInReverse)
{
    AnswerTheModalWindow();
    Run(false);
    EXPECT_EQ(trace, CreatedThenFreed());
    EXPECT_EQ(dialogs.ExecedDialogs, (std::vector<QString>{"frmSoftwareInstaller"}));
    EXPECT_EQ(shown.Window, "frmSoftwareInstaller");
    EXPECT_EQ(shown.ApplicationName, "Velmo Software Installer");
    EXPECT_FALSE(shown.DesignerMode);
    EXPECT_EQ(shown.TracedSoFar, objects.size()) << "all ten exist while the window shows";
    EXPECT_EQ(OurWindowsAlive(), 0);
}

TEST_F(StartSetupTest, DesignerModeShowsTheDesignerWindow)
{
    AnswerTheModalWindow();
    Run(true);
    EXPECT_EQ(trace, CreatedThenFreed());
    EXPECT_EQ(dialogs.ExecedDialogs, (std::vector<QString>{"frmSoftwareInstallerDesigner"}));
    EXPECT_EQ(shown.ApplicationName, "Velmo Software Installer Designer");
    EXPECT_TRUE(shown.DesignerMode);
    EXPECT_EQ(OurWindowsAlive(), 0);
}

// A desktop names a program by its window class, which is the application name, and by the
// desktop entry that the application names: both carry the application title, while the windows
// keep their own captions.
TEST_F(StartSetupTest, TheApplicationTitleIsWhereADesktopShowsAProgramsName)
{
    for (bool designerMode : {false, true}) {
        AnswerTheModalWindow();
        Run(designerMode);
        const QString title = designerMode ? QStringLiteral("Velmo Software Installer Designer")
                                           : QStringLiteral("Velmo Software Installer");
        EXPECT_EQ(shown.ApplicationName, title);
        QFile entry(QStringLiteral(DESKTOP_ENTRIES_DIR "/") + shown.DesktopFileName + QStringLiteral(".desktop"));
        ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text)) << entry.fileName().toStdString();
        const QStringList lines = QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'));
        EXPECT_TRUE(lines.contains(QStringLiteral("Name=") + title));
        // Whole lines are compared. The installer title is the beginning of the designer title, so
        // a search for a part of the text would also accept the wrong entry.
        EXPECT_TRUE(lines.contains(QStringLiteral("StartupWMClass=") + title));
        trace.clear();
    }
}

TEST_F(StartSetupTest, InInstallerModeTheSettingsKeepTheirStartValues)
{
    // The settings are reached through the installer window, which is freed before Run returns, so
    // they can only be checked from inside the handler.
    AnswerTheModalWindow([] {
        const auto& p = InstallerWindow()->Menu().Project();
        EXPECT_EQ(p.FileVersion, "");
        EXPECT_EQ(p.CopyrightYear, "");
        EXPECT_EQ(p.ProductGroup, 0);
        EXPECT_EQ(p.ButtonLanguages.Count(), 0);
        EXPECT_EQ(p.OperatingSystems.Count(), 0);
        EXPECT_TRUE(p.Buttons.empty());
    });
    Run(false);
    // Shows that the handler ran at all; otherwise the expectations inside it would be skipped
    // unnoticed and Window would still be empty.
    EXPECT_EQ(shown.Window, "frmSoftwareInstaller");
}

TEST_F(StartSetupTest, AnErrorStillFreesEveryObjectAndReachesTheCaller)
{
    for (bool designerMode : {false, true}) {
        trace.clear();
        AnswerTheModalWindow([] { throw EReadError(); });
        try {
            Run(designerMode);
            ADD_FAILURE() << "the error did not reach the caller";
        } catch (const EReadError& error) {
            EXPECT_STREQ(error.what(), "Stream read error");
        }
        EXPECT_EQ(trace, CreatedThenFreed()) << "designer mode " << designerMode;
        EXPECT_EQ(OurWindowsAlive(), 0);
    }
}

} // namespace

} // namespace velmo
