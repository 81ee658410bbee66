#pragma once
// Texts are 8-bit bytes as the file stores them; the GUI converts them at its edge through the
// project's code pages (project/CodePages.h). Character set 186 (Baltic) means Windows-1257,
// anything else Windows-1252.

#include "project/CodePages.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QLineEdit;

namespace velmo {

QString FromAnsi(const std::string& bytes, std::uint8_t charset = 1);
// Fails with ECodePageError, naming the character, when the code page cannot store one of them:
// a text is never written with a substitute in place of what the user typed.
std::string ToAnsi(const QString& text, std::uint8_t charset = 1);
// The first character of `text` that the character set's code page cannot store.
std::optional<char32_t> FirstUnstorable(const QString& text, std::uint8_t charset);

// Lets `box` take only what its code page can store. `refusal` answers, for a text (UTF-8), the
// message that refuses it, or none: a refused text is not taken as it is typed or pasted, and a
// tooltip at the box shows the message (which names the character, the field and the code page).
void KeepToCodePage(QLineEdit* box, std::function<std::optional<std::string>(const std::string& text)> refusal);

} // namespace velmo
