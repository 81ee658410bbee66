#pragma once
// A project of a given number of buttons, each with the texts and start commands of a few
// languages on every operating system, as the designer would write it.

#include "project/Globals.h"
#include "project/InstallerTexts.h"
#include "project/ProjectDefaults.h"

#include <string>

namespace velmo {

inline TProjectSettings MakeSampleProject(int buttons)
{
    TProjectSettings p;
    SetProjectDefaults(p);
    p.ProductNumber = "P-4711";
    p.Title = "Velmo Camera";
    p.ManualLanguages.Add(1);
    p.ManualLanguages.Add(2);
    for (int i = 0; i < buttons; ++i) {
        auto button = std::make_unique<TMenuButton>(btInstallation);
        button->ButtonName = "Driver " + std::to_string(i);
        for (std::uint8_t language = 1; language <= 3; ++language)
            button->AddLanguage(language, InstallerText(language, 1), "Install the driver " + std::to_string(i), "",
                                "");
        button->VersionStartCommands.SetColCount(p.OperatingSystems.Count());
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < p.OperatingSystems.Count(); ++col)
                button->VersionStartCommands.SetCell(col, row, "\\drivers\\os" + std::to_string(col) + "\\setup.exe");
        button->ItemIndex = i;
        p.Buttons.push_back(std::move(button));
    }
    return p;
}

} // namespace velmo
