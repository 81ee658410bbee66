// The copying between the designer's document and the project settings, field by field, and the
// failures that must change nothing.
#include "DesignerCoreFixture.h"

#include "project/Errors.h"
#include "project/IconNames.h"
#include "project/InstallerTexts.h"
#include "project/Languages.h"

namespace velmo {

namespace {

TEST_F(DesignerCore, ANewProjectShowsTheDefaultsAndOffersTheThreeOptionalButtons)
{
    EXPECT_EQ(document.ProductNumber, "");
    EXPECT_EQ(document.Title, "");
    EXPECT_EQ(document.CopyrightYear, "2026");
    EXPECT_EQ(document.Icon, 0);
    EXPECT_EQ(document.IconRows.size(), IconNames.size());
    EXPECT_EQ(document.ManualLanguageRows.size(), 12u);
    EXPECT_EQ(document.ManualLanguageTicks, std::vector<bool>(12, false));
    EXPECT_TRUE(document.Registration && document.GotoProducts && document.ReadManual);
    EXPECT_TRUE(document.RunAfterReboot);
    EXPECT_TRUE(document.Buttons.empty());
    EXPECT_EQ(document.SelectedButton, -1);
    EXPECT_FALSE(document.Changed);
    EXPECT_EQ(document.CurrentFileName, "");
    EXPECT_EQ(screen.Shown, 1);
}

// Every control's value reaches its setting, and comes back.
TEST_F(DesignerCore, EveryFieldGoesToItsSettingAndBack)
{
    document.ProductNumber = "VS1200";
    document.Title = "Scan\xF3";
    document.TitleFont.Name = "Tahoma";
    document.TitleFont.Size = 30;
    document.CopyrightYear = "2030";
    document.ProductGroup = 3; // code 4 in the list 0, 1, 2, 4, 3
    document.Icon = 5;
    document.Convenience = true;
    document.RunAfterReboot = false;
    document.DriverUpdate = true;
    document.ManualLanguageTicks[1] = document.ManualLanguageTicks[6] = true;
    document.AcrobatReaderLocation = "\\AR\\AR.EXE";
    document.PhotoFileName = "photo.bmp";
    document.Version = "2.5";
    document.VxdFileName = "x.vxd";
    document.Registration = document.GotoProducts = false;

    ControlsToProject(document, project);

    const auto& p = project;
    EXPECT_EQ(p.ProductNumber, "VS1200");
    EXPECT_EQ(p.Title, "Scan\xF3");
    EXPECT_EQ(p.TitleFont.Name, "Tahoma");
    EXPECT_EQ(p.TitleFont.Size, 30);
    EXPECT_EQ(p.CopyrightYear, "2030");
    EXPECT_EQ(p.ProductGroup, 4);
    EXPECT_EQ(p.IconName, std::string(IconNames[5]));
    EXPECT_EQ(p.ConvenienceProduct, "1");
    EXPECT_EQ(p.RunAfterReboot, "0");
    EXPECT_EQ(p.DriverUpdate, "1");
    EXPECT_EQ(p.ManualLanguages.Codes(), (std::vector<std::uint8_t>{2, 7}));
    EXPECT_EQ(p.AcrobatReaderLocation, "\\AR\\AR.EXE");
    EXPECT_EQ(p.PhotoFileName, "photo.bmp");
    EXPECT_EQ(p.Version, "2.5");
    EXPECT_EQ(p.VxdFileName, "x.vxd");

    TDesignerDocument again;
    again.IconRows = document.IconRows;
    ProjectToControls(p, again);
    EXPECT_EQ(again.ProductNumber, document.ProductNumber);
    EXPECT_EQ(again.Title, document.Title);
    EXPECT_EQ(again.TitleFont, document.TitleFont);
    EXPECT_EQ(again.ProductGroup, 3);
    EXPECT_EQ(again.Icon, 5);
    EXPECT_EQ(again.ManualLanguageTicks, document.ManualLanguageTicks);
    EXPECT_EQ(again.Convenience, true);
    EXPECT_EQ(again.DriverUpdate, true);
    EXPECT_TRUE(again.ReadManual);
    EXPECT_FALSE(again.Registration || again.GotoProducts) << "no such buttons were saved";
}

// The button list: the installation buttons with their positions, then the standard buttons the
// boxes ask for in a fixed order, their texts taken afresh, and always Exit last.
TEST_F(DesignerCore, TheButtonListIsRebuiltFromTheDocument)
{
    struct TCase {
        bool Manual, Registration, Products;
        std::vector<TButtonType> Types;
    } cases[] = {
        {true, true, true, {btInstallation, btInstallation, btManual, btRegistration, btGotoProducts, btExit}},
        {false, true, false, {btInstallation, btInstallation, btRegistration, btExit}},
        {false, false, false, {btInstallation, btInstallation, btExit}},
    };
    for (const auto& c : cases) {
        document.Buttons.clear();
        for (int i = 0; i < 2; ++i) {
            auto button = std::make_unique<TMenuButton>(btInstallation);
            button->ButtonName = "B" + std::to_string(i);
            for (std::uint8_t code : document.ButtonLanguages)
                button->AddLanguage(code, "Install", "T", "", "");
            document.Buttons.push_back(std::move(button));
        }
        document.ReadManual = c.Manual;
        document.Registration = c.Registration;
        document.GotoProducts = c.Products;

        ControlsToProject(document, project);

        std::vector<TButtonType> types;
        for (const auto& button : project.Buttons)
            types.push_back(button->ButtonType());
        EXPECT_EQ(types, c.Types);
        EXPECT_EQ(project.Buttons.at(1)->ItemIndex, 1);
        EXPECT_EQ(project.Buttons.at(1)->ButtonName, "B1");
        const TMenuButton& exit = *project.Buttons.back();
        EXPECT_EQ(exit.TitleTranslations[1], InstallerText(2, 5));
        EXPECT_EQ(exit.ItemIndex, -1);
    }
    // The copies are the document's own: editing the project's does not touch them.
    project.Buttons.front()->ButtonName = "changed";
    EXPECT_EQ(document.Buttons.front()->ButtonName, "B0");
}

// What the document cannot be copied from, and what cannot be shown: nothing changes.
TEST_F(DesignerCore, FailuresChangeNothing)
{
    project.ProductNumber = "before";
    document.ProductNumber = "after";
    document.ProductGroup = -1;
    EXPECT_THROW(ControlsToProject(document, project), EVariantError);
    EXPECT_EQ(project.ProductNumber, "before");

    // A button lacking an entry for one of the twelve button languages.
    auto shortButton = std::make_unique<TMenuButton>(btInstallation);
    for (std::uint8_t code = 1; code <= 6; ++code)
        shortButton->AddLanguage(code, "Install", "Six", "", "");
    project.Buttons.push_back(std::move(shortButton));
    project.Title = "Bad";
    document.Title = "kept";
    try {
        ProjectToControls(project, document);
        FAIL() << "no error";
    } catch (const EListError& error) {
        EXPECT_STREQ(error.what(), "List index out of bounds (6)");
    }
    EXPECT_EQ(document.Title, "kept");
}

// A stored button of an unknown type is neither shown nor kept; an icon name outside the
// catalogue keeps the earlier choice.
TEST_F(DesignerCore, UnknownButtonsAndIconsAreNotShown)
{
    document.Icon = 4;
    project.IconName = "velmo_cam";
    project.Buttons.push_back(std::make_unique<TMenuButton>(static_cast<TButtonType>(7)));
    ProjectToControls(project, document);
    EXPECT_EQ(document.Icon, 4);
    EXPECT_TRUE(document.Buttons.empty());
    ControlsToProject(document, project);
    EXPECT_EQ(project.Buttons.size(), 1u) << "only Exit";
    EXPECT_EQ(project.IconName, std::string(IconNames[4]));
}

} // namespace

} // namespace velmo
