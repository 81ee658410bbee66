// The highlight that follows the mouse and the keyboard, and the clicks on the parts of a button.
#include "InstallerFixture.h"

#include "installer/qt/PictureBox.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>

namespace velmo {

namespace {

const QColor Silver(192, 192, 192);
const QColor Red(255, 0, 0);

class Highlight : public InstallerFixture {
protected:
    void SetUp() override
    {
        // The base makes the project and the window, so it comes first. The buttons must be in the
        // project before Show, because the window builds its parts from them when it is shown.
        InstallerFixture::SetUp();
        AddButton("First", true);
        AddButton("Second", true);
        AddButton("Third", true);
        Show();
    }
    QWidget* Part(const char* name, int button) { return Find(QString::fromLatin1(name) + QString::number(button)); }
    // Read from the label's palette, so no drawing is needed to learn the colour.
    QColor TitleColor(int button)
    {
        return Find<QLabel>(QStringLiteral("CaptionLabel") + QString::number(button))
            ->palette()
            .color(QPalette::WindowText);
    }
    // Whether the lit lamp lies above the unlit one.
    bool Lit(int button)
    {
        // Both lamps exist all the time at the same place, and the one later in children() covers
        // the other. Lighting a button is thus a change of their order, not of their visibility.
        const QObjectList lamps = Part("RoundPanel", button)->children();
        return lamps.indexOf(Part("OnPicture", button)) > lamps.indexOf(Part("OffPicture", button));
    }
    static bool HandCursor()
    {
        // overrideCursor is null while no override is set, so it is checked before its shape is
        // read. The override belongs to the whole application, not to this window.
        return QGuiApplication::overrideCursor() &&
               QGuiApplication::overrideCursor()->shape() == Qt::PointingHandCursor;
    }
    // A widget gets the keyboard's focus only in an active window, so the tests that use the
    // keyboard call this first. The events are processed because activation may arrive later than
    // the request.
    void ActivateWindow()
    {
        window->activateWindow();
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->isActiveWindow());
    }
    static void Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Only the press is sent, and straight to the given widget whether it has the focus or
        // not. Whatever a key does must therefore happen on its press.
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(widget, &press);
    }
};

TEST_F(Highlight, NothingIsHighlightedAfterShowing)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(TitleColor(i), Silver);
        EXPECT_FALSE(Lit(i));
    }
    EXPECT_FALSE(HandCursor());
}

TEST_F(Highlight, MovesFromButtonToButtonAndEndsOnTheFrame)
{
    MoveOver(Part("CaptionLabel", 0));
    EXPECT_EQ(TitleColor(0), Red);
    EXPECT_TRUE(Lit(0));
    EXPECT_TRUE(HandCursor());
    // Highlighted gives the zero-based index of the button, and -1 when there is none.
    EXPECT_EQ(window->Menu().Highlight().Highlighted(), 0);

    MoveOver(Part("Bar", 0)); // another part of the same button changes nothing
    EXPECT_EQ(TitleColor(0), Red);
    EXPECT_TRUE(Lit(0));

    MoveOver(Part("OffPicture", 1));
    // The old button is put back before or along with the lighting of the new one, so that no two
    // buttons look highlighted at once.
    EXPECT_EQ(TitleColor(0), Silver);
    EXPECT_FALSE(Lit(0));
    EXPECT_EQ(TitleColor(1), Red);
    EXPECT_TRUE(Lit(1));
    EXPECT_TRUE(HandCursor());

    MoveOver(Part("FramePicture", 1));
    EXPECT_EQ(TitleColor(1), Silver);
    EXPECT_FALSE(Lit(1));
    EXPECT_FALSE(HandCursor());
    // The highlight and the lamp are remembered apart: Highlighted falls back to -1 while Lit
    // keeps the last index, even though the lamp itself is dark again.
    EXPECT_EQ(window->Menu().Highlight().Highlighted(), -1);
    EXPECT_EQ(window->Menu().Highlight().Lit(), 1); // the lamp stays remembered
}

TEST_F(Highlight, EndsOnTheBackgroundAndTheFixedParts)
{
    for (const char* name :
         {"imBackGround", "pnMain", "Shape2", "lblComputerProducts", "pnTop", "imSlogan", "pnTitle"}) {
        // Highlighted anew in each round, so that every named part has to end the highlight by
        // itself. The assertion keeps the checks below from passing merely because nothing was
        // lit.
        MoveOver(Part("RoundPanel", 2));
        ASSERT_EQ(TitleColor(2), Red);
        MoveOver(Find(QString::fromLatin1(name)));
        EXPECT_EQ(TitleColor(2), Silver) << name;
        EXPECT_FALSE(Lit(2)) << name;
        EXPECT_FALSE(HandCursor()) << name;
    }
}

