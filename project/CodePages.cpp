/*
 * Converts text between the bytes of the two code pages and UTF-8 or UTF-16, one character at a
 * time. Bytes below 0x80 are ASCII and skip the tables; a higher byte is looked up by CharOfByte,
 * and ByteOfChar searches the same table backwards, so both directions follow one set of data. The
 * conversions to bytes throw ECodePageError at the first character they cannot store, while
 * FirstUnstorable walks the text with the same decoders and lookup but returns that character.
 * There is no changing state, so calls may come in any order.
 */
#include "project/CodePages.h"

#include "project/Languages.h"

#include <algorithm>
#include <array>
#include <optional>

namespace velmo {

namespace {

// Unicode of the bytes 0x80 to 0xFF; 0 marks a byte the code page leaves undefined. Eight a row.
// clang-format off
constexpr std::array<char32_t, 128> Western = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

// Same layout as Western: the index is the byte minus 0x80. Byte 0xE0 is index 96, the first entry
// of the thirteenth row, U+0105. A nonzero value must not occur twice, since ByteOfChar returns
// the first match and the second byte would not survive a round trip.
constexpr std::array<char32_t, 128> Baltic = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021,
    0,      0x2030, 0,      0x2039, 0,      0x00A8, 0x02C7, 0x00B8,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0,      0x2122, 0,      0x203A, 0,      0x00AF, 0x02DB, 0,
    0x00A0, 0,      0x00A2, 0x00A3, 0x00A4, 0,      0x00A6, 0x00A7,
    0x00D8, 0x00A9, 0x0156, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00C6,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00F8, 0x00B9, 0x0157, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00E6,
    0x0104, 0x012E, 0x0100, 0x0106, 0x00C4, 0x00C5, 0x0118, 0x0112,
    0x010C, 0x00C9, 0x0179, 0x0116, 0x0122, 0x0136, 0x012A, 0x013B,
    0x0160, 0x0143, 0x0145, 0x00D3, 0x014C, 0x00D5, 0x00D6, 0x00D7,
    0x0172, 0x0141, 0x015A, 0x016A, 0x00DC, 0x017B, 0x017D, 0x00DF,
    0x0105, 0x012F, 0x0101, 0x0107, 0x00E4, 0x00E5, 0x0119, 0x0113,
    0x010D, 0x00E9, 0x017A, 0x0117, 0x0123, 0x0137, 0x012B, 0x013C,
    0x0161, 0x0144, 0x0146, 0x00F3, 0x014D, 0x00F5, 0x00F6, 0x00F7,
    0x0173, 0x0142, 0x015B, 0x016B, 0x00FC, 0x017C, 0x017E, 0x02D9,
};
// clang-format on

// Undefined bytes travel as U+F700 + byte.
constexpr char32_t EscapeBase = 0xF700;

// Returns a reference to the constant table, without a copy. A value other than Baltic1257 selects
// Western.
const std::array<char32_t, 128>& Table(TCodePage codePage)
{
    return codePage == TCodePage::Baltic1257 ? Baltic : Western;
}

// Writes at most three bytes, enough for what CharOfByte yields (at most U+F7FF); Utf8Of has the
// four-byte form. U+0142 takes the middle branch: 0x142 >> 6 is 5, giving 0xC5, and the low six
// bits are 2, giving 0x82.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Every character of the two code pages and the escapes lies in the basic plane.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 character at `pos`, advancing it; fails on a malformed sequence.
char32_t NextUtf8(const std::string& text, std::size_t& pos)
{
    const auto c = DecodeUtf8(text, pos);
    if (!c)
        throw ECodePageError("not valid UTF-8");
    return *c;
}

// Decodes one UTF-16 character at `pos`, advancing it; fails on a lone surrogate.
char32_t NextUtf16(const std::u16string& text, std::size_t& pos)
{
    char32_t c = text[pos++];
    // pos is already past the first half here, so the bound check guards the look at the second,
    // which is consumed only when it is a low surrogate. D83D DE00 becomes 0x10000 + (0x3D << 10)
    // + 0x200 = U+1F600.
    if (c >= 0xD800 && c <= 0xDBFF && pos < text.size() && text[pos] >= 0xDC00 && text[pos] <= 0xDFFF)
        return 0x10000 + ((c - 0xD800) << 10) + (text[pos++] - 0xDC00);
    // Reached by a low surrogate that comes first and by a high one at the end of the text or
    // before something other than a low one.
    if (c >= 0xD800 && c <= 0xDFFF)
        throw ECodePageError("not valid UTF-16");
    return c;
}

// Appends the byte of `c` or fails naming it.
void AppendByte(std::string& out, char32_t c, TCodePage codePage)
{
    const auto byte = ByteOfChar(c, codePage);
    if (!byte)
        throw ECodePageError(CodePointName(c) + " is not a character of " + CodePageName(codePage));
    out += static_cast<char>(*byte);
}

} // namespace

