#pragma once
// The few text rules the whole program shares, on 8-bit texts: blanks and control characters
// (codes up to 32) are trimmed, and letter case is changed or ignored for A to Z only, as the
// original program did, never for 8-bit letters. Every layer uses them, so they sit in the lowest.

#include <algorithm>
#include <string>

namespace velmo {

inline bool IsBlankOrControl(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

inline char LowerAZ(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline char UpperAZ(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Leading and trailing blanks and control characters removed.
inline std::string TrimText(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && IsBlankOrControl(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Nothing but blanks and control characters (or nothing at all).
inline bool IsBlankText(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), IsBlankOrControl);
}

inline std::string LowerCaseAZ(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), LowerAZ);
    return text;
}

inline std::string UpperCaseAZ(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), UpperAZ);
    return text;
}

inline bool EqualIgnoringCaseAZ(const std::string& a, const std::string& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAZ(x) == LowerAZ(y); });
}

} // namespace velmo
