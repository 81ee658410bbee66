#pragma once
// The font dialog of the title font: face, style and size as the toolkit's font chooser offers
// them, and the colour, which the project stores with the font. The chooser starts on the face this
// machine draws the stored one with (a metric-compatible face for "Arial", say), in the stored style
// and size, and the dialog names the stored face beside it when the two differ. What the user does
// not touch stays exactly as stored, also a face this machine does not have.

#include "project/Font.h"

#include <QDialog>

class QComboBox;
class QFontDialog;
class QLabel;

namespace velmo {

class TfrmFont : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFont(QWidget* parent = nullptr);

    // The font the dialog starts from.
    void SetFont(const TFont& font);
    // The stored font with the user's changes: a part the user left as offered keeps its stored
    // value (name, size, each style, colour); the character set is never changed here.
    TFont Chosen() const;

    QFontDialog* FontPicker() const { return picker; }
    QComboBox* ColorBox() const { return cmbColor; }
    // "The title's font is Arial, drawn here with Liberation Sans.", or hidden.
    QLabel* StoredFaceNote() const { return lblStored; }

    void accept() override;

private:
    QFontDialog* picker;
    QComboBox* cmbColor;
    QLabel* lblStored;
    TFont stored;
    QFont offered; // what the chooser showed for the stored font, as this machine resolves it
};

} // namespace velmo
