#include "uSourceFile.h"

#include "uProjectJson.h"

#include "disc/uSetupFile.h"

#include <cctype>
#include <fstream>

void LoadJsonProject(const std::string& jsonPath)
{
    std::ifstream in(jsonPath, std::ios::binary);
    if (!in)
        throw ESetupFileError("Error reading file " + jsonPath + ": cannot open it");
    TJson json;
    try {
        json = TJson::parse(in);
    } catch (const TJson::exception& error) {
        throw ESetupFileError("Error reading file " + jsonPath + ": " + error.what());
    }
    try {
        ProjectFromJson(json);
    } catch (const EJsonError& error) {
        throw ESetupFileError(jsonPath + ": " + error.what());
    }
}

void LoadSourceProject(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char c = 0;
    while (in.get(c) && std::isspace(static_cast<unsigned char>(c)))
        ;
    if (in && c == '{')
        LoadJsonProject(path);
    else
        LoadSetupFile(path);
}
