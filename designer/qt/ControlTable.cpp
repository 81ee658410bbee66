/*
 * Turns a table of control descriptions into live Qt widgets. The constructor walks the table
 * once: it looks up each entry's parent among the widgets already made, lets Make create the
 * widget, then places it and records it by name. Later lookups read the same map. A parent must
 * therefore stand before its children in the table, and the map owns nothing, as the Qt parents
 * delete the widgets.
 */
#include "designer/qt/ControlTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>

namespace velmo {

namespace {

// Creates the bare widget for a kind; name, place and state are set by the constructor of the
// table. Captions are read as UTF-8, and a page's caption is used later, as its tab text.
QWidget* Make(const TControlPlace& place, QWidget* parent)
{
    const QString caption = QString::fromUtf8(place.Caption);
    switch (place.Kind) {
    case TControlKind::Tabs: return new QTabWidget(parent);
    case TControlKind::Label: return new QLabel(caption, parent);
    case TControlKind::BoldLabel: {
        auto* label = new QLabel(caption, parent);
        // Only the weight is set on this font, so the label still inherits family and size from
        // its parent.
        QFont bold;
        bold.setBold(true);
        label->setFont(bold);
        return label;
    }
    case TControlKind::Picture: return new QLabel(parent);
    case TControlKind::Edit: return new QLineEdit(parent);
    case TControlKind::Button: {
        // Enter belongs to the dialog's own default button, which its dialog names.
        auto* button = new QPushButton(caption, parent);
        button->setAutoDefault(false);
        return button;
    }
    case TControlKind::ArrowUp:
    case TControlKind::ArrowDown: {
        // Arrows drawn by the style fit the narrow room whatever the face.
        auto* button = new QToolButton(parent);
        button->setArrowType(place.Kind == TControlKind::ArrowUp ? Qt::UpArrow : Qt::DownArrow);
        return button;
    }
    case TControlKind::Radio: return new QRadioButton(caption, parent);
    case TControlKind::Check: return new QCheckBox(caption, parent);
    case TControlKind::Combo: return new QComboBox(parent);
    case TControlKind::List:
    case TControlKind::CheckList: {
        auto* list = new QListWidget(parent);
        list->setUniformItemSizes(true);
        // The check list is drawn on the page's face, without a frame.
        if (place.Kind == TControlKind::CheckList)
            list->setFrameShape(QFrame::NoFrame);
        return list;
    }
    case TControlKind::Group: return new QGroupBox(caption, parent);
    case TControlKind::Scroll: {
        auto* scroll = new QScrollArea(parent);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(false);
        // Its rows fit its width: they scroll up and down only.
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return scroll;
    }
    case TControlKind::Page:
    case TControlKind::Panel: return new QWidget(parent);
    case TControlKind::Line: {
        auto* line = new QFrame(parent);
        line->setFrameShape(QFrame::NoFrame);
        // With no frame to draw, the filled background is the line itself, and the entry's box
        // gives its thickness.
        line->setAutoFillBackground(true);
        line->setBackgroundRole(QPalette::Dark);
        return line;
    }
    }
    // Reached only by a value that is none of the kinds above, since each case returns.
    return new QWidget(parent);
}

} // namespace

TControlTable::TControlTable(QWidget* root, const std::vector<TControlPlace>& places)
{
    for (const TControlPlace& place : places) {
        // An empty parent name means the root. Any other name must already be in the map, or Find
        // throws.
        QWidget* parent = *place.Parent ? Find(place.Parent) : root;
        QWidget* control = Make(place, parent);
        control->setObjectName(QString::fromLatin1(place.Name));
        if (place.Kind == TControlKind::Page) {
            // A tab control places its pages itself.
            qobject_cast<QTabWidget*>(parent)->addTab(control, QString::fromUtf8(place.Caption));
        } else if (auto* scroll = qobject_cast<QScrollArea*>(parent)) {
            // What a scroll box shows is its one panel, which keeps the size it has.
            control->setGeometry(place.Box.Left, place.Box.Top, place.Box.Width, place.Box.Height);
            // The size is set first because QScrollArea gives a widget without one its size hint.
            // One entry per scroll box: setWidget deletes the widget set before.
            scroll->setWidget(control);
        } else {
            control->setGeometry(place.Box.Left, place.Box.Top, place.Box.Width, place.Box.Height);
        }
        if (place.Hidden)
            control->hide();
        if (place.Disabled)
            control->setEnabled(false);
        if (*place.Hint)
            control->setToolTip(QString::fromUtf8(place.Hint));
        // Names must be unique: a repeated one would replace the earlier widget here, though that
        // widget would still be on the window.
        widgets[place.Name] = control;
    }
}

QWidget* TControlTable::Find(const std::string& name) const
{
    const auto found = widgets.find(name);
    if (found == widgets.end())
        throw std::logic_error("The designer has no control " + name + ".");
    return found->second;
}

} // namespace velmo
