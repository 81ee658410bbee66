// The demo disc's standard buttons hold exactly what the designer would make of its installer texts.
#include "ToolRunner.h"

#include "project/Globals.h"
#include "project/InstallerTexts.h"
#include "project/Languages.h"
#include "project/MenuButton.h"
#include "project/ProjectFile.h"

#include <gtest/gtest.h>

namespace velmo {

namespace {

// One expected button: the texts are looked up by number for each button language, so a row holds
// for all of them.
struct TStandard {
    TButtonType Type;
    int ActionWord, Title, Subtitle; // installer text numbers; 0 for the empty text
};

// Comparing the written bytes covers whatever WriteToStream stores, without listing the fields
// here.
std::vector<std::uint8_t> Record(const TMenuButton& button)
{
    TMemoryStream stream;
    button.WriteToStream(stream);
    return stream.Bytes();
}

TEST(DemoDisc, StandardButtonsAreMadeFromTheInstallerTexts)
{
    TProjectSettings project;
    TTempFolder folder;
    auto build = RunSetupdat({"build", (ExamplesDir() / "demo-disc.json").string(), folder / "Setup.dat"});
    ASSERT_EQ(build.ExitCode, 0) << build.Err;
    TFileStream stream(folder / "Setup.dat", TFileStream::Mode::Read);
    ReadProject(stream, project);
    const auto& buttons = project.Buttons;

    const TStandard expected[] = {
        {btManual, 2, 6, 0}, {btRegistration, 7, 7, 9}, {btGotoProducts, 3, 8, 9}, {btExit, 5, 5, 0}};
    // Guards the unsigned subtraction below, which would wrap with fewer than four buttons.
    ASSERT_GE(buttons.size(), std::size(expected));
    // The standard buttons are expected last, in table order: with ten buttons, first is 10 - 4 =
    // 6 and indexes 6 to 9 are compared.
    std::size_t first = buttons.size() - std::size(expected);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& kind = expected[i];
        TMenuButton designer(kind.Type);
        // Entries are added in the order of the project's own language codes, each with an empty
        // last text.
        for (std::uint8_t code : project.ButtonLanguages.Codes())
            designer.AddLanguage(code, InstallerText(code, kind.ActionWord), InstallerText(code, kind.Title),
                                 kind.Subtitle ? InstallerText(code, kind.Subtitle) : std::string(), "");
        const TMenuButton& demo = *buttons[first + i];
        EXPECT_EQ(demo.ItemIndex, -1) << "button " << first + i;
        // EXPECT_TRUE keeps a failure to the short message instead of printing both byte lists.
        EXPECT_TRUE(Record(demo) == Record(designer)) << "button " << first + i << " differs from the designer's";
    }
}

} // namespace

} // namespace velmo
