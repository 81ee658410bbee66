/*
 * Builds the widgets of one menu button and turns mouse, focus and key events on them into
 * highlighting and click actions. PlaceOn makes the parts and installs the event filter, so it
 * must run before SetLanguage can show a title. The highlight is shared by all views through two
 * global pointers: PartMouseMove takes it over from whichever view had it, and EndHighlight drops
 * it. The frame picture counts as outside the button, so a move over it ends the highlight.
 */
#include "installer/qt/uMenuButtonView.h"

#include "installer/qt/fSpecialImage.h"
#include "gui/uApplication.h"
#include "gui/uCodePage.h"
#include "gui/uPalette.h"
#include "installer/qt/uPictureBox.h"
#include "installer/qt/uShape.h"
#include "project/uGlobals.h"
#include "project/uProjectFile.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRegion>

#include <cmath>

// Both pointers become null by themselves when their widget is deleted, so a later change of the
// highlight does not reach a freed one.
QPointer<QLabel> HighlightedLabel;
QPointer<QWidget> LitPicture;

namespace {

const QColor Silver(192, 192, 192);
const QColor Red(255, 0, 0);
const QColor ConvenienceGreen(173, 211, 0);

bool Convenience()
{
    return FlagOn(Project().ConvenienceProduct);
}

// The hand cursor is an override for the whole program; it is set at most once.
bool handCursor = false;

void SetHandCursor()
{
    // Qt keeps override cursors on a stack. Without the flag, repeated calls would pile up entries
    // and one restore would not bring the arrow back.
    if (!handCursor) {
        QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
        handCursor = true;
    }
}

void SetArrowCursor()
{
    if (handCursor) {
        QGuiApplication::restoreOverrideCursor();
        handCursor = false;
    }
}

// Panels (and the language box) lie above pictures, shapes and labels, as windowed controls lie
// above those painted on their parent. A new picture or shape goes just under the lowest panel.
bool IsPanel(const QObject* object)
{
    // Must be asked first: QLabel derives from QFrame and would pass the test below.
    if (qobject_cast<const QLabel*>(object))
        return false;
    return qobject_cast<const QFrame*>(object) || qobject_cast<const QComboBox*>(object);
}

void StackAmongPictures(QWidget* widget)
{
    for (QObject* sibling : widget->parentWidget()->children()) {
        if (sibling != widget && IsPanel(sibling)) {
            // Qt keeps child widgets in stacking order, lowest first, so the first panel found is
            // the lowest one. Restacking changes the list being walked, hence the return right
            // after it.
            widget->stackUnder(static_cast<QWidget*>(sibling));
            return;
        }
    }
    widget->raise();
}

QFrame* MakePanel(QWidget* parent, const QString& name, const QRect& place)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setGeometry(place);
    SetBackground(panel, Qt::black);
    return panel;
}

