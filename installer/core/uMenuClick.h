#pragma once
// Carrying out a click on a menu button: the decision of project/uActions.h, run through the
// launching routines and, for the language dialog, the messages and Exit, through the screen of
// the front end that was clicked.

#include "project/uActions.h"

#include <cstdint>
#include <string>

class IMenuScreen {
public:
    virtual ~IMenuScreen() = default;
    // The language dialog in the texts of `textLanguage`: the code chosen, or 0 when cancelled.
    virtual std::uint8_t AskLanguage(std::uint8_t textLanguage, const TLanguageList& languages) = 0;
    // An installer error box titled "Error" with the error symbol and OK; `text` is UTF-8.
    virtual void ShowError(const std::string& text) = 0;
    // Closes the window that holds the clicked button (the Exit button).
    virtual void CloseWindow() = 0;
};

// Runs the action of `button`. The list errors of an inconsistent project are thrown before
// anything is started.
void MenuClick(const TMenuButton& button, const TClickContext& context, IMenuScreen& screen);
