#pragma once
// How the program's message boxes lay out their text, in every front end: each sentence on a line
// of its own, so that lines break between sentences and never inside one.

#include <string>

namespace velmo {

// `text` with the blanks after each ".", "?" or "!" that ends a sentence made one line break. Works
// on any text whose sentence ends are ASCII: 8-bit code-page bytes and UTF-8 alike.
std::string OneSentencePerLine(const std::string& text);

} // namespace velmo