TEST_F(Highlight, TheLanguageBoxDoesNotEndIt)
{
    MoveOver(Part("CaptionPanel", 1));
    MoveOver(Find(QStringLiteral("cmbLanguages")));
    EXPECT_EQ(TitleColor(1), Red);
    // Ends the highlight before the test does, as the hand cursor is set for the whole
    // application.
    MoveOver(Part("FramePicture", 1));
}

TEST_F(Highlight, OnceHighlightedTheTooltipIsTheActionWord)
{
    EXPECT_EQ(Part("CaptionLabel", 0)->toolTip(), QStringLiteral("Hint1"));
    // The pointer enters one part, yet the tooltips of the button's other parts change too.
    // "Hint1" and "Act1" are the texts of language 1, the one shown at the start.
    MoveOver(Part("BarEnd", 0));
    EXPECT_EQ(Part("OnPicture", 0)->toolTip(), QStringLiteral("Act1"));
    EXPECT_EQ(Part("CaptionLabel", 0)->toolTip(), QStringLiteral("Act1"));
    MoveOver(Part("FramePicture", 0));
}

TEST_F(Highlight, LeftClicksOnDiscLampsAndTitleRunTheButton)
{
    for (const char* name : {"RoundPanel", "OffPicture", "OnPicture", "CaptionPanel", "CaptionLabel"}) {
        clicks.clear();
        ClickOn(Part(name, 1), Qt::LeftButton);
        ASSERT_EQ(clicks.size(), 1u) << name;
        // Addresses are compared: the handler must get the project's own button, not a copy of it.
        EXPECT_EQ(clicks[0].Button, project.Buttons.at(1).get()) << name;
        EXPECT_EQ(clicks[0].Sender, Part(name, 1)) << name;
        // False means that the call came through ClickHandler and not through MouseDownHandler.
        EXPECT_FALSE(clicks[0].Press) << name;
        // Emptied again, so that only the right button's click can fill the list.
        clicks.clear();
        ClickOn(Part(name, 1), Qt::RightButton);
        EXPECT_TRUE(clicks.empty()) << name;
    }
}

TEST_F(Highlight, AnyPressOnTheBarOrItsEndRunsTheButton)
{
    // These two parts report through MouseDownHandler. ClickOn sends a release as well, so a count
    // of one also shows that the release adds nothing.
    for (const char* name : {"Bar", "BarEnd"}) {
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            clicks.clear();
            ClickOn(Part(name, 2), button);
            ASSERT_EQ(clicks.size(), 1u) << name;
            EXPECT_EQ(clicks[0].Button, project.Buttons.at(2).get());
            EXPECT_TRUE(clicks[0].Press);
        }
    }
    clicks.clear();
    // The frame surrounds the button but does not run it.
    ClickOn(Part("FramePicture", 2), Qt::LeftButton);
    EXPECT_TRUE(clicks.empty());
}

// A double-click is the events press, release, double-click, release: one action, not two.
TEST_F(Highlight, ADoubleClickRunsTheButtonOnce)
{
    // The list mixes parts that act on a click with parts that act on a press, since each kind
    // could count twice in its own way: by the second release or by the double-click.
    for (const char* name : {"RoundPanel", "OffPicture", "CaptionLabel", "Bar", "BarEnd"}) {
        QWidget* part = Part(name, 1);
        ASSERT_NE(part, nullptr);
        clicks.clear();
        const QPointF local(part->width() / 2.0, part->height() / 2.0);
        const QPointF global = part->mapToGlobal(local);
        // Events sent by hand are not joined into a double-click by Qt, so the second press is
        // given that type here. QWidget's own double-click handler calls the press handler, so a
        // part that acts on presses must keep the two apart.
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                          QEvent::MouseButtonRelease}) {
            const bool down = type != QEvent::MouseButtonRelease;
            // The first button is the one that caused the event, the second argument the buttons
            // held after it, so a release has none.
            QMouseEvent event(type, local, global, Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(part, &event);
        }
        EXPECT_EQ(clicks.size(), 1u) << name;
    }
}