std::optional<char32_t> DecodeUtf8(const std::string& text, std::size_t& pos)
{
    // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and fail
    // the comparisons below.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (pos >= text.size())
        return std::nullopt;
    const unsigned char lead = byte(pos);
    // The number of continuation bytes after the lead byte; c starts with the lead byte's payload
    // bits and gains six more from each continuation byte.
    int extra = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
    } else {
        // A continuation byte in lead position, or 0xF8 and above, starts no sequence.
        return std::nullopt;
    }
    // The last byte needed sits at pos + extra, so a sequence cut off by the end of the text is
    // refused before it is read.
    if (pos + static_cast<std::size_t>(extra) >= text.size())
        return std::nullopt;
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = byte(pos + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    // The smallest value that needs each length, indexed by extra; ASCII has already returned, so
    // extra is 1 to 3 here. The bytes C0 80 decode to 0, below 0x80, and are refused as overlong.
    static constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
    if (c < Smallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    // Moved only after every check has passed, which is what keeps pos in place on failure.
    pos += static_cast<std::size_t>(extra) + 1;
    return c;
}

TCodePage CodePageOfLanguage(std::uint8_t language)
{
    return language == PolishLanguage ? TCodePage::Baltic1257 : TCodePage::Western1252;
}

TCodePage CodePageOfCharset(std::uint8_t charset)
{
    return charset == BalticCharset ? TCodePage::Baltic1257 : TCodePage::Western1252;
}

const char* CodePageName(TCodePage codePage)
{
    return codePage == TCodePage::Baltic1257 ? "Windows-1257" : "Windows-1252";
}

char32_t CharOfByte(std::uint8_t byte, TCodePage codePage)
{
    if (byte < 0x80)
        return byte;
    const char32_t c = Table(codePage)[byte - 0x80];
    // A zero entry cannot be mistaken for the NUL character, because byte 0 has returned above as
    // ASCII.
    return c != 0 ? c : EscapeBase + byte;
}

std::optional<std::uint8_t> ByteOfChar(char32_t c, TCodePage codePage)
{
    if (c < 0x80)
        return static_cast<std::uint8_t>(c);
    const auto& table = Table(codePage);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const bool undefined = table[i] == 0;
        // An escape is accepted only for a byte this page leaves undefined: U+F783 gives 0x83 in
        // Baltic, but is refused in Western, where 0x83 is U+0192.
        if ((!undefined && table[i] == c) || (undefined && c == EscapeBase + 0x80 + i))
            return static_cast<std::uint8_t>(0x80 + i);
    }
    return std::nullopt;
}

std::string AnsiToUtf8(const std::string& ansi, TCodePage codePage)
{
    std::string out;
    out.reserve(ansi.size());
    for (char ch : ansi)
        AppendUtf8(out, CharOfByte(static_cast<std::uint8_t>(ch), codePage));
    return out;
}

std::u16string AnsiToUtf16(const std::string& ansi, TCodePage codePage)
{
    // Every character of the two code pages and the escapes lies in the basic plane.
    std::u16string out;
    // One UTF-16 unit comes out for each byte, so lengths and positions match those of the source
    // text.
    out.reserve(ansi.size());
    for (char ch : ansi)
        out += static_cast<char16_t>(CharOfByte(static_cast<std::uint8_t>(ch), codePage));
    return out;
}

std::string Utf8ToAnsi(const std::string& utf8, TCodePage codePage)
{
    // ASCII is the same bytes in both code pages.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return utf8;
    std::string out;
    out.reserve(utf8.size());
    // The loop has no step of its own: NextUtf8 either moves pos forward or throws, so it ends.
    for (std::size_t pos = 0; pos < utf8.size();)
        AppendByte(out, NextUtf8(utf8, pos), codePage);
    return out;
}

std::string Utf16ToAnsi(const std::u16string& utf16, TCodePage codePage)
{
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t pos = 0; pos < utf16.size();)
        AppendByte(out, NextUtf16(utf16, pos), codePage);
    return out;
}

std::optional<char32_t> FirstUnstorable(const std::u16string& utf16, TCodePage codePage)
{
    for (std::size_t pos = 0; pos < utf16.size();) {
        // NextUtf16 moves pos before it throws, so the start is kept to return the lone surrogate
        // itself.
        const std::size_t at = pos;
        char32_t c = 0;
        try {
            c = NextUtf16(utf16, pos);
        } catch (const ECodePageError&) {
            return utf16[at];
        }
        if (!ByteOfChar(c, codePage))
            return c;
    }
    return std::nullopt;
}

std::optional<char32_t> FirstUnstorable(const std::string& utf8, TCodePage codePage)
{
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t c = 0;
        try {
            c = NextUtf8(utf8, pos);
        } catch (const ECodePageError&) {
            return U'\uFFFD';
        }
        if (!ByteOfChar(c, codePage))
            return c;
    }
    return std::nullopt;
}

std::string Utf8Of(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string CodePointName(char32_t c)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out = "U+";
    // Picks the highest digit to print: at least four digits, five above 0xFFFF, six above
    // 0xFFFFF. For 0x142 the shifts 12, 8, 4 and 0 give 0, 1, 4 and 2.
    for (int shift = c > 0xFFFFF ? 20 : c > 0xFFFF ? 16 : 12; shift >= 0; shift -= 4)
        out += digits[(c >> shift) & 0xF];
    return out;
}

} // namespace velmo
