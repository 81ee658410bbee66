// Writes the setup data file of a test disc: `makedisc FILE BUTTONS LANGUAGES [convenience]` makes
// BUTTONS menu buttons (installation buttons, and Exit last) in the first LANGUAGES languages, with
// titles of one line and of two, as the designer would save them. It prints where the installer
// places each button ("x y", a line a button), for the screen comparison to probe.
#include "installer/core/MenuGeometry.h"
#include "project/Globals.h"
#include "project/InstallerTexts.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectFile.h"
#include "project/Streams.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace velmo;

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: makedisc FILE BUTTONS LANGUAGES [convenience]\n");
        return 2;
    }
    const int buttons = std::atoi(argv[2]);
    const int languages = std::atoi(argv[3]);
    SetYearSource([] { return 2026; });
    TProjectSettings project;
    SetProjectDefaults(project);
    auto& p = project;
    p.Title = "Test Disc " + std::to_string(buttons) + "x" + std::to_string(languages);
    p.ProductNumber = "T-" + std::to_string(buttons);
    p.RunAfterReboot = "0";
    p.ConvenienceProduct = argc > 4 && std::string(argv[4]) == "convenience" ? "1" : "0";
    p.ButtonLanguages.Clear();
    for (int code = 1; code <= languages; ++code)
        p.ButtonLanguages.Add(static_cast<std::uint8_t>(code));
    for (int i = 0; i < buttons; ++i) {
        const bool exit = i == buttons - 1 && buttons > 1;
        auto button = std::make_unique<TMenuButton>(exit ? btExit : btInstallation);
        button->ButtonName = "Button " + std::to_string(i + 1);
        for (std::uint8_t code : p.ButtonLanguages.Codes()) {
            const std::string title = exit         ? InstallerText(code, 5)
                                      : i % 3 == 2 ? "Install the driver software for every model of the series"
                                                   : "Button " + std::to_string(i + 1) + " in " + LanguageName(code);
            button->AddLanguage(code, InstallerText(code, 1), title, "", "");
        }
        button->ItemIndex = exit ? -1 : i;
        p.Buttons.push_back(std::move(button));
    }
    TMemoryStream bytes;
    WriteProject(project, bytes);
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(bytes.Bytes().data(), 1, bytes.Bytes().size(), out) != bytes.Bytes().size() ||
        std::fclose(out) != 0)
        return 1;
    for (const TPoint& place : ButtonPlaces(buttons))
        std::printf("%d %d\n", place.X, place.Y);
    return 0;
}
