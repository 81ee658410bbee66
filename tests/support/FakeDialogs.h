/*
 * Registers itself through SetDialogs on construction and clears that on destruction, so the
 * object has to live as long as the code that asks. A test fills the answer queues first, runs the
 * code, then reads the records. Messages, dialogs and save requests are recorded before they are
 * answered; open-file and folder requests leave no record.
 */
#pragma once
// Answers the program's modal interactions in tests and records what was asked.

#include "gui/Dialogs.h"

#include <QDialog>
#include <QString>

#include <deque>
#include <functional>
#include <vector>

namespace velmo {

class FakeDialogs : public TDialogs {
public:
    struct MessageCall {
        QString Title;
        QString Text;
        QMessageBox::Icon Icon;
        QMessageBox::StandardButtons Buttons;
    };

    FakeDialogs() { SetDialogs(this); }
    ~FakeDialogs() override { SetDialogs(nullptr); }
    // A copy's destructor would clear the registration while the original is still in use.
    FakeDialogs(const FakeDialogs&) = delete;
    FakeDialogs& operator=(const FakeDialogs&) = delete;

    // Answers, taken in order; when empty, messages answer `defaultAnswer` and dialogs are rejected.
    std::deque<QMessageBox::StandardButton> MessageAnswers;
    QMessageBox::StandardButton DefaultAnswer = QMessageBox::Ok;
    // A handler can work the dialog's widgets; what it returns becomes Exec's result, for example
    // QDialog::Accepted.
    std::deque<std::function<int(QDialog&)>> DialogHandlers;
    std::deque<QString> OpenFileNames;
    std::deque<QString> SaveFileNames;
    std::deque<QString> FolderNames;

    std::vector<MessageCall> Messages;
    std::vector<QString> ExecedDialogs;       // objectNames of the dialogs shown
    std::vector<QString> SaveDialogProposals; // the name each save dialog proposed

    QMessageBox::StandardButton Message(QWidget*, const QString& title, const QString& text, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton) override
    {
        Messages.push_back({title, text, icon, buttons});
        if (MessageAnswers.empty())
            return DefaultAnswer;
        auto answer = MessageAnswers.front();
        MessageAnswers.pop_front();
        return answer;
    }
    int Exec(QDialog& dialog) override
    {
        ExecedDialogs.push_back(dialog.objectName());
        if (DialogHandlers.empty())
            return QDialog::Rejected;
        // Taken off the queue before it runs, so a handler that leads to another Exec meets the
        // next handler, not itself.
        auto handler = std::move(DialogHandlers.front());
        DialogHandlers.pop_front();
        return handler(dialog);
    }
    QString OpenFileName(QWidget*, const QString&, const QString&) override { return Take(OpenFileNames); }
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString& proposedName, const QString&) override
    {
        SaveDialogProposals.push_back(proposedName);
        return Take(SaveFileNames);
    }

    QString FolderName(QWidget*, const QString&, const QString&) override { return Take(FolderNames); }

private:
    static QString Take(std::deque<QString>& answers)
    {
        // A null string is also what QFileDialog gives when the user cancels.
        if (answers.empty())
            return {};
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace velmo
