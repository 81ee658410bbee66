#pragma once
// One entry of the installer's menu, as data: its kind, its texts and start commands per language
// entry, and its binary form. Its screen parts are a separate view of the installer window.

#include "project/BinaryEncoding.h"
#include "project/Languages.h"
#include "project/Streams.h"
#include "project/StringGrid.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velmo {

enum TButtonType : std::uint8_t {
    btInstallation = 0,
    btRegistration = 1,
    btGotoProducts = 2,
    btManual = 3,
    btExit = 4,
};

class TMenuButton {
public:
    explicit TMenuButton(TButtonType type);
    TMenuButton(const TMenuButton&) = delete;
    TMenuButton& operator=(const TMenuButton&) = delete;

    void WriteToStream(TStream& stream) const;
    // Replaces the stored data; fields read before a short read keep their new values.
    void ReadFromStream(TStream& stream);
    // Makes this button a copy of the source's data; the two share nothing.
    void CopyFrom(const TMenuButton& source);
    // Appends one language entry and one empty row of the start-command table; false, changing
    // nothing, when the button already has the language.
    bool AddLanguage(std::uint8_t language, const std::string& actionWord, const std::string& title,
                     const std::string& subtitle, const std::string& hint);

    // Per language entry k: the entries at position k of each list and row k of the table.
    TLanguageList LanguageList;
    TStrings ActionWords;
    TStrings TitleTranslations;
    TStrings Subtitles;
    TStrings DefaultStartCommands;
    TStringGrid VersionStartCommands;
    std::int32_t ItemIndex = -1;
    std::string ButtonName = "Menu Button";
    TStrings OSDependent;
    TStrings Hints;

    TButtonType ButtonType() const { return type; }
    // Entry k of a per-language list; fails with "List index out of bounds (%d)" when it lacks one.
    static const std::string& Entry(const TStrings& list, int k);

private:
    TButtonType type;
};

} // namespace velmo
