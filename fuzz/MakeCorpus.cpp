// Writes the seed corpus of the setup data file fuzzer: projects of every version made with the
// project's own writer, odd version texts, and hand-made edge cases spliced into written files.
//   make_fuzz_corpus DIR           writes the files into DIR
//   make_fuzz_corpus --check DIR   fails when a file in DIR differs from what it would write
// Files in DIR that it does not make (inputs that a fuzzing run found) are left alone.

#include "project/BinaryEncoding.h"
#include "project/Globals.h"
#include "project/Languages.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

using namespace velmo;

namespace {

using TBytes = std::vector<std::uint8_t>;

struct TSample {
    // Becomes the file's name with ".dat" added, so two samples of one name would overwrite each
    // other.
    std::string Name;
    TBytes Bytes;
};

// Runs `write` on a memory stream and returns the bytes. Text, Int and Written all go through it,
// so the pieces used as splice patterns are encoded by the same writer as the files they are
// searched in.
TBytes Encode(const std::function<void(TStream&)>& write)
{
    TMemoryStream stream;
    write(stream);
    return stream.Bytes();
}

TBytes Text(const std::string& text)
{
    return Encode([&](TStream& s) { WriteStringToStream(text, s); });
}

TBytes Int(std::int32_t value)
{
    return Encode([&](TStream& s) { s.WriteInt32(value); });
}

// Joins the parts in order with nothing between them; a part may also be given as bare bytes, as
// in {9, 8}.
TBytes Cat(std::initializer_list<TBytes> parts)
{
    TBytes all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TBytes Written(const TProjectSettings& project)
{
    return Encode([&](TStream& s) { WriteProject(project, s); });
}

// Replaces the one occurrence of `from` in `bytes` by `to`.
TBytes Splice(TBytes bytes, const TBytes& from, const TBytes& to)
{
    // The second search starts one byte after the first match, so it also finds an overlapping
    // one. A pattern that is missing or ambiguous throws, rather than giving a sample that lacks
    // the edge case its name promises.
    auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    if (at == bytes.end() || std::search(at + 1, bytes.end(), from.begin(), from.end()) != bytes.end())
        throw std::logic_error("splice: the pattern is not in the file exactly once");
    // The position is kept as a number because erase makes the iterator invalid; `to` may be
    // longer or shorter than `from`.
    auto offset = at - bytes.begin();
    bytes.erase(at, at + static_cast<std::ptrdiff_t>(from.size()));
    bytes.insert(bytes.begin() + offset, to.begin(), to.end());
    return bytes;
}

TBytes Cut(TBytes bytes, std::size_t size)
{
    // The minimum keeps resize from padding a short file with zeros when `size` lies beyond its
    // end.
    bytes.resize(std::min(size, bytes.size()));
    return bytes;
}

// Samples() uses one project throughout and calls this between groups, so that a sample starts
// from the defaults and not from the buttons and codes of the group before it.
void NewProject(TProjectSettings& project)
{
    SetProjectDefaults(project);
}

// An installation button with an entry for each of the first `languages` button languages;
// entries with an odd position depend on the operating system.
std::unique_ptr<TMenuButton> InstallButton(const TProjectSettings& project, const std::string& name, int languages,
                                           int itemIndex)
{
    auto button = std::make_unique<TMenuButton>(btInstallation);
    button->ButtonName = name;
    button->ItemIndex = itemIndex;
    for (int k = 0; k < languages; ++k) {
        // Language codes count from 1 while the entries count from 0, so the entry at k = 2, the
        // only one with a hint, has code 3.
        auto code = static_cast<std::uint8_t>(k + 1);
        button->AddLanguage(code, "Install", name + " " + std::to_string(code), "", k == 2 ? "A hint" : "");
    }
    // The table gets one column for each operating system the project lists at this moment, so a
    // caller that changes the list must do so before it makes the button.
    const int columns = project.OperatingSystems.Count();
    button->VersionStartCommands.SetColCount(columns);
    for (int k = 0; k < languages; ++k) {
        // With 7 languages the rows 1, 3 and 5 get a command for every system, such as
        // "\Driver\OS0\SETUP.EXE" in column 0, and the rows 0, 2, 4 and 6 get a single default
        // command.
        if (k % 2 == 1) {
            button->OSDependent[static_cast<std::size_t>(k)] = "1";
            for (int c = 0; c < columns; ++c)
                button->VersionStartCommands.SetCell(c, k, "\\" + name + "\\OS" + std::to_string(c) + "\\SETUP.EXE");
        } else {
            button->DefaultStartCommands[static_cast<std::size_t>(k)] =
                "\\" + name + "\\SETUP.EXE -l" + std::to_string(k);
        }
    }
    return button;
}

std::unique_ptr<TMenuButton> StandardButton(TButtonType type, const std::string& word, int languages)
{
    auto button = std::make_unique<TMenuButton>(type);
    for (int k = 0; k < languages; ++k) {
        auto code = static_cast<std::uint8_t>(k + 1);
        std::string subtitle = type == btRegistration || type == btGotoProducts ? "Needs a web browser" : "";
        button->AddLanguage(code, word, word + " " + std::to_string(code), subtitle, "");
    }
    return button;
}

// A project such as the designer saves: installation and standard buttons in seven languages,
// a Polish title in the Baltic code page, and every flag set.
void FullProject(TProjectSettings& p)
{
    NewProject(p);
    p.ProductNumber = "MX-4711";
    // A hex escape runs on for as long as hex digits follow; here a space, a backslash or the
    // closing quote ends each of them.
    p.Title = "Velmo Scan \xA9 Ultra \xD0\xE0"; // bytes above 127, as the edit boxes give them
    p.TitleFont.Name = "Times New Roman";
    p.TitleFont.Size = 28;
    p.TitleFont.Italic = true;
    p.TitleFont.Color = 0x0000D3AD;
    p.TitleFont.Charset = BalticCharset;
    p.IconName = "Velmo_Scanner";
    p.ManualLanguages.Add(1);
    p.ManualLanguages.Add(7);
    p.Version = "2.5";
    p.VxdFileName = "VELMO.VXD";
    p.PhotoFileName = "scanner.bmp";
    p.ConvenienceProduct = "1";
    p.DriverUpdate = "1";
    p.Buttons.push_back(InstallButton(p, "Driver", 7, 0));
    p.Buttons.push_back(InstallButton(p, "Tools", 7, 1));
    // Three languages where the other buttons have seven, so the file holds language lists of
    // different lengths.
    p.Buttons.push_back(InstallButton(p, "Acrobat", 3, 2));
    p.Buttons.push_back(StandardButton(btManual, "Read", 7));
    p.Buttons.push_back(StandardButton(btRegistration, "Registration", 7));
    p.Buttons.push_back(StandardButton(btGotoProducts, "Surf", 7));
    p.Buttons.push_back(StandardButton(btExit, "Exit", 7));
}

// A written version "7" file cut down to the fields of `version` and labelled with it. The fields
// that later versions added all lie at the end of the file.
TBytes AsVersion(const TProjectSettings& project, const TBytes& written, const std::string& version)
{
    // `written` must come from this same `project`, since the bytes to drop are measured from its
    // fields. The tests add up: version "5" loses only ConvenienceProduct, while "1" loses all
    // five groups.
    const auto& p = project;
    std::size_t drop = 0;
    if (version < "6")
        drop += Text(p.ConvenienceProduct).size();
    if (version < "5")
        drop += Text(p.DriverUpdate).size();
    if (version < "4")
        drop += Text(p.RunAfterReboot).size();
    // Four bytes for each button: the seven buttons of FullProject make 28.
    if (version < "3")
        drop += 4 * p.Buttons.size();
    if (version < "2")
        drop += Text(p.Version).size() + Text(p.VxdFileName).size();
    // The old version text is skipped by its encoded size and the new one put in front, so the
    // label may have any length. "6" and "7" get the same body and differ only in the label.
    TBytes body(written.begin() + static_cast<std::ptrdiff_t>(Text("7").size()),
                written.end() - static_cast<std::ptrdiff_t>(drop));
    return Cat({Text(version), body});
}

void AddVersions(const TProjectSettings& project, std::vector<TSample>& samples, const std::string& stem)
{
    TBytes written = Written(project);
    for (const char* version : {"1", "2", "3", "4", "5", "6", "7"})
        samples.push_back({stem + "-version-" + version, AsVersion(project, written, version)});
}

// Puts together a font record from texts of free choice, in place of WriteFontToStream, which can
// only write what a font object holds. The order of the parts has to match the record that
// TitleFontBytes gives, as one is spliced in for the other.
TBytes Font(const std::string& face, const std::string& colour, const std::string& size, const std::string& charset,
            TBytes styles)
{
    return Cat({Text(face), Text(colour), Text(size), Text(charset), std::move(styles)});
}

TBytes TitleFontBytes(const TProjectSettings& project)
{
    return Encode([&](TStream& s) { WriteFontToStream(project.TitleFont, s); });
}

std::vector<TSample> Samples()
{
    TProjectSettings project;
    // A fixed year keeps the samples the same in whatever year the program runs; --check compares
    // them byte for byte.
    SetYearSource([] { return 2024; });
    std::vector<TSample> samples;

    // A new project saved at once, and the designer's typical project, in every version.
    NewProject(project);
    AddVersions(project, samples, "new");
    const TBytes newFile = Written(project);
    FullProject(project);
    AddVersions(project, samples, "full");
    // The odd versions below cut this file with sizes taken from `project`, so the project must
    // stay as FullProject left it until the last of them is made.
    const TBytes fullFile = Written(project);

    // Version texts compared byte-wise: "10" reads as "1", "9", "8" and "A" as "7"; "0" and
    // the empty text are below every version.
    samples.push_back({"odd-version-10", AsVersion(project, fullFile, "10")});
    // The explicit length 2 keeps the zero byte, which would otherwise end the text after "1".
    samples.push_back({"odd-version-1-nul", AsVersion(project, fullFile, std::string("1\0", 2))});
    // "2a" sorts after "2" and before "3", so the cut keeps Version and VxdFileName and drops the
    // four later groups.
    samples.push_back({"odd-version-2a", AsVersion(project, fullFile, "2a")});
    samples.push_back({"odd-version-699", AsVersion(project, fullFile, "699")});
    // Here nothing is cut and one more text follows the last field.
    samples.push_back({"odd-version-9-trailing", Cat({AsVersion(project, fullFile, "9"), Text("left over")})});
    samples.push_back({"odd-version-8", AsVersion(project, fullFile, "8")});
    samples.push_back({"odd-version-A", AsVersion(project, fullFile, "A")});
    samples.push_back({"odd-version-high-byte", AsVersion(project, fullFile, "\xFF")});
    samples.push_back({"odd-version-0", AsVersion(project, fullFile, "0")});
    samples.push_back({"odd-version-06", AsVersion(project, fullFile, "06")});
    samples.push_back({"odd-version-empty", Text("")});
    samples.push_back({"odd-version-negative-length", Int(-1)});
    samples.push_back({"empty-file", {}});

    // Values the reader takes as stored.
    NewProject(project);
    project.OperatingSystems.Clear();
    // Six codes, 0 to 5, set before InstallButton, so its command table has six columns.
    for (std::uint8_t code = 0; code <= 5; ++code)
        project.OperatingSystems.Add(code);
    project.Buttons.push_back(InstallButton(project, "Six", 2, 0));
    samples.push_back({"edge-os-list-without-6", Written(project)});

    NewProject(project);
    project.OperatingSystems.Clear();
    for (std::uint8_t code : {3, 6, 200, 0})
        project.OperatingSystems.Add(code);
    project.ManualLanguages.Add(200);
    project.ManualLanguages.Add(200);
    project.ProductGroup = 9;
    samples.push_back({"edge-codes-outside-catalogue", Written(project)});

    // A button that lists a language twice: the list keeps both, AddLanguage would not.
    NewProject(project);
    project.Buttons.push_back(InstallButton(project, "Twice", 3, 0));
    // Three codes replace the three that were there, so the list still has as many codes as the
    // button has entries.
    project.Buttons.back()->LanguageList.Clear();
    for (std::uint8_t code : {1, 2, 1})
        project.Buttons.back()->LanguageList.Add(code);
    samples.push_back({"edge-language-twice-in-a-button", Written(project)});

    NewProject(project);
    project.Buttons.push_back(std::make_unique<TMenuButton>(static_cast<TButtonType>(7)));
    project.Buttons.push_back(std::make_unique<TMenuButton>(static_cast<TButtonType>(255)));
    samples.push_back({"edge-button-types-7-255", Written(project)});

    NewProject(project);
    {
        auto button = InstallButton(project, "Uneven", 3, 0);
        // From three entries each, the lists now hold 2 title translations, no hints, 4 OS marks
        // and 4 language codes.
        button->TitleTranslations.pop_back();
        button->Hints.clear();
        button->OSDependent.push_back("1");
        button->LanguageList.Add(1);
        project.Buttons.push_back(std::move(button));
    }
    samples.push_back({"edge-uneven-language-entries", Written(project)});

    NewProject(project);
    project.Buttons.push_back(InstallButton(project, "Twelve", 12, 0));
    // The length 10 counts the zero byte between "nul" and "inside"; without it the text would end
    // at "nul".
    project.Title = std::string("nul\0inside", 10);
    project.VxdFileName = "C:\\WINDOWS\\SYSTEM\\VELMO.VXD";
    // As 32 bits this is 0x80000005, so it is negative when read as a signed number.
    project.TitleFont.Color = -2147483643; // a system colour
    project.TitleFont.Size = -13;
    project.TitleFont.Bold = project.TitleFont.Italic = project.TitleFont.Underline = project.TitleFont.StrikeOut =
        true;
    samples.push_back({"edge-twelve-languages-nul-text-vxd-folder", Written(project)});

    // Spellings of the font that only other writers produce, and one that is no number.
    NewProject(project);
    project.ProductNumber = "@"; // marks the fields before the font
    const TBytes defaults = Written(project);
    // Taken from the same defaults as the file above, so that Splice finds these bytes in it. Each
    // sample below then replaces the whole font record and leaves the rest of the file as it was.
    const TBytes font = TitleFontBytes(project);
    // The character set 257 is too large for one byte, and the style bytes 2 and 255 are neither 0
    // nor 1.
    samples.push_back({"edge-font-charset-257-styles-2",
                       Splice(defaults, font, Font("Arial", "16777215", "26", "257", {2, 0, 255, 1}))});
    samples.push_back(
        {"edge-font-blanks-and-plus", Splice(defaults, font, Font("", " +5 ", "-0", "  186", {0, 0, 0, 0}))});
    // The colour is the smallest and the size the largest number that a signed 32-bit integer
    // holds.
    samples.push_back({"edge-font-extreme-numbers",
                       Splice(defaults, font, Font("Arial", "-2147483648", "2147483647", "-1", {1, 1, 1, 1}))});
    samples.push_back(
        {"edge-font-not-a-number", Splice(defaults, font, Font("Arial", "12a", "26", "1", {1, 0, 0, 0}))});
    // The size 2147483648 is one more than the largest signed 32-bit integer.
    samples.push_back(
        {"edge-font-overflow", Splice(defaults, font, Font("Arial", "1", "2147483648", "1", {1, 0, 0, 0}))});

    // Counts of zero or below: nothing more is read for them.
    samples.push_back({"edge-negative-text-length", Splice(defaults, Text("@"), Int(-1))});
    NewProject(project);
    project.ManualLanguages.Add(9);
    project.ManualLanguages.Add(8);
    // The list is a 32-bit count with one byte for each code. The two codes go together with their
    // count, so what follows -5 is the next field.
    samples.push_back({"edge-negative-code-count", Splice(Written(project), Cat({Int(2), {9, 8}}), Int(-5))});
    NewProject(project);
    project.AcrobatReaderLocation = "@acrobat";
    // A count of 0 alone would occur many times in the file; with the marked text that follows the
    // button count, the pattern is found just once.
    samples.push_back({"edge-negative-button-count",
                       Splice(Written(project), Cat({Int(0), Text("@acrobat")}), Cat({Int(-3), Text("@acrobat")}))});
    {
        auto marked = std::make_unique<TMenuButton>(btInstallation);
        // One cell makes a table of one column and one row, stored as the two counts and then the
        // text. The "@" texts make this table and the list below findable for Splice.
        marked->VersionStartCommands.SetCell(0, 0, "@cell");
        marked->OSDependent = {"@os"};
        project.Buttons.push_back(std::move(marked));
    }
    const TBytes markedFile = Written(project);
    const TBytes markedTable = Cat({Int(1), Int(1), Text("@cell")});
    samples.push_back({"edge-table-0-columns-4-rows", Splice(markedFile, markedTable, Cat({Int(0), Int(4)}))});
    samples.push_back({"edge-table-3-columns-negative-rows", Splice(markedFile, markedTable, Cat({Int(3), Int(-2)}))});
    // Two columns by three rows need six texts; among them are an empty one and one that is a
    // single zero byte.
    samples.push_back({"edge-table-2-by-3", Splice(markedFile, markedTable,
                                                   Cat({Int(2), Int(3), Text("a"), Text(""), Text("c"), Text("d"),
                                                        Text(std::string(1, '\0')), Text("\\f")}))});
    samples.push_back({"edge-negative-text-list-count", Splice(markedFile, Cat({Int(1), Text("@os")}), Int(-7))});

    // Counts far beyond the bytes that follow them.
    const std::int32_t huge = 0x7FFFFFFF;
    samples.push_back({"hostile-text-length", Splice(defaults, Text("@"), Cat({Int(huge), Text("@")}))});
    samples.push_back({"hostile-text-list-count", Splice(markedFile, Cat({Int(1), Text("@os")}), Int(huge))});
    samples.push_back({"hostile-table-counts", Splice(markedFile, markedTable, Cat({Int(huge), Int(huge)}))});
    // No columns means no cells at all, however many rows are claimed, so the product of the
    // counts is 0 while one of them is huge.
    samples.push_back({"hostile-table-rows-no-columns", Splice(markedFile, markedTable, Cat({Int(0), Int(huge)}))});
    samples.push_back({"hostile-table-columns-no-rows", Splice(markedFile, markedTable, Cat({Int(huge), Int(-1)}))});
    // "Menu Button" is the text that follows the button count; with a single button in the file,
    // the pattern occurs once.
    samples.push_back({"hostile-button-count",
                       Splice(markedFile, Cat({Int(1), Text("Menu Button")}), Cat({Int(huge), Text("Menu Button")}))});
    NewProject(project);
    project.ManualLanguages.Add(9);
    project.ManualLanguages.Add(8);
    samples.push_back({"hostile-code-count", Splice(Written(project), Cat({Int(2), {9, 8}}), Int(huge))});

    // Files that end early: in the version text, in the font, inside the third button.
    samples.push_back({"cut-in-version", Cut(fullFile, 3)});
    samples.push_back({"cut-in-font", Cut(newFile, 20)});
    // The groups in between changed the project; built anew, its first two buttons encode to the
    // same bytes as in `fullFile`.
    FullProject(project);
    {
        const auto& buttons = project.Buttons;
        TBytes firstTwo = Encode([&](TStream& s) {
            buttons[0]->WriteToStream(s);
            buttons[1]->WriteToStream(s);
        });
        auto at = std::search(fullFile.begin(), fullFile.end(), firstTwo.begin(), firstTwo.end());
        // The first two buttons are found by their bytes, and the cut falls 30 bytes after their
        // end, within the third.
        auto end = static_cast<std::size_t>(at - fullFile.begin()) + firstTwo.size() + 30;
        samples.push_back({"cut-inside-third-button", Cut(fullFile, end)});
    }
    samples.push_back({"cut-before-convenience", Cut(fullFile, fullFile.size() - 4)});
    return samples;
}

TBytes ReadFile(const std::string& path, bool& found)
{
    std::ifstream in(path, std::ios::binary);
    // Noted before reading, since a file that cannot be opened gives the same empty bytes as an
    // empty one.
    found = static_cast<bool>(in);
    return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

int main(int argc, char** argv)
{
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: %s [--check] DIR\n", argv[0]);
        return 2;
    }
    // DIR is the last argument in both forms. It must exist already, as opening a file for writing
    // makes no folder.
    const std::string dir = argv[argc - 1];
    int stale = 0;
    // All samples are made before the first file is touched, so a splice that throws leaves DIR as
    // it was.
    for (const auto& sample : Samples()) {
        const std::string path = dir + "/" + sample.Name + ".dat";
        if (check) {
            bool found = false;
            // `found` has to be tested as well: the sample "empty-file" has no bytes, so a missing
            // file would pass for it by content alone.
            if (ReadFile(path, found) != sample.Bytes || !found) {
                std::fprintf(stderr, "%s: %s\n", path.c_str(), found ? "differs" : "missing");
                ++stale;
            }
            // Checking goes on after a difference, so that one run names all the stale files;
            // writing stops at the first file that fails.
            continue;
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(sample.Bytes.data()),
                  static_cast<std::streamsize>(sample.Bytes.size()));
        if (!out) {
            std::fprintf(stderr, "%s: cannot write\n", path.c_str());
            return 1;
        }
    }
    if (stale)
        std::fprintf(stderr, "%d corpus files are stale: rebuild make_fuzz_corpus and run it on %s\n", stale,
                     dir.c_str());
    return stale ? 1 : 0;
}
