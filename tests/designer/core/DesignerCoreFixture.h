#pragma once
// The designer's core on a fresh project: the project settings with their defaults, a document
// filled from them, and a recording screen whose answers the test sets.

#include "designer/core/uControlsToProject.h"
#include "designer/core/uDesignerCommands.h"
#include "project/uGlobals.h"
#include "project/uProjectDefaults.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

class TRecordingScreen : public IDesignerScreen {
public:
    // What the screen answers, first in first out; an empty queue answers Cancel or nothing.
    std::deque<TSaveAnswer> saveAnswers;
    std::deque<std::string> openNames;
    std::deque<std::string> saveNames;
    std::deque<bool> dialogAnswers; // font and start-commands dialogs
    // What it was asked.
    std::vector<std::string> asked;
    std::vector<std::string> told;
    std::vector<std::string> proposedNames;
    int shown = 0;
    int previews = 0;
    int commandDialogs = 0;
    std::vector<TSummaryChecks> printed;
    // What the start-commands dialog does to its form before it answers.
    std::function<void(TStartCommandsForm&)> editCommands;
    std::function<void(TFont&)> editFont;

    TSaveAnswer AskSaveChanges(const std::string& text) override
    {
        asked.push_back(text);
        return Take(saveAnswers, TSaveAnswer::Cancel);
    }
    void Tell(const std::string& text) override { told.push_back(text); }
    std::string OpenFileName() override { return Take(openNames, std::string()); }
    std::string SaveFileName(const std::string& proposed) override
    {
        proposedNames.push_back(proposed);
        return Take(saveNames, std::string());
    }
    void ShowDocument() override { ++shown; }
    bool ChooseFont(const TFont& font, TFont& chosen) override
    {
        chosen = font;
        if (editFont)
            editFont(chosen);
        return Take(dialogAnswers, false);
    }
    bool EditStartCommands(TStartCommandsForm& form) override
    {
        ++commandDialogs;
        if (editCommands)
            editCommands(form);
        return Take(dialogAnswers, false);
    }
    void ShowPreview() override { ++previews; }
    void PrintSummary(const TSummaryChecks& checks) override { printed.push_back(checks); }
    void ShowPublishDialog(const std::string& setupExe, const std::string& folder) override
    {
        published.push_back({setupExe, folder});
        if (onPublish)
            onPublish();
    }
    std::vector<std::pair<std::string, std::string>> published;
    std::function<void()> onPublish;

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
        ResetProjectSettings();
        CreateProjectObjects();
        SetYearSource([] { return 2026; });
        folder = std::filesystem::temp_directory_path() / ("designer-core-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(folder);
        commands.NewProject();
    }
    void TearDown() override
    {
        SetYearSource(nullptr);
        ResetProjectSettings();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string Path(const std::string& name) const
    {
        const std::u8string text = (folder / name).u8string();
        return {text.begin(), text.end()};
    }

    std::filesystem::path folder;
    TDesignerDocument document;
    TRecordingScreen screen;
    TDesignerCommands commands{document, Project(), screen};
};
