#include "designer/qt/uPlaces.h"

#include <QWidget>

void ApplyPlaces(QWidget* root, const std::vector<TControlPlace>& table)
{
    for (const auto& control : table) {
        // A tab control's pages are placed by the tab control itself.
        if (control.Kind == TControlKind::Page)
            continue;
        auto* widget = root->findChild<QWidget*>(QString::fromLatin1(control.Name));
        if (!widget)
            continue;
        const TControlBox& box = control.Box;
        widget->setGeometry(box.Left, box.Top, box.Width, box.Height);
        if (control.Hidden)
            widget->hide();
    }
}
