// The window's fixed parts, its loading of the setup data file, its icon and its convenience look.
#include "InstallerFixture.h"

#include "installer/core/MenuGeometry.h"
#include "installer/qt/IconCatalogue.h"
#include "installer/qt/PictureBox.h"
#include "installer/qt/Shape.h"
#include "project/IconNames.h"
#include "project/ProjectFile.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>

namespace velmo {

namespace {

const QColor Red(255, 0, 0);
const QColor Green(173, 211, 0);

// Reads the colour from the palette and not from painted pixels, so nothing has to be rendered
// first.
QColor Background(QWidget* widget)
{
    return widget->palette().color(QPalette::Window);
}

// Place is relative to the window while Parent names the direct parent, so a part moved to another
// container fails even if it still appears at the same spot.
struct FixedPart {
    const char* Name;
    TRect Place; // in the client area, as the layout gives it
    const char* Parent;
};

TEST_F(InstallerFixture, FixedPartsStandWhereTheLayoutPutsThem)
{
    const FixedPart parts[] = {
        {"pnMain", {0, 0, layout::ClientWidth, layout::ClientHeight}, "frmSoftwareInstaller"},
        {"imBackGround", layout::Background, "pnMain"},
        {"pnTop", layout::TopBar, "pnMain"},
        {"pnVelmoLogo", layout::LogoField, "pnTop"},
        {"imVelmoLogo", layout::Logo, "pnVelmoLogo"},
        {"pnHorizontalLine", layout::HorizontalLine, "pnTop"},
        {"pnTitle", layout::TitlePanel, "pnMain"},
        {"pnVerticalLine", layout::VerticalLine, "pnMain"},
        {"pnBottom", layout::BottomStrip, "pnMain"},
        {"imSlogan", layout::Slogan, "pnBottom"},
        {"Shape1", layout::Steps[0], "pnMain"},
        {"Shape2", layout::Steps[1], "pnMain"},
        {"Shape3", layout::Steps[2], "pnMain"},
        {"lblCopyRight", layout::CopyrightLine, "pnMain"},
        {"lblComputerProducts", layout::MakerLine, "pnMain"},
        {"cmbLanguages", layout::LanguageBox, "pnMain"},
        {"pnIcons", layout::IconCatalogue, "pnMain"},
    };
    for (const FixedPart& part : parts) {
        QWidget* widget = Find(QString::fromLatin1(part.Name));
        ASSERT_TRUE(widget) << part.Name;
        // A nested part's own position is relative to its parent, so it is mapped to the window
        // before the comparison with the layout.
        const QRect place(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
        EXPECT_EQ(place, QRect(part.Place.Left, part.Place.Top, part.Place.Width, part.Place.Height)) << part.Name;
        EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(part.Parent)) << part.Name;
    }
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Velmo Software Installer v4.0"));
    EXPECT_EQ(window->size(), QSize(646, 442));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    // isHidden tells whether the panel itself was hidden; isVisible would also be false merely
    // because the window is not shown.
    EXPECT_TRUE(Find(QStringLiteral("pnIcons"))->isHidden());
    EXPECT_EQ(Find<QLabel>(QStringLiteral("lblComputerProducts"))->text(), QStringLiteral("Velmo Computer Products"));
}

TEST_F(InstallerFixture, ThePicturesHaveTheirSizes)
{
    for (const auto& [name, size] : {std::pair{"imBackGround", QSize(646, 420)},
                                     std::pair{"imVelmoLogo", QSize(150, 39)}, std::pair{"imSlogan", QSize(486, 20)}}) {
        auto* picture = Find<TPictureBox>(QString::fromLatin1(name));
        ASSERT_TRUE(picture);
        // This is the size of the picture and not of the widget holding it, which the layout test
        // covers.
        EXPECT_EQ(picture->PictureSize(), size) << name;
    }
}

TEST_F(InstallerFixture, APictureIsRenderedAtTheScreensPixelRatio)
{
    // At ratio 2 a 36 by 36 picture needs 72 by 72 real pixels but must still report 36 by 36 to
    // the layout. A pixmap without the ratio set would be drawn at double size.
    const QPixmap sharp = TPictureBox::Render(QStringLiteral(":/pictures/imOn.svg"), QSize(36, 36), 2.0);
    EXPECT_EQ(sharp.size(), QSize(72, 72));
    EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(36, 36));
    // The middle of the lit lamp is dark red.
    const QColor middle = sharp.toImage().pixelColor(36, 40);
    EXPECT_GT(middle.red(), 120);
    EXPECT_LT(middle.green(), 40);
}

TEST_F(InstallerFixture, AConvenienceProductIsGreen)
{
    AddButtons(2);
    project.ConvenienceProduct = "1";
    Show();
    for (const char* panel : {"pnTop", "pnTitle", "pnVerticalLine"})
        EXPECT_EQ(Background(Find(QString::fromLatin1(panel))), Green) << panel;
    for (const char* shape : {"Shape1", "Shape2", "Shape3"})
        EXPECT_EQ(Find<TShape>(QString::fromLatin1(shape))->FillColor(), Green) << shape;
    EXPECT_EQ(Find<QLabel>(QStringLiteral("lblComputerProducts"))->text(), QStringLiteral("Velmo Conv. Products"));
    EXPECT_EQ(Find<TPictureBox>(QStringLiteral("OnPicture1"))->Source(), QStringLiteral(":/pictures/imOnGreen.svg"));
    EXPECT_EQ(Find<TPictureBox>(QStringLiteral("OffPicture1"))->Source(), QStringLiteral(":/pictures/imOffGreen.svg"));
    // The caption takes the product's colour while the pointer is over it, so the highlight must
    // turn green along with the panels.
    MoveOver(Find(QStringLiteral("CaptionLabel1")));
    EXPECT_EQ(Find(QStringLiteral("CaptionLabel1"))->palette().color(QPalette::WindowText), Green);
    // Moves the pointer off the caption so that it is no longer highlighted when the window is
    // shown again.
    MoveOver(Find(QStringLiteral("imBackGround")));

    // A later showing of an ordinary product is red again.
    window->hide();
    // The same window is used again, so each showing has to set the colours, pictures and text in
    // both directions; setting them only for green would leave the old look in place.
    project.ConvenienceProduct = "0";
    Show();
    EXPECT_EQ(Background(Find(QStringLiteral("pnTop"))), Red);
    EXPECT_EQ(Find<TShape>(QStringLiteral("Shape2"))->FillColor(), Red);
    EXPECT_EQ(Find<TPictureBox>(QStringLiteral("OnPicture1"))->Source(), QStringLiteral(":/pictures/imOn.svg"));
    EXPECT_EQ(Find<QLabel>(QStringLiteral("lblComputerProducts"))->text(), QStringLiteral("Velmo Computer Products"));
}

TEST_F(InstallerFixture, TheProjectsIconBecomesTheApplicationIcon)
{
    project.IconName = "Velmo_Scanner";
    Show();
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    // QIcon has no comparison operator, so the icons are compared by the pixels they render at one
    // size.
    EXPECT_EQ(QApplication::windowIcon().pixmap(32, 32).toImage(),
              CatalogueIcon("Velmo_Scanner").pixmap(32, 32).toImage());
    window->hide();

    // Icon names are case-sensitive. An unknown name must also clear the icon set by the previous
    // showing, not just leave it there.
    project.IconName = "velmo_scanner";
    Show();
    EXPECT_TRUE(QApplication::windowIcon().isNull());
}

TEST(IconCatalogue, HoldsEighteenNamedIconsAtTheirSizes)
{
    for (std::string_view name : IconNames) {
        const std::string key(name);
        const QIcon icon = CatalogueIcon(key);
        ASSERT_FALSE(icon.isNull()) << key;
        for (int size : CatalogueIconSizes(key)) {
            const QImage image = icon.pixmap(size, size).toImage();
            // An icon made of bitmaps may answer with a smaller pixmap than requested, so an equal
            // size shows that this size is really present.
            EXPECT_EQ(image.size(), QSize(size, size)) << key;
            // One pixel that is not fully transparent is enough and ends both loops; a blank image
            // of the right size would fail here.
            bool drawn = false;
            for (int y = 0; y < size && !drawn; ++y)
                for (int x = 0; x < size && !drawn; ++x)
                    drawn = image.pixelColor(x, y).alpha() > 0;
            EXPECT_TRUE(drawn) << key << " at " << size;
        }
    }
    // The sizes differ from icon to icon: some exist only at 16 or only at 32, others at both.
    EXPECT_EQ(CatalogueIconSizes("Velmo_16"), std::vector<int>{16});
    EXPECT_EQ(CatalogueIconSizes("Velmo_32_2"), std::vector<int>{32});
    EXPECT_EQ(CatalogueIconSizes("Velmo_Ups"), (std::vector<int>{16, 32}));
    EXPECT_TRUE(CatalogueIcon("VELMO_UPS").isNull());
    EXPECT_TRUE(CatalogueIcon("").isNull());
}

// Here the window gets its project from a file on disk instead of from the fixture's callback.
class Loading : public InstallerFixture {
protected:
    void SetUp() override
    {
        InstallerFixture::SetUp();
        // The empty third argument leaves the window without a source that hands over a project,
        // so showing it has to read the setup data file.
        window->SetProject(project, fakePlatform, {});
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("Setup.DAT")).toStdString();
        // The fake platform names this path when the window asks for its setup data file.
        fakePlatform.SetupDataFileAnswer = path;
    }
    // Writes the bytes to the real disk and also registers the path, because whether a file exists
    // is answered by the fake platform. Without the second step the window would report the file
    // as missing.
    void WriteFile(const std::vector<std::uint8_t>& bytes)
    {
        TFileStream stream(path, TFileStream::Mode::Create);
        stream.WriteBuffer(bytes.data(), bytes.size());
        ASSERT_TRUE(stream.Flush());
        fakePlatform.ExistingFiles.insert(path);
    }
    // The folder and its contents are deleted together with the fixture.
    QTemporaryDir folder;
    std::string path;
};

