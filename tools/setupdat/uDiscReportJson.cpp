/*
 * Turns a disc check report into a JSON tree for the caller to use. It walks the problems in
 * report order, shapes each one by its kind, and then wraps the list with the report's
 * completeness, command lines and files.
 */
#include "uDiscReportJson.h"

TJson ReportJson(const TDiscReport& report)
{
    TJson problems = TJson::array();
    for (const auto& problem : report.problems) {
        TJson item;
        // These two kinds carry a path in place of a language and system, and name a button only
        // when its number is 0 or more.
        if (problem.kind == "value" || problem.kind == "entry") {
            item["kind"] = problem.kind;
            item["path"] = problem.path;
            if (problem.button >= 0) {
                item["button"] = problem.button;
                item["buttonName"] = problem.buttonName;
            }
            item["message"] = problem.missing;
            problems.push_back(item);
            continue;
        }
        item["button"] = problem.button;
        item["buttonName"] = problem.buttonName;
        // An unset language or system becomes null, so readers find these four keys in each item
        // of this shape.
        item["language"] = problem.language ? TJson(*problem.language) : TJson(nullptr);
        item["languageName"] = problem.language ? TJson(LanguageText(*problem.language)) : TJson(nullptr);
        item["system"] = problem.system ? TJson(*problem.system) : TJson(nullptr);
        item["systemName"] = problem.system ? TJson(OperatingSystemText(*problem.system)) : TJson(nullptr);
        item["kind"] = problem.kind;
        item[problem.kind == "error" ? "message" : "missing"] = problem.missing;
        if (!problem.commandLine.empty())
            item["commandLine"] = problem.commandLine;
        if (problem.warning)
            item["warning"] = true;
        problems.push_back(item);
    }
    TJson json;
    json["complete"] = report.Complete();
    json["commandLines"] = report.commandLines;
    json["files"] = report.files;
    json["problems"] = problems;
    return json;
}
