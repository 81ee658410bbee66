#pragma once
// The picture holder: a hidden window that holds the pictures of the menu buttons.

#include <QDialog>
#include <QString>

namespace velmo {

class TPictureBox;

class TfrmImages : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImages(QWidget* parent = nullptr);

    TPictureBox* imOff;      // the unlit lamp
    TPictureBox* imOn;       // the lit lamp
    TPictureBox* imOffGreen; // the lamps of a convenience product
    TPictureBox* imOnGreen;
    TPictureBox* Image1; // the frame behind every button

    // The source of the picture named like one of the holder's components ("imOn"); the button
    // views copy their pictures from here whether or not the holder window exists.
    static QString Source(const char* componentName);
};

} // namespace velmo
