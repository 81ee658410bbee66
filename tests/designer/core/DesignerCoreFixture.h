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
    std::deque<TSaveAnswer> saveAnswers;
    std::deque<std::string> openNames;
    std::deque<std::string> saveNames;
    std::deque<bool> dialogAnswers; // font, start-commands and operating-systems dialogs
    // What it was asked.
    std::vector<std::string> asked;
    std::vector<std::string> told;
    std::vector<std::string> proposedNames;
    int shown = 0;
    int previews = 0;
    int commandDialogs = 0;
    std::vector<TSummaryChecks> printed;
    std::vector<std::pair<std::string, std::string>> published;
    // What the start-commands and operating-systems dialogs do to their forms before they answer,
    // and the font dialog to its font; what the publish dialog does while it is open.
    std::function<void(TStartCommandsForm&)> editCommands;
    std::function<void(TFont&)> editFont;
    std::function<void(TSystemColumnsForm&)> editColumns;
    std::function<void()> onPublish;

    // The screen the commands are given, recording into this object.
    TDesignerScreen Screen()
    {
        TDesignerScreen screen;
        screen.AskSaveChanges = [this](const std::string& text) {
            asked.push_back(text);
            return Take(saveAnswers, TSaveAnswer::Cancel);
        };
        screen.Tell = [this](const std::string& text) { told.push_back(text); };
        screen.AskOpenFileName = [this] { return Take(openNames, std::string()); };
        screen.AskSaveFileName = [this](const std::string& proposed) {
            proposedNames.push_back(proposed);
            return Take(saveNames, std::string());
        };
        screen.RedrawDocument = [this] { ++shown; };
        screen.AskFont = [this](const TFont& font, TFont& chosen) {
            chosen = font;
            if (editFont)
                editFont(chosen);
            return Take(dialogAnswers, false);
        };
        screen.AskStartCommands = [this](TStartCommandsForm& form) {
            ++commandDialogs;
            if (editCommands)
                editCommands(form);
            return Take(dialogAnswers, false);
        };
        screen.AskSystemColumns = [this](TSystemColumnsForm& form) {
            if (editColumns)
                editColumns(form);
            return Take(dialogAnswers, false);
        };
        screen.ShowPreview = [this] { ++previews; };
        screen.PrintSummaryPages = [this](const TProjectSettings&, const TSummaryChecks& checks) {
            printed.push_back(checks);
        };
        screen.ShowPublishDialog = [this](const TProjectSettings&, const TPublishPrograms& programs,
                                          const std::string& folder) {
            published.push_back({programs.SetupExe, folder});
            if (onPublish)
                onPublish();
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
