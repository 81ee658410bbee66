/*
 * Builds the fixed widgets of the installer window as one tree under pnMain, with sizes and places
 * from the layout constants. Small helpers create each kind of widget, and the constructor's
 * initialisers call them in turn. Qt's parents own the widgets, so the struct holds plain pointers
 * that are valid only while the window's tree exists. Colours, fonts and most texts are left to
 * the user of the struct.
 */
#include "installer/qt/FixedParts.h"

#include "installer/core/MenuGeometry.h"
#include "installer/qt/PictureBox.h"
#include "installer/qt/Shape.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>

namespace velmo {

namespace {

// `part`, whose place the layout gives in the client area, in a parent standing at `parent`.
template <class T>
T* Make(const char* name, QWidget* parent, TRect part, TRect in = {})
{
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    // Qt places a child relative to its parent, while the layout counts from the client area, so
    // the parent's corner is subtracted. The slogan at (78, 419) in the bottom strip at (0, 417)
    // lands at (78, 2).
    widget->setGeometry(part.Left - in.Left, part.Top - in.Top, part.Width, part.Height);
    return widget;
}

QFrame* Panel(const char* name, QWidget* parent, TRect part, TRect in = {})
{
    auto* panel = Make<QFrame>(name, parent, part, in);
    panel->setFrameShape(QFrame::NoFrame);
    return panel;
}

TPictureBox* Picture(const char* name, QWidget* parent, TRect part, const char* source, TRect in = {})
{
    auto* picture = Make<TPictureBox>(name, parent, part, in);
    picture->SetSource(QString::fromLatin1(source));
    return picture;
}

TShape* Step(const char* name, QWidget* parent, TRect part)
{
    auto* step = Make<TShape>(name, parent, part);
    step->SetOutline(false);
    return step;
}

QLabel* Line(const char* name, QWidget* parent, TRect part)
{
    auto* label = Make<QLabel>(name, parent, part);
    // Plain text keeps Qt from reading characters such as < in a label as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

} // namespace

// Members are initialised in the order the struct declares them, whatever the order here. A parent
// must therefore be declared before its children, as pnMain and pnTop are, and among siblings a
// later one stands above an earlier one.
TFixedParts::TFixedParts(QWidget* window)
    : pnMain(Panel("pnMain", window, {0, 0, layout::ClientWidth, layout::ClientHeight})),
      imBackGround(Picture("imBackGround", pnMain, layout::Background, ":/pictures/background.svg")),
      Shape1(Step("Shape1", pnMain, layout::Steps[0])), Shape2(Step("Shape2", pnMain, layout::Steps[1])),
      Shape3(Step("Shape3", pnMain, layout::Steps[2])),
      lblCopyRight(Line("lblCopyRight", pnMain, layout::CopyrightLine)),
      lblComputerProducts(Line("lblComputerProducts", pnMain, layout::MakerLine)),
      pnVerticalLine(Panel("pnVerticalLine", pnMain, layout::VerticalLine)),
      pnBottom(Panel("pnBottom", pnMain, layout::BottomStrip)),
      imSlogan(Picture("imSlogan", pnBottom, layout::Slogan, ":/pictures/slogan.svg", layout::BottomStrip)),
      pnTop(Panel("pnTop", pnMain, layout::TopBar)),
      pnVelmoLogo(Panel("pnVelmoLogo", pnTop, layout::LogoField, layout::TopBar)),
      imVelmoLogo(Picture("imVelmoLogo", pnVelmoLogo, layout::Logo, ":/pictures/logo.svg", layout::LogoField)),
      pnHorizontalLine(Panel("pnHorizontalLine", pnTop, layout::HorizontalLine, layout::TopBar)),
      pnTitle(Panel("pnTitle", pnMain, layout::TitlePanel)),
      cmbLanguages(Make<QComboBox>("cmbLanguages", pnMain, layout::LanguageBox)),
      pnIcons(Panel("pnIcons", pnMain, layout::IconCatalogue))
{
    // Hiding the panel also keeps the entries later put into it off the screen.
    pnIcons->hide();
}

} // namespace velmo
