/*
 * Calls on a TFixtureWriter append fields to one byte vector, so the order of the calls is the
 * layout. TButtonFixture writes itself into such a writer, and TProjectFixture::Bytes writes a
 * whole file up to a chosen level, on request noting where each field begins and ends.
 * MakeButtonFixture and ThreeButtonProject fill these structures with ready data that a test can
 * alter before asking for the bytes.
 */
#pragma once
// Builds the bytes of setup data files and their parts by hand, independently of the writers under
// test, so that readers are tested on real bytes and writers against an expected layout.

#include <cstdint>
#include <string>
#include <vector>

namespace velmo {

using TBytes = std::vector<std::uint8_t>;

// Each append returns the writer itself, so the fields of a record can be chained in the order
// they have in the file.
struct TFixtureWriter {
    TBytes Bytes;

    std::size_t Size() const { return Bytes.size(); }

    TFixtureWriter& Int(std::int32_t value)
    {
        // Goes through unsigned so that shifting a negative value gives its plain bit pattern. The
        // lowest byte comes first: 258 becomes 02 01 00 00, and -1 becomes FF FF FF FF.
        auto u = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            Bytes.push_back(static_cast<std::uint8_t>(u >> shift));
        return *this;
    }
    TFixtureWriter& Byte(std::uint8_t value)
    {
        Bytes.push_back(value);
        return *this;
    }
    TFixtureWriter& Raw(const TBytes& raw)
    {
        Bytes.insert(Bytes.end(), raw.begin(), raw.end());
        return *this;
    }
    // The length takes four bytes and no terminator follows: "255" becomes 03 00 00 00 32 35 35.
    TFixtureWriter& Text(const std::string& text)
    {
        Int(static_cast<std::int32_t>(text.size()));
        Bytes.insert(Bytes.end(), text.begin(), text.end());
        return *this;
    }
    // A count, then each text with its own length; an empty list is just a zero count.
    TFixtureWriter& Texts(const std::vector<std::string>& texts)
    {
        Int(static_cast<std::int32_t>(texts.size()));
        for (const auto& text : texts)
            Text(text);
        return *this;
    }
    // A count, then one byte per code: {1, 2, 7} becomes 03 00 00 00 01 02 07.
    TFixtureWriter& Codes(const std::vector<std::uint8_t>& codes)
    {
        Int(static_cast<std::int32_t>(codes.size()));
        Bytes.insert(Bytes.end(), codes.begin(), codes.end());
        return *this;
    }
    // Cells in column order: cells[c][r].
    TFixtureWriter& Table(const std::vector<std::vector<std::string>>& cells)
    {
        // The column count comes first, then the row count, taken from the first column alone, so
        // all columns must have the same length. A table without columns is written as two zeros.
        Int(static_cast<std::int32_t>(cells.size()));
        Int(cells.empty() ? 0 : static_cast<std::int32_t>(cells.front().size()));
        for (const auto& column : cells)
            for (const auto& cell : column)
                Text(cell);
        return *this;
    }
    // The colour, size and character set are numbers written as text. The style bytes follow
    // without a count, so the caller must pass exactly as many as the layout has.
    TFixtureWriter& Font(const std::string& face, const std::string& color, const std::string& size,
                         const std::string& charset, const TBytes& styles)
    {
        Text(face).Text(color).Text(size).Text(charset);
        return Raw(styles);
    }
};

// One button record, field by field.
struct TButtonFixture {
    std::string Name = "Menu Button";
    std::uint8_t Type = 0;
    std::vector<std::string> OsDependent;
    std::vector<std::uint8_t> Languages;
    std::vector<std::string> ActionWords;
    std::vector<std::string> Titles;
    std::vector<std::string> Subtitles;
    // By default one column with one empty cell, written as the counts 1 and 1 and a text of
    // length 0.
    std::vector<std::vector<std::string>> Table{{""}}; // [column][row]
    std::vector<std::string> DefaultCommands;
    std::vector<std::string> Hints;

