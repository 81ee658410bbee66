#pragma once
// The designer's working copy of a project: the value of every control of both tabs as plain
// data, the designer button list, the current file name and the changed flag. A front end shows it
// and writes the user's edits into it through the core's operations; Save and Preview copy it into
// the project settings (ControlsToProject), New and Open fill it from them (ProjectToControls).
// Texts are kept as the setup data file stores them (8-bit, in the code page of their field), so
// that a byte a code page leaves undefined is never written back altered.

#include "project/Font.h"
#include "project/Globals.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velmo {

struct TDesignerDocument {
    // The General tab.
    std::string ProductNumber;                   // edProductNumber
    std::string Title;                           // edTitle, in the title font's code page
    TFont TitleFont;                             // lblFont: the working copy of the title font
    std::string CopyrightYear;                   // edCopyright
    std::vector<std::string> IconRows;           // cmbIcons: the catalogue's names
    int Icon = -1;                               // the chosen row of cmbIcons; -1 none
    bool Convenience = false;                    // chkConvenience
    bool RunAfterReboot = false;                 // chkRunProgramAfterReboot
    bool Registration = false;                   // chkRegistrationVelmoProducts
    bool GotoProducts = false;                   // chkGotoProducts
    bool ReadManual = false;                     // chkReadManual
    std::vector<std::string> ManualLanguageRows; // chklbxManual: the manual language choices' names
    std::vector<bool> ManualLanguageTicks;       // and their ticks
    std::string AcrobatReaderLocation;           // edLocationAcrobatreader
    // The hidden controls, which carry their settings from an opened file to the saved one.
    std::vector<std::string> ProductGroupRows; // cmbProductGroup: the product-group list's names
    int ProductGroup = -1;                     // its chosen row; -1 none
    std::string PhotoFileName;                 // edFotoFileName
    std::string Version;                       // edVersion
    std::string VxdFileName;                   // edFilenameVXD
    bool DriverUpdate = false;                 // chkDriverUpdate

    // The Installation Buttons tab.
    TButtonList Buttons;                        // the designer button list: row i of lbxInstallationButtons
    int SelectedButton = -1;                    // the selected row; -1 none
    std::vector<std::uint8_t> ButtonLanguages;  // the language of each language row, in order
    std::vector<std::uint8_t> OperatingSystems; // the systems of the start-command tables' columns

    // The file.
    std::string CurrentFileName; // full path (UTF-8) of the file last opened or saved; empty for a new project
    bool Changed = false;        // the controls hold edits that have not been saved

    // The selected designer button, or nullptr.
    TMenuButton* Selected() const
    {
        return SelectedButton >= 0 && SelectedButton < static_cast<int>(Buttons.size())
                   ? Buttons[static_cast<std::size_t>(SelectedButton)].get()
                   : nullptr;
    }
};

} // namespace velmo
