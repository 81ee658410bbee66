#include "project/ProjectDefaults.h"

#include "project/Globals.h"
#include "project/IconNames.h"

#include <ctime>

namespace velmo {

namespace {
std::function<int()> yearSource;
} // namespace

// Passing an empty function brings the clock back.
void SetYearSource(std::function<int()> source)
{
    yearSource = std::move(source);
}

int CurrentYear()
{
    if (yearSource)
        return yearSource();
    std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm_year counts from 1900, so 124 stands for 2024.
    return local.tm_year + 1900;
}

void SetProjectDefaults(TProjectSettings& p)
{
    p.FileVersion = "7";
    p.ManualLanguageChoices.Clear();
    for (std::uint8_t code = 1; code <= 12; ++code)
        p.ManualLanguageChoices.Add(code);
    p.ButtonLanguages.Clear();
    for (std::uint8_t code = 1; code <= 12; ++code)
        p.ButtonLanguages.Add(code);
    p.ProductGroups.Clear();
    // The order is that of the list, not of the codes: "Input" (4) comes before "Vision" (3).
    for (std::uint8_t code : {0, 1, 2, 4, 3})
        p.ProductGroups.Add(code);
    p.OperatingSystems.Clear();
    for (std::uint8_t code = 0; code <= 6; ++code)
        p.OperatingSystems.Add(code);
    p.AcrobatReaderLocation = "\\ACROBAT\\READER\\ACRORD32.EXE";
    p.ProductNumber.clear();
    p.Title.clear();
    p.TitleFont = TFont{};
    p.TitleFont.Name = "Arial";
    p.TitleFont.Size = 26;
    p.TitleFont.Bold = true;
    p.TitleFont.Color = clWhite;
    p.TitleFont.Charset = 1;
    p.CopyrightYear = std::to_string(CurrentYear());
    // Needs the list filled above; its first entry is code 0, "Action".
    p.ProductGroup = p.ProductGroups.Items(0);
    p.IconName = std::string(IconNames.front());
    p.PhotoFileName.clear();
    p.Version = "1.0";
    p.VxdFileName.clear();
    p.RunAfterReboot = "1";
    p.DriverUpdate = "0";
    p.ConvenienceProduct = "0";
    p.ManualLanguages.Clear();
    p.Buttons.clear();
}

} // namespace velmo
