#pragma once
// A project for the summary tests.

#include "designer/core/Summary.h"
#include "project/Globals.h"

#include <memory>
#include <string>
#include <vector>

namespace velmo {

inline TProjectSettings MakeSummaryProject(const std::vector<std::uint8_t>& buttonLanguages = {1, 2})
{
    TProjectSettings p;
    p.TitleFont.Name = "Arial";
    p.TitleFont.Size = 26;
    p.TitleFont.Bold = true;
    p.TitleFont.Color = clWhite;
    for (auto code : buttonLanguages)
        p.ButtonLanguages.Add(code);
    for (std::uint8_t os = 0; os <= 6; ++os)
        p.OperatingSystems.Add(os);
    p.ProductNumber = "VX-100";
    p.Title = "Velmo Vision";
    p.CopyrightYear = "2026";
    p.IconName = "Velmo_16";
    p.RunAfterReboot = "1";
    p.AcrobatReaderLocation = "\\ACROBAT\\READER\\ACRORD32.EXE";
    return p;
}

// An installation button with one language entry per button language of the project.
inline TMenuButton& AddInstallationButton(TProjectSettings& p, const std::string& name)
{
    auto button = std::make_unique<TMenuButton>(btInstallation);
    button->ButtonName = name;
    for (auto code : p.ButtonLanguages.Codes())
        button->AddLanguage(code, "Install", name, "", "");
    button->VersionStartCommands.SetColCount(p.OperatingSystems.Count());
    p.Buttons.push_back(std::move(button));
    return *p.Buttons.back();
}

// The characters of UTF-8 text.
inline int CharacterCount(const std::string& utf8)
{
    int count = 0;
    for (char c : utf8)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// Every character 10 pixels wide (12 in bold), every line 20 pixels high.
inline TTextSize FixedMeasure(const std::string& text, TSummaryStyle style)
{
    const int perChar = style == TSummaryStyle::Regular ? 10 : 12;
    return {CharacterCount(text) * perChar, 20};
}

// A summary of about 75 lines: two pages on an A4 or letter-size page at 10 points.
inline TProjectSettings MakeTwoPageProject()
{
    auto p = MakeSummaryProject({1});
    p.ManualLanguages.Add(1);
    for (int i = 1; i <= 50; ++i) {
        auto& b = AddInstallationButton(p, "Driver " + std::to_string(i));
        b.DefaultStartCommands[0] = "\\drivers\\d" + std::to_string(i) + "\\setup.exe";
    }
    return p;
}

} // namespace velmo
