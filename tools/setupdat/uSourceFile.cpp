#include "uSourceFile.h"

#include "uJsonReader.h"
#include "uProjectJson.h"

#include "disc/uSetupFile.h"
#include "project/uProjectFile.h"
#include "project/uStreams.h"

#include <cctype>
#include <fstream>
#include <iterator>

namespace {

void RefuseNonFile(const std::string& path)
{
    if (const std::string problem = SourceFileProblem(path); !problem.empty())
        throw ESetupFileError("Error reading file " + path + ": " + problem);
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ESetupFileError("Error reading file " + path + ": cannot open it");
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::size_t>(in.tellg());
    if (size > MaxJsonBytes)
        throw ESetupFileError(path + ": a project's JSON may hold at most " + std::to_string(MaxJsonBytes >> 20) +
                              " MiB; this one holds " + std::to_string(size) + " bytes");
    in.seekg(0);
    std::string text(size, '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(size)))
        throw ESetupFileError("Error reading file " + path);
    return text;
}

} // namespace

void LoadJsonProject(const std::string& jsonPath)
{
    RefuseNonFile(jsonPath);
    const std::string text = ReadText(jsonPath);
    TJson json;
    try {
        json = ParseProjectJson(text);
    } catch (const EJsonError& error) {
        throw ESetupFileError(jsonPath + ": " + error.what());
    } catch (const TJson::exception& error) {
        throw ESetupFileError("Error reading file " + jsonPath + ": " + error.what());
    }
    try {
        ProjectFromJson(json);
    } catch (const EJsonError& error) {
        throw ESetupFileError(jsonPath + ": " + error.what());
    }
    TMemoryStream bytes;
    WriteProject(bytes);
    if (bytes.Bytes().size() > MaxSetupFileBytes)
        throw ESetupFileError(jsonPath + ": the setup data file would hold " + std::to_string(bytes.Bytes().size()) +
                              " bytes; a disc menu's file may hold at most " + std::to_string(MaxSetupFileBytes >> 20) +
                              " MiB");
}

void LoadSourceProject(const std::string& path)
{
    RefuseNonFile(path);
    std::ifstream in(path, std::ios::binary);
    char c = 0;
    while (in.get(c) && std::isspace(static_cast<unsigned char>(c)))
        ;
    if (in && c == '{')
        LoadJsonProject(path);
    else
        LoadSetupFile(path);
}
