// The designer's Print and Export Summary as PDF commands: the saved project with the optional
// check boxes as they are ticked at that moment.
#include "DesignerFixture.h"
#include "SummaryPrintSupport.h"

#include "designer/qt/PrintSummary.h"

#include <QFileInfo>
#include <QMenu>

namespace velmo {

namespace {
const QString caption = QStringLiteral("Velmo Software Installer Designer");
}

TEST_F(DesignerTest, ExportSummaryIsTheFileMenuEntryAfterPrint)
{
    auto* menu = Find<QMenu>("mnuFile");
    ASSERT_NE(menu, nullptr);
    const auto actions = menu->actions();
    const auto print = actions.indexOf(Find<QAction>("acPrint"));
    // Both bounds are checked before print + 1 is used as an index; a missing action would give
    // -1.
    ASSERT_GE(print, 0);
    ASSERT_LT(print + 1, actions.size());
    EXPECT_EQ(actions[print + 1]->objectName(), QStringLiteral("acExportSummaryPdf"));
    // The text ends in the single ellipsis character, not three dots, so it is decoded from UTF-8.
    EXPECT_EQ(actions[print + 1]->text(), QString::fromUtf8("Export Summary as PDF\u2026"));
}

TEST_F(DesignerTest, ExportedSummaryShowsTheSavedSettingsAndTheBoxesAsTickedNow)
{
    Edit("edProductNumber")->setText(QStringLiteral("VX-7"));
    Edit("edTitle")->setText(QStringLiteral("Saved title"));
    dialogs.SaveFileNames.push_back(Path("project.dat"));
    Trigger("acSave");
    ASSERT_FALSE(form->Changed());

    // Two unsaved changes with different outcomes: the title must not reach the PDF, while the
    // unticked box must.
    Edit("edTitle")->setText(QStringLiteral("Unsaved title"));
    Check("chkReadManual")->setChecked(false);
    dialogs.SaveFileNames.push_back(Path("unticked")); // the suffix is added
    Trigger("acExportSummaryPdf");
    ASSERT_TRUE(dialogs.Messages.empty()) << dialogs.Messages[0].Text.toStdString();
    const QString unticked = PdfText(Path("unticked.pdf"));
    EXPECT_TRUE(unticked.contains(QStringLiteral("Saved title"))) << unticked.toStdString();
    EXPECT_FALSE(unticked.contains(QStringLiteral("Unsaved title")));
    // Unticking the box removes both the manual's line and its reader's path; ticking it again
    // below brings both back.
    EXPECT_FALSE(unticked.contains(QStringLiteral("Languages manual")));
    EXPECT_FALSE(unticked.contains(QStringLiteral("ACRORD32.EXE")));

    Check("chkReadManual")->setChecked(true);
    dialogs.SaveFileNames.push_back(Path("ticked.pdf"));
    Trigger("acExportSummaryPdf");
    const QString ticked = PdfText(Path("ticked.pdf"));
    EXPECT_TRUE(ticked.contains(QStringLiteral("Languages manual"))) << ticked.toStdString();
    EXPECT_TRUE(ticked.contains(QStringLiteral("\\ACROBAT\\READER\\ACRORD32.EXE"))) << ticked.toStdString();
    EXPECT_EQ(PdfPageCount(Path("ticked.pdf")), 1);

    // The title edit is still pending after two exports, and `project` still holds the saved one.
    EXPECT_TRUE(form->Changed()) << "exporting is no save";
    EXPECT_EQ(project.Title, "Saved title");
}

TEST_F(DesignerTest, CancellingTheExportWritesNothing)
{
    // No file name is queued, so the save dialog returns none, which counts as cancelling. It ends
    // without a message.
    Trigger("acExportSummaryPdf");
    EXPECT_TRUE(dialogs.Messages.empty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

// Run only as a child of SummaryPrint.WithoutADefaultPrinterSaysSoAndPrintsNothing, which points
// it at a print server that does not exist.
TEST_F(DesignerTest, DISABLED_PrintingWithoutADefaultPrinterSaysSoAndChangesNothing)
{
    // An unsaved edit is made first, so that the checks after the failed print can show it was
    // neither dropped nor saved.
    Edit("edTitle")->setText(QStringLiteral("Edited"));
    ASSERT_TRUE(form->Changed());
    Trigger("acPrint");
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Text, QStringLiteral("There is no default printer currently selected"));
    EXPECT_EQ(dialogs.Messages[0].Title, caption);
    EXPECT_TRUE(form->Changed());
    EXPECT_EQ(Edit("edTitle")->text(), QStringLiteral("Edited"));
    // The project has never been saved here, so its title is still empty although the box holds
    // the edit.
    EXPECT_EQ(project.Title, "");
    EXPECT_TRUE(Check("chkReadManual")->isChecked());
}

} // namespace velmo
