/*
 * Runs the core's MenuClick for a clicked button, on a screen made of callbacks tied to the
 * clicked part. Each callback that needs the window looks it up when it is called, not when the
 * click starts. The press handler takes the same path as the click.
 */
#include "installer/qt/MenuActions.h"

#include "gui/Application.h"
#include "gui/CodePage.h"
#include "gui/Dialogs.h"
#include "installer/qt/LanguageDialog.h"

#include <QWidget>

namespace velmo {

namespace {

// The search starts at the parent, so a sender that is itself a window is not found; a null sender
// gives null.
QWidget* WindowOf(QWidget* sender)
{
    QWidget* widget = sender ? sender->parentWidget() : nullptr;
    while (widget && !widget->isWindow())
        widget = widget->parentWidget();
    return widget;
}

// The screen of one click: everything it shows belongs to the window of the clicked part.
TMenuScreen SenderScreen(QWidget* sender)
{
    TMenuScreen screen;
    screen.AskForLanguage = [](std::uint8_t textLanguage, const TLanguageList& languages) {
        return AskLanguage(textLanguage, languages);
    };
    screen.ShowErrorBox = [sender](const std::string& text) {
        Dialogs().Error(WindowOf(sender), QString::fromStdString(text));
    };
    screen.CloseMenuWindow = [sender] {
        if (QWidget* window = WindowOf(sender))
            window->close();
    };
    return screen;
}

} // namespace

void ClickMenuButton(const TMenuButton& button, QWidget* sender, const TClickContext& context)
{
    Guarded([&] { MenuClick(button, context, SenderScreen(sender)); });
}

void MenuMouseDown(const TMenuButton& button, QWidget* sender, const TClickContext& context)
{
    ClickMenuButton(button, sender, context);
}

} // namespace velmo
