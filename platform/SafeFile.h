#pragma once
// Writing a file so that it is never left half written: the bytes go to a temporary file beside
// the target, which replaces the target only once every byte is written and flushed to the disk.
// A failure leaves the old file as it was and no temporary file behind.

#include <cstddef>
#include <string>

namespace platform {

struct TReplaceResult {
    enum class Step { Done, Create, Write };
    Step failedAt = Step::Done;
    std::string reason; // the system's words for the failure ("No space left on device")
    bool Ok() const { return failedAt == Step::Done; }
};

// Replaces (or creates) the file at `path` with `size` bytes from `data`. An existing file's
// permissions carry over to the new one.
TReplaceResult ReplaceFile(const std::string& path, const void* data, std::size_t size);

// A replacement written in steps: several files can be staged before any of them replaces its
// target, and a large one can be streamed. Destroyed before Commit, it leaves no trace.
class TStagedFile {
public:
    // Creates the temporary file beside `path`; Result() tells whether that worked.
    explicit TStagedFile(std::string path);
    ~TStagedFile();
    TStagedFile(const TStagedFile&) = delete;
    TStagedFile& operator=(const TStagedFile&) = delete;

    // Appends bytes; false (with Result() saying why) once anything failed.
    bool Write(const void* data, std::size_t size);
    // Flushes to the disk and closes; the staged file is then complete.
    bool Finish();
    // Renames the finished file over the target.
    bool Commit();
    // Removes the temporary file (also done by the destructor when not committed).
    void Discard();

    const TReplaceResult& Result() const { return result; }
    const std::string& Path() const { return path; }
    const std::string& TemporaryPath() const { return temporary; }

private:
    bool Fail(TReplaceResult::Step step, int error);

    std::string path;
    std::string temporary;
    int fd = -1;
    bool finished = false;
    bool committed = false;
    TReplaceResult result;
};

} // namespace platform
