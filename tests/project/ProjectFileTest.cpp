/*
 * Tests ReadProject and WriteProject against files that a fixture builds field by field. The test
 * class owns one project: a test usually fills it with marker values, reads bytes into it, and
 * then compares the settings with the fixture or with the markers to see what the read changed.
 * The fixture can also report where its fields begin and end, which lets the failure tests cut or
 * damage a file at a known field. The tests cover defaults, round trips, version gates, the
 * operating-system list and broken input, in that order.
 */
#include "AllocationWatch.h"
#include "FixtureWriter.h"

#include "project/Errors.h"
#include "project/Globals.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <unistd.h>

namespace velmo {

namespace {

// The font counterpart of the marker values. All four styles are on, so a read that clears them is
// visible even when it gets no further.
TFont PreviousFont()
{
    TFont font;
    font.Name = "prev font";
    font.Color = 1;
    font.Size = 2;
    font.Charset = 3;
    font.Bold = font.Italic = font.Underline = font.StrikeOut = true;
    return font;
}

class ProjectFile : public testing::Test {
protected:
    TProjectSettings project;
    TProjectSettings& p = project;

    void SetUp() override
    {
        SetYearSource([] { return 2024; });
    }
    void TearDown() override { SetYearSource({}); }

    // Values no file of the tests holds, to tell what a read changed.
    void SetPreviousValues()
    {
        p.FileVersion = "prev version";
        p.ProductNumber = "prev number";
        p.Title = "prev title";
        p.TitleFont = PreviousFont();
        p.CopyrightYear = "prev year";
        p.ProductGroup = 99;
        p.IconName = "prev icon";
        for (auto* list : {&p.ManualLanguageChoices, &p.ButtonLanguages, &p.ManualLanguages})
            list->Add(250);
        p.ProductGroups.Add(250);
        p.OperatingSystems.Add(250);
        // Repeated calls keep adding buttons and codes to the project. That does no harm before a
        // read, which empties the lists and the buttons before it takes any field.
        p.Buttons.push_back(std::make_unique<TMenuButton>(btExit));
        p.AcrobatReaderLocation = "prev acrobat";
        p.PhotoFileName = "prev photo";
        p.Version = "prev program version";
        p.VxdFileName = "prev vxd";
        p.RunAfterReboot = "prev run";
        p.DriverUpdate = "prev driver";
        p.ConvenienceProduct = "prev convenience";
    }

    // Reads the bytes into the project; returns the bytes the read consumed.
    std::size_t Read(const TBytes& bytes)
    {
        TMemoryStream stream(bytes);
        ReadProject(stream, project);
        // The position tells a test where the read stopped, which may be before the end of the
        // bytes. When the read throws, the exception passes through and the project keeps what was
        // read so far.
        return stream.Position();
    }

    TBytes Write()
    {
        TMemoryStream stream;
        WriteProject(project, stream);
        return stream.Bytes();
    }

    // The text settings by field name, as the fixture names them.
    std::map<std::string, std::pair<std::string*, std::string>> TextFields(const TProjectFixture& f)
    {
        // Pairs the address of each setting with its expected value, so a caller sees the setting
        // as it is when it looks. The names must match the fixture's field marks, because the
        // truncation test looks the marks up by these names.
        return {
            {"file version", {&p.FileVersion, f.Version}},
            {"product number", {&p.ProductNumber, f.ProductNumber}},
            {"title", {&p.Title, f.Title}},
            {"copyright year", {&p.CopyrightYear, f.CopyrightYear}},
            {"icon name", {&p.IconName, f.IconName}},
            {"acrobat reader", {&p.AcrobatReaderLocation, f.AcrobatReader}},
            {"photo file name", {&p.PhotoFileName, f.PhotoFileName}},
            {"version", {&p.Version, f.ProgramVersion}},
            {"vxd file name", {&p.VxdFileName, f.VxdFileName}},
            {"run after reboot", {&p.RunAfterReboot, f.RunAfterReboot}},
            {"driver update", {&p.DriverUpdate, f.DriverUpdate}},
            {"convenience product", {&p.ConvenienceProduct, f.ConvenienceProduct}},
        };
    }

