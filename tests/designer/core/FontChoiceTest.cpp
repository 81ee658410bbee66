// The title font as the font dialog leaves it: what was left as offered keeps its stored value.
#include "designer/core/FontChoice.h"

#include <gtest/gtest.h>

namespace velmo {

namespace {

// Each case hands MergeFontChoice the stored font, the parts the dialog opened with and the parts
// it closed with. A part is taken over only where chosen and offered differ, so "Arial" 26
// survives an untouched "Liberation Sans" 25.
TEST(FontChoice, WhatIsLeftAsOfferedKeepsItsStoredValue)
{
    TFont stored;
    stored.Name = "Arial";
    stored.Size = 26;
    stored.Bold = true;
    // The offered parts have no place for a charset, so 186 can only reach the result from the
    // stored font.
    stored.Charset = 186;
    stored.Color = 0xFFFFFF;
    // This machine draws "Arial" with another face, a little smaller.
    const TFontParts offered{"Liberation Sans", 25, true, false, false, false};

    struct TCase {
        const char* What;
        TFontParts Chosen;
        std::int32_t Color;
        TFont Expected;
    };
    // Copies the stored font and applies one change, so an expected font differs from it in
    // nothing else.
    auto with = [&](auto change) {
        TFont font = stored;
        change(font);
        return font;
    };
    // A size of 0 differs from the offered 25 and still expects the stored 26: zero counts as no
    // choice.
    const TCase cases[] = {
        {"nothing changed", offered, 0xFFFFFF, stored},
        {"colour", offered, 0x0000FF, with([](TFont& f) { f.Color = 0x0000FF; })},
        {"face", {"DejaVu Serif", 25, true, false, false, false}, 0xFFFFFF, with([](TFont& f) {
             f.Name = "DejaVu Serif";
         })},
        {"size", {"Liberation Sans", 30, true, false, false, false}, 0xFFFFFF, with([](TFont& f) { f.Size = 30; })},
        {"no size", {"Liberation Sans", 0, true, false, false, false}, 0xFFFFFF, stored},
        {"bold off, italic on", {"Liberation Sans", 25, false, true, false, false}, 0xFFFFFF, with([](TFont& f) {
             f.Bold = false, f.Italic = true;
         })},
        {"underline only", {"Liberation Sans", 25, true, false, true, false}, 0xFFFFFF, with([](TFont& f) {
             f.Underline = true;
         })},
        {"strike-out only", {"Liberation Sans", 25, true, false, false, true}, 0xFFFFFF, with([](TFont& f) {
             f.StrikeOut = true;
         })},
        {"a Latin-1 face", {"Caf\u00E9 Sans", 25, true, false, false, false}, 0xFFFFFF, with([](TFont& f) {
             // The stored name holds one byte, E9, for the letter the dialog gives as a Unicode
             // character. The blank after it ends the hex escape.
             f.Name = "Caf\xE9 Sans";
         })},
    };
    for (const auto& c : cases) {
        const TFont merged = MergeFontChoice(stored, offered, c.Chosen, c.Color);
        EXPECT_EQ(merged, c.Expected) << c.What;
        EXPECT_EQ(merged.Charset, 186) << c.What;
    }
}

TEST(FontChoice, FaceNamesTheFileCannotStoreAreRefused)
{
    EXPECT_EQ(FontNameRefusal("Caf\u00E9 Sans"), std::nullopt);
    EXPECT_EQ(FontNameRefusal("Noto Sans CJK JP"), std::nullopt);
    // A refusal comes back as text and an accepted name as nullopt. The text must open with the
    // quoted name and give the code point of an offending character.
    const auto refusal = FontNameRefusal("\u6E38\u30B4\u30B7\u30C3\u30AF");
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->rfind("The name of the font \"\u6E38\u30B4\u30B7\u30C3\u30AF\" holds ", 0), 0u) << *refusal;
    EXPECT_NE(refusal->find("U+6E38"), std::string::npos) << *refusal;
}

TEST(FontChoice, TheNoteNamesTheDrawnFaceOnlyWhenItIsAnother)
{
    EXPECT_EQ(StoredFaceNote("Arial", "Arial"), "");
    // Faces are compared without regard to case, so "ARIAL" is no other face.
    EXPECT_EQ(StoredFaceNote("Arial", "ARIAL"), "");
    EXPECT_EQ(StoredFaceNote("Arial", "Liberation Sans"),
              "The title's font is Arial, drawn here with Liberation Sans.");
}

} // namespace

} // namespace velmo
