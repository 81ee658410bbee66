/*
 * Draws one menu button as a group of widgets on the main panel and turns Qt's events on them into
 * menu events. PlaceOn creates the parts; until it has run, the methods that change their look
 * find no widgets and leave the screen alone. One event filter sits on all the parts: it reports
 * moves, focus and keys through the callbacks in events, and passes presses and releases to the
 * mouse member, whose answer Act carries out. Handlers are called through Run, so they are always
 * under Guarded.
 */
#include "installer/qt/MenuButtonView.h"

#include "gui/Application.h"
#include "gui/CodePage.h"
#include "gui/Palette.h"
#include "gui/QtFont.h"
#include "installer/qt/ImagesDialog.h"
#include "installer/qt/MenuButtonAccessible.h"
#include "installer/qt/PictureBox.h"
#include "installer/qt/Shape.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRegion>

namespace velmo {

namespace {

QColor ToColor(const TRgb& rgb)
{
    return QColor(rgb.R, rgb.G, rgb.B);
}

QRect ToQRect(const TRect& rect)
{
    return QRect(rect.Left, rect.Top, rect.Width, rect.Height);
}

// Panels (and the language box) lie above pictures, shapes and labels, as windowed controls lie
// above those painted on their parent. A new picture or shape goes just under the lowest panel.
bool IsPanel(const QObject* object)
{
    // QLabel derives from QFrame, so labels have to be ruled out before the test for frames.
    if (qobject_cast<const QLabel*>(object))
        return false;
    return qobject_cast<const QFrame*>(object) || qobject_cast<const QComboBox*>(object);
}

// Qt keeps child widgets in stacking order, lowest first, so the first panel found is the lowest
// one. With no panel yet, the widget simply goes on top.
void StackAmongPictures(QWidget* widget)
{
    for (QObject* sibling : widget->parentWidget()->children()) {
        if (sibling != widget && IsPanel(sibling)) {
            widget->stackUnder(static_cast<QWidget*>(sibling));
            return;
        }
    }
    widget->raise();
}

QFrame* MakePanel(QWidget* parent, const QString& name, const TRect& place)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setGeometry(ToQRect(place));
    SetBackground(panel, Qt::black);
    return panel;
}

TShape* MakeShape(QWidget* parent, const QString& name, const TRect& place, bool circle)
{
    auto* shape = new TShape(parent);
    shape->setObjectName(name);
    shape->setGeometry(ToQRect(place));
    shape->SetFillColor(Qt::black);
    shape->SetCircle(circle);
    StackAmongPictures(shape);
    return shape;
}

TPictureBox* MakePicture(QWidget* parent, const QString& name, const char* holderPicture)
{
    auto* picture = new TPictureBox(parent);
    picture->setObjectName(name);
    picture->SetSource(TfrmImages::Source(holderPicture));
    picture->SizeToPicture();
    return picture;
}

} // namespace

TMenuButtonView::TMenuButtonView(const TMenuButton& menuButton, int viewIndex, TViewEvents viewEvents)
    : button(menuButton), index(viewIndex), events(std::move(viewEvents))
{}

TMenuButtonView::~TMenuButtonView()
{
    // The parts on the main panel; those inside the round and caption panels go with them.
    delete CaptionPanel;
    delete RoundPanel;
    delete BarEnd;
    delete Bar;
    delete FramePicture;
}

