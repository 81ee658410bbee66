#pragma once
// Builds the bytes of setup data files and their parts by hand, independently of the writers under
// test, so that readers are tested on real bytes and writers against an expected layout.

#include <cstdint>
#include <string>
#include <vector>

namespace velmo {

using TBytes = std::vector<std::uint8_t>;

struct TFixtureWriter {
    TBytes bytes;

    std::size_t Size() const { return bytes.size(); }

    TFixtureWriter& Int(std::int32_t value)
    {
        auto u = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(u >> shift));
        return *this;
    }
    TFixtureWriter& Byte(std::uint8_t value)
    {
        bytes.push_back(value);
        return *this;
    }
    TFixtureWriter& Raw(const TBytes& raw)
    {
        bytes.insert(bytes.end(), raw.begin(), raw.end());
        return *this;
    }
    TFixtureWriter& Text(const std::string& text)
    {
        Int(static_cast<std::int32_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    TFixtureWriter& Texts(const std::vector<std::string>& texts)
    {
        Int(static_cast<std::int32_t>(texts.size()));
        for (const auto& text : texts)
            Text(text);
        return *this;
    }
    TFixtureWriter& Codes(const std::vector<std::uint8_t>& codes)
    {
        Int(static_cast<std::int32_t>(codes.size()));
        bytes.insert(bytes.end(), codes.begin(), codes.end());
        return *this;
    }
    // Cells in column order: cells[c][r].
    TFixtureWriter& Table(const std::vector<std::vector<std::string>>& cells)
    {
        Int(static_cast<std::int32_t>(cells.size()));
        Int(cells.empty() ? 0 : static_cast<std::int32_t>(cells.front().size()));
        for (const auto& column : cells)
            for (const auto& cell : column)
                Text(cell);
        return *this;
    }
    TFixtureWriter& Font(const std::string& face, const std::string& color, const std::string& size,
                         const std::string& charset, const TBytes& styles)
    {
        Text(face).Text(color).Text(size).Text(charset);
        return Raw(styles);
    }
};

// One button record, field by field.
struct TButtonFixture {
    std::string name = "Menu Button";
    std::uint8_t type = 0;
    std::vector<std::string> osDependent;
    std::vector<std::uint8_t> languages;
    std::vector<std::string> actionWords;
    std::vector<std::string> titles;
    std::vector<std::string> subtitles;
    std::vector<std::vector<std::string>> table{{""}}; // [column][row]
    std::vector<std::string> defaultCommands;
    std::vector<std::string> hints;

    void WriteTo(TFixtureWriter& w) const
    {
        w.Text(name).Byte(type).Texts(osDependent).Codes(languages).Texts(actionWords).Texts(titles).Texts(subtitles);
        w.Table(table).Texts(defaultCommands).Texts(hints);
    }
};

// A button with `n` language entries starting at code `first`, with texts that tell them apart.
inline TButtonFixture MakeButtonFixture(const std::string& name, std::uint8_t type, int n, std::uint8_t first = 1)
{
    TButtonFixture b;
    b.name = name;
    b.type = type;
    b.table.assign(3, std::vector<std::string>(static_cast<std::size_t>(n) + 1));
    for (int k = 0; k < n; ++k) {
        std::string tag = name + "#" + std::to_string(k);
        b.osDependent.push_back(k % 2 ? "1" : "0");
        b.languages.push_back(static_cast<std::uint8_t>(first + k));
        b.actionWords.push_back("act " + tag);
        b.titles.push_back("title " + tag);
        b.subtitles.push_back(k == 0 ? std::string() : "sub " + tag);
        for (std::size_t c = 0; c < b.table.size(); ++c)
            b.table[c][static_cast<std::size_t>(k)] = "\\setup\\" + tag + "_os" + std::to_string(c) + ".exe";
        b.defaultCommands.push_back("\\default\\" + tag + ".exe");
        b.hints.push_back("hint " + tag);
    }
    return b;
}

// Every field of a setup data file. `level` says which version's fields are present (0 = only the
// version text, 1 to 7), independently of the version text itself, so odd version texts can be built.
struct TProjectFixture {
    std::string version = "7";
    std::string productNumber = "P-4711";
    std::string title = "Velmo Camera";
    // face, colour, size, character set texts and the four style bytes
    std::string fontFace = "Times";
    std::string fontColor = "255";
    std::string fontSize = "30";
    std::string fontCharset = "186";
    TBytes fontStyles{0, 1, 0, 1};
    std::string copyrightYear = "2003";
    std::uint8_t productGroup = 3;
    std::string iconName = "Velmo_Cam";
    std::vector<std::uint8_t> manualLanguageChoices{1, 2, 7};
    std::vector<std::uint8_t> productGroups{4, 0};
    std::vector<std::uint8_t> buttonLanguages{1, 2, 7};
    std::vector<std::uint8_t> manualLanguages{2};
    std::vector<std::uint8_t> operatingSystems{0, 1, 2, 3, 4, 5, 6};
    std::vector<TButtonFixture> buttons;
    std::string acrobatReader = "\\AR\\AR.EXE";
    std::string photoFileName = "photo.bmp";
    std::string programVersion = "2.5";
    std::string vxdFileName = "velmo.vxd";
    std::vector<std::int32_t> itemIndexes; // one per button
    std::string runAfterReboot = "0";
    std::string driverUpdate = "1";
    std::string convenienceProduct = "1";

    // Offsets where each field ends, by name, filled by Bytes().
    struct TMark {
        std::string field;
        std::size_t begin;
        std::size_t end;
    };

    TBytes Bytes(int level, std::vector<TMark>* marks = nullptr) const
    {
        TFixtureWriter w;
        auto field = [&](const std::string& name, auto&& write) {
            std::size_t begin = w.Size();
            write();
            if (marks)
                marks->push_back({name, begin, w.Size()});
        };
        field("file version", [&] { w.Text(version); });
        if (level >= 1) {
            field("product number", [&] { w.Text(productNumber); });
            field("title", [&] { w.Text(title); });
            field("title font", [&] { w.Font(fontFace, fontColor, fontSize, fontCharset, fontStyles); });
            field("copyright year", [&] { w.Text(copyrightYear); });
            field("product group", [&] { w.Byte(productGroup); });
            field("icon name", [&] { w.Text(iconName); });
            field("manual language choices", [&] { w.Codes(manualLanguageChoices); });
            field("product-group list", [&] { w.Codes(productGroups); });
            field("button languages", [&] { w.Codes(buttonLanguages); });
            field("manual languages", [&] { w.Codes(manualLanguages); });
            field("operating-system list", [&] { w.Codes(operatingSystems); });
            field("button count", [&] { w.Int(static_cast<std::int32_t>(buttons.size())); });
            for (std::size_t i = 0; i < buttons.size(); ++i)
                field("button " + std::to_string(i), [&] { buttons[i].WriteTo(w); });
            field("acrobat reader", [&] { w.Text(acrobatReader); });
            field("photo file name", [&] { w.Text(photoFileName); });
        }
        if (level >= 2) {
            field("version", [&] { w.Text(programVersion); });
            field("vxd file name", [&] { w.Text(vxdFileName); });
        }
        if (level >= 3)
            for (std::size_t i = 0; i < buttons.size(); ++i)
                field("item index " + std::to_string(i), [&] { w.Int(itemIndexes.at(i)); });
        if (level >= 4)
            field("run after reboot", [&] { w.Text(runAfterReboot); });
        if (level >= 5)
            field("driver update", [&] { w.Text(driverUpdate); });
        if (level >= 6)
            field("convenience product", [&] { w.Text(convenienceProduct); });
        return w.bytes;
    }
};

// A project with three buttons of different kinds and sizes.
inline TProjectFixture ThreeButtonProject()
{
    TProjectFixture p;
    p.buttons = {MakeButtonFixture("Driver", 0, 3), MakeButtonFixture("Tools", 0, 2, 5),
                 MakeButtonFixture("Exit", 4, 1)};
    p.itemIndexes = {0, 1, -1};
    return p;
}

} // namespace velmo
