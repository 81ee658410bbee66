/*
 * Exceptions thrown by event handlers, by timer callbacks and inside Guarded have to end as
 * message boxes instead of unwinding through the caller. Each test creates FakeDialogs before
 * anything can throw, so that the boxes are collected in Messages, and then reads them back in the
 * order of the throws. The first two tests need a running event loop to deliver their events,
 * while the last calls Guarded directly.
 */
#include "support/FakeDialogs.h"

#include "gui/Application.h"
#include "project/Errors.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>

namespace velmo {

namespace {

// An object whose handler of user events runs the given code.
class TThrowingObject : public QObject {
public:
    std::function<void()> Handler;
    int Handled = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        // Counted before the handler runs, so an event whose handler throws still counts.
        ++Handled;
        if (Handler)
            Handler();
        return true;
    }
};

TEST(ErrorReport, AnErrorInAnEventHandlerIsShownWithItsTextAndTheProgramCarriesOn)
{
    // A plain QApplication would let the exception leave processEvents, so the test stops here if
    // the application object is of another type.
    ASSERT_NE(dynamic_cast<TApplication*>(QApplication::instance()), nullptr);
    FakeDialogs dialogs;
    QApplication::setApplicationName(QStringLiteral("Velmo Software Installer"));
    TThrowingObject object;
    object.Handler = [] { throw EListError(3); };

    QApplication::postEvent(&object, new QEvent(QEvent::User));
    QApplication::postEvent(&object, new QEvent(QEvent::User));
    QApplication::processEvents();

    EXPECT_EQ(object.Handled, 2) << "the second event is still handled";
    ASSERT_EQ(dialogs.Messages.size(), 2u);
    EXPECT_EQ(dialogs.Messages[0].Text, "List index out of bounds (3)");
    EXPECT_EQ(dialogs.Messages[0].Title, "Velmo Software Installer");
    EXPECT_EQ(dialogs.Messages[0].Icon, QMessageBox::Critical);
    EXPECT_EQ(dialogs.Messages[0].Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

TEST(ErrorReport, ErrorsOfTimersAndSlotsReachTheReportToo)
{
    FakeDialogs dialogs;
    bool after = false;
    QTimer::singleShot(0, [] { throw EReadError(); });
    // An int is not a std::exception, so a catch of that type alone would miss it.
    QTimer::singleShot(0, [] { throw 42; });
    QTimer::singleShot(0, [&] { after = true; });
    // Without this exit exec would not return.
    QTimer::singleShot(0, [] { QApplication::exit(0); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(after);
    ASSERT_EQ(dialogs.Messages.size(), 2u);
    EXPECT_EQ(dialogs.Messages[0].Text, "Stream read error");
    EXPECT_FALSE(dialogs.Messages[1].Text.isEmpty()) << "an error of no known kind is still reported";
}

TEST(ErrorReport, GuardedReportsInsteadOfThrowing)
{
    FakeDialogs dialogs;
    EXPECT_NO_THROW(Guarded([] { throw EConvertError("x1"); }));
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Text, "'x1' is not a valid integer value");
}

} // namespace

} // namespace velmo
