// In designer mode the start routine links the preview to the installer window, and the installer
// window to the designer's controls.
#include "app/StartSetup.h"
#include "designer/qt/DesignerWindow.h"
#include "installer/qt/InstallerWindow.h"
#include "project/Globals.h"
#include "support/FakeDialogs.h"
#include "support/FakePlatform.h"
#include "support/WidgetFinder.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace velmo {

TEST(DesignerPreviewLink, PreviewShowsTheInstallerWindowWithTheProjectOfTheControls)
{
    FakeDialogs dialogs;
    std::vector<QString> shown;
    std::string previewTitle;
    bool linked = false;
    dialogs.DialogHandlers.push_back([&](QDialog& window) {
        shown.push_back(window.objectName());
        auto* designer = qobject_cast<TfrmSoftwareInstallerDesigner*>(&window);
        if (!designer)
            return QDialog::Rejected;
        designer->show();
        if (auto* title = FindWidget<QLineEdit>(designer, QStringLiteral("edTitle")))
            title->setText(QStringLiteral("Not yet saved"));
        dialogs.DialogHandlers.push_back([&](QDialog& preview) {
            shown.push_back(preview.objectName());
            auto* installer = qobject_cast<TfrmSoftwareInstaller*>(&preview);
            linked = installer && installer->InDesignerMode();
            if (linked) {
                preview.show(); // the showing takes the project from the controls
                previewTitle = installer->Menu().Project().Title;
                preview.close();
            }
            return QDialog::Rejected;
        });
        if (auto* preview = FindWidget<QAction>(designer, QStringLiteral("acPreview")))
            preview->trigger();
        dialogs.MessageAnswers.push_back(QMessageBox::No); // the save prompt
        designer->close();
        return QDialog::Rejected;
    });
    StartSetup(true);
    EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("frmSoftwareInstallerDesigner"),
                                           QStringLiteral("frmSoftwareInstaller")}));
    EXPECT_TRUE(linked);
    EXPECT_EQ(previewTitle, "Not yet saved");
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Text, QStringLiteral("Do you want to save the changes?"));
}

// The real installer window as the preview: its title letters come from the designer's controls,
// and a project that cannot be taken from the controls is reported without ending the designer.
TEST(DesignerPreviewLink, RealPreviewDrawsTheEditedTitleAndReportsAFailedCopy)
{
    FakePlatform platform;
    FakeDialogs dialogs;
    int letters = -1;
    bool designerStayed = false;
    dialogs.DialogHandlers.push_back([&](QDialog& window) {
        auto* designer = qobject_cast<TfrmSoftwareInstallerDesigner*>(&window);
        if (!designer)
            return QDialog::Rejected;
        designer->show();
        FindWidget<QLineEdit>(designer, QStringLiteral("edTitle"))->setText(QStringLiteral("Cam"));
        auto showPreview = [&](QDialog& preview) {
            preview.show();
            if (auto* title = FindWidget<QWidget>(&preview, QStringLiteral("pnTitle")))
                letters = static_cast<int>(title->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).size());
            preview.close();
            return QDialog::Rejected;
        };
        dialogs.DialogHandlers.push_back(showPreview);
        FindWidget<QAction>(designer, QStringLiteral("acPreview"))->trigger();

        // No row of the product-group box chosen: the copy fails before the preview shows a project.
        FindWidget<QComboBox>(designer, QStringLiteral("cmbProductGroup"))->setCurrentIndex(-1);
        dialogs.DialogHandlers.push_back([](QDialog& preview) {
            preview.show();
            preview.close();
            return QDialog::Rejected;
        });
        FindWidget<QAction>(designer, QStringLiteral("acPreview"))->trigger();
        designerStayed = designer->isVisible();
        designer->SetChanged(false);
        designer->close();
        return QDialog::Rejected;
    });
    StartSetup(true);
    EXPECT_EQ(letters, 3);
    EXPECT_TRUE(designerStayed);
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Text, QStringLiteral("Invalid variant type conversion"));
}

} // namespace velmo
