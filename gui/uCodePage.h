#pragma once
// Texts are 8-bit bytes as the file stores them; the GUI converts them at its edge through the
// project's code pages (project/uCodePages.h). Character set 186 (Baltic) means Windows-1257,
// anything else Windows-1252.

#include "project/uCodePages.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QLineEdit;

QString FromAnsi(const std::string& bytes, std::uint8_t charset = 1);
// Fails with ECodePageError, naming the character, when the code page cannot store one of them:
// a text is never written with a substitute in place of what the user typed.
std::string ToAnsi(const QString& text, std::uint8_t charset = 1);
// The first character of `text` that the character set's code page cannot store.
std::optional<char32_t> FirstUnstorable(const QString& text, std::uint8_t charset);

// Lets `box` take only what its code page can store. A character it cannot store is refused as it
// is typed or pasted, and a tooltip at the box names the character, `field` and the code page.
// `charset` is asked at each edit, as the code page of some boxes follows a font.
void KeepToCodePage(QLineEdit* box, const QString& field, std::function<std::uint8_t()> charset);
