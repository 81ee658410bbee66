// Every caption of every window and dialog is whole. ctest runs these at 100 % and again at 150 %
// scale (QT_SCALE_FACTOR=1.5).
#include "support/CaptionCheck.h"
#include "support/FakeDialogs.h"
#include "support/FakePlatform.h"

#include "designer/qt/DesignerWindow.h"
#include "designer/qt/FontDialog.h"
#include "designer/qt/PublishDiscDialog.h"
#include "designer/qt/StartCommandsDialog.h"
#include "installer/qt/InstallerWindow.h"
#include "installer/qt/LanguageDialog.h"
#include "project/Globals.h"
#include "project/Languages.h"
#include "project/ProjectDefaults.h"

#include <QCheckBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace velmo {

namespace {

// Shows each window or dialog and fails when ClippedCaptions finds captions that do not fit,
// listing them in the message. SetUp fills the project with defaults before each test; the tests
// that need it pass it on, some with the fake platform, and then call ExpectWhole. The project and
// the fakes belong to the fixture, so they outlive the windows, which are locals of the test
// bodies.
class Captions : public testing::Test {
protected:
    void SetUp() override { SetProjectDefaults(project); }
    static void ExpectWhole(QWidget& window, const char* what)
    {
        // Shown first because Qt activates the layout and settles the widget sizes on showing.
        window.show();
        const QStringList clipped = ClippedCaptions(&window);
        EXPECT_TRUE(clipped.isEmpty()) << what << ":\n" << clipped.join(QLatin1Char('\n')).toStdString();
    }

    TProjectSettings project;
    FakePlatform platform;
    FakeDialogs dialogs;
};

TEST_F(Captions, DesignerWindowBothTabs)
{
    TfrmSoftwareInstallerDesigner designer;
    designer.SetProject(project, platform);
    designer.show();
    auto* tabs = designer.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    // Ends the test here, since the loop below would dereference the null pointer.
    ASSERT_NE(tabs, nullptr);
    for (int tab = 0; tab < tabs->count(); ++tab) {
        // Only the current page of a tab widget is visible, so each tab is brought forward before
        // its check.
        tabs->setCurrentIndex(tab);
        ExpectWhole(designer, "designer window");
    }
}

TEST_F(Captions, StartCommandsDialog)
{
    TfrmOperatingSystems dialog;
    std::vector<QString> names;
    // Codes 0 to 6 are the ones with a name; 7 would give "Unknown".
    for (std::uint8_t code = 0; code <= 6; ++code)
        names.push_back(QString::fromStdString(OperatingSystemName(code)));
    dialog.BuildCommandRows(names);
    ExpectWhole(dialog, "start-commands dialog");
}

TEST_F(Captions, LanguageDialogInEveryLanguage)
{
    TLanguageList all;
    for (std::uint8_t code = 1; code <= 12; ++code)
        all.Add(code);
    for (std::uint8_t language = 1; language <= 7; ++language) {
        TfrmLang dialog;
        dialog.SetLanguages(language, all);
        ExpectWhole(dialog, "language dialog");
    }
}

TEST_F(Captions, FontDialog)
{
    TfrmFont dialog;
    dialog.SetFont(project.TitleFont);
    ExpectWhole(dialog, "font dialog");
}

TEST_F(Captions, PublishDiscDialogWithAndWithoutImage)
{
    TfrmPublishDisc dialog(nullptr, project, {"Setup.exe", "SetupDownload.exe"}, QString(), platform);
    ExpectWhole(dialog, "publish dialog");
    // Ticked while the dialog is already showing, so the second check covers the changed state of
    // the same dialog.
    dialog.findChild<QCheckBox*>(QStringLiteral("chkImage"))->setChecked(true);
    ExpectWhole(dialog, "publish dialog with the image");
}

TEST_F(Captions, InstallerWindowPlainAndConvenience)
{
    for (const char* convenience : {"0", "1"}) {
        TfrmSoftwareInstaller window;
        // The callback sets the flag text in the fixture's project, "0" in the first round and "1"
        // in the second; each round has its own window.
        window.SetProject(project, platform, {true, [this, convenience] { project.ConvenienceProduct = convenience; }});
        ExpectWhole(window, "installer window");
    }
}

} // namespace

} // namespace velmo
