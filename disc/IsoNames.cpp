/*
 * Turns the names of one folder's entries into the two sets of names a disc image needs, and
 * orders them as its directories must. JolietNames and PrimaryNames work alike: each entry's name
 * is cleaned and cut, then looked up in a set of keys already given out, and numbered until its
 * key is new. The result has one name for each entry at the same index, so an earlier entry keeps
 * its plain name and a later one gets the number. The two "Before" functions both rest on
 * ComparePadded.
 */
#include "disc/IsoNames.h"

#include "project/CodePages.h"

#include <map>
#include <set>
#include <string_view>
#include <type_traits>

namespace velmo {

std::u16string JolietName(const std::string& utf8)
{
    // A lead byte gives the length and the first bits, each following byte adds six: C3 A9 becomes
    // 3 << 6 | 29 hex, which is E9. Length 0 marks a sequence that is broken or cut off by the end
    // of the text.
    std::u16string units;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 0;
        char32_t code = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = i + k < utf8.size() ? static_cast<unsigned char>(utf8[i + k]) : 0;
            if ((next & 0xC0) != 0x80)
                length = 0;
            code = (code << 6) | (next & 0x3F);
        }
        // Only one byte is skipped, so a good character right after a broken one is still read.
        if (length == 0) {
            units += u'_';
            ++i;
            continue;
        }
        const bool forbidden =
            code < 0x20 || code > 0xFFFF || (code >= 0xD800 && code <= 0xDFFF) ||
            std::u16string_view(u"*/:;?\\").find(static_cast<char16_t>(code)) != std::u16string_view::npos;
        units += forbidden ? u'_' : static_cast<char16_t>(code);
        i += length;
    }
    return units;
}

// The result is a key to compare by; the names put in the image keep their own case.
std::u16string Folded(std::u16string name)
{
    for (auto& unit : name)
        if (unit >= u'a' && unit <= u'z')
            unit = static_cast<char16_t>(unit - u'a' + u'A');
    return name;
}

std::string Utf8Of(const std::u16string& units)
{
    std::string text;
    // Each unit is converted alone, which suits JolietName's results: they hold no surrogates.
    for (char16_t unit : units)
        text += velmo::Utf8Of(static_cast<char32_t>(unit));
    return text;
}