void TMenuButtonView::PlaceOn(QWidget* panel, TPoint place, const TMenuLook& look)
{
    const QString n = QString::number(index);
    const TButtonParts parts = PartsOf(place);

    FramePicture = MakePicture(panel, QStringLiteral("FramePicture") + n, "Image1");
    FramePicture->move(parts.Frame.Left, parts.Frame.Top);

    RoundPanel = new TButtonPanel(panel);
    RoundPanel->setObjectName(QStringLiteral("RoundPanel") + n);
    RoundPanel->setFrameShape(QFrame::NoFrame);
    RoundPanel->setGeometry(ToQRect(parts.Disc));
    SetBackground(RoundPanel, Qt::black);
    // The mask cuts the square panel to a disc, for drawing and for the mouse alike: a click in a
    // corner goes to whatever lies below. The ellipse is one pixel smaller than the box, so a box
    // 41 wide gets one 40 wide.
    RoundPanel->setMask(QRegion(0, 0, parts.Disc.Width - 1, parts.Disc.Height - 1, QRegion::Ellipse));
    RoundPanel->setFocusPolicy(Qt::StrongFocus);
    RoundPanel->Press = [this] { Click(); };

    Bar = MakeShape(panel, QStringLiteral("Bar") + n, parts.Bar, false);
    BarEnd = MakeShape(panel, QStringLiteral("BarEnd") + n, parts.BarEnd, true);
    CaptionPanel = MakePanel(panel, QStringLiteral("CaptionPanel") + n, parts.CaptionPanel);

    CaptionLabel = new QLabel(CaptionPanel);
    CaptionLabel->setObjectName(QStringLiteral("CaptionLabel") + n);
    CaptionLabel->setTextFormat(Qt::PlainText);
    CaptionLabel->setWordWrap(true);
    CaptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The height stays 0 until ShowFace sets it from the face; the width set here is the one
    // ShowFace keeps.
    CaptionLabel->setGeometry(0, 0, CaptionWidth, 0);
    CaptionLabel->setFont(ToQFont(CaptionFont()));
    SetTextColor(CaptionLabel, ToColor(Silver));
    SetBackground(CaptionLabel, Qt::black);

    // The caption panel was created later and would lie above the disc where they overlap.
    RoundPanel->raise();

    OnPicture = MakePicture(RoundPanel, QStringLiteral("OnPicture") + n, look.LampOn);
    OnPicture->move(parts.Lamp.Left, parts.Lamp.Top);
    OffPicture = MakePicture(RoundPanel, QStringLiteral("OffPicture") + n, look.LampOff);
    OffPicture->move(parts.Lamp.Left, parts.Lamp.Top);

    FramePicture->lower();

    const std::initializer_list<QWidget*> all = {FramePicture, RoundPanel, OnPicture,    OffPicture,
                                                 Bar,          BarEnd,     CaptionPanel, CaptionLabel};
    for (QWidget* part : all) {
        // Without tracking, Qt sends moves only while a mouse button is held, and the highlight
        // could not follow the pointer.
        part->setMouseTracking(true);
        part->installEventFilter(this);
        // Widgets added to a parent that is already visible stay hidden until they are shown.
        part->show();
    }
}

void TMenuButtonView::ShowFace(const TButtonFace& face)
{
    // Kept even when the button has no widgets yet, hence before the check.
    caption = FromAnsi(face.ActionWord, face.Charset);
    if (!CaptionLabel)
        return;
    CaptionLabel->setProperty("charset", static_cast<int>(face.Charset));
    const QString title = FromAnsi(face.Title, face.Charset);
    CaptionLabel->setText(title);
    // An empty hint leaves the label's earlier tooltip in place, while the accessible description
    // below is set to empty.
    if (!face.Hint.empty())
        CaptionLabel->setToolTip(FromAnsi(face.Hint, face.Charset));
    CaptionLabel->setGeometry(0, face.TitleTop, CaptionLabel->width(), face.TitleHeight);
    RoundPanel->setAccessibleName(title);
    RoundPanel->setAccessibleDescription(FromAnsi(face.Hint, face.Charset));
}

void TMenuButtonView::SetTitleColor(const TRgb& color)
{
    if (CaptionLabel)
        SetTextColor(CaptionLabel, ToColor(color));
}

void TMenuButtonView::LightLamp(bool lit)
{
    if (!OnPicture)
        return;
    // The accessible interface reads this flag for its state. Both lamps share one position, so
    // raising or lowering the lit one decides which is seen.
    RoundPanel->Highlighted = lit;
    if (lit)
        OnPicture->raise();
    else
        OnPicture->lower();
}

void TMenuButtonView::SetHighlightTooltip(const QString& text)
{
    if (OnPicture)
        OnPicture->setToolTip(text);
    if (CaptionLabel)
        CaptionLabel->setToolTip(text);
}

