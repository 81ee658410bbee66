// Feeds arbitrary bytes to the setup data file reader. Whatever the bytes, the reader either
// fails with one of the model's errors or gives a project that writes, reads back and writes
// again to the very same bytes. Anything else (a crash, a leak, a hang, a huge allocation, a
// different second write) is a fault that the sanitizers or the abort below report.

#include "project/Errors.h"
#include "project/Globals.h"
#include "project/ProjectFile.h"
#include "project/Streams.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace velmo;

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "round trip: %s\n", what);
    std::abort();
}

// Writes the project into `written`, then reads the written bytes back.
void WriteAndReadBack(TProjectSettings& project, TMemoryStream& written)
{
    WriteProject(project, written);
    written.Seek(0);
    try {
        ReadProject(written, project);
    } catch (const EVelmoError& error) {
        std::fprintf(stderr, "round trip: our own file fails to read: %s\n", error.what());
        std::abort();
    }
    if (written.Remaining() != 0)
        Fail("our own file has bytes that the reader leaves");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Every run starts from the start values, so that a finding reproduces from its input alone.
    TProjectSettings project;
    TMemoryStream input(data, size);
    try {
        ReadProject(input, project);
    } catch (const EVelmoError&) {
        return 0; // a clear error: what the callers report as "Error reading file"
    }

    // A version below "1" reads nothing but the version and leaves the operating-system list
    // empty; the reader of the file we write adds code 6 to it. Take that step first.
    if (!VersionReaches(project.FileVersion, "1")) {
        TMemoryStream normalised;
        WriteAndReadBack(project, normalised);
    }

    TMemoryStream first;
    WriteAndReadBack(project, first);
    TMemoryStream second;
    WriteProject(project, second);
    if (first.Bytes() != second.Bytes())
        Fail("the second write differs from the first");
    return 0;
}