    // The same pairing for the code lists. The pointers lead to the vectors inside the project, so
    // the map must not outlive them.
    std::map<std::string, std::pair<const std::vector<std::uint8_t>*, std::vector<std::uint8_t>>>
    CodeLists(const TProjectFixture& f)
    {
        return {
            {"manual language choices", {&p.ManualLanguageChoices.Codes(), f.ManualLanguageChoices}},
            {"product-group list", {&p.ProductGroups.Codes(), f.ProductGroups}},
            {"button languages", {&p.ButtonLanguages.Codes(), f.ButtonLanguages}},
            {"manual languages", {&p.ManualLanguages.Codes(), f.ManualLanguages}},
            {"operating-system list", {&p.OperatingSystems.Codes(), f.OperatingSystems}},
        };
    }
};

TBytes ButtonBytes(const TButtonFixture& b)
{
    TFixtureWriter w;
    b.WriteTo(w);
    return w.Bytes;
}

// The counterpart for a real button. With both overloads a fixture and a read button can be
// compared as records, without going through their fields.
TBytes ButtonBytes(const TMenuButton& b)
{
    TMemoryStream stream;
    b.WriteToStream(stream);
    return stream.Bytes();
}

// ---- defaults and the golden file

TEST_F(ProjectFile, DefaultsOfANewProject)
{
    // Starts from a used project, so the test also shows that the defaults replace old values and
    // empty the lists instead of adding to them.
    SetPreviousValues();
    SetProjectDefaults(project);
    EXPECT_EQ(p.FileVersion, "7");
    EXPECT_EQ(p.ManualLanguageChoices.Codes(), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(p.ButtonLanguages.Codes(), p.ManualLanguageChoices.Codes());
    // The order is part of the default: 4 stands before 3, and the saved file keeps it that way.
    EXPECT_EQ(p.ProductGroups.Codes(), (std::vector<std::uint8_t>{0, 1, 2, 4, 3}));
    EXPECT_EQ(p.OperatingSystems.Codes(), (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(p.AcrobatReaderLocation, "\\ACROBAT\\READER\\ACRORD32.EXE");
    EXPECT_EQ(p.ProductNumber, "");
    EXPECT_EQ(p.Title, "");
    EXPECT_EQ(p.TitleFont.Name, "Arial");
    EXPECT_EQ(p.TitleFont.Size, 26);
    EXPECT_EQ(p.TitleFont.Color, 16777215);
    EXPECT_EQ(p.TitleFont.Charset, 1);
    EXPECT_TRUE(p.TitleFont.Bold);
    EXPECT_FALSE(p.TitleFont.Italic || p.TitleFont.Underline || p.TitleFont.StrikeOut);
    EXPECT_EQ(p.CopyrightYear, "2024");
    EXPECT_EQ(p.ProductGroup, 0);
    EXPECT_EQ(p.IconName, "Velmo_16");
    EXPECT_EQ(p.PhotoFileName, "");
    EXPECT_EQ(p.Version, "1.0");
    EXPECT_EQ(p.VxdFileName, "");
    EXPECT_EQ(p.RunAfterReboot, "1");
    EXPECT_EQ(p.DriverUpdate, "0");
    EXPECT_EQ(p.ConvenienceProduct, "0");
    EXPECT_EQ(p.ManualLanguages.Count(), 0);
    EXPECT_TRUE(p.Buttons.empty());
}

TEST_F(ProjectFile, ANewProjectSavedUntouchedHasTheseBytes)
{
    SetProjectDefaults(project);
    // A text is a four-byte length, lowest byte first, and then its characters. The font's numbers
    // are stored as decimal texts: size 26 is the length 2 followed by "2" and "6", not a binary
    // 26.
    const TBytes titleFont = {0x05, 0, 0, 0, 0x41, 0x72, 0x69, 0x61, 0x6C,                   // "Arial"
                              0x08, 0, 0, 0, 0x31, 0x36, 0x37, 0x37, 0x37, 0x32, 0x31, 0x35, // "16777215"
                              0x02, 0, 0, 0, 0x32, 0x36,                                     // "26"
                              0x01, 0, 0, 0, 0x31,                                           // "1"
                              0x01, 0, 0, 0};                                                // bold only
    TFixtureWriter golden;
    golden.Text("7").Text("").Text("").Raw(titleFont).Text("2024").Byte(0).Text("Velmo_16");
    golden.Codes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}).Codes({0, 1, 2, 4, 3});
    golden.Codes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}).Codes({}).Codes({0, 1, 2, 3, 4, 5, 6});
    // The first number is the button count. With 0 buttons neither button records nor item indexes
    // follow, and the remaining texts come directly after it.
    golden.Int(0).Text("\\ACROBAT\\READER\\ACRORD32.EXE").Text("").Text("1.0").Text("");
    golden.Text("1").Text("0").Text("0");
    EXPECT_EQ(Write(), golden.Bytes);
}

// ---- round trips

TEST_F(ProjectFile, AFileOfVersionSevenComesBackByteForByte)
{
    auto fixture = ThreeButtonProject();
    // None of these equals the button's position (0, 1, 2), so an index taken from the file cannot
    // be confused with one filled in by position.
    fixture.ItemIndexes = {4, 0, -1};
    TBytes bytes = fixture.Bytes(7);
    SetPreviousValues();
    EXPECT_EQ(Read(bytes), bytes.size());
    for (auto& [name, field] : TextFields(fixture))
        EXPECT_EQ(*field.first, field.second) << name;
    for (auto& [name, list] : CodeLists(fixture))
        EXPECT_EQ(*list.first, list.second) << name;
    EXPECT_EQ(p.TitleFont.Name, "Times");
    EXPECT_EQ(p.TitleFont.Color, 255);
    EXPECT_EQ(p.TitleFont.Charset, 186);
    EXPECT_TRUE(p.TitleFont.Italic && p.TitleFont.StrikeOut && !p.TitleFont.Bold && !p.TitleFont.Underline);
    EXPECT_EQ(p.ProductGroup, 3);
    ASSERT_EQ(p.Buttons.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(ButtonBytes(*p.Buttons[i]), ButtonBytes(fixture.Buttons[i]));
        EXPECT_EQ((p.Buttons)[i]->ItemIndex, fixture.ItemIndexes[i]);
    }
    // The bytes can match because this file already has the form the writer produces: version 7,
    // code 6 among the operating systems and a VxD name without a folder.
    EXPECT_EQ(Write(), bytes);
}

TEST_F(ProjectFile, WritingMakesVersionSevenAndReducesTheVxdFileName)
{
    struct TCase {
        std::string Stored, Written;
    };
    // The name is cut after the last backslash or drive colon, so "D:velmo.vxd" becomes
    // "velmo.vxd" and a path ending in a backslash becomes empty. A forward slash does not
    // separate, so "drivers/velmo.vxd" stays whole.
    for (const auto& c :
         {TCase{"C:\\drivers\\velmo\\velmo.vxd", "velmo.vxd"}, TCase{"D:velmo.vxd", "velmo.vxd"},
          TCase{"velmo.vxd", "velmo.vxd"}, TCase{"\\drivers\\", ""}, TCase{"drivers/velmo.vxd", "drivers/velmo.vxd"}}) {
        auto fixture = ThreeButtonProject();
        fixture.Version = "3";
        fixture.OperatingSystems = {0, 1, 2, 3, 4, 5};
        Read(fixture.Bytes(3));
        p.VxdFileName = c.Stored;
        // A version 3 file has no such field, so the value is set by hand and must then appear in
        // the written file.
        p.RunAfterReboot = "1";
        TBytes written = Write();
        EXPECT_EQ(p.VxdFileName, c.Stored) << "the setting keeps its full text";
        EXPECT_EQ(p.FileVersion, "3") << "writing changes no setting";

        auto expected = fixture;
        expected.Version = "7";
        expected.VxdFileName = c.Written;
        // Reading appended code 6 to the stored list, so it is saved along with the others.
        expected.OperatingSystems.push_back(6);
        expected.RunAfterReboot = "1";
        // The version 3 file holds neither this text nor the next one, and no defaults were set,
        // so both are still empty when written.
        expected.DriverUpdate = "";
        expected.ConvenienceProduct = "";
        EXPECT_EQ(written, expected.Bytes(7)) << c.Stored;
    }
}

TEST_F(ProjectFile, ReadsThroughAFileStream)
{
    auto path = std::filesystem::temp_directory_path() / ("velmo-project-" + std::to_string(::getpid()) + ".dat");
    TBytes bytes = ThreeButtonProject().Bytes(7);
    Read(bytes);
    {
        // The block closes the output before the same path is opened for reading. Flush is checked
        // inside it, so a failed write shows up here and not as a puzzling read error later.
        TFileStream out(path.string(), TFileStream::Mode::Create);
        WriteProject(project, out);
        ASSERT_TRUE(out.Flush());
    }
    {
        TFileStream in(path.string(), TFileStream::Mode::Read);
        ReadProject(in, project);
        EXPECT_EQ(in.Remaining(), 0u);
    }
    std::filesystem::remove(path);
    EXPECT_EQ(Write(), bytes);
}

// ---- versions

struct TVersionCase {
    const char* Name;
    std::string Version;
    int LevelWritten; // the fields present in the file
    int LevelRead;    // the fields the reader must take
};

// Runs the project fixture once per version case, so each case starts with a fresh project.
class ProjectVersions : public ProjectFile, public testing::WithParamInterface<TVersionCase> {};

TEST_P(ProjectVersions, ReadTheFieldsTheirVersionCallsFor)
{
    const auto& c = GetParam();
    auto fixture = ThreeButtonProject();
    fixture.Version = c.Version;
    fixture.ItemIndexes = {4, 0, -1};
    std::vector<TProjectFixture::TMark> marks;
    TBytes bytes = fixture.Bytes(c.LevelWritten, &marks);
    // The read must end where a file with just the fields of LevelRead would end. For "10" written
    // with level 7 fields that is the end of a level 1 file, so fields of later versions have to
    // come after the older ones.
    const std::size_t end = fixture.Bytes(c.LevelRead).size();
    bytes.insert(bytes.end(), {0xDE, 0xAD}); // what follows the last field is not read

    SetPreviousValues();
    const TFont previousFont = p.TitleFont;
    EXPECT_EQ(Read(bytes), end);

    EXPECT_EQ(p.FileVersion, c.Version);
    // Gives the version level at which a text field appears; a name not in the table belongs to
    // level 1. The file version is skipped below because it is read whatever its value.
    auto fieldLevel = [](const std::string& name) {
        static const std::map<std::string, int> levels = {{"version", 2},
                                                          {"vxd file name", 2},
                                                          {"run after reboot", 4},
                                                          {"driver update", 5},
                                                          {"convenience product", 6}};
        auto it = levels.find(name);
        return it == levels.end() ? 1 : it->second;
    };
    for (auto& [name, field] : TextFields(fixture)) {
        if (name == "file version")
            continue;
        const auto& [setting, value] = field;
        // A field above the level read must still hold its marker, which shows that the reader
        // left it alone and did not empty it.
        if (fieldLevel(name) <= c.LevelRead)
            EXPECT_EQ(*setting, value) << name;
        else
            EXPECT_EQ(setting->rfind("prev ", 0), 0u) << name << " keeps its previous value, not " << *setting;
    }
    // At level 0 no list is read, yet the marker code 250 is gone: the lists are emptied before
    // the version decides anything.
    for (auto& [name, list] : CodeLists(fixture))
        EXPECT_EQ(*list.first, c.LevelRead >= 1 ? list.second : std::vector<std::uint8_t>{}) << name;
    if (c.LevelRead >= 1) {
        EXPECT_EQ(p.TitleFont.Name, fixture.FontFace);
        EXPECT_EQ(p.ProductGroup, fixture.ProductGroup);
        ASSERT_EQ(p.Buttons.size(), 3u);
        // Item indexes are stored from level 3 on. Below that each button gets its position, so
        // the three buttons hold 0, 1 and 2.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ((p.Buttons)[static_cast<std::size_t>(i)]->ItemIndex,
                      c.LevelRead >= 3 ? fixture.ItemIndexes[static_cast<std::size_t>(i)] : i);
    } else {
        EXPECT_EQ(p.TitleFont, previousFont);
        EXPECT_EQ(p.ProductGroup, 99);
        EXPECT_TRUE(p.Buttons.empty());
    }
}

