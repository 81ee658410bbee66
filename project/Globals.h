#pragma once
// The project settings: the set of values that a setup data file holds, a value that each program
// holds and hands on. Their defaults are in ProjectDefaults.h, the file in ProjectFile.h.

#include "project/Font.h"
#include "project/Languages.h"
#include "project/MenuButton.h"
#include "project/OperatingSystems.h"
#include "project/ProductGroups.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace velmo {

// The project's owning list of buttons.
using TButtonList = std::vector<std::unique_ptr<TMenuButton>>;

// The settings that are plain values.
struct TProjectValues {
    std::string FileVersion;
    std::string ProductNumber;
    std::string Title;
    std::string CopyrightYear;
    std::uint8_t ProductGroup = 0;
    std::string IconName;
    std::string AcrobatReaderLocation;
    std::string PhotoFileName;
    std::string Version;
    std::string VxdFileName;
    std::string RunAfterReboot;     // flag text: on when exactly "1"
    std::string DriverUpdate;       // flag text
    std::string ConvenienceProduct; // flag text
};

struct TProjectSettings : TProjectValues {
    // The containers, declared in the start routine's order of creation, so that they are made in
    // that order and freed in the reverse one (ProjectObjectNames names them so).
    TFont TitleFont;
    TLanguageList ManualLanguageChoices;
    TProductGroupList ProductGroups;
    TLanguageList ButtonLanguages;
    TLanguageList ManualLanguages;
    TButtonList Buttons;
    TOperatingSystemList OperatingSystems;
};

// The names of the project's containers in their order of creation, for a trace of a program's run.
inline constexpr std::array<const char*, 7> ProjectObjectNames = {
    "title font",  "manual language choices", "product-group list", "button languages", "manual languages",
    "button list", "operating-system list"};

// The text form of a flag: on when exactly "1".
inline bool FlagOn(const std::string& flag)
{
    return flag == "1";
}

} // namespace velmo
