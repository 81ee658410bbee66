// The program that goes on a disc, signed on the way when asked: a private copy, signed with the
// certificate (where this build can) or by the maker's sign command.
#include "disc/IsoImage.h"
#include "disc/SignCommand.h"
#include "disc/Signature.h"
#include "platform/CommandRun.h"
#include "platform/FileOps.h"
#include "platform/Folders.h"
#include "project/Streams.h"

#include <cstring>
#include <vector>

namespace velmo {

namespace {

// A copy of `from` at `to`, a new file.
void CopyFile(const std::string& from, const std::string& to, const std::string& name)
{
    // Reads the source to its end and writes it to a file this call creates. A failed create or
    // write becomes an EPublishError that names the program.
    TFileStream source(from, TFileStream::Mode::Read);
    int error = 0;
    const int fd = platform::fileops::CreateNew(to, error);
    if (fd < 0)
        throw EPublishError("Cannot sign " + name + ": cannot copy it: " + std::string(std::strerror(error)));
    // Each pass moves at most 65536 bytes, so a program of 150000 bytes goes in pieces of 65536,
    // 65536 and 18928.
    std::vector<char> buffer(1 << 16);
    int failed = 0;
    while (source.Remaining() > 0 && failed == 0) {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), source.Remaining()));
        source.ReadBuffer(buffer.data(), n);
        failed = platform::fileops::WriteAll(fd, buffer.data(), n);
    }
    // The flush and close can fail too, and that counts as a failed copy. After a failed write the
    // first error is kept for the message.
    if (failed == 0)
        failed = platform::fileops::FlushAndClose(fd);
    else
        platform::fileops::CloseQuietly(fd);
    if (failed != 0)
        throw EPublishError("Cannot sign " + name + ": cannot copy it: " + std::string(std::strerror(failed)));
}

} // namespace

TSignedProgram::TSignedProgram(const TSigning& signing, const std::string& description, const std::string& program,
                               const std::function<bool()>& keepGoing, const std::string& name)
    : path(program)
{
    // With no signing wanted, path stays the caller's own program and folder stays empty, so
    // Remove has nothing to delete.
    if (!signing.Wanted())
        return;
    // Checked before the folder is made, so a refused command leaves nothing to clear up.
    if (!signing.Command.empty())
        if (const auto refusal = SignCommandRefusal(signing.Command))
            throw EPublishError("Cannot sign " + name + ": " + *refusal);
    auto made = platform::MakePrivateFolder();
    if (!made)
        throw EPublishError("Cannot sign " + name + ": no temporary folder: " + made.Reason());
    folder = std::move(made).Value();
    path = platform::folders::Join(folder, name);
    try {
        if (signing.Command.empty()) {
            SignProgram(signing, description, program, path, keepGoing);
        } else {
            // The sign command works on the copy, so the program given is not the one it is told
            // to sign.
            CopyFile(program, path, name);
            RunSignCommand(signing.Command, path, keepGoing, output);
        }
    } catch (...) {
        // A constructor that throws gets no destructor call, so the folder must be removed here.
        Remove();
        throw;
    }
}

TSignedProgram::~TSignedProgram()
{
    Remove();
}

void TSignedProgram::Remove()
{
    // An empty folder means none was made or it is already gone, which makes a second call
    // harmless.
    if (folder.empty())
        return;
    platform::RemovePrivateFolder(folder);
    folder.clear();
}

} // namespace velmo
