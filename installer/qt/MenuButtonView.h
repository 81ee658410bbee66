#pragma once
// The on-screen parts of one menu button in the Qt front end: a frame, a round panel with two
// lamps, a bar with a round end, and a caption panel with the title. The view draws what the core
// decides (places, faces, highlight) and reports what the pointer and the keyboard do; it decides
// nothing itself. The installer window makes one view per button at every showing.

#include "installer/core/ButtonFace.h"
#include "installer/core/MenuGeometry.h"
#include "installer/core/MenuKeyboard.h"
#include "installer/core/MenuLook.h"
#include "installer/core/MenuMouse.h"
#include "project/MenuButton.h"

#include <QObject>

#include <functional>

class QFrame;
class QKeyEvent;
class QLabel;
class QWidget;

namespace velmo {

class TButtonPanel;
class TPictureBox;
class TShape;

// What a click on a button does, and a press on its bar: the window passes the button actions,
// tests a recorder.
using TClickHandler = std::function<void(const TMenuButton& button, QWidget* sender)>;

// What the view reports to the window that owns it. `index` is the button's position in the list.
struct TViewEvents {
    std::function<void(TMenuHit hit)> Pointer;        // the pointer moved over one of its parts
    std::function<bool(int index, TMenuKey key)> Key; // a key of the menu's, with the focus on it
    std::function<void(int index, bool has)> Focus;   // the keyboard focus came or went
    TClickHandler Click;                              // a left click on the disc, a lamp or the title
    TClickHandler Press;                              // any press on the bar or its round end
};

class TMenuButtonView : public QObject {
    Q_OBJECT
public:
    // `index` names the parts ("RoundPanel0", "CaptionLabel0", ...).
    TMenuButtonView(const TMenuButton& button, int index, TViewEvents events);
    ~TMenuButtonView() override;
    TMenuButtonView(const TMenuButtonView&) = delete;
    TMenuButtonView& operator=(const TMenuButtonView&) = delete;

    // Builds the parts on `panel` around `place`, with the lamps of `look`.
    void PlaceOn(QWidget* panel, TPoint place, const TMenuLook& look);
    // Shows the texts of one language.
    void ShowFace(const TButtonFace& face);
    // The title in silver, or in the accent colour while highlighted.
    void SetTitleColor(const TRgb& color);
    // The lit lamp above the unlit one, or below it.
    void LightLamp(bool lit);
    // The tooltip of the lamp and the title once highlighted.
    void SetHighlightTooltip(const QString& text);
    void TakeFocus();
    // What a click on the disc does (Enter, Space, a screen reader's press).
    void Click();

    const TMenuButton& Button() const { return button; }
    // The action word shown last (the caption of the hidden push button of old).
    const QString& Caption() const { return caption; }

    TPictureBox* FramePicture = nullptr;
    TButtonPanel* RoundPanel = nullptr;
    TPictureBox* OnPicture = nullptr;
    TPictureBox* OffPicture = nullptr;
    TShape* Bar = nullptr;
    TShape* BarEnd = nullptr;
    QFrame* CaptionPanel = nullptr;
    QLabel* CaptionLabel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Run(const TClickHandler& handler, QWidget* sender);
    // The part of the menu that a widget of this view is.
    TMenuPart PartOf(const QWidget* part) const;
    // Carries out what the mouse decided; `handler` runs the button.
    void Act(const TMouseAnswer& answer, const TClickHandler& handler, QWidget* sender);
    bool KeyPress(const QKeyEvent& key);

    const TMenuButton& button;
    int index;
    TViewEvents events;
    QString caption;
    TMenuMouse mouse;
};

} // namespace velmo
