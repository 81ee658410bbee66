/*
 * Decides what a click on a menu button leads to, without doing it: the result is a TClickOutcome
 * that tells the caller what to run, open, report or ask. ClickOutcome chooses by button type.
 * When several languages are possible it returns a question, and the caller passes that same
 * outcome with the answer to ClickAfterLanguage, which finishes the decision. Stored texts are
 * 8-bit in a language's code page and become UTF-8 on the way into an outcome.
 */
#include "menu/Actions.h"

#include "menu/StartCommand.h"
#include "platform/Platform.h"
#include "project/CodePages.h"
#include "project/Errors.h"
#include "project/InstallerTexts.h"
#include "project/OperatingSystems.h"
#include "project/WebSite.h"

#include <algorithm>

namespace velmo {

namespace {

// Installer texts of the messages.
constexpr int ProgramNotFoundText = 12;
constexpr int ManualNotFoundText = 13;
constexpr int NoBrowserText = 14;

// An installer text of the menu's language, as UTF-8 for the message boxes.
std::string Message(const TClickContext& context, int number)
{
    // The text and its code page must come from the same language, or accented letters would be
    // converted wrongly.
    return AnsiToUtf8(InstallerText(context.CurrentLanguage, number), CodePageOfLanguage(context.CurrentLanguage));
}

// `program` and `commandLine` in UTF-8.
TClickOutcome Run(const std::string& program, const std::string& commandLine, bool reportFailure,
                  const TClickContext& context)
{
    TClickOutcome outcome;
    outcome.Kind = TClickKind::ckRun;
    outcome.Program = program;
    outcome.Target = commandLine;
    outcome.ReportFailure = reportFailure;
    // The failure text is prepared in advance, in the menu's current language, because the attempt
    // to start comes later.
    if (reportFailure)
        outcome.FailureText = Message(context, ProgramNotFoundText) + " " + context.System.DisplayPath(commandLine);
    return outcome;
}

// A start command of the button (trimmed, as written, in the code page of `language`), read as the
// check reads it and started from the program drive.
TClickOutcome RunStartCommand(const std::string& command, std::uint8_t language, const TClickContext& context)
{
    const std::string drive = context.System.ProgramDrive();
    // The split is given a way to test for files on the drive, as a path containing blanks cannot
    // be told from a program with arguments by its text alone. The paths it tests are relative to
    // the drive, and so is the program it returns.
    const TStartCommand split =
        SplitStartCommand(AnsiToUtf8(command, CodePageOfLanguage(language)),
                          [&](const std::string& discPath) { return context.System.FileExists(drive + discPath); });
    return Run(drive + split.Program, StartCommandLine(drive, split), true, context);
}

TClickOutcome Open(const std::string& address, const TClickContext& context)
{
    TClickOutcome outcome;
    outcome.Kind = TClickKind::ckOpen;
    outcome.Target = address;
    outcome.ReportFailure = true;
    outcome.FailureText = Message(context, NoBrowserText);
    return outcome;
}

TClickOutcome Error(const std::string& text)
{
    TClickOutcome outcome;
    outcome.Kind = TClickKind::ckError;
    outcome.Target = text;
    return outcome;
}

TClickOutcome Ask(const TLanguageList& languages, TButtonType button)
{
    TClickOutcome outcome;
    outcome.Kind = TClickKind::ckAskLanguage;
    outcome.Languages = languages;
    outcome.AskingButton = button;
    return outcome;
}

// Nothing to run gives an empty outcome. One command, or several that are equal, starts at once;
// the language is asked only when the answer makes a difference.
TClickOutcome Installation(const TMenuButton& button, const TClickContext& context)
{
    const std::string drive = context.System.ProgramDrive();
    const int column = SystemColumn(context.Project.OperatingSystems, context.System.Version());
    const std::vector<TInstallCommand> commands =
        InstallationCommands(button, context.Project.ButtonLanguages.Count(), column, drive);
    if (commands.empty())
        return {};
    const std::string& first = commands.front().CommandLine;
    // Compares the lower-cased, trimmed form, so "\Setup.exe" and "\SETUP.EXE " count as the same
    // command.
    const bool allEqual = std::all_of(commands.begin(), commands.end(),
                                      [&](const TInstallCommand& command) { return command.CommandLine == first; });
    if (allEqual)
        return RunStartCommand(commands.front().Command, commands.front().Language, context);
    TLanguageList offered;
    for (const auto& command : commands)
        offered.Add(command.Language);
    TClickOutcome outcome = Ask(offered, btInstallation);
    // CommandLines runs parallel to the offered languages: ClickAfterLanguage uses a language's
    // position in one as the index into the other. Both loops therefore have to visit the commands
    // in the same order.
    for (const auto& command : commands)
        outcome.CommandLines.push_back(command.Command);
    return outcome;
}

// The manual of one language in the reader, once both are known to be on the disc. The reader's
// failure to start is not reported.
TClickOutcome Manual(std::uint8_t language, const TClickContext& context)
{
    auto& system = context.System;
    const std::string drive = system.ProgramDrive();
    const std::string manual =
        drive + AnsiToUtf8(ManualFileName(context.Project.ProductNumber, language), TCodePage::Western1252);
    const std::string reader = drive + AnsiToUtf8(context.Project.AcrobatReaderLocation, TCodePage::Western1252);
    // The reader is tested first: a missing reader is reported even when the manual is missing too.
    if (!system.FileExists(reader))
        return Error(Message(context, ProgramNotFoundText) + " " + system.DisplayPath(reader));
    if (!system.FileExists(manual))
        return Error(Message(context, ManualNotFoundText) + " " + system.DisplayPath(manual));
    // Quoted, so that a folder or product number with blanks still names the right files.
    return Run(reader, QuoteArgument(reader) + " " + QuoteArgument(manual), false, context);
}

// With no manual the click does nothing, with one it opens directly, and with more the language is
// asked first.
TClickOutcome ManualClick(const TClickContext& context)
{
    const TLanguageList& languages = context.Project.ManualLanguages;
    if (languages.Count() == 0)
        return {};
    if (languages.Count() == 1)
        return Manual(languages.Items(0), context);
    return Ask(languages, btManual);
}

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

} // namespace

// Works on bytes, not characters, so a character of several bytes becomes several groups. "A 1/2"
// becomes "A%201%2F2".
std::string PercentEncode(const std::string& text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string result;
    for (char c : text) {
        // Where char is signed, a byte above 127 would be negative and the shift below would give
        // a negative index into hex.
        auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            result += c;
        } else {
            result += '%';
            result += hex[byte >> 4];
            result += hex[byte & 0x0F];
        }
    }
    return result;
}

