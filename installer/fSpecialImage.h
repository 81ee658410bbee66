#pragma once
// The picture holder: a hidden window that holds the pictures of the menu buttons.

#include <QDialog>

class TfrmImages : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImages(QWidget* parent = nullptr);
};
