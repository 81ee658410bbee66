#pragma once
// The Qt designer's controls made from the core's tables (designer/core/DesignerLayout.h): a widget
// per entry, of the class its kind names, with the entry's name, place, caption and visibility, in
// the entry's parent. The table's order is the order of creation and so the tab order.

#include "designer/core/DesignerLayout.h"

#include <QWidget>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmo {

class TControlTable {
public:
    // Makes every control of `places` below `root` (the parent "" names it).
    TControlTable(QWidget* root, const std::vector<TControlPlace>& places);

    // The control of that name; a name the table lacks, or a control of another class, is a
    // programming error and throws std::logic_error.
    template <class T = QWidget>
    T* Get(const std::string& name) const
    {
        if (auto* control = qobject_cast<T*>(Find(name)))
            return control;
        throw std::logic_error("The designer has no control " + name + " of that kind.");
    }

private:
    QWidget* Find(const std::string& name) const;
    std::map<std::string, QWidget*> widgets;
};

} // namespace velmo
