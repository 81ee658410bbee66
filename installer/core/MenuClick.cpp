/*
 * Decides what a click means, then carries out that outcome through the system or the front end's
 * screen.
 */
#include "installer/core/MenuClick.h"

#include "menu/Launch.h"
#include "project/Languages.h"

namespace velmo {

namespace {

void Carry(const TClickOutcome& outcome, const TClickContext& context, const TMenuScreen& screen)
{
    switch (outcome.Kind) {
    case TClickKind::ckNothing: break;
    case TClickKind::ckRun:
        // The command is started in either case; the flag only governs whether a failure is shown.
        if (!RunCommand(context.System, outcome.Program, outcome.Target) && outcome.ReportFailure)
            screen.ShowErrorBox(outcome.FailureText);
        break;
    case TClickKind::ckOpen:
        if (!OpenWithShell(context.System, outcome.Target) && outcome.ReportFailure)
            screen.ShowErrorBox(outcome.FailureText);
        break;
    case TClickKind::ckAskLanguage: {
        const std::uint8_t chosen = screen.AskForLanguage(context.CurrentLanguage, outcome.Languages);
        // The answer, 0 for a cancelled dialog included, yields a new outcome that goes through
        // this same switch, so it can run, open or report like a direct click.
        Carry(ClickAfterLanguage(outcome, chosen, context), context, screen);
        break;
    }
    // For this kind the target holds the message itself.
    case TClickKind::ckError: screen.ShowErrorBox(outcome.Target); break;
    case TClickKind::ckClose: screen.CloseMenuWindow(); break;
    }
}

} // namespace

void MenuClick(const TMenuButton& button, const TClickContext& context, const TMenuScreen& screen)
{
    Carry(ClickOutcome(button, context), context, screen);
}

} // namespace velmo
