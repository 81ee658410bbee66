#include "project/uGlobals.h"

#include "project/uIconNames.h"
#include "project/uUtils.h"

#include <chrono>
#include <ctime>

namespace {

TProjectSettings settings;
std::function<int()> yearSource;

void Trace(const std::function<void(const char*)>& trace, const char* name)
{
    if (trace)
        trace(name);
}

// The file name without its folder: the part after the last backslash or colon.
std::string ExtractFileName(const std::string& path)
{
    auto pos = path.find_last_of("\\:");
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

} // namespace

TProjectSettings& Project()
{
    return settings;
}

void CreateProjectObjects(const std::function<void(const char*)>& trace)
{
    auto& p = settings;
    p.TitleFont = std::make_unique<TFont>();
    Trace(trace, "title font");
    p.ManualLanguageChoices = std::make_unique<TLanguageList>();
    Trace(trace, "manual language choices");
    p.ProductGroups = std::make_unique<TProductGroupList>();
    Trace(trace, "product-group list");
    p.ButtonLanguages = std::make_unique<TLanguageList>();
    Trace(trace, "button languages");
    p.ManualLanguages = std::make_unique<TLanguageList>();
    Trace(trace, "manual languages");
    p.Buttons = std::make_unique<TButtonList>();
    Trace(trace, "button list");
    p.OperatingSystems = std::make_unique<TOperatingSystemList>();
    Trace(trace, "operating-system list");
}

void FreeProjectObjects(const std::function<void(const char*)>& trace)
{
    auto free = [&](auto& object, const char* name) {
        if (object) {
            object.reset();
            Trace(trace, name);
        }
    };
    auto& p = settings;
    free(p.OperatingSystems, "operating-system list");
    free(p.Buttons, "button list");
    free(p.ManualLanguages, "manual languages");
    free(p.ButtonLanguages, "button languages");
    free(p.ProductGroups, "product-group list");
    free(p.ManualLanguageChoices, "manual language choices");
    free(p.TitleFont, "title font");
}

void ResetProjectSettings()
{
    FreeProjectObjects();
    settings = TProjectSettings();
}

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
    return local.tm_year + 1900;
}

bool VersionReaches(const std::string& version, const std::string& gate)
{
    // std::string compares char_traits<char>, which compares as unsigned char.
    return version.compare(gate) >= 0;
}

void SetProjectDefaults()
{
    auto& p = settings;
    p.FileVersion = "7";
    p.ManualLanguageChoices->Clear();
    for (std::uint8_t code = 1; code <= 12; ++code)
        p.ManualLanguageChoices->Add(code);
    p.ButtonLanguages->Clear();
    for (std::uint8_t code = 1; code <= 12; ++code)
        p.ButtonLanguages->Add(code);
    p.ProductGroups->Clear();
    for (std::uint8_t code : {0, 1, 2, 4, 3})
        p.ProductGroups->Add(code);
    p.OperatingSystems->Clear();
    for (std::uint8_t code = 0; code <= 6; ++code)
        p.OperatingSystems->Add(code);
    p.AcrobatReaderLocation = "\\ACROBAT\\READER\\ACRORD32.EXE";
    p.ProductNumber.clear();
    p.Title.clear();
    *p.TitleFont = TFont{};
    p.TitleFont->Name = "Arial";
    p.TitleFont->Size = 26;
    p.TitleFont->Bold = true;
    p.TitleFont->Color = clWhite;
    p.TitleFont->Charset = 1;
    p.CopyrightYear = std::to_string(CurrentYear());
    p.ProductGroup = p.ProductGroups->Items(0);
    p.IconName = std::string(IconNames.front());
    p.PhotoFileName.clear();
    p.Version = "1.0";
    p.VxdFileName.clear();
    p.RunAfterReboot = "1";
    p.DriverUpdate = "0";
    p.ConvenienceProduct = "0";
    p.ManualLanguages->Clear();
    p.Buttons->clear();
}

