#pragma once
// The copying between the designer's controls and the project settings. Each does nothing while
// the designer window does not exist.

// Fills the project settings, the button list included, from the controls and the designer
// button list. Run by Save and by the preview.
void ControlsToProject();
// Fills the controls and the designer button list from the project settings. Run by New and Open.
void ProjectToControls();