    // The order of these calls is the layout of a button record; changing it changes what every
    // fixture with buttons expects.
    void WriteTo(TFixtureWriter& w) const
    {
        w.Text(Name).Byte(Type).Texts(OsDependent).Codes(Languages).Texts(ActionWords).Texts(Titles).Texts(Subtitles);
        w.Table(Table).Texts(DefaultCommands).Texts(Hints);
    }
};

// A button with `n` language entries starting at code `first`, with texts that tell them apart.
inline TButtonFixture MakeButtonFixture(const std::string& name, std::uint8_t type, int n, std::uint8_t first = 1)
{
    TButtonFixture b;
    b.Name = name;
    b.Type = type;
    // Three columns with one row more than there are languages. The loop fills rows 0 to n - 1, so
    // the last row stays empty: with n = 2, row 2 holds empty texts.
    b.Table.assign(3, std::vector<std::string>(static_cast<std::size_t>(n) + 1));
    for (int k = 0; k < n; ++k) {
        std::string tag = name + "#" + std::to_string(k);
        // Alternates "0" and "1" so that neighbouring entries differ.
        b.OsDependent.push_back(k % 2 ? "1" : "0");
        // Codes run on from first: first 5 with n = 2 gives 5 and 6.
        b.Languages.push_back(static_cast<std::uint8_t>(first + k));
        b.ActionWords.push_back("act " + tag);
        b.Titles.push_back("title " + tag);
        // The first subtitle is left empty so that a text of length 0 also occurs among filled
        // ones.
        b.Subtitles.push_back(k == 0 ? std::string() : "sub " + tag);
        // Each path names its button, entry and column, so a swapped cell shows up: row 1 of
        // column 2 for "Driver" is "\setup\Driver#1_os2.exe".
        for (std::size_t c = 0; c < b.Table.size(); ++c)
            b.Table[c][static_cast<std::size_t>(k)] = "\\setup\\" + tag + "_os" + std::to_string(c) + ".exe";
        b.DefaultCommands.push_back("\\default\\" + tag + ".exe");
        b.Hints.push_back("hint " + tag);
    }
    return b;
}

// Every field of a setup data file. `level` says which version's fields are present (0 = only the
// version text, 1 to 7), independently of the version text itself, so odd version texts can be built.
struct TProjectFixture {
    std::string Version = "7";
    std::string ProductNumber = "P-4711";
    std::string Title = "Velmo Camera";
    // face, colour, size, character set texts and the four style bytes
    std::string FontFace = "Times";
    std::string FontColor = "255";
    std::string FontSize = "30";
    std::string FontCharset = "186";
    TBytes FontStyles{0, 1, 0, 1};
    std::string CopyrightYear = "2003";
    std::uint8_t ProductGroup = 3;
    std::string IconName = "Velmo_Cam";
    std::vector<std::uint8_t> ManualLanguageChoices{1, 2, 7};
    std::vector<std::uint8_t> ProductGroups{4, 0};
    std::vector<std::uint8_t> ButtonLanguages{1, 2, 7};
    std::vector<std::uint8_t> ManualLanguages{2};
    std::vector<std::uint8_t> OperatingSystems{0, 1, 2, 3, 4, 5, 6};
    std::vector<TButtonFixture> Buttons;
    std::string AcrobatReader = "\\AR\\AR.EXE";
    std::string PhotoFileName = "photo.bmp";
    std::string ProgramVersion = "2.5";
    std::string VxdFileName = "velmo.vxd";
    // May stay empty below level 3; from there on a list shorter than Buttons makes Bytes throw.
    std::vector<std::int32_t> ItemIndexes; // one per button
    std::string RunAfterReboot = "0";
    std::string DriverUpdate = "1";
    std::string ConvenienceProduct = "1";

    // Offsets where each field ends, by name, filled by Bytes().
    struct TMark {
        // End is the offset just after the field, so End of one mark equals Begin of the next.
        std::string Field;
        std::size_t Begin;
        std::size_t End;
    };

    // The marks are appended to the vector passed in, which is not cleared first.
    TBytes Bytes(int level, std::vector<TMark>* marks = nullptr) const
    {
        TFixtureWriter w;
        // Takes the writer's size before and after the field is written, so the mark fits whatever
        // length the field turns out to have.
        auto field = [&](const std::string& name, auto&& write) {
            std::size_t begin = w.Size();
            write();
            if (marks)
                marks->push_back({name, begin, w.Size()});
        };
        // Present at every level, even 0: with "7" it takes the bytes 0 to 4, four for the length
        // and one for the text.
        field("file version", [&] { w.Text(Version); });
        // The levels build on each other: each adds its fields behind those of the lower ones.
        if (level >= 1) {
            field("product number", [&] { w.Text(ProductNumber); });
            field("title", [&] { w.Text(Title); });
            field("title font", [&] { w.Font(FontFace, FontColor, FontSize, FontCharset, FontStyles); });
            field("copyright year", [&] { w.Text(CopyrightYear); });
            field("product group", [&] { w.Byte(ProductGroup); });
            field("icon name", [&] { w.Text(IconName); });
            field("manual language choices", [&] { w.Codes(ManualLanguageChoices); });
            field("product-group list", [&] { w.Codes(ProductGroups); });
            field("button languages", [&] { w.Codes(ButtonLanguages); });
            field("manual languages", [&] { w.Codes(ManualLanguages); });
            field("operating-system list", [&] { w.Codes(OperatingSystems); });
            field("button count", [&] { w.Int(static_cast<std::int32_t>(Buttons.size())); });
            for (std::size_t i = 0; i < Buttons.size(); ++i)
                field("button " + std::to_string(i), [&] { Buttons[i].WriteTo(w); });
            field("acrobat reader", [&] { w.Text(AcrobatReader); });
            field("photo file name", [&] { w.Text(PhotoFileName); });
        }
        if (level >= 2) {
            field("version", [&] { w.Text(ProgramVersion); });
            field("vxd file name", [&] { w.Text(VxdFileName); });
        }
        // The item indexes stand together after the level 2 fields, not inside the button records,
        // and follow the order of the buttons.
        if (level >= 3)
            for (std::size_t i = 0; i < Buttons.size(); ++i)
                field("item index " + std::to_string(i), [&] { w.Int(ItemIndexes.at(i)); });
        if (level >= 4)
            field("run after reboot", [&] { w.Text(RunAfterReboot); });
        if (level >= 5)
            field("driver update", [&] { w.Text(DriverUpdate); });
        // The last level that adds a field; level 7 gives the same bytes as level 6.
        if (level >= 6)
            field("convenience product", [&] { w.Text(ConvenienceProduct); });
        return w.Bytes;
    }
};

// A project with three buttons of different kinds and sizes.
inline TProjectFixture ThreeButtonProject()
{
    TProjectFixture p;
    p.Buttons = {MakeButtonFixture("Driver", 0, 3), MakeButtonFixture("Tools", 0, 2, 5),
                 MakeButtonFixture("Exit", 4, 1)};
    // One index for each of the three buttons, so adding a button needs another here. The -1 puts
    // a negative number into the file.
    p.ItemIndexes = {0, 1, -1};
    return p;
}

} // namespace velmo
