/*
 * Shows the installer menu in Qt and passes what the user does to TInstallerMenu, which holds the
 * project, the language and the highlight. SetProject must come before the window is first shown,
 * because showing it runs FormShow, which loads the project and fills the title, the languages and
 * the buttons. Pointer moves, focus changes and keys come back through event filters and the
 * views' callbacks. Changes of the highlight all go through Repaint, and views and places share
 * one index, the button's position in the list.
 */
#include "installer/qt/InstallerWindow.h"

#include "installer/core/LanguageDialog.h"

#include "gui/Application.h"
#include "gui/CodePage.h"
#include "gui/Dialogs.h"
#include "gui/Palette.h"
#include "gui/QtFont.h"
#include "installer/qt/FixedParts.h"
#include "installer/qt/IconCatalogue.h"
#include "installer/qt/LanguageDialog.h"
#include "installer/qt/MenuActions.h"
#include "installer/qt/MenuButtonAccessible.h"
#include "installer/qt/PictureBox.h"
#include "installer/qt/Shape.h"
#include "platform/Platform.h"
#include "project/Globals.h"
#include "project/IconNames.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>
#include <QStyledItemDelegate>

namespace velmo {

namespace {

// A widget that paints nothing but a dotted outline, so the button beneath stays visible.
class TFocusMark : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        // With a pen one pixel wide, drawRect reaches one pixel beyond the rectangle's width and
        // height, so without the adjustment the right and bottom lines would fall outside the
        // widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

const QString Caption = QString::fromUtf8(InstallerCaption);

QColor ToColor(const TRgb& rgb)
{
    return QColor(rgb.R, rgb.G, rgb.B);
}

// Rows of a fixed height, whatever the style's menu-like popup would make of them.
class TFixedRowDelegate : public QStyledItemDelegate {
public:
    TFixedRowDelegate(int rowHeight, QObject* parent) : QStyledItemDelegate(parent), height(rowHeight) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The width still comes from the style, so long language names keep their room; only the
        // height is replaced.
        return {QStyledItemDelegate::sizeHint(option, index).width(), height};
    }

private:
    int height;
};

} // namespace

TfrmSoftwareInstaller::TfrmSoftwareInstaller(QWidget* parent) : QDialog(parent)
{
    // The default handlers reach the menu through the window at the time of the click, so they
    // work with whichever menu SetProject stored last.
    ClickHandler = [this](const TMenuButton& button, QWidget* sender) {
        ClickMenuButton(button, sender, menu->Context());
    };
    MouseDownHandler = [this](const TMenuButton& button, QWidget* sender) {
        MenuMouseDown(button, sender, menu->Context());
    };
    setObjectName(QStringLiteral("frmSoftwareInstaller"));
    parts = std::make_unique<TFixedParts>(this);
    // CustomizeWindowHint drops the default title bar buttons, so only those listed appear; there
    // is no maximise button, which suits the fixed size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(Caption);
    setFixedSize(layout::ClientWidth, layout::ClientHeight);
    setFont(ToQFont(WindowFont()));

    SetBackground(parts->pnVelmoLogo, ToColor(Black));
    SetBackground(parts->pnHorizontalLine, ToColor(Silver));
    SetBackground(parts->pnBottom, ToColor(Black));
    const TFont makerFont = MakerLineFont();
    for (QLabel* label : {parts->lblCopyRight, parts->lblComputerProducts}) {
        label->setFont(ToQFont(makerFont));
        SetTextColor(label, ToQColor(makerFont.Color));
    }
    parts->pnTitle->hide();
    // The plain look stands in until FormShow applies the one of the loaded project.
    ApplyLook(LookOf(false));

    const std::initializer_list<QWidget*> backgroundParts = {parts->pnMain,
                                                             parts->imBackGround,
                                                             parts->Shape1,
                                                             parts->Shape2,
                                                             parts->Shape3,
                                                             parts->lblCopyRight,
                                                             parts->lblComputerProducts,
                                                             parts->pnVerticalLine,
                                                             parts->pnBottom,
                                                             parts->imSlogan,
                                                             parts->pnTop,
                                                             parts->pnVelmoLogo,
                                                             parts->imVelmoLogo,
                                                             parts->pnHorizontalLine,
                                                             parts->pnTitle,
                                                             parts->cmbLanguages,
                                                             parts->pnIcons};
    // Without mouse tracking Qt reports moves only while a mouse button is held. With it,
    // eventFilter hears of each move over these parts and can end a highlight the pointer has
    // left.
    for (QWidget* part : backgroundParts) {
        part->setMouseTracking(true);
        part->installEventFilter(this);
    }

    // The catalogue, hidden, for whoever looks for an entry by its component name. Its pictures are
    // rendered only when drawn, so they cost the start nothing.
    int position = 0;
    for (std::string_view name : IconNames) {
        auto* entry = new TPictureBox(parts->pnIcons);
        entry->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
        entry->SetSource(CatalogueIconSource(std::string(name)));
        // Three icons to a row: position 4 stands at column 1, row 1, that is at (32, 32).
        entry->setGeometry((position % 3) * 32, (position / 3) * 32, 32, 32);
        ++position;
    }

    // The keyboard's focus on a button, visible without the mouse: a dotted line inside its frame.
    focusMark = new TFocusMark(parts->pnMain);
    focusMark->setObjectName(QStringLiteral("FocusMark"));
    // The mark lies over a button, and without this attribute it would take the moves and clicks
    // meant for the button.
    focusMark->setAttribute(Qt::WA_TransparentForMouseEvents);
    focusMark->hide();
    InstallMenuButtonAccessibility();

    parts->cmbLanguages->setItemDelegate(new TFixedRowDelegate(layout::LanguageRowHeight, parts->cmbLanguages));
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // filling the box does not set off a language change.
    connect(parts->cmbLanguages, &QComboBox::activated, this, [this] { Guarded([this] { cmbLanguagesChange(); }); });
}

