/*
 * Gives Qt's accessibility framework an interface for TButtonPanel, which adds the highlight to
 * the widget's usual states and runs the panel's Press as its one action. The factory hands out
 * this interface for such panels only.
 */
#include "installer/qt/MenuButtonAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace velmo {

namespace {

class TMenuButtonAccessible : public QAccessibleWidget {
public:
    explicit TMenuButtonAccessible(TButtonPanel* panel) : QAccessibleWidget(panel, QAccessible::Button) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        state.hotTracked = Panel()->Highlighted;
        return state;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == pressAction() && Panel()->Press)
            Panel()->Press();
    }

private:
    TButtonPanel* Panel() const { return static_cast<TButtonPanel*>(widget()); }
};

QAccessibleInterface* MenuButtonFactory(const QString&, QObject* object)
{
    // Null lets Qt go on to its other factories, so other widgets keep their standard interfaces.
    if (auto* panel = qobject_cast<TButtonPanel*>(object))
        return new TMenuButtonAccessible(panel);
    return nullptr;
}

} // namespace

void InstallMenuButtonAccessibility()
{
    // A local static is initialized once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(MenuButtonFactory);
        return true;
    }();
    (void)installed;
}

} // namespace velmo
