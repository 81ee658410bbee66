#pragma once
// The Qt designer's controls take their places and sizes from the core's table
// (designer/core/uDesignerLayout.h); the forms (.ui) give their structure.

#include "designer/core/uDesignerLayout.h"

#include <vector>

class QWidget;

// Places every control of `table` found by its name below `root`.
void ApplyPlaces(QWidget* root, const std::vector<TControlPlace>& table);
