/*
 * Carries out the modal interactions with real dialogs and picks which TDialogs object the program
 * talks to. Callers reach them through Dialogs(), which gives the installed replacement or else a
 * shared default object. Message boxes are built by MakeMessageBox, run, and then asked for their
 * answer.
 */
#include "gui/Dialogs.h"

#include "gui/MessageBox.h"

#include <QDialog>
#include <QFileDialog>

namespace velmo {

namespace {
// Not owned; null selects the real dialogs.
TDialogs* current = nullptr;
}

std::unique_ptr<TMessageBox> TDialogs::MakeMessageBox(QWidget* parent, const QString& title, const QString& text,
                                                      QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                                      QMessageBox::StandardButton defaultButton)
{
    return std::make_unique<TMessageBox>(icon, title, text, buttons, defaultButton, parent);
}

QMessageBox::StandardButton TDialogs::Message(QWidget* parent, const QString& title, const QString& text,
                                              QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton)
{
    auto box = MakeMessageBox(parent, title, text, icon, buttons, defaultButton);
    // Run directly and not through Exec, so a subclass that overrides Exec alone does not
    // intercept message boxes.
    box->exec();
    return box->Answer();
}

int TDialogs::Exec(QDialog& dialog)
{
    return dialog.exec();
}

QString TDialogs::OpenFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString TDialogs::SaveFileName(QWidget* parent, const QString& caption, const QString& filter,
                               const QString& proposedName, const QString& defaultSuffix)
{
    // Built by hand because the static getSaveFileName takes no default suffix.
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (!proposedName.isEmpty())
        dialog.selectFile(proposedName);
    // Cancelling and an empty selection look alike to the caller: an empty text.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString TDialogs::FolderName(QWidget* parent, const QString& caption, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, caption, start);
}

void TDialogs::Error(QWidget* parent, const QString& text)
{
    // Error is not virtual; it passes through the virtual Message, so a subclass that answers
    // Message answers this box as well.
    Message(parent, QStringLiteral("Error"), text, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok);
}

TDialogs& Dialogs()
{
    static TDialogs real;
    return current ? *current : real;
}

void SetDialogs(TDialogs* replacement)
{
    // The replacement must outlive its use: call this with nullptr before destroying it, or
    // Dialogs() returns a dangling reference.
    current = replacement;
}

} // namespace velmo