namespace {

// `name` with a number at its end, the whole at most `length` long.
std::string Numbered(const std::string& name, std::size_t number, std::size_t length)
{
    const std::string digits = std::to_string(number);
    // With length 8, "ABCDEFGH" and 12 give "ABCDEF12".
    return name.substr(0, length > digits.size() ? length - digits.size() : 0) + digits;
}

// `name` as Windows numbers a copy, "Name (2).ext", cut before its extension to fit `length`.
std::u16string Numbered(const std::u16string& name, std::size_t number, std::size_t length)
{
    const std::string digits = " (" + std::to_string(number) + ")";
    const std::u16string mark(digits.begin(), digits.end());
    auto dot = name.rfind(u'.');
    // A leading dot starts no extension, and one too long to fit beside the mark counts as part of
    // the name. This also keeps the subtraction below from wrapping: a 103-unit name ending in
    // ".txt" keeps 103 - 4 - 4 = 95 units before " (2)".
    if (dot == std::u16string::npos || dot == 0 || name.size() - dot + mark.size() >= length)
        dot = name.size();
    const std::u16string extension = name.substr(dot);
    return name.substr(0, std::min(dot, length - mark.size() - extension.size())) + mark + extension;
}

// Upper-case letters, digits and "_", at most `length` of them.
std::string DCharacters(std::string_view text, std::size_t length)
{
    std::string kept;
    // Works on bytes, so a two-byte UTF-8 character becomes two "_".
    for (char c : text) {
        if (kept.size() == length)
            break;
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        kept += (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ? c : '_';
    }
    return kept;
}

// A primary name's parts: name, extension, version.
struct TParts {
    // Views into the identifier given to PartsOf, which must outlive them.
    std::string_view Name, Extension, Version;
};
TParts PartsOf(std::string_view identifier)
{
    const auto semicolon = identifier.find(';');
    const std::string_view version = semicolon == std::string_view::npos ? "" : identifier.substr(semicolon + 1);
    identifier = identifier.substr(0, semicolon);
    const auto dot = identifier.find('.');
    if (dot == std::string_view::npos)
        return {identifier, "", version};
    return {identifier.substr(0, dot), identifier.substr(dot + 1), version};
}

// Negative, zero or positive as `a` sorts before, with or after `b`, the shorter padded with blanks.
template <typename TView>
int ComparePadded(TView a, TView b)
{
    using TUnit = std::make_unsigned_t<typename TView::value_type>;
    for (std::size_t i = 0; i < a.size() || i < b.size(); ++i) {
        const unsigned x = i < a.size() ? static_cast<TUnit>(a[i]) : TUnit(' ');
        // Padding makes "AB" and "AB " equal.
        const unsigned y = i < b.size() ? static_cast<TUnit>(b[i]) : TUnit(' ');
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace

std::vector<std::u16string> JolietNames(const std::vector<TNamedEntry>& entries)
{
    std::vector<std::u16string> names;
    std::set<std::u16string> taken;
    // The next number to try for a name: many equal names cost no more than as many others.
    std::map<std::u16string, std::size_t> next;
    for (const auto& entry : entries) {
        const std::u16string whole = JolietName(entry.Name).substr(0, JolietNameLength);
        std::u16string name = whole;
        if (!taken.insert(Folded(name)).second) {
            // For "a.txt", "A.TXT", "a.txt" the names are "a.txt", "A (2).TXT", "a (3).txt". The
            // reference keeps the raised number for the next equal name.
            std::size_t& number = next.try_emplace(Folded(whole), 2).first->second;
            do
                name = Numbered(whole, number++, JolietNameLength);
            while (!taken.insert(Folded(name)).second);
        }
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> PrimaryNames(const std::vector<TNamedEntry>& entries)
{
    std::vector<std::string> names;
    std::set<std::string> taken;
    std::map<std::string, std::size_t> next;
    for (const auto& entry : entries) {
        const std::string_view whole = entry.Name;
        // A folder's dot is no extension: "my.dir" becomes "MY_DIR".
        const auto dot = entry.Folder ? std::string_view::npos : whole.rfind('.');
        const bool hasExtension = dot != std::string_view::npos && dot > 0;
        const std::string base = DCharacters(hasExtension ? whole.substr(0, dot) : whole, 8);
        const std::string extension = hasExtension ? DCharacters(whole.substr(dot + 1), 3) : "";
        // Files and folders share the names: "NAME." for both.
        const auto key = [&](std::string stem) { return stem.append(".").append(extension); };
        std::string stem = base.empty() ? "_" : base;
        if (!taken.insert(key(stem)).second) {
            // Two files "setup program.exe" and "setup programs.exe" both cut to SETUP_PR.EXE; the
            // second becomes "SETUP_P1.EXE;1".
            std::size_t& number = next.try_emplace(key(base), 1).first->second;
            do
                stem = Numbered(base, number++, 8);
            while (!taken.insert(key(stem)).second);
        }
        names.push_back(entry.Folder ? stem : key(stem).append(";1"));
    }
    return names;
}

bool PrimaryNameBefore(const std::string& a, const std::string& b)
{
    const TParts x = PartsOf(a);
    const TParts y = PartsOf(b);
    if (const int names = ComparePadded(x.Name, y.Name); names != 0)
        return names < 0;
    if (const int extensions = ComparePadded(x.Extension, y.Extension); extensions != 0)
        return extensions < 0;
    // Higher versions first.
    return ComparePadded(y.Version, x.Version) < 0;
}

bool JolietNameBefore(const std::u16string& a, const std::u16string& b)
{
    // Units are compared unfolded, so "B" sorts before "a".
    return ComparePadded(std::u16string_view(a), std::u16string_view(b)) < 0;
}

} // namespace velmo
