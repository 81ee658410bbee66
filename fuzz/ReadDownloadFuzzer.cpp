// Feeds arbitrary bytes to the download program's unpacker as its own file. Whatever the bytes, it
// unpacks the disc they carry into a fresh folder or names what is wrong; it never writes outside
// that folder, never loops, and never takes more memory than the frame's window allows.

#include "download/Unpack.h"
#include "platform/FileOps.h"
#include "platform/Folders.h"

#include <cstdint>
#include <cstdio>
#include <string>

using namespace velmo;

namespace {

// One private folder for the whole run: the input file and each run's unpacked folder.
const std::string& Scratch()
{
    static const std::string folder = [] {
        int error = 0;
        return platform::fileops::MakePrivateFolder(platform::fileops::TemporaryFolder(), "fuzz-download-", error);
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string program = platform::folders::Join(Scratch(), "program.exe");
    const std::string unpacked = platform::folders::Join(Scratch(), "unpacked");
    if (std::FILE* file = std::fopen(program.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    RemoveTree(unpacked);
    platform::fileops::MakeFolder(unpacked);
    try {
        const TPayloadReader reader(program);
        reader.UnpackInto(unpacked);
        (void)reader.UnpackedProblem(unpacked);
    } catch (const EDownloadError&) {
    }
    RemoveTree(unpacked);
    return 0;
}