TEST_F(Loading, ReadsTheSetupDataFileBesideTheProgram)
{
    project.Title = "From file";
    AddButtons(3);
    // The project is serialised in memory first so that WriteFile can serve both this test and the
    // one with damaged bytes.
    TMemoryStream written;
    WriteProject(project, written);
    WriteFile(written.Bytes());
    Show();
    EXPECT_TRUE(fakeDialogs.Messages.empty());
    // Confirms that the project did not come through the callback.
    EXPECT_EQ(projectsTaken, 0);
    EXPECT_EQ(window->Views().size(), 3u);
    // "From file" has nine characters, counting the space.
    EXPECT_EQ(Find(QStringLiteral("pnTitle"))->findChildren<QLabel*>().size(), 9);
}

TEST_F(Loading, AMissingFileIsReportedAndLeavesOnlyTheFixedParts)
{
    // The buttons exist only in the project object and are never written to a file, so any view
    // would show that unloaded data was used.
    AddButtons(2);
    Show();
    ASSERT_EQ(fakeDialogs.Messages.size(), 1u);
    EXPECT_EQ(fakeDialogs.Messages[0].Text,
              QStringLiteral("The file ") + QString::fromStdString(path) + QStringLiteral(" does not exist."));
    EXPECT_EQ(fakeDialogs.Messages[0].Title, QStringLiteral("Velmo Software Installer v4.0"));
    EXPECT_EQ(fakeDialogs.Messages[0].Buttons, QMessageBox::Ok);
    EXPECT_TRUE(window->Views().empty());
    EXPECT_EQ(Find<QComboBox>(QStringLiteral("cmbLanguages"))->count(), 0);
    // After a failed load the title panel is hidden, unlike for a loaded project with an empty
    // title, where the empty panel stays visible.
    EXPECT_TRUE(Find(QStringLiteral("pnTitle"))->isHidden());
}

