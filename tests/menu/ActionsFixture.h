#pragma once
// A project in the installer's state for the click decision: button languages, the full
// operating-system list, the default reader location and a fake platform on Windows XP.

#include "menu/Actions.h"
#include "project/CodePages.h"
#include "project/Globals.h"
#include "project/InstallerTexts.h"

#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace velmo {

// An installer text as the message boxes get it: UTF-8, from the code page of its language.
inline std::string MessageText(std::uint8_t language, int number)
{
    return AnsiToUtf8(InstallerText(language, number), CodePageOfLanguage(language));
}

class ActionsFixture : public testing::Test {
protected:
    static constexpr int XpColumn = 6;
    TProjectSettings project;

    void SetUp() override
    {
        for (std::uint8_t code = 0; code <= 6; ++code)
            project.OperatingSystems.Add(code);
        project.AcrobatReaderLocation = "\\ACROBAT\\READER\\ACRORD32.EXE";
        project.ProductNumber = "4711";
        fake.VersionAnswer = {true, 2, 5, 1}; // Windows XP
    }
    // A click decided with the project, the fixture's language and the fake system.
    TClickContext Context() { return {project, currentLanguage, fake}; }
    TClickOutcome Click(const TMenuButton& button) { return ClickOutcome(button, Context()); }
    TClickOutcome After(const TClickOutcome& asked, std::uint8_t language)
    {
        return ClickAfterLanguage(asked, language, Context());
    }

    void SetButtonLanguages(std::initializer_list<std::uint8_t> codes)
    {
        project.ButtonLanguages.Clear();
        for (auto code : codes)
            project.ButtonLanguages.Add(code);
    }
    void SetManualLanguages(std::initializer_list<std::uint8_t> codes)
    {
        project.ManualLanguages.Clear();
        for (auto code : codes)
            project.ManualLanguages.Add(code);
    }

public:
    // The project's operating systems and button languages, replaced by these codes.
    void SetLists(const std::vector<std::uint8_t>& operatingSystems, const std::vector<std::uint8_t>& buttonLanguages)
    {
        project.OperatingSystems.Clear();
        for (auto code : operatingSystems)
            project.OperatingSystems.Add(code);
        project.ButtonLanguages.Clear();
        for (auto code : buttonLanguages)
            project.ButtonLanguages.Add(code);
    }

    // One language entry of an installation button: the flag, the default command and the
    // command of the XP column.
    struct Entry {
        std::uint8_t Language;
        std::string OsDependent;
        std::string DefaultCommand;
        std::string XpCommand;
    };
    static std::unique_ptr<TMenuButton> InstallationButton(const std::vector<Entry>& entries)
    {
        auto button = std::make_unique<TMenuButton>(btInstallation);
        button->VersionStartCommands.SetColCount(7);
        for (std::size_t row = 0; row < entries.size(); ++row) {
            const auto& entry = entries[row];
            button->AddLanguage(entry.Language, "Install", "Title", "", "");
            button->OSDependent[row] = entry.OsDependent;
            button->DefaultStartCommands[row] = entry.DefaultCommand;
            button->VersionStartCommands.SetCell(XpColumn, static_cast<int>(row), entry.XpCommand);
        }
        return button;
    }

protected:
    FakePlatform fake;
    std::uint8_t currentLanguage = 1;
};

} // namespace velmo
