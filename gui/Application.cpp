/*
 * Shows exceptions that escape event handlers as message boxes and fits forms laid out for a
 * Windows face to the fonts at hand. notify guards event delivery and Guarded a single handler;
 * both end in ShowException, which goes through Dialogs(), so an installed replacement answers it
 * too. SetFormFace relies on the substitutions the constructor registers, and FitCaptions measures
 * with the font then in force, so the face must be set first.
 */
#include "gui/Application.h"

#include "gui/Dialogs.h"
#include "gui/Guarded.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>

namespace velmo {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // The forms' face is a Windows bitmap font; elsewhere the metric twin of Arial stands in, so
    // that the captions fit the places they were sized for.
    QFont::insertSubstitutions(
        QStringLiteral("MS Sans Serif"),
        {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(std::runtime_error("Unknown error"));
    }
    // Reached after an exception only: Qt is told that the receiver did not handle the event.
    return false;
}

void ShowException(const std::exception& error)
{
    Dialogs().Message(QApplication::activeWindow(), QApplication::applicationName(),
                      QString::fromLocal8Bit(error.what()), QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok);
}

void Guarded(const std::function<void()>& handler)
{
    Guarded(handler, [](const char* text) { ShowException(std::runtime_error(text)); });
}

bool IsPlainEscape(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier;
}

void SetFormFace(QWidget* window)
{
    QFont face;
    face.setFamilies({QStringLiteral("MS Sans Serif")});
    face.setPointSize(8);
    window->setFont(face);
}

void FitCaptions(QWidget* root)
{
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        auto* label = qobject_cast<QLabel*>(widget);
        // A wrapping label breaks its caption into lines, so its width stays as laid out.
        if (label && label->wordWrap())
            continue;
        if (!label && !qobject_cast<QCheckBox*>(widget) && !qobject_cast<QRadioButton*>(widget))
            continue;
        const int needed = widget->sizeHint().width();
        // Widgets only widen, so one already roomy keeps its place in the layout.
        if (needed > widget->width())
            widget->resize(needed, widget->height());
    }
}

} // namespace velmo
