#pragma once
// Finds captions that their control cuts off: labels, check boxes, radio buttons, push buttons and
// group titles narrower than their text in the control's own font. Controls that are hidden (and
// so never seen) and labels that wrap their text are left out.

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

namespace velmo {

inline QString VisibleText(QString text)
{
    // A mnemonic's "&" is not drawn; "&&" draws one "&".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// "name: text (needs N, has M)" for each control of `root` that cuts its caption.
inline QStringList ClippedCaptions(QWidget* root)
{
    QStringList clipped;
    auto check = [&](QWidget* widget, const QString& text, int needed, int has) {
        if (needed > has)
            clipped
                << QStringLiteral("%1: \"%2\" (needs %3, has %4)").arg(widget->objectName(), text).arg(needed).arg(has);
    };
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(root))
            continue;
        const QFontMetrics metrics(widget->font());
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText)
                continue;
            const QString text = label->textFormat() == Qt::PlainText ? label->text() : VisibleText(label->text());
            const QMargins margins = label->contentsMargins();
            check(label, text,
                  metrics.horizontalAdvance(text) + 2 * label->margin() + margins.left() + margins.right() +
                      2 * label->frameWidth(),
                  label->width());
        } else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
            auto* button = static_cast<QAbstractButton*>(widget);
            check(button, VisibleText(button->text()), button->sizeHint().width(), button->width());
        } else if (auto* push = qobject_cast<QPushButton*>(widget)) {
            const QString text = VisibleText(push->text());
            if (!text.isEmpty())
                check(push, text, metrics.horizontalAdvance(text) + 6, push->width());
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            const QString text = VisibleText(group->title());
            if (!text.isEmpty())
                check(group, text, metrics.horizontalAdvance(text) + 16, group->width());
        }
    }
    return clipped;
}

} // namespace velmo