TfrmSoftwareInstaller::~TfrmSoftwareInstaller()
{
    // The views' parts live on pnMain: free them while it exists.
    views.clear();
    // An override cursor belongs to the whole application and would outlast this window if it were
    // not given back.
    if (handCursor)
        QGuiApplication::restoreOverrideCursor();
}

void TfrmSoftwareInstaller::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. Skipping them keeps the project from being loaded again each time.
    if (event->spontaneous())
        return;
    showing = true;
    Guarded([this] { FormShow(); });
}

void TfrmSoftwareInstaller::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // The showing flag pairs each FormClose with an earlier FormShow, so a hide without a show
    // closes nothing.
    if (event->spontaneous() || !showing)
        return;
    showing = false;
    Guarded([this] { FormClose(); });
}

// QDialog answers Escape by rejecting, which hides the window and would lead through hideEvent to
// FormClose. Other keys keep the behaviour of QDialog.
void TfrmSoftwareInstaller::keyPressEvent(QKeyEvent* event)
{
    // The menu is a main window: Escape does not close it (nor delete the stored language).
    if (IsPlainEscape(*event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfrmSoftwareInstaller::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == parts->cmbLanguages) {
        // Tab and Shift+Tab leave the language box for the buttons.
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift+Tab can arrive as Key_Backtab or as Key_Tab with the Shift modifier, so both forms
        // are tested, and before plain Tab. When Key returns false, as it does with no buttons,
        // the box treats the key in its own way.
        if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier)))
            return Key(LanguageBoxFocus, TMenuKey::BackTab);
        if (key->key() == Qt::Key_Tab)
            return Key(LanguageBoxFocus, TMenuKey::Tab);
        return false;
    }
    if (event->type() != QEvent::MouseMove)
        return false;
    // The language box, the catalogue and the title letters take the move without ending a highlight.
    if (watched != parts->cmbLanguages && watched != parts->pnIcons && !watched->property("letter").toBool())
        imBackGroundMouseMove();
    // True stops the move here, so it does not travel on to a parent that is watched too and end
    // the highlight there after all.
    return true;
}

// Replaces the menu but refreshes nothing on the screen; the new project appears when FormShow
// next runs.
void TfrmSoftwareInstaller::SetProject(TProjectSettings& project, platform::IPlatform& system, TProjectSource from)
{
    menu = std::make_unique<TInstallerMenu>(project, system);
    source = std::move(from);
}

void TfrmSoftwareInstaller::FormShow()
{
    // The old views show buttons that loading the project may free.
    Repaint(menu->Highlight().End());
    views.clear();

    if (!menu->LoadProject(source, Screen()))
        return;
    ShowTitle();
    parts->lblCopyRight->setText(FromAnsi(menu->CopyrightLine()));
    ShowIcon();
    FillLanguages();
    parts->cmbLanguages->setCurrentIndex(menu->InitialRow(parts->cmbLanguages->count()));
    // The order matters from here: the language row is already chosen, the views must exist before
    // they can get faces, and cmbLanguagesChange is called outright because choosing the row in
    // code did not trigger it.
    ArrangeButtons();
    cmbLanguagesChange();
    menu->AddRunEntry();
    ApplyLook(menu->Look());
}

