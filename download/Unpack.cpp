/*
 * Opens a download program, checks what it carries and unpacks it into a folder. The constructor
 * of TPayloadReader works backwards from the end of the program, from trailer to index to entries,
 * and throws if they do not fit together, before anything is written. UnpackInto then walks the
 * entries and draws their bytes from one TFrameReader, which only moves forward, so the files have
 * to be written in index order. UnpackedProblem compares a folder with the same entries, and
 * RemoveTree deletes a folder with what it holds.
 */
#include "download/Unpack.h"

#include "digest/Digest.h"
#include "platform/FileOps.h"
#include "platform/Folders.h"

#include <zstd.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace velmo {

namespace fileops = platform::fileops;
namespace folders = platform::folders;

namespace {

// The frame's window, the memory the decoder may take: what the packer's level uses (8 MiB) and
// one step more; a frame that asks for more is none of ours.
constexpr int MaxWindowLog = 24;

std::string Reason(int error)
{
    return std::strerror(error);
}

// The files' bytes, decompressed piece by piece from the program's frame.
class TFrameReader {
public:
    // Borrows `fd` without closing it: whoever opened it must keep it open as long as this reader
    // is used.
    TFrameReader(int fd, std::uint64_t offset, std::uint64_t size)
        : fd(fd), offset(offset), left(size), context(ZSTD_createDCtx(), ZSTD_freeDCtx), input(ZSTD_DStreamInSize())
    {
        if (!context)
            throw EDownloadError("out of memory");
        // A frame that declares a window above 2^24 bytes (16 MiB) then fails in Read, instead of
        // making the decoder take that memory.
        ZSTD_DCtx_setParameter(context.get(), ZSTD_d_windowLogMax, MaxWindowLog);
    }

    // Up to `size` bytes of the files into `out`; 0 once the frame has ended.
    std::size_t Read(void* out, std::size_t size)
    {
        // One step may use up input without giving output, for instance while a block is still
        // incomplete, so the loop goes on until there are bytes, an end or an error.
        while (true) {
            if (in.pos == in.size && left > 0)
                Refill();
            ZSTD_outBuffer target{out, size, 0};
            // A result of 0 means that the frame is decoded and handed over completely; other
            // values that are no error only say that more is to come.
            const std::size_t result = ZSTD_decompressStream(context.get(), &target, &in);
            if (ZSTD_isError(result))
                throw EDownloadError(std::string("its packed files are damaged (") + ZSTD_getErrorName(result) + ")");
            if (result == 0)
                ended = true;
            // Bytes go out before the end is told, so the last bytes and the 0 that marks the end
            // come from separate calls.
            if (target.pos > 0)
                return target.pos;
            if (ended)
                return 0;
            if (in.pos == in.size && left == 0)
                throw EDownloadError("its packed files end too soon: the program is shortened");
        }
    }

    // Whether the frame ended where the program says it ends, with nothing after it.
    bool EndedExactly() const { return ended && left == 0 && in.pos == in.size; }

private:
    void Refill()
    {
        // Called only when the last piece is used up, since the new one overwrites it. The final
        // piece is as short as what is left.
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(left, input.size()));
        if (const int error = fileops::ReadAt(fd, offset, input.data(), n))
            throw EDownloadError("it cannot be read: " + Reason(error));
        offset += n;
        left -= n;
        in = {input.data(), n, 0};
    }

    int fd;
    std::uint64_t offset;
    std::uint64_t left;
    std::unique_ptr<ZSTD_DCtx, std::size_t (*)(ZSTD_DCtx*)> context;
    std::vector<char> input;
    ZSTD_inBuffer in{nullptr, 0, 0};
    bool ended = false;
};

std::string ReadBytes(int fd, std::uint64_t offset, std::size_t size)
{
    std::string bytes(size, '\0');
    if (const int error = fileops::ReadAt(fd, offset, bytes.data(), size))
        throw EDownloadError("it cannot be read: " + Reason(error));
    return bytes;
}

std::string Sha256(const std::string& bytes)
{
    TDigest digest(TDigest::TKind::Sha256);
    digest.Add(bytes.data(), bytes.size());
    return digest.Finish();
}

// A file being written, closed however the writing ends.
class TNewFile {
public:
    explicit TNewFile(const std::string& path) : path(path)
    {
        int error = 0;
        fd = fileops::CreateNew(path, error);
        if (fd < 0)
            throw EDownloadError("cannot write " + path + ": " + Reason(error));
    }
    ~TNewFile()
    {
        if (fd >= 0)
            fileops::CloseQuietly(fd);
    }
    // A copy would close the same descriptor a second time.
    TNewFile(const TNewFile&) = delete;
    TNewFile& operator=(const TNewFile&) = delete;
    void Write(const void* data, std::size_t size)
    {
        if (const int error = fileops::WriteAll(fd, data, size))
            throw EDownloadError("cannot write " + path + ": " + Reason(error));
    }

private:
    std::string path;
    int fd = -1;
};

} // namespace