TEST_F(Highlight, TheKeyboardMovesTheSameHighlightAndRunsTheButton)
{
    ActivateWindow();
    // The focus alone highlights the button; no mouse event has been sent yet.
    Part("RoundPanel", 0)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(TitleColor(0), Red);
    EXPECT_TRUE(Lit(0));

    Key(Part("RoundPanel", 0), Qt::Key_Down);
    EXPECT_EQ(window->focusWidget(), Part("RoundPanel", 1));
    EXPECT_EQ(TitleColor(0), Silver);
    EXPECT_EQ(TitleColor(1), Red);
    EXPECT_TRUE(Lit(1));

    // The first Up goes back from button 1 to button 0, so that the next one starts at the upper
    // end and has to wrap round to button 2.
    Key(Part("RoundPanel", 1), Qt::Key_Up);
    Key(Part("RoundPanel", 0), Qt::Key_Up); // from the first to the last
    EXPECT_EQ(TitleColor(2), Red);

    // Return and Space each run the button, which makes two entries.
    Key(Part("RoundPanel", 2), Qt::Key_Return);
    Key(Part("RoundPanel", 2), Qt::Key_Space);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].Button, project.Buttons.at(2).get());
}

TEST_F(Highlight, TabGoesRoundTheLanguageBoxAndTheButtonsWithAVisibleMark)
{
    ActivateWindow();
    QWidget* box = Find(QStringLiteral("cmbLanguages"));
    QWidget* mark = Find(QStringLiteral("FocusMark"));
    // Starts at the language box, so that the first Tab has to reach button 0.
    box->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> visited;
    for (int i = 0; i < 4; ++i) {
        // Sent to the widget that has the focus at this moment, since each Tab moves it on.
        Key(window->focusWidget(), Qt::Key_Tab);
        visited.push_back(window->focusWidget());
        if (i == 0) {
            EXPECT_TRUE(mark->isVisible());
            EXPECT_TRUE(Part("FramePicture", 0)->geometry().contains(mark->geometry()));
        }
    }
    // Four steps close the ring: the three buttons in order and then the box again.
    EXPECT_EQ(visited,
              (std::vector<QWidget*>{Part("RoundPanel", 0), Part("RoundPanel", 1), Part("RoundPanel", 2), box}));
    EXPECT_EQ(window->Menu().Highlight().Highlighted(), -1); // leaving the buttons by Tab ends the highlight
    EXPECT_FALSE(mark->isVisible());

    Key(box, Qt::Key_Backtab); // Shift+Tab: from the box to the last button, and back
    EXPECT_EQ(window->focusWidget(), Part("RoundPanel", 2));
    EXPECT_TRUE(Lit(2));
    Key(Part("RoundPanel", 2), Qt::Key_Backtab);
    EXPECT_EQ(window->focusWidget(), Part("RoundPanel", 1));
    Key(Part("RoundPanel", 1), Qt::Key_Right); // a single column: Right steps on
    EXPECT_EQ(window->focusWidget(), Part("RoundPanel", 2));
}

// What a screen reader finds: push buttons named by their titles, described by their hints, with
// the keyboard's focus and the highlight as states, pressed by the default action.
TEST_F(Highlight, ScreenReadersFindPushButtonsThatCanBePressed)
{
    ActivateWindow();
    // Qt keeps the interface and owns it, so the test must not delete it. Its state is asked for
    // anew at each call, so one pointer serves for the checks before and after each change.
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(Part("RoundPanel", 1));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->role(), QAccessible::Button);
    // The number is the language code, which AddButton appended to the title.
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Second 1"));
    EXPECT_EQ(button->text(QAccessible::Description), QStringLiteral("Hint1"));
    EXPECT_TRUE(button->state().focusable);
    EXPECT_FALSE(button->state().focused);
    EXPECT_FALSE(button->state().hotTracked);

    Part("RoundPanel", 1)->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(button->state().focused);
    EXPECT_TRUE(button->state().hotTracked);
    MoveOver(Part("CaptionLabel", 2));
    // hotTracked goes with the highlight, which the pointer has just taken to button 2.
    EXPECT_FALSE(button->state().hotTracked);

    ASSERT_NE(button->actionInterface(), nullptr);
    // Press has to be the only action offered.
    EXPECT_EQ(button->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // Runs the button without mouse or key events and lands in the same list of clicks.
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].Button, project.Buttons.at(1).get());
}

} // namespace

} // namespace velmo
