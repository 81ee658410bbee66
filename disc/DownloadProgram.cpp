/*
 * Builds one program file from an unpacker and a walked folder: the unpacker's bytes, one zstd
 * frame with the bytes of the files end to end, the index, the trailer and zero padding.
 * ListEntries settles the order of index and files before the output is opened. File bytes then
 * run through TFrameWriter into TProgramOutput, whose count of written bytes gives the trailer its
 * offsets, so the parts must be written in just this order. Commit comes last; an exception before
 * it leaves the output uncommitted.
 */
#include "disc/DownloadProgram.h"

#include "digest/Digest.h"
#include "disc/WalkedFile.h"
#include "download/PayloadFormat.h"
#include "platform/SafeFile.h"
#include "project/Streams.h"

#include <zstd.h>

#include <memory>
#include <vector>

namespace velmo {

namespace {

const std::string Made = "download program";

// A walked file with its place in the payload's index.
struct TPackedFile {
    // Points into the walked tree, which must stay alive and unchanged while the files are packed.
    const TDiscEntry* Entry;
    std::string DiscPath; // "\sub\file", for messages
    // A position and not a pointer, because the list of entries still grows, and may move, while
    // later children are listed.
    std::size_t Index;    // its entry in the index
};

std::string CannotHold(const std::string& discPath, const std::string& problem)
{
    std::string text = "The " + Made;
    text.append(" cannot hold ").append(discPath).append(": ").append(problem);
    return text;
}

// The index in unpacking order, a folder before what it holds, and the files to pack in that order.
void ListEntries(const TDiscEntry& folder, const std::string& path, const std::string& discPath,
                 std::vector<TPayloadEntry>& entries, std::vector<TPackedFile>& files)
{
    for (const auto& child : folder.Children) {
        TPayloadEntry entry;
        entry.Path = path.empty() ? child.Name : path + "/" + child.Name;
        entry.Folder = child.Folder;
        entry.Size = child.Folder ? 0 : child.Size;
        const std::string childDiscPath = discPath + "\\" + child.Name;
        // Checked for folders as well as files. One path the payload cannot hold ends the whole
        // run before an output file exists.
        if (const auto problem = PayloadPathProblem(entry.Path))
            throw EPublishError(CannotHold(childDiscPath, *problem));
        // Added before the recursion, which puts a folder ahead of its contents and makes
        // `entries.size() - 1` below the position of this very file.
        entries.push_back(entry);
        if (child.Folder)
            ListEntries(child, entry.Path, childDiscPath, entries, files);
        else
            files.push_back({&child, childDiscPath, entries.size() - 1});
    }
}

// The program as it is written, with what it tells of its progress.
class TProgramOutput {
public:
    TProgramOutput(const std::string& path, std::uint64_t total, const TImageEvents& events)
        : target(path), total(total), events(events)
    {
        if (!target.Result().Ok())
            throw EPublishError("Cannot create file " + path + ": " + target.Result().Reason);
    }
    void Write(const void* bytes, std::size_t count)
    {
        if (!target.Write(bytes, count))
            throw EPublishError("Error writing file " + target.Path() + ": " + target.Result().Reason);
        // Counted after the write succeeded, so Written() is the offset at which the next byte
        // will land.
        written += count;
    }
    // Told the disc's bytes read so far.
    void Progress(std::uint64_t read)
    {
        // `total` is the sum of the files' sizes before compression, so both numbers count bytes
        // read and neither counts bytes of the program.
        if (events.Progress && !events.Progress(read, total))
            throw EPublishCancelled("Cancelled: the " + Made + " was not written");
    }
    void Commit()
    {
        if (!target.Commit())
            throw EPublishError("Error writing file " + target.Path() + ": " + target.Result().Reason);
    }
    std::uint64_t Written() const { return written; }

private:
    platform::TStagedFile target;
    std::uint64_t written = 0;
    std::uint64_t total;
    // Only a reference: the caller's events must outlive this object.
    const TImageEvents& events;
};

// The files' bytes as one zstd frame into the output.
class TFrameWriter {
public:
    TFrameWriter(TProgramOutput& out, std::uint64_t total)
        : out(out), context(ZSTD_createCCtx(), ZSTD_freeCCtx), buffer(ZSTD_CStreamOutSize())
    {
        if (!context)
            throw EPublishError("The " + Made + " could not be made: out of memory");
        ZSTD_CCtx_setParameter(context.get(), ZSTD_c_compressionLevel, DownloadCompressionLevel);
        ZSTD_CCtx_setParameter(context.get(), ZSTD_c_checksumFlag, 1);
        // The size goes into the frame's header, and zstd reports an error at the end if the bytes
        // added do not come to exactly `total`. It has to be set before the first byte is
        // compressed.
        ZSTD_CCtx_setPledgedSrcSize(context.get(), total);
    }
    void Add(const void* bytes, std::size_t count) { Run(bytes, count, ZSTD_e_continue); }
    void End() { Run(nullptr, 0, ZSTD_e_end); }

private:
    void Run(const void* bytes, std::size_t count, ZSTD_EndDirective directive)
    {
        ZSTD_inBuffer in{bytes, count, 0};
        // One call may fill the buffer before it is done, hence the loop. While adding, it ends
        // once the input is used up, though zstd may still hold bytes back; when ending, only once
        // zstd reports 0 bytes left to flush.
        while (true) {
            ZSTD_outBuffer piece{buffer.data(), buffer.size(), 0};
            const std::size_t left = ZSTD_compressStream2(context.get(), &piece, &in, directive);
            if (ZSTD_isError(left))
                throw EPublishError("The " + Made + " could not be made: " + ZSTD_getErrorName(left));
            out.Write(buffer.data(), piece.pos);
            if (directive == ZSTD_e_end ? left == 0 : in.pos == in.size)
                return;
        }
    }