// Versions are compared as text. "10" reaches "1" but not "2", so it counts as level 1 whatever
// the file holds; "9" and "A" sort after "7" and take every field; "0" and the empty text sort
// before "1" and take none; "6.5" lies between "6" and "7".
INSTANTIATE_TEST_SUITE_P(Versions, ProjectVersions,
                         testing::Values(TVersionCase{"V1", "1", 1, 1}, TVersionCase{"V2", "2", 2, 2},
                                         TVersionCase{"V3", "3", 3, 3}, TVersionCase{"V4", "4", 4, 4},
                                         TVersionCase{"V5", "5", 5, 5}, TVersionCase{"V6", "6", 6, 6},
                                         TVersionCase{"V7", "7", 7, 7}, TVersionCase{"Ten", "10", 1, 1},
                                         TVersionCase{"TenWithMoreFields", "10", 7, 1}, TVersionCase{"Nine", "9", 7, 7},
                                         TVersionCase{"A", "A", 7, 7}, TVersionCase{"HighByte", "\xFF", 7, 7},
                                         TVersionCase{"Zero", "0", 7, 0}, TVersionCase{"Empty", "", 7, 0},
                                         TVersionCase{"SixPointFive", "6.5", 6, 6}),
                         [](const auto& info) { return info.param.Name; });

