// The disc check's report as text for a terminal: a finding a line, each naming the file or value
// and the places that lead to it, and a last line that sums it up.
#include "disc/DiscCheck.h"
#include "project/CodePages.h"

#include <algorithm>
#include <string>
#include <vector>

namespace velmo {

namespace {

std::string Joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const auto& part : parts)
        text += (text.empty() ? "" : ", ") + part;
    return text;
}

// "\"Scanner driver\" in English, Deutsch on Windows 95, Windows 98; \"Read manual\" in Polski":
// the places of one button on the same systems share a group.
std::string PlacesText(const std::vector<TDiscPlace>& places)
{
    struct TGroup {
        int button;
        std::vector<std::uint8_t> systems;
        std::string name;
        std::vector<std::string> languages;
    };
    std::vector<TGroup> groups;
    for (const auto& place : places) {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const TGroup& g) {
            return g.button == place.button && g.systems == place.systems;
        });
        if (group == groups.end()) {
            groups.push_back({place.button, place.systems, place.buttonName, {}});
            group = groups.end() - 1;
        }
        if (place.language) {
            const std::string language = LanguageText(*place.language);
            if (std::find(group->languages.begin(), group->languages.end(), language) == group->languages.end())
                group->languages.push_back(language);
        }
    }
    std::string text;
    for (const auto& group : groups) {
        if (!text.empty())
            text += "; ";
        text += "\"" + Printable(group.name) + "\"";
        if (!group.languages.empty())
            text += " in " + Joined(group.languages);
        std::vector<std::string> systems;
        for (std::uint8_t system : group.systems)
            systems.push_back(OperatingSystemText(system));
        if (!systems.empty())
            text += " on " + Joined(systems);
    }
    return text;
}

std::string Line(const TDiscProblem& problem)
{
    const std::string places = PlacesText(problem.places);
    if (problem.kind == "value" || problem.kind == "entry")
        return (problem.warning ? "warning: " : "") + Printable(problem.path) + (places.empty() ? "" : " " + places) +
               ": " + Printable(problem.missing);
    if (problem.kind == "error")
        return "the installer stops with \"" + Printable(problem.missing) + "\": " + places;
    if (problem.kind == "command")
        return "note: no start command for " + places +
               " (other languages have one there, and the installer offers those)";
    if (problem.warning)
        return "warning: " + Printable(problem.missing) + (places.empty() ? "" : ": " + places);
    return problem.kind + " " + Printable(problem.missing) + " is missing: " + places;
}

} // namespace

std::string Printable(const std::string& utf8)
{
    static const char hex[] = "0123456789abcdef";
    auto escape = [](unsigned char byte) { return std::string("\\x") + hex[byte >> 4] + hex[byte & 15]; };
    std::string text;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        const auto c = DecodeUtf8(utf8, i);
        if (!c || *c < 0x20 || *c == 0x7F) {
            text += escape(static_cast<unsigned char>(utf8[start]));
            i = start + 1;
        } else if (*c >= 0x80 && *c < 0xA0) {
            // C1 controls act on a terminal like the C0 ones.
            text += std::string("\\u00") + hex[*c >> 4] + hex[*c & 15];
        } else {
            text.append(utf8, start, i - start);
        }
    }
    return text;
}

std::string ReportText(const TDiscReport& report)
{
    std::string text;
    std::size_t warnings = 0;
    std::size_t notes = 0;
    for (const auto& problem : report.problems) {
        text += Line(problem) + "\n";
        (problem.kind == "command" ? notes : warnings) += problem.warning ? 1 : 0;
    }
    for (const auto& line : report.systems)
        text += line + "\n";
    if (!report.signature.empty())
        text += Printable(report.signature) + "\n";
    for (const auto& line : report.programSignatures)
        text += Printable(line) + "\n";
    const std::size_t problems = report.problems.size() - warnings - notes;
    std::string checked =
        std::to_string(report.commandLines) + " command lines and " + std::to_string(report.files) + " files checked";
    if (warnings > 0)
        checked += ", " + std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings");
    if (notes > 0)
        checked += ", " + std::to_string(notes) + (notes == 1 ? " note" : " notes");
    if (report.Complete())
        text += "The disc is complete: " + checked + ".\n";
    else
        text += std::to_string(problems) + (problems == 1 ? " problem" : " problems") +
                ", the disc is incomplete: " + checked + ".\n";
    return text;
}

} // namespace velmo
