#pragma once
// Loading a project into the project settings from either of its forms: a setup data file or its
// JSON. Both fail with EProjectFileError.

#include <string>

void LoadJsonProject(const std::string& jsonPath);
// JSON when the file's first non-blank character is "{", a setup data file otherwise.
void LoadSourceProject(const std::string& path);
