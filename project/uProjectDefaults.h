#pragma once
// The settings of a new project.

#include <functional>

// Sets every project setting to its default.
void SetProjectDefaults();

// The local date's year, which a new project takes as its copyright year; replaceable by tests.
void SetYearSource(std::function<int()> source);
int CurrentYear();
