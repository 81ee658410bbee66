// The program's message boxes break lines between sentences only.
#include "gui/MessageBox.h"
#include "gui/Dialogs.h"
#include "project/InstallerTexts.h"
#include "project/Languages.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>

#include <gtest/gtest.h>

namespace velmo {

namespace {

// The number of lines the box's text takes.
int Lines(const QString& text)
{
    auto box = TDialogs::MakeMessageBox(nullptr, QStringLiteral("Velmo Software Installer Designer"), text,
                                        QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                        QMessageBox::Yes);
    box->show();
    QCoreApplication::processEvents();
    auto* label = box->TextLabel();
    EXPECT_NE(label, nullptr);
    if (!label)
        return 0;
    const int lineHeight = QFontMetrics(label->font()).lineSpacing();
    return (label->height() + lineHeight / 2) / lineHeight;
}

TEST(MessageBox, TheSavePromptKeepsItsPathAndQuestionMarkOnOneLine)
{
    // Wider than half the test screen (800 pixels), as a path of the user's folders is.
    const QString path = QStringLiteral("/home/someone/Velmo/VS-1200 Deluxe/Setup.dat");
    EXPECT_EQ(Lines(QStringLiteral("Do you want to save the changes to the file ") + path + QStringLiteral(" ?")), 1);
}

TEST(MessageBox, EscapeAnswersCancelOrTheOnlyButton)
{
    for (auto [buttons, expected] :
         {std::pair{QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel},
          std::pair{QMessageBox::StandardButtons(QMessageBox::Ok), QMessageBox::Ok}}) {
        auto box = TDialogs::MakeMessageBox(nullptr, QStringLiteral("Error"), QStringLiteral("Text"),
                                            QMessageBox::Critical, buttons, QMessageBox::NoButton);
        box->show();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(box.get(), &escape);
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(box->Answer(), expected);
    }
}

TEST(MessageBox, ALongMessageBreaksBetweenItsSentences)
{
    // Installer text 14: two sentences, too wide for one line together.
    EXPECT_EQ(Lines(QString::fromLatin1(InstallerText(1, 14).c_str())), 2);
    EXPECT_EQ(Lines(QStringLiteral("First line.\nSecond line")), 2);
    EXPECT_EQ(Lines(QStringLiteral("Error reading file /tmp/a  b.dat")), 1);
}

} // namespace

} // namespace velmo