TEST(VersionReaches, ComparesByteWise)
{
    struct TCase {
        std::string Version, Gate;
        bool Reaches;
    };
    // Bytes above 0x7F must compare as unsigned: as signed characters "\x80" and "\xFF" would be
    // negative and sort below "1". When one text begins with the other, the longer one is greater,
    // so "10" reaches "1" and "1 " still falls short of "2".
    for (const auto& c :
         {TCase{"1", "1", true}, TCase{"10", "1", true}, TCase{"10", "2", false}, TCase{"9", "7", true},
          TCase{"A", "7", true}, TCase{"", "1", false}, TCase{"0", "1", false}, TCase{"\xFF", "7", true},
          TCase{"\x80", "1", true}, TCase{"1 ", "2", false}, TCase{std::string("7\0", 2), "7", true}})
        EXPECT_EQ(VersionReaches(c.Version, c.Gate), c.Reaches) << c.Version << " vs " << c.Gate;
}

// ---- the operating-system fix-up

TEST_F(ProjectFile, TheOperatingSystemListGetsWindowsXpWhenItLacksIt)
{
    struct TCase {
        std::vector<std::uint8_t> Stored, Read;
    };
    // Code 6 is appended when it is missing, even to an empty list. A list that has it stays as
    // stored, with its order and its duplicates.
    for (const auto& c : {TCase{{0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5, 6}}, TCase{{6, 0}, {6, 0}}, TCase{{}, {6}},
                          TCase{{0, 6, 6}, {0, 6, 6}}}) {
        auto fixture = ThreeButtonProject();
        fixture.OperatingSystems = c.Stored;
        // Six columns of two rows each, one column fewer than the seven codes the first case ends
        // up with.
        fixture.Buttons[0].Table.assign(6, {"cmd", ""});
        Read(fixture.Bytes(7));
        EXPECT_EQ(p.OperatingSystems.Codes(), c.Read);
        const auto& table = p.Buttons.front()->VersionStartCommands;
        EXPECT_EQ(table.ColCount(), 6) << "the tables keep their columns";
        // Adding the code widens no table: the columns are still 0 to 5, so column 6 lies outside
        // and reads as empty.
        EXPECT_EQ(table.Cell(6, 0), "");
    }
}

