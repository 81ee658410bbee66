/*
 * Decides what a click means through ClickOutcome, then carries that outcome out by starting a
 * program, opening a target or calling the screen. A failed start is shown only if the outcome
 * asks for a report.
 */
#include "installer/core/uMenuClick.h"

#include "project/uLanguages.h"
#include "project/uLaunch.h"

namespace {

void Carry(const TClickOutcome& outcome, const TClickContext& context, IMenuScreen& screen)
{
    switch (outcome.Kind) {
    case TClickKind::ckNothing: break;
    case TClickKind::ckRun:
        if (!RunCommand(outcome.Program, outcome.Target) && outcome.ReportFailure)
            screen.ShowError(outcome.FailureText);
        break;
    case TClickKind::ckOpen:
        if (!OpenWithShell(outcome.Target) && outcome.ReportFailure)
            screen.ShowError(outcome.FailureText);
        break;
    case TClickKind::ckAskLanguage: {
        const std::uint8_t chosen = screen.AskLanguage(context.CurrentLanguage, outcome.Languages);
        // The answer, 0 for a cancelled dialog included, yields a second outcome, which goes
        // through the same switch.
        Carry(ClickAfterLanguage(outcome, chosen, context), context, screen);
        break;
    }
    case TClickKind::ckError: screen.ShowError(outcome.Target); break;
    case TClickKind::ckClose: screen.CloseWindow(); break;
    }
}

} // namespace

void MenuClick(const TMenuButton& button, const TClickContext& context, IMenuScreen& screen)
{
    Carry(ClickOutcome(button, context), context, screen);
}
