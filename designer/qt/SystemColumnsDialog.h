#pragma once
// The operating-systems dialog of the Qt designer: a check list of the systems, ticked where the
// project has a start-command column (designer/core/SystemColumnsForm.h). An untick the core
// refuses or asks about is told or asked at once; OK gives the form back.

#include "designer/core/SystemColumnsForm.h"
#include "designer/qt/ControlTable.h"

#include <QDialog>

class QListWidget;

namespace velmo {

class TfrmSystemColumns : public QDialog {
    Q_OBJECT
public:
    TfrmSystemColumns(const TSystemColumnsForm& form, QWidget* parent = nullptr);

    QListWidget* List() const { return list; }
    const TSystemColumnsForm& Form() const { return shown; }

    // Shows `form` modally; on OK it holds the ticks the user left, and the answer is true.
    static bool Edit(TSystemColumnsForm& form, QWidget* parent);

private:
    TSystemColumnsForm shown;
    TControlTable controls;
    QListWidget* list;
};

} // namespace velmo
