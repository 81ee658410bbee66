#pragma once
// The project settings held apart while a file is read into them, so that a read that fails can
// be undone and leaves the project that was open before exactly as it was.

#include "project/Globals.h"

namespace velmo {

class TProjectBackup {
public:
    // Takes the values of `project`; its buttons move into the backup (a read replaces them anyway).
    explicit TProjectBackup(TProjectSettings& project);
    TProjectBackup(const TProjectBackup&) = delete;
    TProjectBackup& operator=(const TProjectBackup&) = delete;

    // Puts every value back into the project's own containers, which stay the same objects.
    void Restore();

private:
    TProjectSettings& project;
    TProjectValues values;
    TFont titleFont;
    TLanguageList manualLanguageChoices;
    TProductGroupList productGroups;
    TLanguageList buttonLanguages;
    TLanguageList manualLanguages;
    TButtonList buttons;
    TOperatingSystemList operatingSystems;
};

} // namespace velmo
