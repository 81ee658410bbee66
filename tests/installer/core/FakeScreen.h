#pragma once
// The core's screen in tests: text measured at a fixed width per character, and every message,
// question and close recorded.

#include "installer/core/uInstallerMenu.h"

#include <deque>
#include <string>
#include <vector>

class FakeScreen : public IInstallerScreen {
public:
    // Every character 7 pixels wide (9 in bold), every line 14 high.
    int TextWidth(const TFont& font, const std::string& text) override
    {
        return static_cast<int>(text.size()) * (font.Bold ? 9 : 7);
    }
    int TextHeight(const TFont&) override { return 14; }

    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ShowError(const std::string& text) override { errors.push_back(text); }
    std::uint8_t AskLanguage(std::uint8_t textLanguage, const TLanguageList& languages) override
    {
        asked.push_back({textLanguage, languages});
        if (answers.empty())
            return 0;
        const std::uint8_t answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void CloseWindow() override { ++closed; }

    struct Question {
        std::uint8_t textLanguage;
        TLanguageList languages;
    };
    std::vector<std::string> messages;
    std::vector<std::string> errors;
    std::vector<Question> asked;
    std::deque<std::uint8_t> answers;
    int closed = 0;
};