void TfrmSoftwareInstaller::FormClose()
{
    // Done while the menu is still open, so that Repaint can reset the lit button and give back
    // the hand cursor.
    Repaint(menu->Highlight().End());
    menu->Close();
}

void TfrmSoftwareInstaller::ShowTitle()
{
    parts->pnTitle->hide();
    // The letters are children of pnTitle, which would keep them until its own end. Deleting them
    // here stops an earlier title from showing beneath the new one.
    while (!letters.empty()) {
        delete letters.back();
        letters.pop_back();
    }
    const TFont& titleFont = menu->Project().TitleFont;
    const QFont font = ToQFont(titleFont);
    for (const TTitleLetter& place : menu->TitleLetters(QtTextMeasure())) {
        auto* letter = new QLabel(parts->pnTitle);
        letter->setObjectName(QStringLiteral("lblLetter%1").arg(letters.size()));
        // eventFilter looks for this property to let a move over a letter leave the highlight
        // alone.
        letter->setProperty("letter", true);
        letter->setTextFormat(Qt::PlainText);
        letter->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        letter->setFont(font);
        SetTextColor(letter, ToQColor(titleFont.Color));
        // The byte is decoded in the character set of the title font, the same one that
        // QtTextMeasure used for its width.
        letter->setText(FromAnsi(place.Text, titleFont.Charset));
        letter->setGeometry(place.Left, place.Top, place.Width, place.Height);
        letter->setMouseTracking(true);
        letter->installEventFilter(this);
        letter->show();
        letters.push_back(letter);
    }
    parts->pnTitle->show();
}

void TfrmSoftwareInstaller::ShowIcon()
{
    // This sets the icon for the whole application, not just this window. A name outside the
    // catalogue gives a null icon.
    QApplication::setWindowIcon(CatalogueIcon(menu->IconName()));
}

void TfrmSoftwareInstaller::FillLanguages()
{
    parts->cmbLanguages->clear();
    for (const std::string& name : menu->LanguageRows())
        parts->cmbLanguages->addItem(FromAnsi(name));
}

void TfrmSoftwareInstaller::ArrangeButtons()
{
    // The highlight ends before the views are cleared, since Repaint needs the old view to reset
    // it.
    Repaint(menu->Highlight().End());
    views.clear();
    focusMark->hide();
    places = menu->ArrangeButtons();
    const TMenuLook look = menu->Look();
    const TButtonList& buttons = menu->Project().Buttons;
    TViewEvents events;
    events.Pointer = [this](TMenuHit hit) { Repaint(PointerOver(menu->Highlight(), hit)); };
    events.Key = [this](int index, TMenuKey key) { return Key(index, key); };
    // Focus highlights a button just as the pointer does. The mark is raised each time because the
    // buttons' parts are created after it and would otherwise cover it.
    events.Focus = [this](int index, bool has) {
        if (!has) {
            focusMark->hide();
            return;
        }
        Repaint(menu->Highlight().PartMove(index));
        const TRect mark = FocusMark(places[static_cast<std::size_t>(index)]);
        focusMark->setGeometry(mark.Left, mark.Top, mark.Width, mark.Height);
        focusMark->raise();
        focusMark->show();
    };
    events.Click = [this](const TMenuButton& button, QWidget* sender) {
        if (ClickHandler)
            ClickHandler(button, sender);
    };
    events.Press = [this](const TMenuButton& button, QWidget* sender) {
        if (MouseDownHandler)
            MouseDownHandler(button, sender);
    };
    for (std::size_t i = 0; i < places.size(); ++i) {
        // The index given to the view is the one it hands back to Key and Focus, so it must be the
        // button's position in both places and views.
        auto view = std::make_unique<TMenuButtonView>(*buttons[i], static_cast<int>(i), events);
        view->PlaceOn(parts->pnMain, places[i], look);
        views.push_back(std::move(view));
    }
    // The picture fills the client area from 22 pixels down, so it has to stay beneath its
    // siblings in pnMain.
    parts->imBackGround->lower();
}

