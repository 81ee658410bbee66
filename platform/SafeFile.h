#pragma once
// Writing a file so that it is never left half written: the bytes go to a temporary file beside
// the target, which replaces the target only once every byte is written and flushed to the disk.
// A failure leaves the old file as it was and no temporary file behind. Paths are UTF-8.
//
// The target must be a regular file or not exist yet: a folder, a device or a FIFO is refused,
// never replaced. A symbolic link is written through, as editors do: the file it names gets the
// new bytes and the link stays.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace velmo {

namespace platform {

struct TReplaceResult {
    enum class Step { Done, Create, Write };
    Step FailedAt = Step::Done;
    std::string Reason; // the system's words for the failure ("No space left on device")
    bool Ok() const { return FailedAt == Step::Done; }
};

// Replaces (or creates) the file at `path` with `size` bytes from `data`. An existing file's
// permissions carry over to the new one.
TReplaceResult ReplaceFile(const std::string& path, const void* data, std::size_t size);

// A replacement written in steps: several files can be staged before any of them replaces its
// target, and a large one can be streamed. Destroyed before Commit, it leaves no trace.
class TStagedFile {
public:
    // Creates the temporary file beside the target; Result() tells whether that worked.
    explicit TStagedFile(std::string path);
    ~TStagedFile();
    TStagedFile(const TStagedFile&) = delete;
    TStagedFile& operator=(const TStagedFile&) = delete;

    // Appends bytes; false (with Result() saying why) once anything failed.
    bool Write(const void* data, std::size_t size);
    // Flushes to the disk and closes; the staged file is then complete.
    bool Finish();
    // Renames the finished file over the target, and makes the rename last.
    bool Commit();
    // Removes the temporary file (also done by the destructor when not committed).
    void Discard();

    const TReplaceResult& Result() const { return result; }
    // The path asked for.
    const std::string& Path() const { return path; }
    // The file that is replaced: the path itself, or the file its links name.
    const std::string& Target() const { return target; }
    const std::string& TemporaryPath() const { return temporary; }

private:
    friend TResult<void> CommitTogether(const std::vector<TStagedFile*>& files);
    bool Fail(TReplaceResult::Step step, int error);
    bool Fail(TReplaceResult::Step step, const std::string& reason);

    std::string path;
    std::string target;
    std::string temporary;
    int fd = -1;
    bool finished = false;
    bool committed = false;
    TReplaceResult result;
};

// Replaces the targets of several staged files as nearly together as the file system allows:
// every file is finished first; then, where a rename fails, the targets already replaced get their
// earlier files back (or are removed when they had none), so the folder is as it was. A failure
// names the file and the reason. A kill between two renames (a few microseconds) can
// leave some targets new and the others old, and the earlier files' backups as temporary files.
TResult<void> CommitTogether(const std::vector<TStagedFile*>& files);

// Removes the temporary file of every staged file not yet committed or discarded. Safe to call
// from a signal handler, which then ends the process.
void RemoveStagedFilesNow();

// Whether `name` is the name of a temporary file this program writes beside a target (a killed
// program can leave one behind).
bool IsStagedFileName(const std::string& name);

} // namespace platform

} // namespace velmo