TShape* MakeShape(QWidget* parent, const QString& name, const QRect& place, bool circle)
{
    auto* shape = new TShape(parent);
    shape->setObjectName(name);
    shape->setGeometry(place);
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

// Does nothing when no title is highlighted, so callers need not check first.
void EndHighlight()
{
    if (!HighlightedLabel)
        return;
    SetTextColor(HighlightedLabel, Silver);
    SetArrowCursor();
    HighlightedLabel = nullptr;
    if (LitPicture)
        LitPicture->lower();
}

TMenuButtonView::TMenuButtonView(TMenuButton& menuButton, int viewIndex, TClickHandler click, TClickHandler mouseDown)
    : button(menuButton), index(viewIndex), clickHandler(std::move(click)), mouseDownHandler(std::move(mouseDown))
{
}

TMenuButtonView::~TMenuButtonView()
{
    // Has to happen while the label exists. Once it is deleted the shared pointer is null,
    // EndHighlight returns early and the hand cursor would stay.
    if (CaptionLabel && HighlightedLabel == CaptionLabel)
        EndHighlight();
    // The parts on the main panel; those inside the round and caption panels go with them.
    delete CaptionPanel;
    // In a view that was never placed these pointers are still null, and deleting null does
    // nothing.
    delete RoundPanel;
    delete BarEnd;
    delete Bar;
    delete FramePicture;
}

void TMenuButtonView::PlaceOn(QWidget* panel, int left, int top)
{
    const QString n = QString::number(index);
    const int x = left;
    const int y = top;

    FramePicture = MakePicture(panel, QStringLiteral("FramePicture") + n, "Image1");
    FramePicture->move(x - 4, y - 4);

    RoundPanel = MakePanel(panel, QStringLiteral("RoundPanel") + n, QRect(x, y, 50, 50));
    // The mask cuts the mouse area as well as the drawing, so a click in a corner of the square
    // goes to whatever lies below.
    RoundPanel->setMask(QRegion(0, 0, 49, 49, QRegion::Ellipse));
    RoundPanel->setFocusPolicy(Qt::StrongFocus);

    // With the button at (x, y) the bar starts under the middle of the disc at x + 25, y + 15 and
    // is 177 wide, ending at x + 202. Its round end is centred on that edge, and the caption panel
    // runs from x + 54 to the same edge, 148 wide.
    const int barTop = (RoundPanel->height() - 28) / 2 + y + 4;
    const int barLeft = x + RoundPanel->width() / 2;
    const int barWidth = RoundPanel->width() / 2 + 152;
    Bar = MakeShape(panel, QStringLiteral("Bar") + n, QRect(barLeft, barTop, barWidth, 28), false);
    BarEnd = MakeShape(panel, QStringLiteral("BarEnd") + n, QRect(barLeft + barWidth - 14, barTop, 28, 28), true);

    CaptionPanel = MakePanel(panel, QStringLiteral("CaptionPanel") + n,
                             QRect(RoundPanel->x() + RoundPanel->width() + 4, barTop,
                                   barWidth - RoundPanel->width() / 2 - 4, 28));

    CaptionLabel = new QLabel(CaptionPanel);
    CaptionLabel->setObjectName(QStringLiteral("CaptionLabel") + n);
    CaptionLabel->setTextFormat(Qt::PlainText);
    CaptionLabel->setWordWrap(true);
    CaptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The height stays zero until SetLanguage knows whether the title needs one line or two.
    CaptionLabel->setGeometry(0, 0, CaptionPanel->width(), 0);
    QFont font(QStringLiteral("Arial"), 8);
    font.setBold(true);
    CaptionLabel->setFont(font);
    SetTextColor(CaptionLabel, Silver);
    SetBackground(CaptionLabel, Qt::black);

    RoundPanel->raise();

    const bool green = Convenience();
    OnPicture = MakePicture(RoundPanel, QStringLiteral("OnPicture") + n, green ? "imOnGreen" : "imOn");
    OnPicture->move((RoundPanel->width() - OnPicture->width()) / 2 - 1, (RoundPanel->height() - OnPicture->height()) / 2 - 1);
    OffPicture = MakePicture(RoundPanel, QStringLiteral("OffPicture") + n, green ? "imOffGreen" : "imOff");
    // Both lamps share one place and the unlit one, made later, covers the lit one. Lighting is
    // therefore just raising OnPicture, and putting it out is lowering it.
    OffPicture->move(OnPicture->pos());

    FramePicture->lower();

    const std::initializer_list<QWidget*> parts = {FramePicture, RoundPanel, OnPicture, OffPicture,
                                                   Bar,          BarEnd,     CaptionPanel, CaptionLabel};
    for (QWidget* part : parts) {
        part->setMouseTracking(true);
        part->installEventFilter(this);
        part->show();
    }
}

// Returns false and changes nothing when the button has no texts in this language. Before PlaceOn
// only the caption and the current language are set.
bool TMenuButtonView::SetLanguage(std::uint8_t language)
{
    const int k = button.LanguageList.IndexOf(language);
    if (k < 0)
        return false;
    // Files before version 7 held six languages of texts; later entries show the first.
    const int e = (k >= 6 && !VersionReaches(Project().FileVersion, "7")) ? 0 : k;
    const std::uint8_t charset = CharsetOfLanguage(language);
    caption = FromAnsi(TMenuButton::Entry(button.ActionWords, e), charset);

    if (CaptionLabel) {
        CaptionLabel->setProperty("charset", static_cast<int>(charset));
        const QString title = FromAnsi(TMenuButton::Entry(button.TitleTranslations, e), charset);
        CaptionLabel->setText(title);
        const std::string& hint = TMenuButton::Entry(button.Hints, e);
        if (!hint.empty())
            CaptionLabel->setToolTip(FromAnsi(hint, charset));

        const QFontMetrics metrics(CaptionLabel->font());
        const int lineHeight = metrics.height();
        // A title wider than the label gets room for two lines. With a line height of 13 that is
        // 28.6, rounded to 29, less 2 = 27, which still fits the 28-pixel panel.
        const int height = metrics.horizontalAdvance(title) > CaptionLabel->width()
                               ? static_cast<int>(std::nearbyint(lineHeight * 2.2)) - 2
                               : lineHeight;
        CaptionLabel->setGeometry(0, (CaptionPanel->height() - height) / 2, CaptionLabel->width(), height);

        // The disc is the part that takes the focus, so a screen reader finds the texts there.
        RoundPanel->setAccessibleName(title);
        RoundPanel->setAccessibleDescription(caption);
    }
    CurrentLanguage = language;
    return true;
}

// Moves the highlight to this button. It runs for every mouse move over a part and when the disc
// gains the focus, so it returns at once if the title is highlighted already.
void TMenuButtonView::PartMouseMove()
{
    if (!CaptionLabel || HighlightedLabel == CaptionLabel)
        return;
    SetHandCursor();
    // The previous button is put out by hand, not through EndHighlight, so the hand cursor stays
    // on from one button to the next.
    if (HighlightedLabel)
        SetTextColor(HighlightedLabel, Silver);
    if (LitPicture)
        LitPicture->lower();
    HighlightedLabel = CaptionLabel;
    SetTextColor(CaptionLabel, Convenience() ? ConvenienceGreen : Red);
    OnPicture->raise();
    LitPicture = OnPicture;

    const int k = button.LanguageList.IndexOf(CurrentLanguage);
    if (k >= 0 && k < static_cast<int>(button.ActionWords.size()))
        OnPicture->setToolTip(FromAnsi(button.ActionWords[static_cast<std::size_t>(k)], CharsetOfLanguage(CurrentLanguage)));
    // While highlighted, the title shows the lamp's tooltip in place of its own hint.
    CaptionLabel->setToolTip(OnPicture->toolTip());
}

void TMenuButtonView::FrameMouseMove()
{
    EndHighlight();
}

void TMenuButtonView::TakeFocus()
{
    if (RoundPanel)
        RoundPanel->setFocus(Qt::OtherFocusReason);
}

void TMenuButtonView::Run(const TClickHandler& handler, QWidget* sender)
{
    Guarded([&] {
        if (handler)
            handler(button, sender);
    });
}

// Returns true for the keys it takes, which stops them from reaching the dialog, where Enter could
// press a default button. Arrow keys are taken even when no StepFocus is set.
bool TMenuButtonView::KeyPress(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Run(clickHandler, RoundPanel);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Left:
        if (StepFocus)
            StepFocus(*this, -1);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
        if (StepFocus)
            StepFocus(*this, 1);
        return true;
    default:
        return false;
    }
}