void TfrmSoftwareInstaller::cmbLanguagesChange()
{
    const int row = parts->cmbLanguages->currentIndex();
    // An empty box has the current index -1, and there is then no language to change to.
    if (row < 0)
        return;
    const auto faces = menu->ChangeLanguage(row, QtTextMeasure());
    parts->cmbLanguages->setAccessibleName(QString::fromStdString(LanguageBoxName(menu->CurrentLanguage())));
    // A button without a new face keeps the one it has, and the double bound protects against
    // lists of different lengths.
    for (std::size_t i = 0; i < faces.size() && i < views.size(); ++i)
        if (faces[i])
            views[i]->ShowFace(*faces[i]);
}

void TfrmSoftwareInstaller::imBackGroundMouseMove()
{
    Repaint(PointerOver(menu->Highlight(), {-1, TMenuPart::Background}));
}

// Carries out one change of the highlight. Old button first, new one last, so a button named in
// both roles ends up lit. Indexes that match no view, such as -1, are passed over, which also
// covers the time when the views are cleared.
void TfrmSoftwareInstaller::Repaint(const THighlight::TChange& change)
{
    auto view = [this](int index) -> TMenuButtonView* {
        return index >= 0 && index < static_cast<int>(views.size()) ? views[static_cast<std::size_t>(index)].get()
                                                                    : nullptr;
    };
    // Qt stacks override cursors, so handCursor makes sure that one is set once and restored once,
    // however many moves arrive.
    if (change.HandCursor && !handCursor) {
        QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
        handCursor = true;
    }
    if (auto* old = view(change.Unhighlight))
        old->SetTitleColor(Silver);
    if (auto* out = view(change.Unlight))
        out->LightLamp(false);
    if (auto* now = view(change.Highlight)) {
        now->SetTitleColor(menu->Look().Accent);
        now->LightLamp(true);
        // Not every button has such a word; where there is one, its bytes are decoded in the
        // character set of the current language.
        if (const auto word = HighlightTooltip(now->Button(), menu->CurrentLanguage()))
            now->SetHighlightTooltip(FromAnsi(*word, CharsetOfLanguage(menu->CurrentLanguage())));
    }
    if (change.ArrowCursor && handCursor) {
        QGuiApplication::restoreOverrideCursor();
        handCursor = false;
    }
}

// Colours the fixed parts only. The buttons receive their look in ArrangeButtons, and Repaint asks
// the menu for the accent each time.
void TfrmSoftwareInstaller::ApplyLook(const TMenuLook& look)
{
    // Every showing sets the look of its own project, so a preview does not keep an earlier one's.
    const QColor accent = ToColor(look.Accent);
    for (QWidget* panel : {parts->pnTop, parts->pnTitle, parts->pnVerticalLine})
        SetBackground(panel, accent);
    for (TShape* shape : {parts->Shape1, parts->Shape2, parts->Shape3})
        shape->SetFillColor(accent);
    parts->lblComputerProducts->setText(QString::fromLatin1(look.MakerLine));
}

// Lets MenuKey decide and then moves the real focus. The result tells the caller whether the key
// was used up; false leaves it to the control that has the focus.
bool TfrmSoftwareInstaller::Key(int focus, TMenuKey key)
{
    const TKeyAnswer answer = MenuKey(places, focus, key);
    if (!answer.Handled)
        return false;
    if (answer.Focus == LanguageBoxFocus) {
        parts->cmbLanguages->setFocus(key == TMenuKey::BackTab ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        // No button has the focus now, so none may stay highlighted on its account.
        Repaint(menu->Highlight().End());
        return true;
    }
    TMenuButtonView& view = *views[static_cast<std::size_t>(answer.Focus)];
    // Focus moves before the click, so the button is the focused one when its action starts.
    view.TakeFocus();
    if (answer.Run)
        view.Click();
    return true;
}

// The message callback holds a pointer to this window, so the screen must not be used after the
// window is gone.
TInstallerScreen TfrmSoftwareInstaller::Screen()
{
    TInstallerScreen screen;
    screen.ShowMessageBox = [this](const std::string& text) {
        Dialogs().Message(this, Caption, QString::fromStdString(text), QMessageBox::NoIcon, QMessageBox::Ok,
                          QMessageBox::Ok);
    };
    screen.Measure = QtTextMeasure();
    return screen;
}

TTextMeasure QtTextMeasure()
{
    return {[](const TFont& font, const std::string& text) {
                // Text is measured after decoding, since Qt works on Unicode and the same byte can
                // be a different letter in another character set.
                return QFontMetrics(ToQFont(font)).horizontalAdvance(FromAnsi(text, font.Charset));
            },
            [](const TFont& font) { return QFontMetrics(ToQFont(font)).height(); }};
}

} // namespace velmo
