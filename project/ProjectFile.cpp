/*
 * Writes and reads the project as one unlabelled sequence of fields, so the order of calls is the
 * file format and both routines must keep to the same one. Writing produces the full, newest
 * layout. Reading takes the version text first and then each group of fields that this version
 * reaches, which is why later additions stand at the end.
 */
#include "project/ProjectFile.h"

#include "project/BinaryEncoding.h"
#include "project/Globals.h"

namespace velmo {

// "D:\Drivers\a.vxd" gives "a.vxd". A forward slash does not count as a separator, and a path
// ending in a backslash gives an empty name.
std::string ExtractFileName(const std::string& path)
{
    auto pos = path.find_last_of("\\:");
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

// The order is that of text, not of numbers: "10" reaches "1" but not "2", and an empty version
// reaches none of the gates "1" to "6".
bool VersionReaches(const std::string& version, const std::string& gate)
{
    // std::string compares char_traits<char>, which compares as unsigned char.
    return version.compare(gate) >= 0;
}

void WriteProject(const TProjectSettings& p, TStream& stream)
{
    // A fixed text instead of p.FileVersion, because the layout below is the full one: a project
    // read from a version "3" file is written as "7".
    WriteStringToStream("7", stream);
    WriteStringToStream(p.ProductNumber, stream);
    WriteStringToStream(p.Title, stream);
    WriteFontToStream(p.TitleFont, stream);
    WriteStringToStream(p.CopyrightYear, stream);
    stream.WriteByte(p.ProductGroup);
    WriteStringToStream(p.IconName, stream);
    p.ManualLanguageChoices.WriteToStream(stream);
    p.ProductGroups.WriteToStream(stream);
    p.ButtonLanguages.WriteToStream(stream);
    p.ManualLanguages.WriteToStream(stream);
    p.OperatingSystems.WriteToStream(stream);
    stream.WriteInt32(static_cast<std::int32_t>(p.Buttons.size()));
    for (const auto& button : p.Buttons)
        button->WriteToStream(stream);
    WriteStringToStream(p.AcrobatReaderLocation, stream);
    WriteStringToStream(p.PhotoFileName, stream);
    WriteStringToStream(p.Version, stream);
    WriteStringToStream(ExtractFileName(p.VxdFileName), stream);
    // The indexes form a block of their own, apart from the button data, because ReadProject takes
    // them behind gate "3", after the fields of gate "2".
    for (const auto& button : p.Buttons)
        stream.WriteInt32(button->ItemIndex);
    WriteStringToStream(p.RunAfterReboot, stream);
    WriteStringToStream(p.DriverUpdate, stream);
    WriteStringToStream(p.ConvenienceProduct, stream);
}

void ReadProject(TStream& stream, TProjectSettings& p)
{
    // Only the lists are emptied. Other fields behind a gate the file does not reach keep what the
    // caller's project held: a version "4" file leaves DriverUpdate and ConvenienceProduct
    // untouched.
    p.ManualLanguageChoices.Clear();
    p.ProductGroups.Clear();
    p.ButtonLanguages.Clear();
    p.ManualLanguages.Clear();
    p.Buttons.clear();
    p.OperatingSystems.Clear();

    ReadStringFromStream(stream, p.FileVersion);
    const std::string version = p.FileVersion;
    std::int32_t buttonCount = 0;
    if (VersionReaches(version, "1")) {
        ReadStringFromStream(stream, p.ProductNumber);
        ReadStringFromStream(stream, p.Title);
        ReadFontFromStream(p.TitleFont, stream);
        ReadStringFromStream(stream, p.CopyrightYear);
        p.ProductGroup = stream.ReadByte();
        ReadStringFromStream(stream, p.IconName);
        p.ManualLanguageChoices.ReadFromStream(stream);
        p.ProductGroups.ReadFromStream(stream);
        p.ButtonLanguages.ReadFromStream(stream);
        p.ManualLanguages.ReadFromStream(stream);
        p.OperatingSystems.ReadFromStream(stream);
        // Code 6 closes the fallback chain of every system from Vista on, so adding it gives those
        // systems a column in any project. It goes in after the stored codes are read, and only
        // when they lack it.
        if (p.OperatingSystems.IndexOf(6) < 0)
            p.OperatingSystems.Add(6);
        // A negative count reads no buttons, here and in the index loop below. The count reserves
        // no memory in advance.
        buttonCount = stream.ReadInt32();
        for (std::int32_t i = 0; i < buttonCount; ++i) {
            auto button = std::make_unique<TMenuButton>(btInstallation);
            button->ReadFromStream(stream);
            // Versions "1" and "2" store no index, so the button's position stands in; from "3" on
            // the stored value replaces it.
            button->ItemIndex = i;
            p.Buttons.push_back(std::move(button));
        }
        ReadStringFromStream(stream, p.AcrobatReaderLocation);
        ReadStringFromStream(stream, p.PhotoFileName);
    }
    if (VersionReaches(version, "2")) {
        ReadStringFromStream(stream, p.Version);
        ReadStringFromStream(stream, p.VxdFileName);
    }
    if (VersionReaches(version, "3")) {
        // The list was cleared above and got one button per round, so buttonCount is its exact
        // size; it stays 0 when gate "1" was not reached.
        for (std::int32_t i = 0; i < buttonCount; ++i)
            p.Buttons[static_cast<std::size_t>(i)]->ItemIndex = stream.ReadInt32();
    }
    if (VersionReaches(version, "4"))
        ReadStringFromStream(stream, p.RunAfterReboot);
    if (VersionReaches(version, "5"))
        ReadStringFromStream(stream, p.DriverUpdate);
    if (VersionReaches(version, "6"))
        ReadStringFromStream(stream, p.ConvenienceProduct);
}

} // namespace velmo
