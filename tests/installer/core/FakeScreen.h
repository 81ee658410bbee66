#pragma once
// The core's screens in tests: text measured at a fixed width per character, and every message,
// question and close recorded.

#include "installer/core/InstallerMenu.h"

#include <deque>
#include <string>
#include <vector>

namespace velmo {

class FakeScreen {
public:
    struct Question {
        std::uint8_t TextLanguage;
        TLanguageList Languages;
    };
    std::vector<std::string> Messages;
    std::vector<std::string> Errors;
    std::vector<Question> Asked;
    std::deque<std::uint8_t> Answers;
    int Closed = 0;

    // Every character 7 pixels wide (9 in bold), every line 14 high.
    TTextMeasure Measure() const
    {
        return {[](const TFont& font, const std::string& text) {
                    return static_cast<int>(text.size()) * (font.Bold ? 9 : 7);
                },
                [](const TFont&) { return 14; }};
    }
    TInstallerScreen Installer()
    {
        return {[this](const std::string& text) { Messages.push_back(text); }, Measure()};
    }
    TMenuScreen Menu()
    {
        return {[this](std::uint8_t textLanguage, const TLanguageList& languages) {
                    Asked.push_back({textLanguage, languages});
                    if (Answers.empty())
                        return std::uint8_t{0};
                    const std::uint8_t answer = Answers.front();
                    Answers.pop_front();
                    return answer;
                },
                [this](const std::string& text) { Errors.push_back(text); }, [this] { ++Closed; }};
    }
};

} // namespace velmo
