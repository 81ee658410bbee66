/*
 * Loads a project from either form, chosen by the file's content and not by its name. JSON passes
 * through reading, parsing and conversion, and an error from the parser or the conversion is
 * rethrown by Refuse as an EProjectFileError that carries the path, so callers see one kind of
 * failure.
 */
#include "SourceFile.h"

#include "JsonReader.h"
#include "ProjectJson.h"

#include "project/ProjectFileIO.h"
#include "project/Streams.h"

#include <cctype>

namespace velmo {

namespace {

[[noreturn]] void Refuse(const std::string& path, const std::string& reason)
{
    throw EProjectFileError(EProjectFileError::TKind::Unreadable, path, reason);
}

std::string ReadText(const std::string& path)
{
    std::string text;
    try {
        TFileStream in(path, TFileStream::Mode::Read);
        const std::uint64_t size = in.Remaining();
        // Checked before the text is resized, so an oversized file is refused without first taking
        // that much memory.
        if (size > MaxJsonBytes)
            Refuse(path, "a project's JSON may hold at most " + std::to_string(MaxJsonBytes >> 20) +
                             " MiB; this one holds " + std::to_string(size) + " bytes");
        text.resize(static_cast<std::size_t>(size));
        in.ReadBuffer(text.data(), text.size());
    } catch (const EFOpenError&) {
        Refuse(path, "cannot open it");
    } catch (const EReadError&) {
        Refuse(path, "");
    }
    return text;
}

// Whether the file's first non-blank character is "{".
bool LooksLikeJson(const std::string& path)
{
    try {
        TFileStream in(path, TFileStream::Mode::Read);
        char c = 0;
        while (in.Remaining() > 0) {
            in.ReadBuffer(&c, 1);
            // The cast is needed because isspace is undefined for negative values, which a plain
            // char can hold for bytes above 127.
            if (!std::isspace(static_cast<unsigned char>(c)))
                return c == '{';
        }
    } catch (const std::exception&) {
        // Unreadable: the setup data file's reader says why.
    }
    // An empty or blank file also ends here and is handed to the setup data reader.
    return false;
}

} // namespace

TProjectSettings LoadJsonProject(const std::string& jsonPath)
{
    RefuseNonFile(jsonPath);
    TProjectSettings project;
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
            project = ProjectFromJson(json);
        } catch (const EJsonError& error) {
            Refuse(jsonPath, error.what());
        }
    }
    // The file is built in memory just to measure it, since the length of the JSON does not tell
    // the size of the result. Exactly 16 MiB still passes.
    const std::size_t size = ProjectFileBytes(project).size();
    if (size > MaxSetupFileBytes)
        Refuse(jsonPath, "the setup data file would hold " + std::to_string(size) +
                             " bytes; a disc menu's file may hold at most " + std::to_string(MaxSetupFileBytes >> 20) +
                             " MiB");
    return project;
}

TProjectSettings LoadSourceProject(const std::string& path)
{
    RefuseNonFile(path);
    if (LooksLikeJson(path))
        return LoadJsonProject(path);
    return ReadProjectFile(path);
}

} // namespace velmo
