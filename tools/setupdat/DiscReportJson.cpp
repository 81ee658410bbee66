#include "DiscReportJson.h"

namespace velmo {

namespace {

TJson PlaceJson(const TDiscPlace& place)
{
    TJson item;
    item["button"] = place.button;
    item["buttonName"] = place.buttonName;
    item["language"] = place.language ? TJson(*place.language) : TJson(nullptr);
    item["languageName"] = place.language ? TJson(LanguageText(*place.language)) : TJson(nullptr);
    TJson systems = TJson::array();
    TJson systemNames = TJson::array();
    for (std::uint8_t system : place.systems) {
        systems.push_back(system);
        systemNames.push_back(OperatingSystemText(system));
    }
    // Empty: every system.
    item["systems"] = systems;
    item["systemNames"] = systemNames;
    if (!place.commandLine.empty())
        item["commandLine"] = place.commandLine;
    return item;
}

} // namespace

TJson ReportJson(const TDiscReport& report)
{
    TJson problems = TJson::array();
    for (const auto& problem : report.problems) {
        TJson item;
        item["kind"] = problem.kind;
        const bool isFile = problem.kind == "program" || problem.kind == "manual" || problem.kind == "Acrobat Reader";
        item[isFile ? "missing" : "message"] = problem.missing;
        if (!problem.path.empty())
            item["path"] = problem.path;
        TJson places = TJson::array();
        for (const auto& place : problem.places)
            places.push_back(PlaceJson(place));
        item["places"] = places;
        if (problem.warning)
            item["warning"] = true;
        problems.push_back(item);
    }
    TJson json;
    json["complete"] = report.Complete();
    json["commandLines"] = report.commandLines;
    json["files"] = report.files;
    if (!report.signature.empty())
        json["signature"] = report.signature;
    if (!report.systems.empty())
        json["systems"] = report.systems;
    if (!report.programSignatures.empty())
        json["programSignatures"] = report.programSignatures;
    json["problems"] = problems;
    return json;
}

} // namespace velmo
