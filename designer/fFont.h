#pragma once
// The font dialog of the title font: face, style and size as the toolkit's font chooser offers
// them, and the colour, which the project stores with the font. What the user does not touch
// stays exactly as stored, also a face this machine does not have.

#include "project/uFont.h"

#include <QDialog>

class QComboBox;
class QFontDialog;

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

    void accept() override;

private:
    QFontDialog* picker;
    QComboBox* cmbColor;
    TFont stored;
    QFont offered; // what the chooser showed for the stored font, as this machine resolves it
};