TEST_F(Loading, ADamagedFileIsReported)
{
    // The first four bytes are the length 1, lowest byte first, followed by the character '7'. The
    // next length has only three of its four bytes, so reading runs into the end of the file.
    WriteFile({1, 0, 0, 0, '7', 3, 0, 0}); // the version, then a text cut short
    Show();
    ASSERT_EQ(fakeDialogs.Messages.size(), 1u);
    EXPECT_EQ(fakeDialogs.Messages[0].Text, QStringLiteral("Error reading file ") + QString::fromStdString(path));
    EXPECT_EQ(fakeDialogs.Messages[0].Title, QStringLiteral("Velmo Software Installer v4.0"));
    EXPECT_EQ(fakeDialogs.Messages[0].Icon, QMessageBox::NoIcon);
    EXPECT_EQ(fakeDialogs.Messages[0].Buttons, QMessageBox::Ok);
    EXPECT_TRUE(window->Views().empty());
}

TEST_F(InstallerFixture, ThePreviewTakesTheProjectFromTheDesignerAtEveryShowing)
{
    // The callback fills the project at the moment it is taken, so the title can only appear if
    // the window asks for it during the showing.
    fillProject = [this] { project.Title = "Preview"; };
    Show();
    window->hide();
    Show();
    // Two showings must ask twice; a project kept from the first would leave the count at 1.
    EXPECT_EQ(projectsTaken, 2);
    // "Preview" has seven letters, so the second showing has replaced the first set of labels
    // instead of adding to it.
    EXPECT_EQ(Find(QStringLiteral("pnTitle"))->findChildren<QLabel*>().size(), 7);
    EXPECT_TRUE(fakeDialogs.Messages.empty());
}

} // namespace

} // namespace velmo
