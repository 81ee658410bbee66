#pragma once
// Finds a widget by objectName below a root; fails the test with the names that do exist.

#include <QObject>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace velmo {

template <typename T = QWidget>
T* FindWidget(QObject* root, const QString& name)
{
    if (auto* found = root->findChild<T*>(name))
        return found;
    QStringList names;
    for (auto* child : root->findChildren<QObject*>())
        if (!child->objectName().isEmpty())
            names << child->objectName();
    names.sort();
    ADD_FAILURE() << "No " << T::staticMetaObject.className() << " named '" << name.toStdString()
                  << "'. Existing names: " << names.join(", ").toStdString();
    return nullptr;
}

} // namespace velmo
