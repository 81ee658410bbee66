#pragma once

class QComboBox;
class QFrame;
class QLabel;
class QWidget;

namespace velmo {
// The installer window's fixed parts, placed where the core's layout puts them
// (installer/core/MenuGeometry.h): the background, the top bar with the logo, the title's panel,
// the lines, the bottom strip with the slogan, the steps, the maker's lines, the language box and
// the hidden icon catalogue. Made in this order, which is their order from back to front.

class TPictureBox;
class TShape;

struct TFixedParts {
    // Makes the parts in `window`.
    explicit TFixedParts(QWidget* window);

    QFrame* pnMain;
    TPictureBox* imBackGround;
    TShape* Shape1;
    TShape* Shape2;
    TShape* Shape3;
    QLabel* lblCopyRight;
    QLabel* lblComputerProducts;
    QFrame* pnVerticalLine;
    QFrame* pnBottom;
    TPictureBox* imSlogan;
    QFrame* pnTop;
    QFrame* pnVelmoLogo;
    TPictureBox* imVelmoLogo;
    QFrame* pnHorizontalLine;
    QFrame* pnTitle;
    QComboBox* cmbLanguages;
    QFrame* pnIcons;
};

} // namespace velmo
