/*
 * Converts project settings to JSON and back. ProjectToJson turns the stored ANSI texts into
 * UTF-8, and ProjectFromJson reads each field through a TObjectReader, which gives errors their
 * JSON path and refuses unknown names. A button's texts depend on its language codes: position k
 * in the lists and row k of the command table share the code page of code k, so the codes must be
 * in place before a text is converted. Lists of unequal length and table rows beyond the languages
 * travel as "surplus" and "spareRows".
 */
#include "ProjectJson.h"

#include "project/CodePages.h"

#include "project/Globals.h"
#include "project/ProjectFile.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <set>

namespace velmo {

namespace {

// The position is the numeric value of the TButtonType, in both directions, so the order must
// follow that enumeration.
constexpr std::array<const char*, 5> ButtonTypeNames = {
    "btInstallation", "btRegistration", "btGotoProducts", "btManual", "btExit",
};

// The code page of position k of a button's per-language lists: that of its k-th language code,
// Western when the button has no k-th code.
TCodePage CodePageAt(const TLanguageList& languages, int k)
{
    return k < languages.Count() ? CodePageOfLanguage(languages.Items(k)) : TCodePage::Western1252;
}

// ---- project to JSON ----

std::string Utf8(const std::string& text, TCodePage codePage = TCodePage::Western1252)
{
    // The default page serves texts that belong to no language entry, such as the title or a
    // button's name; per-language texts must pass their own.
    return AnsiToUtf8(text, codePage);
}

template <typename List>
TJson Codes(const List& list)
{
    TJson array = TJson::array();
    for (std::uint8_t code : list.Codes())
        array.push_back(code);
    return array;
}

TJson FontToJson(const TFont& font)
{
    return TJson{
        {"name", Utf8(font.Name)},     {"color", font.Color},         {"size", font.Size},
        {"charset", font.Charset},     {"bold", font.Bold},           {"italic", font.Italic},
        {"underline", font.Underline}, {"strikeOut", font.StrikeOut},
    };
}

// One table row as an array with a cell per column. Row numbers are language positions, so the row
// also picks the code page; a row past the last code falls back to Western.
TJson TableRow(const TMenuButton& button, int row)
{
    TJson cells = TJson::array();
    for (int c = 0; c < button.VersionStartCommands.ColCount(); ++c)
        cells.push_back(Utf8(button.VersionStartCommands.Cell(c, row), CodePageAt(button.LanguageList, row)));
    return cells;
}

TJson ButtonToJson(const TMenuButton& button)
{
    TJson json;
    auto type = static_cast<std::size_t>(button.ButtonType());
    // A stored type without a name is written as its number, which ButtonTypeFromJson accepts, so
    // an unusual byte survives the round trip.
    if (type < ButtonTypeNames.size())
        json["type"] = ButtonTypeNames[type];
    else
        json["type"] = static_cast<int>(type);
    json["name"] = Utf8(button.ButtonName);
    json["itemIndex"] = button.ItemIndex;
    json["table"] = {{"columns", button.VersionStartCommands.ColCount()},
                     {"rows", button.VersionStartCommands.RowCount()}};

    // The per-language lists of a file the designer wrote all have one entry per code; a file
    // whose lists disagree keeps the entries that every list has, and the rest as surplus.
    const std::array<const TStrings*, 6> lists = {&button.ActionWords, &button.TitleTranslations,
                                                  &button.Subtitles,   &button.DefaultStartCommands,
                                                  &button.OSDependent, &button.Hints};
    // The shortest list sets how many complete entries there are. With 3 codes, 2 hints and 3 of
    // everything else, entries is 2; the third code and the third text of the five longer lists go
    // to the surplus.
    int entries = button.LanguageList.Count();
    for (const auto* list : lists)
        entries = std::min(entries, static_cast<int>(list->size()));

    TJson languages = TJson::array();
    for (int k = 0; k < entries; ++k) {
        auto page = CodePageAt(button.LanguageList, k);
        auto at = [&](const TStrings& list) { return Utf8(list[static_cast<std::size_t>(k)], page); };
        languages.push_back(TJson{
            {"code", button.LanguageList.Items(k)},
            {"actionWord", at(button.ActionWords)},
            {"title", at(button.TitleTranslations)},
            {"subtitle", at(button.Subtitles)},
            {"defaultCommand", at(button.DefaultStartCommands)},
            {"osDependent", at(button.OSDependent)},
            {"hint", at(button.Hints)},
            {"commands", TableRow(button, k)},
        });
    }
    json["languages"] = languages;

    // Spare rows up to the last one that holds a command; the table's size keeps the empty rest.
    const auto& table = button.VersionStartCommands;
    // Starts at the last language row, so without later commands no spare rows are written. With 2
    // entries and a last command in row 4, rows 2, 3 and 4 are written; the empty ones between
    // keep row 4 in its place.
    int lastUsed = entries - 1;
    table.ForEachCell([&](int, int row, const std::string& text) {
        if (!text.empty())
            lastUsed = std::max(lastUsed, row);
    });
    if (lastUsed >= entries) {
        TJson spare = TJson::array();
        for (int row = entries; row <= lastUsed; ++row)
            spare.push_back(TableRow(button, row));
        json["spareRows"] = spare;
    }

    TJson surplus = TJson::object();
    // Surplus codes are written apart from surplus texts because either can be longer than the
    // other. Reading them back in front of the texts restores the code pages.
    if (button.LanguageList.Count() > entries) {
        TJson codes = TJson::array();
        for (int k = entries; k < button.LanguageList.Count(); ++k)
            codes.push_back(button.LanguageList.Items(k));
        surplus["codes"] = codes;
    }
    const std::array<const char*, 6> listNames = {"actionWords",     "titles",      "subtitles",
                                                  "defaultCommands", "osDependent", "hints"};
    for (std::size_t i = 0; i < lists.size(); ++i) {
        // A list that ends with the entries has nothing left over and gets no field.
        if (static_cast<int>(lists[i]->size()) <= entries)
            continue;
        TJson texts = TJson::array();
        // k stays the position in the full list, not in the surplus array, so the text is
        // converted with the page of the code at that same position.
        for (int k = entries; k < static_cast<int>(lists[i]->size()); ++k)
            texts.push_back(Utf8((*lists[i])[static_cast<std::size_t>(k)], CodePageAt(button.LanguageList, k)));
        surplus[listNames[i]] = texts;
    }
    if (!surplus.empty())
        json["surplus"] = surplus;
    return json;
}

// ---- JSON to project ----

std::string TypeName(const TJson& value)
{
    return value.type_name();
}

// Reads the fields of one JSON object, each by name, and refuses names it was not asked for.
class TObjectReader {
public:
    // Keeps a reference to the JSON, which must outlive the reader, and a path that each error
    // starts with. A value that is not an object is refused here, so the lookups below can rely on
    // it.
    TObjectReader(const TJson& json, std::string path) : object(json), where(std::move(path))
    {
        if (!object.is_object())
            throw EJsonError(where, "expected an object, found " + TypeName(object));
    }

