// Feeds arbitrary bytes to `setupdat build` as a project's JSON. Whatever the bytes, the JSON is
// either refused with an error naming where it goes wrong, or it gives a project whose file reads
// back, dumps, and builds again from that dump to the bytes that writing the read project gives
// (reading may add code 6 to the operating-system list, as every reader of the file does). Anything else (a crash,
// a leak, a hang, a huge allocation, a different second file) is a fault that the sanitizers or
// the abort below report.

#include "JsonReader.h"
#include "ProjectJson.h"

#include "project/Errors.h"
#include "project/Globals.h"
#include "project/ProjectFile.h"
#include "project/Streams.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace velmo;

namespace {

[[noreturn]] void Fail(const char* what, const char* detail = "")
{
    std::fprintf(stderr, "build round trip: %s %s\n", what, detail);
    std::abort();
}

std::vector<std::uint8_t> Written(const TProjectSettings& project)
{
    TMemoryStream stream;
    WriteProject(project, stream);
    return stream.Bytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Every run starts from the start values.
    TProjectSettings project;
    try {
        project = ProjectFromJson(ParseProjectJson(std::string(reinterpret_cast<const char*>(data), size)));
    } catch (const EJsonError&) {
        return 0; // refused, naming the path
    } catch (const TJson::exception&) {
        return 0; // not JSON at all
    }
    const std::vector<std::uint8_t> first = Written(project);
    if (first.size() > MaxSetupFileBytes)
        return 0; // refused by the size check after building

    // The file reads back...
    TMemoryStream stream(first);
    try {
        ReadProject(stream, project);
    } catch (const EVelmoError& error) {
        Fail("our own file fails to read:", error.what());
    }
    const std::vector<std::uint8_t> read = Written(project);
    // ...dumps, and builds again to the same bytes.
    const TJson dump = ProjectToJson(project);
    try {
        project = ProjectFromJson(ParseProjectJson(dump.dump()));
    } catch (const std::exception& error) {
        Fail("the dump of a built file does not build:", error.what());
    }
    if (Written(project) != read)
        Fail("building the dump gives other bytes");
    return 0;
}