// ---- failures

TEST_F(ProjectFile, ABadFontNumberStopsTheReadThere)
{
    auto fixture = ThreeButtonProject();
    // The size is stored as text, so the bytes read well and the failure comes from the
    // conversion, as an EConvertError and not as a read error.
    fixture.FontSize = "big";
    SetPreviousValues();
    try {
        Read(fixture.Bytes(7));
        FAIL() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "'big' is not a valid integer value");
    }
    EXPECT_EQ(p.Title, fixture.Title);
    EXPECT_EQ(p.TitleFont.Name, fixture.FontFace);
    EXPECT_EQ(p.TitleFont.Color, 255);
    // The font is filled in field by field: name and colour come before the size and are new,
    // while the size keeps its old value.
    EXPECT_EQ(p.TitleFont.Size, PreviousFont().Size);
    EXPECT_EQ(p.CopyrightYear, "prev year");
    EXPECT_EQ(p.ManualLanguageChoices.Count(), 0) << "emptied before the read";
}

TEST_F(ProjectFile, ACutInsideTheThirdButtonKeepsTheFirstTwo)
{
    auto fixture = ThreeButtonProject();
    std::vector<TProjectFixture::TMark> marks;
    TBytes bytes = fixture.Bytes(7, &marks);
    // The marks count buttons from 0, so "button 2" is the third one.
    auto third = std::find_if(marks.begin(), marks.end(), [](const auto& m) { return m.Field == "button 2"; });
    bytes.resize(third->Begin + 20);
    SetPreviousValues();
    EXPECT_THROW(Read(bytes), EReadError);
    // A button joins the list once its whole record has been read, so the half-read third one
    // leaves no trace.
    ASSERT_EQ(p.Buttons.size(), 2u);
    EXPECT_EQ(p.Buttons.at(1)->ButtonName, "Tools");
    // This field follows the buttons in the file, so the failed read never reached it.
    EXPECT_EQ(p.AcrobatReaderLocation, "prev acrobat");
}

