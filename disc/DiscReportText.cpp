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
    // One group becomes one stretch of the text. Places of button 0 on the same system in English
    // and then in Deutsch give one group with two languages; the same button on another system
    // opens a second group, so its title is printed again.
    struct TGroup {
        int Button;
        std::vector<std::uint8_t> Systems;
        std::string Name;
        std::vector<std::string> Languages;
    };
    std::vector<TGroup> groups;
    // Groups are searched in a plain list rather than a map, so they keep the order in which the
    // places first name them, and the text follows the order of the findings' places.
    for (const auto& place : places) {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const TGroup& g) {
            // The system lists are compared as they stand, order included: the same systems listed
            // in another order would make a group of their own.
            return g.Button == place.Button && g.Systems == place.Systems;
        });
        if (group == groups.end()) {
            groups.push_back({place.Button, place.Systems, place.ButtonName, {}});
            // The search ended at the old end of the list, and the insertion invalidates that
            // iterator, so it must be set to the new group before the code below uses it.
            group = groups.end() - 1;
        }
        // A place without a language still opens its group, so the button is named even when no
        // "in ..." part follows.
        if (place.Language) {
            const std::string language = LanguageText(*place.Language);
            if (std::find(group->Languages.begin(), group->Languages.end(), language) == group->Languages.end())
                group->Languages.push_back(language);
        }
    }
    std::string text;
    for (const auto& group : groups) {
        if (!text.empty())
            text += "; ";
        text += "\"" + Printable(group.Name) + "\"";
        if (!group.Languages.empty())
            text += " in " + Joined(group.Languages);
        // An empty list stands for all systems, and then the "on ..." part is left out.
        std::vector<std::string> systems;
        for (std::uint8_t system : group.Systems)
            systems.push_back(OperatingSystemText(system));
        if (!systems.empty())
            text += " on " + Joined(systems);
    }
    return text;
}

// The order of the tests matters. Kinds that name a path or have their own sentence come first,
// the warning flag is looked at next, and what remains is taken for a missing file, with the kind
// itself as the first word: program \SETUP.EXE is missing: "Scanner driver" in English.
std::string Line(const TDiscProblem& problem)
{
    const std::string places = PlacesText(problem.Places);
    if (problem.Kind == "value" || problem.Kind == "entry")
        return (problem.Warning ? "warning: " : "") + Printable(problem.Path) + (places.empty() ? "" : " " + places) +
               ": " + Printable(problem.Missing);
    if (problem.Kind == "error")
        return "the installer stops with \"" + Printable(problem.Missing) + "\": " + places;
    if (problem.Kind == "command")
        return "note: no start command for " + places +
               " (other languages have one there, and the installer offers those)";
    if (problem.Warning)
        return "warning: " + Printable(problem.Missing) + (places.empty() ? "" : ": " + places);
    return problem.Kind + " " + Printable(problem.Missing) + " is missing: " + places;
}

} // namespace

std::string Printable(const std::string& utf8)
{
    // A byte is written as its high and then its low four bits: 0x1B gives digits 1 and 11, so
    // "\x1b".
    static const char hex[] = "0123456789abcdef";
    auto escape = [](unsigned char byte) { return std::string("\\x") + hex[byte >> 4] + hex[byte & 15]; };
    std::string text;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        const auto c = DecodeUtf8(utf8, i);
        if (!c || *c < 0x20 || *c == 0x7F) {
            // Only the first byte is escaped, and reading resumes at the one after it, wherever
            // the decoder stopped. A good character that follows a broken sequence is therefore
            // still shown as itself.
            text += escape(static_cast<unsigned char>(utf8[start]));
            i = start + 1;
        } else if (*c >= 0x80 && *c < 0xA0) {
            // C1 controls act on a terminal like the C0 ones.
            text += std::string("\\u00") + hex[*c >> 4] + hex[*c & 15];
        } else {
            // The original bytes are copied, not encoded anew, so ordinary text comes out
            // unchanged.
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
    for (const auto& problem : report.Problems) {
        text += Line(problem) + "\n";
        (problem.Kind == "command" ? notes : warnings) += problem.Warning ? 1 : 0;
    }
    for (const auto& line : report.Systems)
        text += line + "\n";
    if (!report.Signature.empty())
        text += Printable(report.Signature) + "\n";
    for (const auto& line : report.ProgramSignatures)
        text += Printable(line) + "\n";
    // What is left are the findings without the warning flag, the same ones that Complete() looks
    // for, so the count is zero exactly when the disc is called complete. Five findings with two
    // warnings and one note leave two problems.
    const std::size_t problems = report.Problems.size() - warnings - notes;
    std::string checked =
        std::to_string(report.CommandLines) + " command lines and " + std::to_string(report.Files) + " files checked";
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