void TMenuButtonView::TakeFocus()
{
    if (RoundPanel)
        RoundPanel->setFocus(Qt::OtherFocusReason);
}

// The way in for the accessible action: it goes straight to the click handler with the round panel
// as sender, without the mouse member.
void TMenuButtonView::Click()
{
    Run(events.Click, RoundPanel);
}

TMenuPart TMenuButtonView::PartOf(const QWidget* part) const
{
    if (part == FramePicture)
        return TMenuPart::Frame;
    if (part == Bar || part == BarEnd)
        return TMenuPart::Bar;
    if (part == CaptionPanel || part == CaptionLabel)
        return TMenuPart::Caption;
    return TMenuPart::Disc; // the round panel and its lamps
}

// A negative number in the answer means that step is not wanted. Focus moves first, since the
// handler may open a dialog or close the window.
void TMenuButtonView::Act(const TMouseAnswer& answer, const TClickHandler& handler, QWidget* sender)
{
    if (answer.Focus >= 0)
        TakeFocus();
    if (answer.Run >= 0)
        Run(handler, sender);
}

void TMenuButtonView::Run(const TClickHandler& handler, QWidget* sender)
{
    Guarded([&] {
        if (handler)
            handler(button, sender);
    });
}

// False leaves the key to Qt, both for keys not listed here and for those the Key callback
// declines.
bool TMenuButtonView::KeyPress(const QKeyEvent& event)
{
    TMenuKey key = TMenuKey::Enter;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: key = TMenuKey::Enter; break;
    case Qt::Key_Space: key = TMenuKey::Space; break;
    case Qt::Key_Up: key = TMenuKey::Up; break;
    case Qt::Key_Down: key = TMenuKey::Down; break;
    case Qt::Key_Left: key = TMenuKey::Left; break;
    case Qt::Key_Right: key = TMenuKey::Right; break;
    case Qt::Key_Backtab: key = TMenuKey::BackTab; break;
    // Shift+Tab counts as BackTab whether Qt reports it as its own key or as Tab with the
    // modifier.
    case Qt::Key_Tab: key = event.modifiers() & Qt::ShiftModifier ? TMenuKey::BackTab : TMenuKey::Tab; break;
    default: return false;
    }
    return events.Key && events.Key(index, key);
}

bool TMenuButtonView::eventFilter(QObject* watched, QEvent* event)
{
    auto* part = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseMove:
        if (events.Pointer)
            events.Pointer({index, PartOf(part)});
        // An unhandled move would pass on to the parent widget, so a move over a lamp would be
        // reported again by the round panel.
        return true;
    case QEvent::MouseButtonDblClick:
        // The second press of a double-click: the first press already made its click.
        return part != FramePicture;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        // The frame picture takes no clicks; its presses go on to the widget behind it.
        if (part == FramePicture)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool left = mouse->button() == Qt::LeftButton;
        if (event->type() == QEvent::MouseButtonPress) {
            Act(this->mouse.Press({index, PartOf(part)}, left), events.Press, part);
        } else {
            // A release outside the part that was pressed is over none of it.
            const bool over = part->rect().contains(mouse->position().toPoint());
            // Qt sends the release to the part that was pressed, wherever the pointer is by then.
            // On a part 40 wide, a release at x = 45 is outside, so the mouse member gets an empty
            // hit instead of this button's index.
            Act(this->mouse.Release(over ? TMenuHit{index, PartOf(part)} : TMenuHit{}, left), events.Click, part);
        }
        return true;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // The event is only observed: returning false lets the panel still handle its focus
        // change.
        if (part == RoundPanel && events.Focus)
            events.Focus(index, event->type() == QEvent::FocusIn);
        return false;
    case QEvent::KeyPress:
        // Only the round panel takes the keyboard focus, so keys reaching other parts are left
        // alone.
        if (part == RoundPanel)
            return KeyPress(*static_cast<QKeyEvent*>(event));
        return false;
    default: return false;
    }
}

} // namespace velmo