// Every cut of a file with several buttons fails with "Stream read error" and leaves exactly the
// fields that ended before the cut with their new values.
TEST_F(ProjectFile, EveryTruncationFailsAndKeepsWhatWasReadBeforeIt)
{
    auto fixture = ThreeButtonProject();
    fixture.ItemIndexes = {4, 0, -1};
    std::vector<TProjectFixture::TMark> marks;
    const TBytes bytes = fixture.Bytes(7, &marks);
    const TFont previousFont = PreviousFont();

    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        // Sets the markers again for every cut, since the previous round has overwritten part of
        // them.
        SetPreviousValues();
        try {
            Read(TBytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
            ADD_FAILURE() << "no error";
            // Without the error the checks below would add nothing but noise, so the test goes on
            // to the next cut.
            continue;
        } catch (const EReadError&) {
        }
        std::map<std::string, TProjectFixture::TMark> at;
        for (const auto& m : marks)
            at[m.Field] = m;
        // A field counts as read when its end is at or before the cut. The cut is the number of
        // bytes kept, so a field that ends exactly there is complete.
        auto done = [&](const std::string& field) { return at.at(field).End <= cut; };

        for (auto& [name, field] : TextFields(fixture)) {
            const auto& [setting, value] = field;
            if (done(name))
                EXPECT_EQ(*setting, value) << name;
            else
                EXPECT_EQ(setting->rfind("prev ", 0), 0u) << name << " holds " << *setting;
        }
        for (auto& [name, list] : CodeLists(fixture)) {
            const auto& [codes, value] = list;
            // The form with both ends also compares the lengths, so a leftover marker code after
            // the right codes would be noticed.
            if (done(name))
                EXPECT_TRUE(std::equal(value.begin(), value.end(), codes->begin(), codes->end())) << name;
            else
                EXPECT_TRUE(codes->size() < value.size() && std::equal(codes->begin(), codes->end(), value.begin()))
                    << name << " holds a prefix of what is stored";
        }
        if (done("title font")) {
            EXPECT_EQ(p.TitleFont.Name, fixture.FontFace);
            EXPECT_TRUE(p.TitleFont.StrikeOut);
        } else if (at.at("title font").Begin <= cut) {
            // The styles are cleared as soon as the read arrives at the font, even when the cut
            // leaves no byte of it. That is why this branch starts at Begin and not one byte
            // later.
            EXPECT_FALSE(p.TitleFont.Bold || p.TitleFont.StrikeOut) << "styles are cleared first";
            // The face is a four-byte length and its characters. For "Times" it is complete 9
            // bytes after the font begins, and until then the previous name stays.
            const bool faceRead = cut >= at.at("title font").Begin + 4 + fixture.FontFace.size();
            EXPECT_EQ(p.TitleFont.Name, faceRead ? fixture.FontFace : previousFont.Name);
        } else {
            EXPECT_EQ(p.TitleFont, previousFont);
        }
        EXPECT_EQ(p.ProductGroup, done("product group") ? fixture.ProductGroup : 99);

        std::size_t buttons = 0;
        // Counts the button records that fit before the cut. Records follow one another, so these
        // are the first ones in the list.
        for (std::size_t i = 0; i < fixture.Buttons.size(); ++i)
            buttons += done("button " + std::to_string(i)) ? 1 : 0;
        ASSERT_EQ(p.Buttons.size(), done("button count") ? buttons : 0u) << "a button cut short is not added";
        for (std::size_t i = 0; i < buttons; ++i) {
            const auto& button = *p.Buttons[i];
            EXPECT_EQ(ButtonBytes(button), ButtonBytes(fixture.Buttons[i]));
            // A button holds its position until its item index is read. The second button, for
            // example, has 1 before that and the stored 0 afterwards.
            EXPECT_EQ(button.ItemIndex,
                      done("item index " + std::to_string(i)) ? fixture.ItemIndexes[i] : static_cast<std::int32_t>(i));
        }
    }
}

