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
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    };

    FakeDialogs() { SetDialogs(this); }
    ~FakeDialogs() override { SetDialogs(nullptr); }
    FakeDialogs(const FakeDialogs&) = delete;
    FakeDialogs& operator=(const FakeDialogs&) = delete;

    // Answers, taken in order; when empty, messages answer `defaultAnswer` and dialogs are rejected.
    std::deque<QMessageBox::StandardButton> messageAnswers;
    QMessageBox::StandardButton defaultAnswer = QMessageBox::Ok;
    std::deque<std::function<int(QDialog&)>> dialogHandlers;
    std::deque<QString> openFileNames;
    std::deque<QString> saveFileNames;
    std::deque<QString> folderNames;

    std::vector<MessageCall> messages;
    std::vector<QString> execedDialogs;       // objectNames of the dialogs shown
    std::vector<QString> saveDialogProposals; // the name each save dialog proposed

    QMessageBox::StandardButton Message(QWidget*, const QString& title, const QString& text, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton) override
    {
        messages.push_back({title, text, icon, buttons});
        if (messageAnswers.empty())
            return defaultAnswer;
        auto answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }
    int Exec(QDialog& dialog) override
    {
        execedDialogs.push_back(dialog.objectName());
        if (dialogHandlers.empty())
            return QDialog::Rejected;
        auto handler = std::move(dialogHandlers.front());
        dialogHandlers.pop_front();
        return handler(dialog);
    }
    QString OpenFileName(QWidget*, const QString&, const QString&) override { return Take(openFileNames); }
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString& proposedName, const QString&) override
    {
        saveDialogProposals.push_back(proposedName);
        return Take(saveFileNames);
    }

    QString FolderName(QWidget*, const QString&, const QString&) override { return Take(folderNames); }

private:
    static QString Take(std::deque<QString>& answers)
    {
        if (answers.empty())
            return {};
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace velmo