// Joins part by part, so that the platform's own separator is used: "a/b" becomes `folder`, then
// "a", then "b". It does not check the parts; entries from DecodePayloadIndex have already been
// refused if one was empty, "." or "..".
std::string UnpackedPath(const std::string& folder, const std::string& entryPath)
{
    std::string path = folder;
    std::size_t start = 0;
    while (start <= entryPath.size()) {
        const std::size_t end = std::min(entryPath.find('/', start), entryPath.size());
        path = folders::Join(path, entryPath.substr(start, end - start));
        start = end + 1;
    }
    return path;
}

TPayloadReader::TPayloadReader(const std::string& program) : program(program)
{
    int error = 0;
    fd = fileops::OpenForReading(program, error);
    if (fd < 0)
        throw EDownloadError("it cannot be read: " + Reason(error));
    // The destructor does not run when a constructor throws, so the handler below closes `fd`.
    try {
        std::uint64_t fileSize = 0;
        if (const int failed = fileops::SizeOf(fd, fileSize))
            throw EDownloadError("it cannot be read: " + Reason(failed));
        const std::uint64_t end =
            PayloadEnd(ReadBytes(fd, 0, static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, 4096))), fileSize);
        // The trailer, and up to 7 zero bytes that made the whole a multiple of 8.
        const std::size_t tail = static_cast<std::size_t>(std::min<std::uint64_t>(end, PayloadTrailerSize + 7));
        const std::string last = ReadBytes(fd, end - tail, tail);
        std::size_t padding = 0;
        // The trailer's last character is '1', never a zero byte, so the count stops exactly at
        // its end. A program of 1003 bytes filled up to 1008 gives a padding of 5.
        while (padding < 7 && padding < last.size() && last[last.size() - 1 - padding] == '\0')
            ++padding;
        if (last.size() < PayloadTrailerSize + padding)
            throw EDownloadError("it carries no disc, or its end is missing");
        trailer = DecodePayloadTrailer(last.substr(last.size() - padding - PayloadTrailerSize, PayloadTrailerSize));
        // Frame, index and trailer must lie back to back. With an end of 1008 and a padding of 5
        // this is 1008 - 5 - 72 = 931; an index of 100 bytes and a frame of 500 then require the
        // frame to start at 331.
        const std::uint64_t trailerAt = end - padding - PayloadTrailerSize;
        // Each number checked against what is left, so that no sum can overflow.
        if (trailer.IndexSize > trailerAt || trailer.DataSize > trailerAt - trailer.IndexSize ||
            trailer.DataOffset != trailerAt - trailer.IndexSize - trailer.DataSize || trailer.DataOffset < 64)
            throw EDownloadError("it is shortened or damaged: its parts do not add up");
        const std::string index =
            ReadBytes(fd, trailer.DataOffset + trailer.DataSize, static_cast<std::size_t>(trailer.IndexSize));
        // Checked before decoding, so that damage is reported as damage and not as whatever odd
        // entry it happens to produce.
        if (Sha256(index) != trailer.IndexSha256)
            throw EDownloadError("its list of files is damaged");
        entries = DecodePayloadIndex(index);
        for (const auto& entry : entries) {
            // Tested by subtraction because the sum itself could wrap round. Folders add nothing,
            // as their size stays 0.
            if (entry.Size > UINT64_MAX - total)
                throw EDownloadError("its list of files is damaged");
            total += entry.Size;
        }
    } catch (...) {
        fileops::CloseQuietly(fd);
        throw;
    }
}

TPayloadReader::~TPayloadReader()
{
    fileops::CloseQuietly(fd);
}

