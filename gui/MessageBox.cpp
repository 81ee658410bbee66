/*
 * Builds and runs a message box whose lines follow the sentences of its text. The constructor lays
 * out icon, text and buttons; showEvent decides on wrapping once the box is about to appear on a
 * screen. A click, a caption letter and Escape all lead to done() with `answer` set beforehand, so
 * Answer() is valid when exec returns.
 */
#include "gui/MessageBox.h"

#include "project/MessageText.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace velmo {

namespace {

// The order of the candidates decides: Yes and No give No, and adding Cancel gives Cancel. With
// none of the four present the result is NoButton.
QMessageBox::StandardButton EscapeOf(QMessageBox::StandardButtons buttons)
{
    for (auto candidate : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok, QMessageBox::Close})
        if (buttons.testFlag(candidate))
            return candidate;
    return QMessageBox::NoButton;
}

QStyle::StandardPixmap PixmapOf(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::Information: return QStyle::SP_MessageBoxInformation;
    case QMessageBox::Warning: return QStyle::SP_MessageBoxWarning;
    case QMessageBox::Critical: return QStyle::SP_MessageBoxCritical;
    default: return QStyle::SP_MessageBoxQuestion;
    }
}

} // namespace

TMessageBox::TMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                         QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                         QWidget* parent)
    : QDialog(parent), escapeButton(EscapeOf(buttons))
{
    setObjectName(QStringLiteral("frmMessage"));
    setWindowTitle(title);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* layout = new QGridLayout(this);
    // The layout keeps the dialog at its size hint, so the box follows when showEvent changes the
    // label's wrapping.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setHorizontalSpacing(16);
    if (icon != QMessageBox::NoIcon) {
        auto* iconLabel = new QLabel(this);
        iconLabel->setObjectName(QStringLiteral("imIcon"));
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        iconLabel->setPixmap(style()->standardIcon(PixmapOf(icon), nullptr, this).pixmap(size, size));
        iconLabel->setAlignment(Qt::AlignTop);
        layout->addWidget(iconLabel, 0, 0);
    }
    label = new QLabel(QString::fromStdString(OneSentencePerLine(text.toStdString())), this);
    label->setObjectName(QStringLiteral("lblText"));
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label, 0, 1);

    // QMessageBox and QDialogButtonBox give their standard buttons the same values, so a cast
    // through int converts between them here and below.
    buttonBox = new QDialogButtonBox(QDialogButtonBox::StandardButtons(int(buttons)), this);
    buttonBox->setCenterButtons(style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
    layout->addWidget(buttonBox, 1, 0, 1, 2);
    // Null when defaultButton is not among the buttons; no button is then preferred here.
    if (auto* preferred = buttonBox->button(QDialogButtonBox::StandardButton(int(defaultButton)))) {
        preferred->setDefault(true);
        preferred->setFocus();
    }
    connect(buttonBox, &QDialogButtonBox::clicked, this, [this](QAbstractButton* button) {
        answer = QMessageBox::StandardButton(int(buttonBox->standardButton(button)));
        // The result code is the button's value and not Accepted or Rejected, so even Cancel ends
        // with a nonzero code.
        done(int(answer));
    });
}

void TMessageBox::keyPressEvent(QKeyEvent* event)
{
    // As in a system message box, a button's underlined letter alone presses it.
    const QString typed = event->text().toLower();
    if (event->modifiers() == Qt::NoModifier && typed.size() == 1 && typed[0].isLetterOrNumber()) {
        for (QAbstractButton* button : buttonBox->buttons()) {
            const QString caption = button->text();
            const qsizetype amp = caption.indexOf(QLatin1Char('&'));
            // For the caption "&Yes" the ampersand is at 0, so a typed "y" matches the character
            // at 1. The size check covers a caption that ends in an ampersand.
            if (amp >= 0 && amp + 1 < caption.size() && caption[amp + 1].toLower() == typed[0]) {
                // click() raises the button box's clicked signal, so the letter takes the same
                // path as the mouse.
                button->click();
                return;
            }
        }
    }
    // Other keys keep QDialog's handling; Escape reaches reject() from there.
    QDialog::keyPressEvent(event);
}

void TMessageBox::reject()
{
    // QDialog closes through reject() on Escape and on the close box, where no button was clicked,
    // so the answer is filled in here.
    answer = escapeButton;
    done(int(answer));
}

void TMessageBox::showEvent(QShowEvent* event)
{
    // One line per sentence while the widest fits the screen; beyond, the text wraps.
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString& line : label->text().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const QRect room = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // The limit is nine tenths of the available width less 100 pixels, in whole numbers: for a
    // width of 1024 that is 921 - 100 = 821, so a line of 822 wraps and one of 821 does not.
    const bool tooWide = widest > room.width() * 9 / 10 - 100;
    label->setWordWrap(tooWide);
    // A wrapping label may otherwise settle for a much narrower width; the minimum makes it use
    // the room there is.
    if (tooWide)
        label->setMinimumWidth(room.width() * 9 / 10 - 100);
    QDialog::showEvent(event);
}

} // namespace velmo