// Returning true keeps the event from the part itself. The disc, the lamps and the caption act
// when the left button is released; the bar and its end act on the press.
bool TMenuButtonView::eventFilter(QObject* watched, QEvent* event)
{
    auto* part = static_cast<QWidget*>(watched);
    const bool pressOnly = part == Bar || part == BarEnd;
    switch (event->type()) {
    case QEvent::MouseMove:
        if (part == FramePicture)
            FrameMouseMove();
        else
            PartMouseMove();
        return true;
    case QEvent::MouseButtonDblClick:
        // The second press of a double-click: the first press already made its click.
        return part != FramePicture;
    case QEvent::MouseButtonPress: {
        if (part == FramePicture)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (pressOnly) {
            Run(mouseDownHandler, part);
        } else if (mouse->button() == Qt::LeftButton) {
            // Remembered so that a release counts only on the part where the press began.
            pressedPart = part;
            if (part == RoundPanel || part->parentWidget() == RoundPanel)
                TakeFocus();
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (part == FramePicture || pressOnly)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && pressedPart == part && part->rect().contains(mouse->position().toPoint())) {
            // Cleared before the action runs. The release that ends a double-click then finds no
            // pressed part, so the action is not run twice.
            pressedPart = nullptr;
            Run(clickHandler, part);
        }
        return true;
    }
    case QEvent::FocusIn:
        if (part == RoundPanel)
            PartMouseMove();
        return false;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Only Tab and Shift+Tab end the highlight. With the arrow keys the next disc takes it
        // over as it gains the focus, and when another window becomes active the highlight stays.
        if (part == RoundPanel && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) &&
            HighlightedLabel == CaptionLabel)
            EndHighlight();
        return false;
    }
    case QEvent::KeyPress:
        if (part == RoundPanel)
            return KeyPress(static_cast<QKeyEvent*>(event)->key());
        return false;
    default:
        return false;
    }
}
