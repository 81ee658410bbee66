/*
 * Connects a click on a menu button to the action that works through a screen object: each click
 * makes its own screen, which shows errors over the window of the clicked part and closes that
 * window on request.
 */
#include "installer/qt/uMenuActions.h"

#include "gui/uApplication.h"
#include "gui/uCodePage.h"
#include "gui/uDialogs.h"
#include "installer/qt/fLang.h"

#include <QWidget>

namespace {

QWidget* WindowOf(QWidget* sender)
{
    // Starts at the parent, so the sender itself is never taken; a null sender gives null.
    QWidget* widget = sender ? sender->parentWidget() : nullptr;
    while (widget && !widget->isWindow())
        widget = widget->parentWidget();
    return widget;
}

// The screen of one click: everything it shows belongs to the window of the clicked part.
class TSenderScreen : public IMenuScreen {
public:
    explicit TSenderScreen(QWidget* clicked) : sender(clicked) {}

    std::uint8_t AskLanguage(std::uint8_t textLanguage, const TLanguageList& languages) override
    {
        // The leading `::` picks the free function; without it this method would call itself.
        return ::AskLanguage(textLanguage, languages);
    }
    void ShowError(const std::string& text) override
    {
        Dialogs().Error(WindowOf(sender), QString::fromStdString(text));
    }
    void CloseWindow() override
    {
        if (QWidget* window = WindowOf(sender))
            window->close();
    }

private:
    QWidget* sender;
};

} // namespace

void MenuClick(const TMenuButton& button, QWidget* sender, const TClickContext& context)
{
    Guarded([&] {
        TSenderScreen screen(sender);
        MenuClick(button, context, screen);
    });
}

void MenuMouseDown(const TMenuButton& button, QWidget* sender, const TClickContext& context)
{
    MenuClick(button, sender, context);
}