void WriteProject(TStream& stream)
{
    const auto& p = settings;
    WriteStringToStream("7", stream);
    WriteStringToStream(p.ProductNumber, stream);
    WriteStringToStream(p.Title, stream);
    WriteFontToStream(*p.TitleFont, stream);
    WriteStringToStream(p.CopyrightYear, stream);
    stream.WriteByte(p.ProductGroup);
    WriteStringToStream(p.IconName, stream);
    p.ManualLanguageChoices->WriteToStream(stream);
    p.ProductGroups->WriteToStream(stream);
    p.ButtonLanguages->WriteToStream(stream);
    p.ManualLanguages->WriteToStream(stream);
    p.OperatingSystems->WriteToStream(stream);
    stream.WriteInt32(static_cast<std::int32_t>(p.Buttons->size()));
    for (const auto& button : *p.Buttons)
        button->WriteToStream(stream);
    WriteStringToStream(p.AcrobatReaderLocation, stream);
    WriteStringToStream(p.PhotoFileName, stream);
    WriteStringToStream(p.Version, stream);
    WriteStringToStream(ExtractFileName(p.VxdFileName), stream);
    for (const auto& button : *p.Buttons)
        stream.WriteInt32(button->ItemIndex);
    WriteStringToStream(p.RunAfterReboot, stream);
    WriteStringToStream(p.DriverUpdate, stream);
    WriteStringToStream(p.ConvenienceProduct, stream);
}

void ReadProject(TStream& stream)
{
    auto& p = settings;
    p.ManualLanguageChoices->Clear();
    p.ProductGroups->Clear();
    p.ButtonLanguages->Clear();
    p.ManualLanguages->Clear();
    p.Buttons->clear();
    p.OperatingSystems->Clear();

    ReadStringFromStream(stream, p.FileVersion);
    const std::string version = p.FileVersion;
    std::int32_t buttonCount = 0;
    if (VersionReaches(version, "1")) {
        ReadStringFromStream(stream, p.ProductNumber);
        ReadStringFromStream(stream, p.Title);
        ReadFontFromStream(*p.TitleFont, stream);
        ReadStringFromStream(stream, p.CopyrightYear);
        p.ProductGroup = stream.ReadByte();
        ReadStringFromStream(stream, p.IconName);
        p.ManualLanguageChoices->ReadFromStream(stream);
        p.ProductGroups->ReadFromStream(stream);
        p.ButtonLanguages->ReadFromStream(stream);
        p.ManualLanguages->ReadFromStream(stream);
        p.OperatingSystems->ReadFromStream(stream);
        if (p.OperatingSystems->IndexOf(6) < 0)
            p.OperatingSystems->Add(6);
        buttonCount = stream.ReadInt32();
        for (std::int32_t i = 0; i < buttonCount; ++i) {
            auto button = std::make_unique<TMenuButton>(btInstallation);
            button->ReadFromStream(stream);
            button->ItemIndex = i;
            p.Buttons->push_back(std::move(button));
        }
        ReadStringFromStream(stream, p.AcrobatReaderLocation);
        ReadStringFromStream(stream, p.PhotoFileName);
    }
    if (VersionReaches(version, "2")) {
        ReadStringFromStream(stream, p.Version);
        ReadStringFromStream(stream, p.VxdFileName);
    }
    if (VersionReaches(version, "3")) {
        for (std::int32_t i = 0; i < buttonCount; ++i)
            (*p.Buttons)[static_cast<std::size_t>(i)]->ItemIndex = stream.ReadInt32();
    }
    if (VersionReaches(version, "4"))
        ReadStringFromStream(stream, p.RunAfterReboot);
    if (VersionReaches(version, "5"))
        ReadStringFromStream(stream, p.DriverUpdate);
    if (VersionReaches(version, "6"))
        ReadStringFromStream(stream, p.ConvenienceProduct);
}