TEST_F(ProjectFile, HostileCountsFailAtOnce)
{
    constexpr std::int32_t huge = 2000000000;
    auto fixture = ThreeButtonProject();
    std::vector<TProjectFixture::TMark> marks;
    const TBytes bytes = fixture.Bytes(7, &marks);
    auto begin = [&](const std::string& field) {
        return std::find_if(marks.begin(), marks.end(), [&](const auto& m) { return m.Field == field; })->Begin;
    };
    // Offsets inside the first button: its title list and its table.
    const auto& b = fixture.Buttons[0];
    // Rebuilds the start of the first button's record to learn offsets inside it, which the marks
    // do not give. After the action words come the titles; after titles and subtitles comes the
    // table.
    TFixtureWriter head;
    head.Text(b.Name).Byte(b.Type).Texts(b.OsDependent).Codes(b.Languages).Texts(b.ActionWords);
    const std::size_t titles = begin("button 0") + head.Size();
    head.Texts(b.Titles).Texts(b.Subtitles);
    const std::size_t columns = begin("button 0") + head.Size();

    struct TCase {
        const char* What;
        std::size_t Offset;
    };
    // Each offset points at a four-byte number. Four bytes after the start of the titles, past
    // their count, is the length of the first title; four bytes after the column count is the row
    // count; offset 0 is the length of the version text.
    for (auto c : {TCase{"buttons", begin("button count")}, TCase{"texts", titles}, TCase{"text length", titles + 4},
                   TCase{"codes", begin("manual language choices")}, TCase{"columns", columns},
                   TCase{"rows", columns + 4}, TCase{"version text", 0}}) {
        TBytes hostile = bytes;
        // Writes the count lowest byte first, as the file stores numbers: 2000000000 is
        // 0x77359400, so the bytes are 00 94 35 77.
        for (int i = 0; i < 4; ++i)
            hostile[c.Offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(huge >> (8 * i));
        TMemoryStream stream(hostile);
        // Created after the copy of the file and the stream, so that their own memory does not
        // count towards the largest allocation.
        TAllocationWatch watch;
        EXPECT_THROW(ReadProject(stream, project), EReadError) << c.What;
        // Rejecting the count is not enough: the reader must notice the missing data before it
        // reserves memory for it. The limit leaves room for the small fields that are really
        // there.
        EXPECT_LT(watch.Largest(), 4096u) << c.What << ": nothing is sized by the count";
    }
}

} // namespace

} // namespace velmo
