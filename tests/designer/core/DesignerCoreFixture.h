#pragma once
// The designer's core on a fresh project: the project settings with their defaults, a document
// filled from them, and a recording screen whose answers the test sets.

#include "designer/core/ControlsToProject.h"
#include "designer/core/DesignerCommands.h"
#include "project/Globals.h"
#include "project/ProjectDefaults.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace velmo {

class TRecordingScreen {
public:
    // What the screen answers, first in first out; an empty queue answers Cancel or nothing.
    std::deque<TSaveAnswer> SaveAnswers;
    std::deque<std::string> OpenNames;
    std::deque<std::string> SaveNames;
    std::deque<bool> DialogAnswers; // font, start-commands and operating-systems dialogs
    // What it was asked.
    std::vector<std::string> Asked;
    std::vector<std::string> Told;
    std::vector<std::string> ProposedNames;
    int Shown = 0;
    int Previews = 0;
    int CommandDialogs = 0;
    std::vector<TSummaryChecks> Printed;
    std::vector<std::pair<std::string, std::string>> Published;
    // What the start-commands and operating-systems dialogs do to their forms before they answer,
    // and the font dialog to its font; what the publish dialog does while it is open.
    std::function<void(TStartCommandsForm&)> EditCommands;
    std::function<void(TFont&)> EditFont;
    std::function<void(TSystemColumnsForm&)> EditColumns;
    std::function<void()> OnPublish;

    // The screen the commands are given, recording into this object.
    TDesignerScreen Screen()
    {
        TDesignerScreen screen;
        screen.AskSaveChanges = [this](const std::string& text) {
            Asked.push_back(text);
            return Take(SaveAnswers, TSaveAnswer::Cancel);
        };
        screen.Tell = [this](const std::string& text) { Told.push_back(text); };
        screen.AskOpenFileName = [this] { return Take(OpenNames, std::string()); };
        screen.AskSaveFileName = [this](const std::string& proposed) {
            ProposedNames.push_back(proposed);
            return Take(SaveNames, std::string());
        };
        screen.RedrawDocument = [this] { ++Shown; };
        screen.AskFont = [this](const TFont& font, TFont& chosen) {
            chosen = font;
            if (EditFont)
                EditFont(chosen);
            return Take(DialogAnswers, false);
        };
        screen.AskStartCommands = [this](TStartCommandsForm& form) {
            ++CommandDialogs;
            if (EditCommands)
                EditCommands(form);
            return Take(DialogAnswers, false);
        };
        screen.AskSystemColumns = [this](TSystemColumnsForm& form) {
            if (EditColumns)
                EditColumns(form);
            return Take(DialogAnswers, false);
        };
        screen.ShowPreview = [this] { ++Previews; };
        screen.PrintSummaryPages = [this](const TProjectSettings&, const TSummaryChecks& checks) {
            Printed.push_back(checks);
        };
        screen.ShowPublishDialog = [this](const TProjectSettings&, const TPublishPrograms& programs,
                                          const std::string& folder) {
            Published.push_back({programs.SetupExe, folder});
            if (OnPublish)
                OnPublish();
        };
        return screen;
    }

private:
    template <typename T>
    static T Take(std::deque<T>& queue, T otherwise)
    {
        if (queue.empty())
            return otherwise;
        T first = queue.front();
        queue.pop_front();
        return first;
    }
};

class DesignerCore : public testing::Test {
protected:
    void SetUp() override
    {
        SetYearSource([] { return 2026; });
        folder = std::filesystem::temp_directory_path() / ("designer-core-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(folder);
        commands.NewProject();
    }
    void TearDown() override
    {
        SetYearSource(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string Path(const std::string& name) const
    {
        const std::u8string text = (folder / name).u8string();
        return {text.begin(), text.end()};
    }

    std::filesystem::path folder;
    TProjectSettings project;
    TDesignerDocument document;
    TRecordingScreen screen;
    TDesignerCommands commands{document, project, screen.Screen()};
};

} // namespace velmo