    TProgramOutput& out;
    std::unique_ptr<ZSTD_CCtx, std::size_t (*)(ZSTD_CCtx*)> context;
    std::vector<char> buffer;
};

// The unpacking program's bytes, first in the output. A signed one would carry its signature's
// table where the disc must go.
void CopyUnpacker(const std::string& unpacker, TProgramOutput& out)
{
    std::vector<std::uint8_t> bytes;
    try {
        TFileStream in(unpacker, TFileStream::Mode::Read);
        bytes.resize(static_cast<std::size_t>(in.Remaining()));
        in.ReadBuffer(bytes.data(), bytes.size());
    } catch (const EVelmoError&) {
        throw EPublishError("Cannot read " + unpacker);
    }
    const std::string head(bytes.begin(),
                           bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(bytes.size(), 4096)));
    // A file shorter than two bytes, even an empty one, compares unequal too and is refused here.
    if (head.compare(0, 2, "MZ") != 0)
        throw EPublishError(unpacker + " is no Windows program");
    if (PayloadEnd(head, bytes.size()) != bytes.size())
        throw EPublishError(unpacker +
                            " is signed: the download program takes the unsigned unpacker, and is signed whole");
    out.Write(bytes.data(), bytes.size());
}

} // namespace

void WriteDownloadProgram(const TDiscTree& tree, const std::string& unpacker, const std::string& output,
                          const TImageEvents& events)
{
    std::vector<TPayloadEntry> entries;
    std::vector<TPackedFile> files;
    ListEntries(tree.Root, "", "", entries, files);
    std::uint64_t total = 0;
    for (const auto& file : files)
        total += file.Entry->Size;

    TProgramOutput out(output, total, events);
    CopyUnpacker(unpacker, out);
    // Gives the caller a chance to stop before the first file is read.
    out.Progress(0);
    TPayloadTrailer trailer;
    trailer.DataOffset = out.Written();
    TFrameWriter frame(out, total);
    std::vector<unsigned char> buffer(std::size_t{1} << 20);
    std::uint64_t read = 0;
    for (const auto& file : files) {
        // Each file gets its own digest, taken over its bytes before compression, although all
        // files share one frame.
        TDigest digest(TDigest::TKind::Sha256);
        ReadWalkedFile(*file.Entry, file.DiscPath, Made, buffer, [&](const unsigned char* bytes, std::size_t count) {
            digest.Add(bytes, count);
            frame.Add(bytes, count);
            read += count;
            out.Progress(read);
        });
        // The index can be encoded only after this loop, since the digests are filled in here.
        entries[file.Index].Sha256 = digest.Finish();
    }
    // Must come before DataSize is taken: ending the frame writes out what zstd still held back.
    frame.End();
    trailer.DataSize = out.Written() - trailer.DataOffset;
    const std::string index = EncodePayloadIndex(entries);
    out.Write(index.data(), index.size());
    trailer.IndexSize = index.size();
    TDigest indexDigest(TDigest::TKind::Sha256);
    indexDigest.Add(index.data(), index.size());
    trailer.IndexSha256 = indexDigest.Finish();
    const std::string end = EncodePayloadTrailer(trailer);
    out.Write(end.data(), end.size());
    // A multiple of 8: a signature's table then follows with no padding the signature leaves out.
    const std::string padding((8 - out.Written() % 8) % 8, '\0');
    // With 1003 bytes written, 1003 % 8 is 3 and five zeros follow; with 1000 the outer % 8 turns
    // 8 into 0 and nothing is added.
    out.Write(padding.data(), padding.size());
    // Looks at the whole tree once more, since a file may have changed after its own bytes were
    // packed. It has to stand before Commit to keep such a program from taking its place.
    CheckNothingChanged(tree, Made);
    out.Commit();
}

} // namespace velmo