    const TJson& Field(const std::string& name)
    {
        // Noted before the lookup, since `used` holds the names asked for, present or not.
        // RefuseUnknown compares against it.
        used.insert(name);
        auto it = object.find(name);
        if (it == object.end())
            throw EJsonError(Path(name), "missing");
        return *it;
    }

    // For a field that may be absent: returns null then, but still counts the name as known.
    const TJson* OptionalField(const std::string& name)
    {
        used.insert(name);
        auto it = object.find(name);
        return it == object.end() ? nullptr : &*it;
    }

    std::string Path(const std::string& name) const { return where + "/" + name; }

    // Must come after the last Field or OptionalField call for this object; a name not yet asked
    // for would be refused as unknown.
    void RefuseUnknown() const
    {
        for (const auto& item : object.items())
            if (!used.count(item.key()))
                throw EJsonError(Path(item.key()), "unknown field");
    }

private:
    const TJson& object;
    std::string where;
    std::set<std::string> used;
};

// Checks a JSON string and converts it to the given code page. The path serves only the error
// messages.
std::string Text(const TJson& value, const std::string& path, TCodePage page = TCodePage::Western1252)
{
    if (!value.is_string())
        throw EJsonError(path, "expected a string, found " + TypeName(value));
    // The programs that show and start these texts end them at the first zero byte.
    if (value.get_ref<const std::string&>().find('\0') != std::string::npos)
        throw EJsonError(path, "a text cannot hold U+0000");
    // The conversion's own error does not know where the text stood, so it is thrown again with
    // the JSON path.
    try {
        return Utf8ToAnsi(value.get<std::string>(), page);
    } catch (const ECodePageError& error) {
        throw EJsonError(path, error.what());
    }
}

// Returns an integer within min and max, both included. A number with a fraction part, even 1.0,
// is not an integer here. max must not be negative, because the unsigned comparison casts it:
// 18446744073709551615 is then above max, where a signed reading would see -1.
long long Integer(const TJson& value, const std::string& path, long long min, long long max)
{
    if (!value.is_number_integer())
        throw EJsonError(path, "expected an integer, found " + TypeName(value));
    // Large unsigned numbers would wrap as signed ones: compare them as unsigned.
    bool inRange =
        value.is_number_unsigned()
            ? value.get<unsigned long long>() <= static_cast<unsigned long long>(max) && value.get<long long>() >= min
            : value.get<long long>() >= min && value.get<long long>() <= max;
    if (!inRange)
        throw EJsonError(path, "out of range " + std::to_string(min) + " to " + std::to_string(max));
    return value.get<long long>();
}

bool Boolean(const TJson& value, const std::string& path)
{
    if (!value.is_boolean())
        throw EJsonError(path, "expected true or false, found " + TypeName(value));
    return value.get<bool>();
}

// Passes the same value through after checking its type, so the result lives as long as the
// argument.
const TJson& Array(const TJson& value, const std::string& path)
{
    if (!value.is_array())
        throw EJsonError(path, "expected an array, found " + TypeName(value));
    return value;
}

// Replaces the list's content with the codes of a JSON array. An error names the element: a bad
// third code of "operatingSystems" is reported at /operatingSystems/2.
template <typename List>
void ReadCodes(const TJson& value, const std::string& path, int min, int max, List& list)
{
    list.Clear();
    const TJson& array = Array(value, path);
    for (std::size_t i = 0; i < array.size(); ++i)
        list.Add(static_cast<std::uint8_t>(Integer(array[i], path + "/" + std::to_string(i), min, max)));
}

// Codes are single bytes: any value a file can hold is taken, as the reader takes it; whether the
// catalogue knows it is for `check` to say.
constexpr int FirstCode = 0, LastCode = 255;

void FontFromJson(const TJson& json, const std::string& path, TFont& font)
{
    TObjectReader reader(json, path);
    // Color and size are stored as signed 32-bit numbers; the check comes before the cast, which
    // would otherwise change a larger value without notice.
    constexpr long long min32 = std::numeric_limits<std::int32_t>::min();
    constexpr long long max32 = std::numeric_limits<std::int32_t>::max();
    font.Name = Text(reader.Field("name"), reader.Path("name"));
    font.Color = static_cast<std::int32_t>(Integer(reader.Field("color"), reader.Path("color"), min32, max32));
    font.Size = static_cast<std::int32_t>(Integer(reader.Field("size"), reader.Path("size"), min32, max32));
    font.Charset = static_cast<std::uint8_t>(Integer(reader.Field("charset"), reader.Path("charset"), 0, 255));
    font.Bold = Boolean(reader.Field("bold"), reader.Path("bold"));
    font.Italic = Boolean(reader.Field("italic"), reader.Path("italic"));
    font.Underline = Boolean(reader.Field("underline"), reader.Path("underline"));
    font.StrikeOut = Boolean(reader.Field("strikeOut"), reader.Path("strikeOut"));
    reader.RefuseUnknown();
}

// A type by its name, or any other stored byte as a number (the reader takes every byte).
TButtonType ButtonTypeFromJson(const TJson& value, const std::string& path)
{
    // Covers numbers for named types as well: 0 and "btInstallation" give the same type.
    if (value.is_number_integer())
        return static_cast<TButtonType>(Integer(value, path, 0, 255));
    if (!value.is_string())
        throw EJsonError(path, "expected a string or an integer, found " + TypeName(value));
    auto name = value.get<std::string>();
    for (std::size_t i = 0; i < ButtonTypeNames.size(); ++i)
        if (name == ButtonTypeNames[i])
            return static_cast<TButtonType>(i);
    throw EJsonError(path, "unknown button type \"" + name +
                               "\" (btInstallation, btRegistration, btGotoProducts, btManual or btExit)");
}

// Sets one row of the start-command table; a command for a row the table lacks would be lost.
void SetRow(TMenuButton& button, const TJson& value, const std::string& path, int row)
{
    const TJson& cells = Array(value, path);
    auto& table = button.VersionStartCommands;
    // The column count must match exactly, so the table has to be sized before any row is set.
    if (static_cast<int>(cells.size()) != table.ColCount())
        throw EJsonError(path, "expected " + std::to_string(table.ColCount()) +
                                   " commands, one per table column, found " + std::to_string(cells.size()));
    auto page = CodePageAt(button.LanguageList, row);
    for (std::size_t c = 0; c < cells.size(); ++c) {
        std::string cellPath = path + "/" + std::to_string(c);
        std::string text = Text(cells[c], cellPath, page);
        // A row past the table is accepted while its cells are empty. With a table of 3 rows, a
        // fourth language entry passes with empty commands and fails at the first cell that holds
        // text.
        if (row >= table.RowCount() && !text.empty())
            throw EJsonError(cellPath, "row " + std::to_string(row) + " is outside the table of " +
                                           std::to_string(table.RowCount()) + " rows");
        table.SetCell(static_cast<int>(c), row, text);
    }
}

// `cells`: the table cells of the buttons before this one, to which this one's are added.
std::unique_ptr<TMenuButton> ButtonFromJson(const TJson& json, const std::string& path, long long& cells)
{
    // Builds a button in an order its parts depend on: the table's size before any row, all
    // language codes before any per-language text, and the entries' texts before the surplus ones,
    // which are appended behind them.
    TObjectReader reader(json, path);
    auto button = std::make_unique<TMenuButton>(ButtonTypeFromJson(reader.Field("type"), reader.Path("type")));
    button->ButtonName = Text(reader.Field("name"), reader.Path("name"));
    button->ItemIndex = static_cast<std::int32_t>(Integer(reader.Field("itemIndex"), reader.Path("itemIndex"),
                                                          std::numeric_limits<std::int32_t>::min(),
                                                          std::numeric_limits<std::int32_t>::max()));
    {
        TObjectReader table(reader.Field("table"), reader.Path("table"));
        auto columns = Integer(table.Field("columns"), table.Path("columns"), 1, MaxTableCells);
        auto rows = Integer(table.Field("rows"), table.Path("rows"), 1, MaxTableCells);
        // Each side was bounded on its own, so the product cannot overflow. The sum runs on over
        // all buttons and is checked before the table takes its size, so many tables cannot
        // together pass the limit.
        cells += columns * rows;
        if (cells > MaxTableCells)
            throw EJsonError(table.Path("rows"),
                             "the buttons' tables may have at most " + std::to_string(MaxTableCells) + " cells in all");
        table.RefuseUnknown();
        button->VersionStartCommands.SetColCount(static_cast<int>(columns));
        button->VersionStartCommands.SetRowCount(static_cast<int>(rows));
    }

    const std::string languagesPath = reader.Path("languages");
    const TJson& languages = Array(reader.Field("languages"), languagesPath);
    // The codes first: they choose the code page of every other text of their entry.
    std::vector<TObjectReader> entries;
    // The readers are kept for the second pass below; each remembers that "code" was asked for, so
    // its RefuseUnknown there accepts the field.
    for (std::size_t k = 0; k < languages.size(); ++k) {
        entries.emplace_back(languages[k], languagesPath + "/" + std::to_string(k));
        auto& entry = entries.back();
        auto code = Integer(entry.Field("code"), entry.Path("code"), FirstCode, LastCode);
        button->LanguageList.Add(static_cast<std::uint8_t>(code));
    }
    const TJson* surplus = reader.OptionalField("surplus");
    std::optional<TObjectReader> surplusReader;
    if (surplus) {
        surplusReader.emplace(*surplus, reader.Path("surplus"));
        // These codes take the positions right after the entries' codes and must be added before
        // any text is read. With 2 entries, the first surplus code becomes position 2 and sets the
        // page for surplus texts at that position.
        if (const TJson* codes = surplusReader->OptionalField("codes")) {
            const TJson& array = Array(*codes, surplusReader->Path("codes"));
            for (std::size_t i = 0; i < array.size(); ++i)
                button->LanguageList.Add(static_cast<std::uint8_t>(
                    Integer(array[i], surplusReader->Path("codes") + "/" + std::to_string(i), FirstCode, LastCode)));
        }
    }

    // The second pass runs over the entries, not over LanguageList, which may by now be longer by
    // the surplus codes.
    for (std::size_t k = 0; k < entries.size(); ++k) {
        auto& entry = entries[k];
        auto page = CodePageAt(button->LanguageList, static_cast<int>(k));
        auto text = [&](const char* name) { return Text(entry.Field(name), entry.Path(name), page); };
        button->ActionWords.push_back(text("actionWord"));
        button->TitleTranslations.push_back(text("title"));
        button->Subtitles.push_back(text("subtitle"));
        button->DefaultStartCommands.push_back(text("defaultCommand"));
        button->OSDependent.push_back(text("osDependent"));
        button->Hints.push_back(text("hint"));
        // The entry's number is its table row, the same pairing that ButtonToJson writes.
        SetRow(*button, entry.Field("commands"), entry.Path("commands"), static_cast<int>(k));
        entry.RefuseUnknown();
    }

    if (surplusReader) {
        const std::array<std::pair<const char*, TStrings*>, 6> lists = {{
            {"actionWords", &button->ActionWords},
            {"titles", &button->TitleTranslations},
            {"subtitles", &button->Subtitles},
            {"defaultCommands", &button->DefaultStartCommands},
            {"osDependent", &button->OSDependent},
            {"hints", &button->Hints},
        }};
        for (const auto& [name, list] : lists) {
            const TJson* texts = surplusReader->OptionalField(name);
            if (!texts)
                continue;
            const TJson& array = Array(*texts, surplusReader->Path(name));
            for (std::size_t i = 0; i < array.size(); ++i) {
                // The list's size before the append is the text's final position. After 2 entries
                // the first surplus hint is position 2 and takes the page of the third code, or
                // Western if there is none.
                int k = static_cast<int>(list->size());
                list->push_back(Text(array[i], surplusReader->Path(name) + "/" + std::to_string(i),
                                     CodePageAt(button->LanguageList, k)));
            }
        }
        surplusReader->RefuseUnknown();
    }

    if (const TJson* spare = reader.OptionalField("spareRows")) {
        const TJson& rows = Array(*spare, reader.Path("spareRows"));
        // Spare rows continue where the entries stop: with 2 entries, element 0 is row 2 and
        // element 1 is row 3.
        for (std::size_t i = 0; i < rows.size(); ++i)
            SetRow(*button, rows[i], reader.Path("spareRows") + "/" + std::to_string(i),
                   static_cast<int>(entries.size() + i));
    }
    reader.RefuseUnknown();
    return button;
}

} // namespace

// Writes the whole project, one field per setting. The field names must match those
// ProjectFromJson asks for, since it fails on a missing or an unknown one.
TJson ProjectToJson(const TProjectSettings& p)
{
    TJson json;
    json["fileVersion"] = Utf8(p.FileVersion);
    json["productNumber"] = Utf8(p.ProductNumber);
    json["title"] = Utf8(p.Title);
    json["titleFont"] = FontToJson(p.TitleFont);
    json["copyrightYear"] = Utf8(p.CopyrightYear);
    json["productGroup"] = p.ProductGroup;
    json["iconName"] = Utf8(p.IconName);
    json["manualLanguageChoices"] = Codes(p.ManualLanguageChoices);
    json["productGroups"] = Codes(p.ProductGroups);
    json["buttonLanguages"] = Codes(p.ButtonLanguages);
    json["manualLanguages"] = Codes(p.ManualLanguages);
    json["operatingSystems"] = Codes(p.OperatingSystems);
    TJson buttons = TJson::array();
    for (const auto& button : p.Buttons)
        buttons.push_back(ButtonToJson(*button));
    json["buttons"] = buttons;
    json["acrobatReaderLocation"] = Utf8(p.AcrobatReaderLocation);
    json["photoFileName"] = Utf8(p.PhotoFileName);
    json["version"] = Utf8(p.Version);
    // As the file keeps it: without a folder.
    json["vxdFileName"] = Utf8(ExtractFileName(p.VxdFileName));
    json["runAfterReboot"] = Utf8(p.RunAfterReboot);
    json["driverUpdate"] = Utf8(p.DriverUpdate);
    json["convenienceProduct"] = Utf8(p.ConvenienceProduct);
    return json;
}

// Reads the whole project or throws EJsonError at the first field that does not fit; a partly
// filled project is never returned.
TProjectSettings ProjectFromJson(const TJson& json)
{
    TProjectSettings p;
    TObjectReader reader(json, "");
    auto text = [&](const char* name) { return Text(reader.Field(name), reader.Path(name)); };
    // Optional, and checked only for being a string: the project gets version "7" whatever the
    // text says. Asking for the field also keeps RefuseUnknown from rejecting it.
    const TJson* fileVersion = reader.OptionalField("fileVersion");
    p.FileVersion = "7";
    if (fileVersion && !fileVersion->is_string())
        throw EJsonError(reader.Path("fileVersion"), "expected a string, found " + TypeName(*fileVersion));
    p.ProductNumber = text("productNumber");
    p.Title = text("title");
    FontFromJson(reader.Field("titleFont"), reader.Path("titleFont"), p.TitleFont);
    p.CopyrightYear = text("copyrightYear");
    p.ProductGroup = static_cast<std::uint8_t>(
        Integer(reader.Field("productGroup"), reader.Path("productGroup"), FirstCode, LastCode));
    p.IconName = text("iconName");
    // These three share the type TLanguageList and so fit one loop; the product groups and
    // operating systems are read by calls of their own.
    for (auto [name, list] : {std::pair<const char*, TLanguageList*>{"manualLanguageChoices", &p.ManualLanguageChoices},
                              {"buttonLanguages", &p.ButtonLanguages},
                              {"manualLanguages", &p.ManualLanguages}})
        ReadCodes(reader.Field(name), reader.Path(name), FirstCode, LastCode, *list);
    ReadCodes(reader.Field("productGroups"), reader.Path("productGroups"), FirstCode, LastCode, p.ProductGroups);
    ReadCodes(reader.Field("operatingSystems"), reader.Path("operatingSystems"), FirstCode, LastCode,
              p.OperatingSystems);
    p.Buttons.clear();
    const TJson& buttons = Array(reader.Field("buttons"), reader.Path("buttons"));
    // One total for all buttons, passed by reference, so the cell limit holds for the project and
    // not per button.
    long long cells = 0;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        p.Buttons.push_back(ButtonFromJson(buttons[i], reader.Path("buttons") + "/" + std::to_string(i), cells));
    p.AcrobatReaderLocation = text("acrobatReaderLocation");
    p.PhotoFileName = text("photoFileName");
    p.Version = text("version");
    p.VxdFileName = text("vxdFileName");
    // The file keeps the name without its folder; a folder given here would vanish unseen.
    if (p.VxdFileName.find_first_of("\\:") != std::string::npos)
        throw EJsonError(reader.Path("vxdFileName"),
                         "the setup data file keeps only the file name after the last \\ or :");
    p.RunAfterReboot = text("runAfterReboot");
    p.DriverUpdate = text("driverUpdate");
    p.ConvenienceProduct = text("convenienceProduct");
    reader.RefuseUnknown();
    return p;
}

} // namespace velmo
