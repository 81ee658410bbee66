#pragma once
// Texts are 8-bit bytes as the file stores them; the GUI converts them at its edge. Character set
// 186 (Baltic) means Windows-1257, anything else Windows-1252.

#include <QString>

#include <cstdint>
#include <string>

QString FromAnsi(const std::string& bytes, std::uint8_t charset = 1);
std::string ToAnsi(const QString& text, std::uint8_t charset = 1);
// The character set in which a language's texts are shown: Baltic for Polish, default otherwise.
std::uint8_t CharsetOfLanguage(std::uint8_t language);
