#include "designer/core/ControlsToProject.h"

#include "designer/core/DesignerDocument.h"
#include "project/Errors.h"
#include "project/Globals.h"
#include "project/IconNames.h"
#include "project/InstallerTexts.h"
#include "project/Languages.h"
#include "project/ProductGroups.h"

namespace velmo {

namespace {

const char* Flag(bool on)
{
    return on ? "1" : "0";
}

// A standard button with the installer texts of every button language.
struct TStandardButton {
    TButtonType Type;
    int ActionWord;
    int Title;
    int Subtitle; // 0: empty
};

std::unique_ptr<TMenuButton> MakeStandardButton(const TStandardButton& kind, const TLanguageList& languages)
{
    auto button = std::make_unique<TMenuButton>(kind.Type);
    for (std::uint8_t code : languages.Codes())
        button->AddLanguage(code, InstallerText(code, kind.ActionWord), InstallerText(code, kind.Title),
                            kind.Subtitle ? InstallerText(code, kind.Subtitle) : std::string(), std::string());
    return button;
}

// The designer's own copies of the project's installation buttons. The editor addresses every
// button by the positions of the button languages, so a button that lacks an entry for one of them
// fails here ("List index out of bounds (%d)"), before anything has changed.
TButtonList DesignerCopies(const TProjectSettings& p)
{
    TButtonList copies;
    for (const auto& button : p.Buttons) {
        if (button->ButtonType() != btInstallation)
            continue;
        auto copy = std::make_unique<TMenuButton>(btInstallation);
        copy->CopyFrom(*button);
        if (copy->LanguageList.Count() < p.ButtonLanguages.Count())
            throw EListError(copy->LanguageList.Count());
        copies.push_back(std::move(copy));
    }
    return copies;
}

} // namespace

void ControlsToProject(const TDesignerDocument& d, TProjectSettings& p)
{
    // What can fail first: nothing changes when it does.
    if (d.ProductGroup < 0 || d.ProductGroup >= p.ProductGroups.Count())
        throw EVariantError();
    if (d.Icon < 0 || d.Icon >= static_cast<int>(d.IconRows.size()))
        throw EListError(d.Icon);

    p.ProductNumber = d.ProductNumber;
    p.Title = d.Title;
    p.TitleFont = d.TitleFont;
    p.CopyrightYear = d.CopyrightYear;
    p.ProductGroup = p.ProductGroups.Items(d.ProductGroup);
    p.IconName = d.IconRows[static_cast<std::size_t>(d.Icon)];
    p.Version = d.Version;
    p.VxdFileName = d.VxdFileName;
    p.RunAfterReboot = Flag(d.RunAfterReboot);
    p.DriverUpdate = Flag(d.DriverUpdate);
    p.ConvenienceProduct = Flag(d.Convenience);

    p.ManualLanguages.Clear();
    for (std::size_t row = 0; row < d.ManualLanguageTicks.size(); ++row)
        if (d.ManualLanguageTicks[row])
            p.ManualLanguages.Add(p.ManualLanguageChoices.Items(static_cast<int>(row)));

    p.OperatingSystems.Clear();
    for (std::uint8_t code : d.OperatingSystems)
        p.OperatingSystems.Add(code);

    p.Buttons.clear();
    for (std::size_t row = 0; row < d.Buttons.size(); ++row) {
        auto button = std::make_unique<TMenuButton>(btInstallation);
        button->CopyFrom(*d.Buttons[row]);
        button->ItemIndex = static_cast<std::int32_t>(row);
        p.Buttons.push_back(std::move(button));
    }
    if (d.ReadManual)
        p.Buttons.push_back(MakeStandardButton({btManual, 2, 6, 0}, p.ButtonLanguages));
    if (d.Registration)
        p.Buttons.push_back(MakeStandardButton({btRegistration, 7, 7, 9}, p.ButtonLanguages));
    if (d.GotoProducts)
        p.Buttons.push_back(MakeStandardButton({btGotoProducts, 3, 8, 9}, p.ButtonLanguages));
    p.Buttons.push_back(MakeStandardButton({btExit, 5, 5, 0}, p.ButtonLanguages));

    p.AcrobatReaderLocation = d.AcrobatReaderLocation;
    p.PhotoFileName = d.PhotoFileName;
}

void ProjectToControls(const TProjectSettings& p, TDesignerDocument& d)
{
    // Everything that can fail comes first: a project the editor cannot show changes nothing.
    TButtonList copies = DesignerCopies(p);

    d.ProductNumber = p.ProductNumber;
    d.TitleFont = p.TitleFont;
    d.Title = p.Title;
    d.CopyrightYear = p.CopyrightYear;
    d.Version = p.Version;
    d.VxdFileName = p.VxdFileName;
    d.RunAfterReboot = FlagOn(p.RunAfterReboot);
    d.DriverUpdate = FlagOn(p.DriverUpdate);
    d.Convenience = FlagOn(p.ConvenienceProduct);

    d.ProductGroupRows.clear();
    for (std::uint8_t code : p.ProductGroups.Codes())
        d.ProductGroupRows.push_back(ProductGroupName(code));
    d.ProductGroup = p.ProductGroups.IndexOf(p.ProductGroup);

    // An icon name missing from the catalogue (compared exactly) leaves the icon box as it was.
    if (d.IconRows.empty())
        d.IconRows.assign(IconNames.begin(), IconNames.end());
    for (std::size_t i = 0; i < d.IconRows.size(); ++i) {
        if (d.IconRows[i] == p.IconName) {
            d.Icon = static_cast<int>(i);
            break;
        }
    }

    d.ManualLanguageRows.clear();
    for (std::uint8_t code : p.ManualLanguageChoices.Codes())
        d.ManualLanguageRows.push_back(LanguageName(code));
    d.ManualLanguageTicks.assign(d.ManualLanguageRows.size(), false);
    for (std::uint8_t code : p.ManualLanguages.Codes()) {
        const int row = p.ManualLanguageChoices.IndexOf(code);
        if (row >= 0)
            d.ManualLanguageTicks[static_cast<std::size_t>(row)] = true;
    }

    d.GotoProducts = d.Registration = d.ReadManual = false;
    d.Buttons = std::move(copies);
    d.SelectedButton = d.Buttons.empty() ? -1 : 0;
    for (const auto& button : p.Buttons) {
        switch (button->ButtonType()) {
        case btRegistration: d.Registration = true; break;
        case btGotoProducts: d.GotoProducts = true; break;
        case btManual: d.ReadManual = true; break;
        default:
            // Installation buttons are copied above; the Exit button is appended afresh at every
            // save; unknown kinds are dropped.
            break;
        }
    }
    d.ButtonLanguages = p.ButtonLanguages.Codes();
    d.OperatingSystems = p.OperatingSystems.Codes();

    d.AcrobatReaderLocation = p.AcrobatReaderLocation;
    d.PhotoFileName = p.PhotoFileName;
}

} // namespace velmo
