#pragma once
// The project settings: the one set of values that a setup data file holds, shared by the
// installer and the designer. Their defaults are in uProjectDefaults.h, the file in uProjectFile.h.

#include "project/uFont.h"
#include "project/uLanguages.h"
#include "project/uMenuButton.h"
#include "project/uOperatingSystems.h"
#include "project/uProductGroups.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    // The containers, created once by the start routine (CreateProjectObjects) and only emptied
    // and refilled afterwards.
    std::unique_ptr<TFont> TitleFont;
    std::unique_ptr<TLanguageList> ManualLanguageChoices;
    std::unique_ptr<TProductGroupList> ProductGroups;
    std::unique_ptr<TLanguageList> ButtonLanguages;
    std::unique_ptr<TLanguageList> ManualLanguages;
    std::unique_ptr<TButtonList> Buttons;
    std::unique_ptr<TOperatingSystemList> OperatingSystems;
};

// The project settings.
TProjectSettings& Project();

// Creates the containers in the start routine's order: title font, manual language choices,
// product-group list, button languages, manual languages, button list, operating-system list.
// `trace`, when given, hears the name of each object as it is created.
void CreateProjectObjects(const std::function<void(const char*)>& trace = {});
// Frees them in the reverse order; those not created are skipped.
void FreeProjectObjects(const std::function<void(const char*)>& trace = {});

// The project's containers for one run of a program, freed in reverse order whatever happens.
struct TProjectObjects {
    TProjectObjects() { CreateProjectObjects(); }
    ~TProjectObjects() { FreeProjectObjects(); }
    TProjectObjects(const TProjectObjects&) = delete;
    TProjectObjects& operator=(const TProjectObjects&) = delete;
};
// Puts every setting back to its start value (empty texts, product group 0, empty containers).
void ResetProjectSettings();

// The text form of a flag: on when exactly "1".
inline bool FlagOn(const std::string& flag)
{
    return flag == "1";
}
