/*
 * Loads a project into the settings from JSON or from a setup data file, chosen by the first
 * character that is not white space. JSON goes from file to text to tree to settings, and failures
 * on the way are turned into EProjectFileError with the path of the source.
 */
#include "uSourceFile.h"

#include "uJsonReader.h"
#include "uProjectJson.h"

#include "project/uProjectFileIO.h"

#include <cctype>
#include <fstream>
#include <iterator>

namespace {

[[noreturn]] void Refuse(const std::string& path, const std::string& reason)
{
    throw EProjectFileError(EProjectFileError::TKind::Unreadable, path, reason);
}

void RefuseNonFile(const std::string& path)
{
    // An empty answer means the path can be read as a file; other answers become the error's
    // reason.
    if (const std::string problem = SourceFileProblem(path); !problem.empty())
        throw EProjectFileError(problem == "no such file" ? EProjectFileError::TKind::Missing
                                                          : EProjectFileError::TKind::NotAFile,
                                path, problem);
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        Refuse(path, "cannot open it");
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::size_t>(in.tellg());
    // Checked before the text is allocated. If tellg fails, its -1 turns into a huge size in the
    // cast and is refused here as well.
    if (size > MaxJsonBytes)
        Refuse(path, "a project's JSON may hold at most " + std::to_string(MaxJsonBytes >> 20) +
                         " MiB; this one holds " + std::to_string(size) + " bytes");
    in.seekg(0);
    std::string text(size, '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(size)))
        Refuse(path, "");
    return text;
}

} // namespace

void LoadJsonProject(const std::string& jsonPath)
{
    RefuseNonFile(jsonPath);
    {
        // The text and its tree go before the file is made: they are the largest part.
        TJson json;
        try {
            json = ParseProjectJson(ReadText(jsonPath));
        } catch (const EJsonError& error) {
            Refuse(jsonPath, error.what());
        } catch (const TJson::exception& error) {
            Refuse(jsonPath, error.what());
        }
        try {
            ProjectFromJson(json);
        } catch (const EJsonError& error) {
            Refuse(jsonPath, error.what());
        }
    }
    // The limit applies to the setup data form, not the JSON, so it can only be measured once
    // ProjectFromJson has filled the settings.
    const std::size_t size = ProjectFileBytes().size();
    if (size > MaxSetupFileBytes)
        Refuse(jsonPath, "the setup data file would hold " + std::to_string(size) +
                             " bytes; a disc menu's file may hold at most " + std::to_string(MaxSetupFileBytes >> 20) +
                             " MiB");
}

void LoadSourceProject(const std::string& path)
{
    RefuseNonFile(path);
    std::ifstream in(path, std::ios::binary);
    char c = 0;
    // The cast matters because isspace is undefined for negative values, which a plain char above
    // 127 may have.
    while (in.get(c) && std::isspace(static_cast<unsigned char>(c)))
        ;
    // An empty or all-blank file leaves the stream failed and so goes to ReadProjectFile. The
    // stream here only peeks; the chosen loader is given the path.
    if (in && c == '{')
        LoadJsonProject(path);
    else
        ReadProjectFile(path);
}
