#include "installer/qt/uMenuActions.h"

#include "installer/qt/fLang.h"
#include "gui/uApplication.h"
#include "gui/uCodePage.h"
#include "gui/uDialogs.h"
#include "project/uActions.h"
#include "project/uLaunch.h"

#include <QWidget>

namespace {

QWidget* WindowOf(QWidget* sender)
{
    QWidget* widget = sender ? sender->parentWidget() : nullptr;
    while (widget && !widget->isWindow())
        widget = widget->parentWidget();
    return widget;
}

void ShowError(QWidget* sender, const std::string& text)
{
    QWidget* window = WindowOf(sender);
    Dialogs().Error(window, FromAnsi(text, CharsetOfLanguage(CurrentLanguage)));
}

void Carry(const TClickOutcome& outcome, QWidget* sender, const TClickContext& context)
{
    switch (outcome.Kind) {
    case TClickKind::ckNothing:
        break;
    case TClickKind::ckRun:
        if (!RunCommand(outcome.Target) && outcome.ReportFailure)
            ShowError(sender, outcome.FailureText);
        break;
    case TClickKind::ckOpen:
        if (!OpenWithShell(outcome.Target) && outcome.ReportFailure)
            ShowError(sender, outcome.FailureText);
        break;
    case TClickKind::ckAskLanguage:
        Carry(ClickAfterLanguage(outcome, AskLanguage(context.CurrentLanguage, outcome.Languages), context), sender,
              context);
        break;
    case TClickKind::ckError:
        ShowError(sender, outcome.Target);
        break;
    case TClickKind::ckClose:
        if (QWidget* window = WindowOf(sender))
            window->close();
        break;
    }
}

} // namespace

void MenuClick(const TMenuButton& button, QWidget* sender)
{
    Guarded([&] {
        const TClickContext context{Project(), CurrentLanguage, platform::Platform()};
        Carry(ClickOutcome(button, context), sender, context);
    });
}

void MenuMouseDown(const TMenuButton& button, QWidget* sender)
{
    MenuClick(button, sender);
}
