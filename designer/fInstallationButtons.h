#pragma once
// The Installation Buttons tab of the designer window: the editor of the designer button list.
// Its controls belong to the designer window's form; this class holds their behaviour.

#include <QObject>

class TfrmSoftwareInstallerDesigner;

class TInstallationButtonsEditor : public QObject {
    Q_OBJECT
public:
    explicit TInstallationButtonsEditor(TfrmSoftwareInstallerDesigner& form);

    // Replaces the language rows by one row per button language.
    void BuildLanguageRows();
    // Loads the selected installation button into the editor, or disables the editor when no row
    // is selected. Leaves the changed flag as it was.
    void lbxInstallationButtonsClick();

private:
    TfrmSoftwareInstallerDesigner& form;
};
