#pragma once
// The application object. An exception that escapes an event handler ends up here and is shown in
// a message box with its text; the program carries on.

#include <QApplication>

class QKeyEvent;

#include <exception>
#include <functional>

namespace velmo {

class TApplication : public QApplication {
public:
    // Also maps the Windows faces the forms name to this system's metric twins.
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows the error report for an exception: a message box with the error's text, titled with the
// application's title.
void ShowException(const std::exception& error);
// Runs a handler, reporting any exception it throws instead of letting it reach Qt.
void Guarded(const std::function<void()>& handler);

// Gives a form's window the face its controls were placed for: MS Sans Serif, 8 points (its
// stand-in where the face is missing).
void SetFormFace(QWidget* window);

// Lets every label, check box and radio button below `root` grow to the right until its caption is
// whole: the forms are laid out for a Windows face, and a wider face must not cut their captions.
void FitCaptions(QWidget* root);

// Escape without modifiers: Cancel in a dialog, nothing in a main window.
bool IsPlainEscape(const QKeyEvent& event);

} // namespace velmo
