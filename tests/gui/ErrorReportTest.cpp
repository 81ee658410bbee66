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
    std::function<void()> handler;
    int handled = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++handled;
        if (handler)
            handler();
        return true;
    }
};

TEST(ErrorReport, AnErrorInAnEventHandlerIsShownWithItsTextAndTheProgramCarriesOn)
{
    ASSERT_NE(dynamic_cast<TApplication*>(QApplication::instance()), nullptr);
    FakeDialogs dialogs;
    QApplication::setApplicationName(QStringLiteral("Velmo Software Installer"));
    TThrowingObject object;
    object.handler = [] { throw EListError(3); };

    QApplication::postEvent(&object, new QEvent(QEvent::User));
    QApplication::postEvent(&object, new QEvent(QEvent::User));
    QApplication::processEvents();

    EXPECT_EQ(object.handled, 2) << "the second event is still handled";
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].text, "List index out of bounds (3)");
    EXPECT_EQ(dialogs.messages[0].title, "Velmo Software Installer");
    EXPECT_EQ(dialogs.messages[0].icon, QMessageBox::Critical);
    EXPECT_EQ(dialogs.messages[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

TEST(ErrorReport, ErrorsOfTimersAndSlotsReachTheReportToo)
{
    FakeDialogs dialogs;
    bool after = false;
    QTimer::singleShot(0, [] { throw EReadError(); });
    QTimer::singleShot(0, [] { throw 42; });
    QTimer::singleShot(0, [&] { after = true; });
    QTimer::singleShot(0, [] { QApplication::exit(0); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(after);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].text, "Stream read error");
    EXPECT_FALSE(dialogs.messages[1].text.isEmpty()) << "an error of no known kind is still reported";
}

TEST(ErrorReport, GuardedReportsInsteadOfThrowing)
{
    FakeDialogs dialogs;
    EXPECT_NO_THROW(Guarded([] { throw EConvertError("x1"); }));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "'x1' is not a valid integer value");
}

} // namespace

} // namespace velmo
