/*
 * Turns a disc report into JSON: ReportJson walks the problems, and PlaceJson adds each place
 * where a problem shows. Codes stand beside their readable names, so a reader needs no table of
 * its own. Several fields appear only when they have something to say, so a consumer must allow
 * for their absence.
 */
#include "DiscReportJson.h"

namespace velmo {

namespace {

TJson PlaceJson(const TDiscPlace& place)
{
    TJson item;
    item["button"] = place.Button;
    item["buttonName"] = place.ButtonName;
    // A place without a language keeps both fields, as null, rather than losing them.
    item["language"] = place.Language ? TJson(*place.Language) : TJson(nullptr);
    item["languageName"] = place.Language ? TJson(LanguageText(*place.Language)) : TJson(nullptr);
    TJson systems = TJson::array();
    TJson systemNames = TJson::array();
    // Both arrays grow together, so entry i of one names entry i of the other.
    for (std::uint8_t system : place.Systems) {
        systems.push_back(system);
        systemNames.push_back(OperatingSystemText(system));
    }
    // Empty: every system.
    item["systems"] = systems;
    item["systemNames"] = systemNames;
    if (!place.CommandLine.empty())
        item["commandLine"] = place.CommandLine;
    return item;
}

} // namespace

TJson ReportJson(const TDiscReport& report)
{
    TJson problems = TJson::array();
    for (const auto& problem : report.Problems) {
        TJson item;
        item["kind"] = problem.Kind;
        // The kind decides the key: "manual" puts the text under "missing", while a kind outside
        // these three puts it under "message".
        const bool isFile = problem.Kind == "program" || problem.Kind == "manual" || problem.Kind == "Acrobat Reader";
        item[isFile ? "missing" : "message"] = problem.Missing;
        if (!problem.Path.empty())
            item["path"] = problem.Path;
        TJson places = TJson::array();
        for (const auto& place : problem.Places)
            places.push_back(PlaceJson(place));
        item["places"] = places;
        if (problem.Warning)
            item["warning"] = true;
        problems.push_back(item);
    }
    TJson json;
    json["complete"] = report.Complete();
    json["commandLines"] = report.CommandLines;
    json["files"] = report.Files;
    if (!report.Signature.empty())
        json["signature"] = report.Signature;
    if (!report.Systems.empty())
        json["systems"] = report.Systems;
    if (!report.ProgramSignatures.empty())
        json["programSignatures"] = report.ProgramSignatures;
    json["problems"] = problems;
    return json;
}

} // namespace velmo
