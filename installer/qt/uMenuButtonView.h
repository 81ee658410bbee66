#pragma once
// The on-screen parts of one menu button: a frame, a round panel with two lamps, a bar with a round
// end, and a caption panel with the title. The installer window makes one view per button of the
// project's button list at every showing and frees it with the next showing.

#include "project/uMenuButton.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>

class QFrame;
class QLabel;
class QWidget;
class TPictureBox;
class TShape;

// What a click on a button does, and a press on its bar; the window passes MenuClick and
// MenuMouseDown, tests a recorder.
using TClickHandler = std::function<void(const TMenuButton& button, QWidget* sender)>;

// The highlighted button's caption label, and the lamp that was last lit; none when null.
extern QPointer<QLabel> HighlightedLabel;
extern QPointer<QWidget> LitPicture;

// Ends the highlight: title silver again, arrow cursor, lamp unlit. Nothing when none is highlighted.
void EndHighlight();

class TMenuButtonView : public QObject {
    Q_OBJECT
public:
    // `index` names the parts ("RoundPanel0", "CaptionLabel0", ...).
    TMenuButtonView(TMenuButton& button, int index, TClickHandler clickHandler, TClickHandler mouseDownHandler);
    ~TMenuButtonView() override;
    TMenuButtonView(const TMenuButtonView&) = delete;
    TMenuButtonView& operator=(const TMenuButtonView&) = delete;

    // Builds the parts on `panel` with the button's top-left corner at (left, top).
    void PlaceOn(QWidget* panel, int left, int top);
    // Shows the texts of a language; false, changing nothing, when the button lacks it.
    bool SetLanguage(std::uint8_t language);

    // The mouse moved over a part other than the frame: highlight this button.
    void PartMouseMove();
    // The mouse moved over the frame: end the highlight.
    void FrameMouseMove();

    // Keyboard: the arrow keys ask the window to move the focus by one button.
    std::function<void(TMenuButtonView& from, int step)> StepFocus;
    void TakeFocus();

    const TMenuButton& Button() const { return button; }
    // The action word shown last (the caption of the hidden push button of old).
    const QString& Caption() const { return caption; }

    TPictureBox* FramePicture = nullptr;
    QFrame* RoundPanel = nullptr;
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
    bool KeyPress(int key);

    TMenuButton& button;
    int index;
    TClickHandler clickHandler;
    TClickHandler mouseDownHandler;
    QString caption;
    QPointer<QWidget> pressedPart; // the part under a left press, until its release
};