// Follows the quoting rules by which Windows programs commonly split their command line.
// Backslashes are held back and counted until the next character shows whether they need doubling.
// One backslash followed by a quote is written as 1 * 2 + 1 = 3 backslashes and the quote.
std::string QuoteArgument(const std::string& text)
{
    std::string result = "\"";
    std::size_t backslashes = 0;
    for (char c : text) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count only before a quote: there they are doubled, and the quote escaped.
        if (c == '"')
            result.append(backslashes * 2 + 1, '\\');
        else
            result.append(backslashes, '\\');
        backslashes = 0;
        result += c;
    }
    // Before the closing quote as well.
    result.append(backslashes * 2, '\\');
    result += '"';
    return result;
}

// One entry for each language row that has a command; blank rows are left out, so an entry's
// position may differ from its row. The row is kept in the entry for that reason.
std::vector<TInstallCommand> InstallationCommands(const TMenuButton& button, int buttonLanguages, int column,
                                                  const std::string& programDrive)
{
    std::vector<TInstallCommand> commands;
    for (int row = 0; row < buttonLanguages; ++row) {
        const std::string& osDependent = TMenuButton::Entry(button.OSDependent, row);
        // Exactly "0" selects the default command of the row. Any other entry, an empty one
        // included, selects the cell for the given system column.
        const std::string command = osDependent == "0" ? TMenuButton::Entry(button.DefaultStartCommands, row)
                                                       : button.VersionStartCommands.Cell(column, row);
        if (IsBlankText(command))
            continue;
        // Checked only after the blank test: a missing language is an error only for a row that
        // has a command.
        if (row >= button.LanguageList.Count())
            throw EListError(row);
        // The command is stored twice: lower-cased with the drive in front for comparing, and as
        // written for running.
        commands.push_back(
            {button.LanguageList.Items(row), programDrive + TrimText(LowerCaseAZ(command)), TrimText(command), row});
    }
    return commands;
}

std::string ManualFileName(const std::string& productNumber, std::uint8_t language)
{
    // The leading backslash lets the caller put the drive directly in front.
    return "\\manual\\" + productNumber + "_" + LanguageFileCode(language) + ".pdf";
}

std::string RegistrationAddress(const std::string& productNumber)
{
    // The number is encoded so that characters such as "&" or "#" in it cannot end the parameter
    // early.
    return WebSiteAddress() + "/customercare/default.htm?artnr=" + PercentEncode(productNumber) + "&installer=1";
}

std::string ProductsAddress()
{
    return WebSiteAddress() + "/products";
}

TClickOutcome ClickOutcome(const TMenuButton& button, const TClickContext& context)
{
    switch (button.ButtonType()) {
    case btInstallation: return Installation(button, context);
    case btRegistration: return Open(RegistrationAddress(context.Project.ProductNumber), context);
    case btGotoProducts: return Open(ProductsAddress(), context);
    case btManual: return ManualClick(context);
    case btExit: {
        TClickOutcome outcome;
        outcome.Kind = TClickKind::ckClose;
        return outcome;
    }
    }
    // A type byte above 4 is read as stored; such a button does nothing.
    return {};
}

// Completes a question asked by ClickOutcome. A cancelled dialog (language 0), an outcome that was
// no question and a language that was not offered all give an empty outcome.
TClickOutcome ClickAfterLanguage(const TClickOutcome& asked, std::uint8_t language, const TClickContext& context)
{
    if (asked.Kind != TClickKind::ckAskLanguage || language == 0)
        return {};
    const int position = asked.Languages.IndexOf(language);
    if (position < 0)
        return {};
    if (asked.AskingButton == btManual)
        return Manual(language, context);
    // Keeps the index within CommandLines, which is a separate list from the languages the
    // position was found in.
    if (position >= static_cast<int>(asked.CommandLines.size()))
        return {};
    return RunStartCommand(asked.CommandLines[static_cast<std::size_t>(position)], language, context);
}

} // namespace velmo
