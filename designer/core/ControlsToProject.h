#pragma once

namespace velmo {
// The copying between the designer's document (every control's value) and the project settings,
// field by field. The designer hands in the project settings it works on: the program's one set.

struct TDesignerDocument;
struct TProjectSettings;

// Fills the project settings, the button list and the start-command columns included, from the document. Run by Save,
// Preview and Publish. A product group missing from its list fails with "Invalid variant type conversion", an icon
// outside the catalogue with "List index out of bounds (%d)", before any setting changes.
void ControlsToProject(const TDesignerDocument& document, TProjectSettings& project);

// Fills the document from the project settings. Run by New and Open. A project the editor cannot
// show (a button lacking an entry for a button language) fails with "List index out of bounds
// (%d)" before anything changes. Leaves the changed flag and the file name as they were.
void ProjectToControls(const TProjectSettings& project, TDesignerDocument& document);

} // namespace velmo
