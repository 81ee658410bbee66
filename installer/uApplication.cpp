/*
 * Shows exceptions that leave an event handler or a guarded callback in a message box, so that
 * they do not unwind through Qt's event loop. An event whose handler threw is reported as not
 * handled.
 */
#include "installer/uApplication.h"

#include "installer/uDialogs.h"

#include <QApplication>
#include <QKeyEvent>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(std::runtime_error("Unknown error"));
    }
    return false;
}

void ShowException(const std::exception& error)
{
    Dialogs().Message(QApplication::activeWindow(), QApplication::applicationName(),
                      QString::fromLocal8Bit(error.what()), QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok);
}

void Guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(std::runtime_error("Unknown error"));
    }
}

// Escape together with Shift, Ctrl or Alt does not count, because the modifiers must be empty.
bool IsPlainEscape(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier;
}
