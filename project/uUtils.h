#pragma once
// The binary encodings of the project's values (text form, text list, text table, font) and the
// launching routines of the installer.

#include "project/uFont.h"
#include "project/uStreams.h"
#include "project/uStringGrid.h"

#include <string>
#include <vector>

using TStrings = std::vector<std::string>;

void WriteStringToStream(const std::string& text, TStream& stream);
void ReadStringFromStream(TStream& stream, std::string& text);
std::string ReadStringFromStream(TStream& stream);

void WriteStringsToStream(const TStrings& list, TStream& stream);
void ReadStringsFromStream(TStrings& list, TStream& stream);

void WriteGridToStream(const TStringGrid& grid, TStream& stream);
void ReadGridFromStream(TStringGrid& grid, TStream& stream);

void WriteFontToStream(const TFont& font, TStream& stream);
void ReadFontFromStream(TFont& font, TStream& stream);

// Decimal integer of the font's numbers; fails with "'%s' is not a valid integer value".
std::int32_t StrToInt(const std::string& text);

// Starts a command line as a new process; true when it was created.
bool RunCommand(const std::string& commandLine);
bool StartProcess(const std::string& commandLine);
// Opens a document or web address with its associated program; true on success.
bool OpenWithShell(const std::string& target);
// Removes the entry that starts the installer at the next log-on and, when `add` is set, writes
// it anew with the program's own path.
void SetRunEntry(bool add);
