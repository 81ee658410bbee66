#pragma once
// Carrying out a click on a menu button: the decision of menu/Actions.h, run through the
// launching routines and, for the language dialog, the messages and Exit, through the screen of
// the front end that was clicked.

#include "menu/Actions.h"

#include <cstdint>
#include <functional>
#include <string>

namespace velmo {

// What a click asks of the front end; each answers for the window of the clicked part.
struct TMenuScreen {
    // The language dialog in the texts of `textLanguage`: the code chosen, or 0 when cancelled.
    std::function<std::uint8_t(std::uint8_t textLanguage, const TLanguageList& languages)> AskForLanguage;
    // An installer error box titled "Error" with the error symbol and OK; `text` is UTF-8.
    std::function<void(const std::string& text)> ShowErrorBox;
    // Closes the window that holds the clicked button (the Exit button).
    std::function<void()> CloseMenuWindow;
};

// Runs the action of `button`. The list errors of an inconsistent project are thrown before
// anything is started.
void MenuClick(const TMenuButton& button, const TClickContext& context, const TMenuScreen& screen);

} // namespace velmo
