#pragma once
// The Publish Disc dialog's decisions, over the disc library: the folder and image proposed, the
// image's name, the label's check, the check's findings for the folder, and the texts of the
// progress and of the result. Paths are UTF-8.

#include <cstdint>
#include <optional>
#include <string>

// The folder a project saved in proposes: the folder of `currentFile`; empty for a new project.
std::string ProposedDiscFolder(const std::string& currentFile);
// The image proposed for a folder: beside it, named after it ("D:\disc" gives "D:\disc.iso").
std::string ProposedImage(const std::string& folder);
// The image box follows the folder until the user names an image of their own: the box's text
// after the folder became `folder`, when it held `image` and `proposed` was proposed before.
std::string ImageAfterFolderChange(const std::string& image, const std::string& proposed, const std::string& folder);
// The image's name with ".iso" added when it has no suffix.
std::string WithIsoSuffix(const std::string& image);

// Why the label cannot be used ("The volume label cannot be used: ..."), or none; an empty label
// takes the product number.
std::optional<std::string> LabelRefusal(const std::string& label);

// What the check of `folder` finds, as the dialog lists it; `complete` tells whether nothing stops
// publishing.
std::string FindingsText(const std::string& folder, bool& complete);

// Texts of the dialog.
std::string ChooseFolderText();
std::string ChooseImageText();
std::string PublishAnywayText();
std::string ProgressText(std::uint64_t written, std::uint64_t total);
std::string PublishedText(const std::string& folder, const std::string& image);
std::string CancelledText(const std::string& error);
