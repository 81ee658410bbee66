#pragma once
// The copying between the designer's controls and the project settings, field by field.

class TGeneralTab;
class TInstallationButtonsEditor;
struct TDesignerDocument;

namespace Ui {
class TfrmSoftwareInstallerDesigner;
}

// Fills the project settings, the button list included, from the controls and the designer's
// buttons. Run by Save and by the preview. A product group missing from its list fails with
// "Invalid variant type conversion" before any setting changes.
void ControlsToProject(const Ui::TfrmSoftwareInstallerDesigner& controls, const TDesignerDocument& document);

// Fills the controls and the designer's buttons from the project settings. Run by New and Open. A
// project the editor cannot show (a button lacking an entry for a button language) fails with
// "List index out of bounds (%d)" before any control changes.
void ProjectToControls(Ui::TfrmSoftwareInstallerDesigner& controls, TDesignerDocument& document,
                       TGeneralTab& generalTab, TInstallationButtonsEditor& buttonsEditor);
