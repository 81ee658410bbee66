#pragma once
// The Installation Buttons tab's editor, on the document: selecting, adding, deleting and moving
// the designer's buttons, and what a language row's "..." button tells about its commands. Names,
// titles and hints are stored through the field table (DesignerFields.h).

#include "designer/core/DesignerDocument.h"

#include <string>

namespace velmo {

// Selects row `row` (-1: none). Never marks the project as changed.
void SelectButton(TDesignerDocument& document, int row);
// Appends a new installation button named "Installation Button <n>" (the smallest n no name takes,
// blind to the case of a-z) with an entry per button language whose action word is installer
// text 1; selects it and marks the project as changed.
void AddButton(TDesignerDocument& document);
// Deletes the selected button and selects the row that takes its place, or the one above; nothing
// without a selection.
void DeleteButton(TDesignerDocument& document);
// Moves the selected button one place up (-1) or down (+1) in the menu's order; false when it
// cannot move.
bool MoveButton(TDesignerDocument& document, int step);
bool CanMoveButton(const TDesignerDocument& document, int step);
// The tooltip (and accessible name) of the button that moves the selection up (-1) or down (+1).
std::string MoveButtonTip(int step);

// The name of a language row (UTF-8).
std::string LanguageRowName(const TDesignerDocument& document, int row);
// What a row's "..." button tells about the commands of its language (UTF-8), for its tooltip.
std::string CommandsHint(const TDesignerDocument& document, const TMenuButton& button, int row);

} // namespace velmo
