#pragma once
// Every modal interaction of the program goes through this interface: production shows the real
// Qt dialogs, tests install a subclass that answers them.

#include <QMessageBox>
#include <QString>

#include <memory>

class QDialog;
class QWidget;

namespace velmo {

class TMessageBox;

class TDialogs {
public:
    virtual ~TDialogs() = default;

    // A message box; returns the button pressed.
    virtual QMessageBox::StandardButton Message(QWidget* parent, const QString& title, const QString& text,
                                                QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton);
    // Shows one of the program's own dialogs or windows modally; returns its result code.
    virtual int Exec(QDialog& dialog);
    // File dialogs; an empty text when cancelled. The save dialog proposes `proposedName`, asks
    // before overwriting, and appends `defaultSuffix` to a name typed without one.
    virtual QString OpenFileName(QWidget* parent, const QString& caption, const QString& filter);
    virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& filter,
                                 const QString& proposedName = QString(), const QString& defaultSuffix = QString());
    // A folder dialog starting at `start`; an empty text when cancelled.
    virtual QString FolderName(QWidget* parent, const QString& caption, const QString& start);

    // The message box that Message shows: every sentence of `text` kept on one line where the
    // screen allows, so that lines break between sentences only.
    static std::unique_ptr<TMessageBox> MakeMessageBox(QWidget* parent, const QString& title, const QString& text,
                                                       QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                                       QMessageBox::StandardButton defaultButton);

    // An installer error box: titled "Error", error symbol, OK only.
    void Error(QWidget* parent, const QString& text);
};

// The dialogs in use: the real ones unless a test replaced them.
TDialogs& Dialogs();
// Replaces them (nullptr restores the real ones). The caller keeps ownership.
void SetDialogs(TDialogs* replacement);

} // namespace velmo
