#pragma once
// The operating-systems dialog's data: which systems the project gives a start-command column, in
// the columns' order. Every system of the catalogue is a row, ticked when the project has its
// column; a system without a column sits where ticking it would put the column (after the last
// column of a lower code), so the rows read as the columns will. What may be unticked, and what
// is asked first, is decided here; storing moves every button's commands with their columns.

#include "designer/core/DesignerDocument.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velmo {

struct TSystemColumnRow {
    std::uint8_t Code = 0;
    std::string Name;         // UTF-8; "Unknown (code 40)" outside the catalogue
    int Column = -1;          // the project's column it is, or -1 for a system without one
    bool Ticked = false;      // the column is (or will be) in the project
    bool HasCommands = false; // some button has a start command in this column
};

struct TSystemColumnsForm {
    std::vector<TSystemColumnRow> Rows;
};

// The code of the column older copies of the installer take on every Windows since XP.
inline constexpr std::uint8_t KeptSystemCode = 6;

TSystemColumnsForm LoadSystemColumns(const TDesignerDocument& document);

// What unticking row `row` asks of the user.
enum class TUntickRule {
    Free,     // nothing to lose: untick it
    AskFirst, // the column holds start commands: untick it only when the user agrees
    Refused,  // the last column older installers take: it stays
};
TUntickRule UntickRule(const TSystemColumnsForm& form, int row);
// The question before unticking a column with commands, and the message of a refusal (UTF-8).
std::string UntickQuestion(const TSystemColumnsForm& form, int row);
std::string UntickRefusal(const TSystemColumnsForm& form, int row);

// The user ticks or unticks row `row`: an untick the rule refuses is told through `tell`, one that
// asks first goes through only when `ask` (a Yes/No question) answers Yes. The row's tick as it
// ends, which the list then shows.
bool TickSystemRow(TSystemColumnsForm& form, int row, bool ticked, const std::function<bool(const std::string&)>& ask,
                   const std::function<void(const std::string&)>& tell);

// The dialog's caption.
inline constexpr const char* SystemColumnsCaption = "Operating Systems";

// Makes the ticked rows the project's columns, in row order: every button's commands move with
// their column, a removed column's commands go, a new column starts empty. True (and the project
// marked as changed) when the columns changed.
bool StoreSystemColumns(TDesignerDocument& document, const TSystemColumnsForm& form);

} // namespace velmo