// Writes entry by entry and throws at the first failure. What was written until then stays in the
// folder, so clearing it away is left to the caller.
void TPayloadReader::UnpackInto(const std::string& folder, const TUnpackEvents& events) const
{
    TFrameReader frame(fd, trailer.DataOffset, trailer.DataSize);
    std::vector<char> buffer(ZSTD_DStreamOutSize());
    std::uint64_t done = 0;
    for (const auto& entry : entries) {
        const std::string path = UnpackedPath(folder, entry.Path);
        if (entry.Folder) {
            // The index lists a folder before what it holds, so the parent already exists here.
            if (const int error = fileops::MakeFolder(path))
                throw EDownloadError("cannot make the folder " + path + ": " + Reason(error));
            continue;
        }
        TNewFile file(path);
        TDigest digest(TDigest::TKind::Sha256);
        // Asks for no more than this entry still lacks, so the next file's bytes stay in the
        // decoder. An empty file skips the loop but is still created and has its digest checked.
        for (std::uint64_t left = entry.Size; left > 0;) {
            const std::size_t n =
                frame.Read(buffer.data(), static_cast<std::size_t>(std::min<std::uint64_t>(left, buffer.size())));
            if (n == 0)
                throw EDownloadError("its packed files end before " + entry.Path);
            digest.Add(buffer.data(), n);
            file.Write(buffer.data(), n);
            left -= n;
            done += n;
            // Told after each piece is written. A callback that returns false stops the unpacking;
            // without a callback it runs to the end.
            if (events.Progress && !events.Progress(done, total))
                throw EDownloadCancelled("Cancelled");
        }
        if (digest.Finish() != entry.Sha256)
            throw EDownloadError(entry.Path + " is damaged: its bytes are not those it was packed with");
    }
    // The last file may be complete before the decoder has seen the frame's end. Asking for one
    // more byte makes it go on to that end, and must yield nothing.
    char extra = 0;
    if (frame.Read(&extra, 1) != 0 || !frame.EndedExactly())
        throw EDownloadError("its packed files do not end where its list of files says");
}

// Returns the first difference found. Only listed entries are looked at, so extra files in the
// folder go unnoticed.
std::optional<std::string> TPayloadReader::UnpackedProblem(const std::string& folder) const
{
    std::vector<char> buffer(std::size_t{1} << 16);
    for (const auto& entry : entries) {
        const std::string path = UnpackedPath(folder, entry.Path);
        const folders::TEntryInfo info = folders::Look(path, false);
        if (entry.Folder) {
            if (info.Kind != folders::TEntryInfo::TKind::Folder)
                return entry.Path + " is no longer a folder";
            continue;
        }
        // The size is compared first, which spares reading a file whose length already shows the
        // change.
        if (info.Kind != folders::TEntryInfo::TKind::File || info.Size != entry.Size)
            return entry.Path + " is missing or changed";
        folders::TReadFile file;
        if (const auto opened = file.Open(path); !opened)
            return entry.Path + " cannot be read: " + opened.Reason();
        TDigest digest(TDigest::TKind::Sha256);
        std::uint64_t read = 0;
        while (true) {
            const auto n = file.Read(buffer.data(), buffer.size());
            if (!n)
                return entry.Path + " cannot be read: " + n.Reason();
            if (*n == 0)
                break;
            digest.Add(buffer.data(), *n);
            read += *n;
        }
        // The bytes read are counted as well, because the file may have changed since its size was
        // looked up.
        if (read != entry.Size || digest.Finish() != entry.Sha256)
            return entry.Path + " is changed";
    }
    return std::nullopt;
}

// Returns the first error met, or 0. An error does not stop it: the remaining entries are still
// tried.
int RemoveTree(const std::string& folder)
{
    // Depth first without recursion: a deep tree cannot exhaust the stack.
    struct TPending {
        std::string Path;
        // Set once the folder's contents are on the stack. When the folder is on top again, they
        // have been dealt with and it can go itself.
        bool Listed = false;
    };
    std::vector<TPending> pending{{folder}};
    int first = 0;
    auto note = [&](int error) {
        if (error && !first)
            first = error;
    };
    while (!pending.empty()) {
        TPending& top = pending.back();
        // A copy, because pop_back and push_back below leave `top` invalid.
        const std::string path = top.Path;
        const folders::TEntryInfo info = folders::Look(path, false);
        if (info.Kind != folders::TEntryInfo::TKind::Folder) {
            pending.pop_back();
            // A link to a folder is a folder entry on Windows, a file everywhere else.
            const int error = fileops::Remove(path);
            // An error is noted only when both ways of removing fail, and it is the first one's.
            note(error && fileops::RemoveFolder(path) ? error : 0);
            continue;
        }
        if (top.Listed) {
            pending.pop_back();
            note(fileops::RemoveFolder(path));
            continue;
        }
        top.Listed = true;
        const auto names = folders::ListNames(path);
        // A folder that cannot be listed may still be empty, so its removal is tried once, and
        // that error is the one noted.
        if (!names) {
            pending.pop_back();
            note(fileops::RemoveFolder(path));
            continue;
        }
        for (const auto& name : *names)
            pending.push_back({folders::Join(path, name)});
    }
    return first;
}

} // namespace velmo
