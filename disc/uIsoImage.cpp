#include "disc/uIsoImage.h"

#include "platform/SafeFile.h"

// The library's own copy of the data-source interface, for programs that do not burn.
#define LIBISOFS_WITHOUT_LIBBURN 1
#include <cstdint>
#include <libisofs/libisofs.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <vector>

namespace {

// The library, started once for the process; file names and labels are UTF-8 whatever the locale.
void StartLibrary()
{
    static std::once_flag started;
    std::call_once(started, [] {
        if (iso_init() < 0)
            throw EPublishError("The image writer could not start");
        static char utf8[] = "UTF-8";
        iso_set_local_charset(utf8, 0);
        // A file that cannot be read while the image is written stops the writer at once, instead
        // of leaving zeros in its place.
        static char abort[] = "MISHAP";
        iso_set_abort_severity(abort);
        // Its messages are queued for our error texts, never printed.
        static char queue[] = "WARNING";
        static char print[] = "NEVER";
        static char prefix[] = "";
        iso_set_msgs_severities(queue, print, prefix);
    });
}

// The oldest queued message of the library, or `fallback`.
std::string LibraryMessage(int code, const std::string& fallback)
{
    static char severity[] = "WARNING";
    int errorCode = 0;
    int imageId = 0;
    std::vector<char> text(ISO_MSGS_MESSAGE_LEN + 1, '\0');
    char level[80] = {};
    std::string message;
    if (iso_obtain_msgs(severity, &errorCode, &imageId, text.data(), level) > 0)
        message = text.data();
    if (message.empty() && code < 0)
        message = iso_error_to_msg(code);
    // Empty the queue for the next image.
    static char never[] = "NEVER";
    iso_obtain_msgs(never, &errorCode, &imageId, text.data(), level);
    return message.empty() ? fallback : message;
}

struct TImageDeleter {
    void operator()(IsoImage* image) const { iso_image_unref(image); }
};
struct TOptionsDeleter {
    void operator()(IsoWriteOpts* options) const { iso_write_opts_free(options); }
};
// Ends the writer thread (cancelling it when the image is not complete) and frees the source.
struct TSourceDeleter {
    void operator()(burn_source* source) const
    {
        source->cancel(source);
        source->free_data(source);
        std::free(source);
    }
};

// A file of the disc as the image reads it: through a handle opened without following a link at
// its last step, and only while it is the file the walk checked (the same identity, size,
// modification and change times) when it is opened and when it has been read to its end. So a
// file swapped for a link (or a folder on its way swapped for one) between the walk and the image,
// or rewritten while it is read, fails the image instead of putting other bytes on the disc.
struct TCheckedFile {
    const TDiscEntry* entry = nullptr;
    std::string discPath;
    std::string* failure = nullptr; // the image's first failure, told after it is written
    int fd = -1;
};

// The layout of libisofs's IsoStream, whose C definition C++ cannot read (a member is named
// `class`): the interface, the reference count and the stream's own data.
struct TStreamLayout {
    IsoStreamIface* iface;
    int refcount;
    void* data;
};

TCheckedFile& CheckedFileOf(IsoStream* stream)
{
    return *static_cast<TCheckedFile*>(reinterpret_cast<TStreamLayout*>(stream)->data);
}

void Fail(TCheckedFile& file, const std::string& why)
{
    if (file.failure->empty())
        *file.failure = file.discPath + " " + why;
}

// Whether the open file is still the one the walk found.
bool StillTheWalkedFile(TCheckedFile& file)
{
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) {
        Fail(file, std::string("cannot be read: ") + std::strerror(errno));
        return false;
    }
    const TDiscEntry& entry = *file.entry;
    const auto modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    const auto changed = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    if (!S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_dev) != entry.volume ||
        static_cast<std::uint64_t>(st.st_ino) != entry.index) {
        Fail(file, "is no longer the file the check found (it was replaced)");
        return false;
    }
    if (static_cast<std::uint64_t>(st.st_size) != entry.size || modified != entry.modified ||
        changed != entry.changed) {
        Fail(file, "changed while the image was written; publish again once it stays as it is");
        return false;
    }
    return true;
}

int OpenChecked(IsoStream* stream)
{
    TCheckedFile& file = CheckedFileOf(stream);
    file.fd = ::open(file.entry->source.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file.fd < 0) {
        Fail(file, errno == ELOOP ? "is no longer the file the check found (it is a link now)"
                                  : std::string("cannot be read: ") + std::strerror(errno));
        return static_cast<int>(ISO_FILE_ERROR);
    }
    if (!StillTheWalkedFile(file)) {
        ::close(file.fd);
        file.fd = -1;
        return static_cast<int>(ISO_FILE_ERROR);
    }
    return ISO_SUCCESS;
}

int CloseChecked(IsoStream* stream)
{
    TCheckedFile& file = CheckedFileOf(stream);
    if (file.fd < 0)
        return ISO_SUCCESS;
    // Read to its end: had it changed meanwhile, its change time says so.
    const bool same = StillTheWalkedFile(file);
    ::close(file.fd);
    file.fd = -1;
    return same ? ISO_SUCCESS : static_cast<int>(ISO_FILE_ERROR);
}

off_t CheckedSize(IsoStream* stream)
{
    return static_cast<off_t>(CheckedFileOf(stream).entry->size);
}

// The whole count, or what is left before the end: the library takes a short piece for the end.
int ReadChecked(IsoStream* stream, void* buffer, std::size_t count)
{
    TCheckedFile& file = CheckedFileOf(stream);
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::read(file.fd, static_cast<char*>(buffer) + got, count - got);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail(file, std::string("cannot be read: ") + std::strerror(errno));
            return static_cast<int>(ISO_FILE_READ_ERROR);
        }
        got += static_cast<std::size_t>(n);
    }
    return static_cast<int>(got);
}

int CheckedIsRepeatable(IsoStream*)
{
    return 1;
}

// Files of one identity are one content for the library; the number names our kind of stream.
void CheckedId(IsoStream* stream, unsigned int* fsId, dev_t* device, ino_t* inode)
{
    const TDiscEntry& entry = *CheckedFileOf(stream).entry;
    *fsId = 0x56454c4d;
    *device = static_cast<dev_t>(entry.volume);
    *inode = static_cast<ino_t>(entry.index);
}

void FreeChecked(IsoStream* stream)
{
    TCheckedFile* file = &CheckedFileOf(stream);
    if (file->fd >= 0)
        ::close(file->fd);
    delete file;
}

IsoStreamIface CheckedFileInterface = {
    0,         {'u', 's', 'e', 'r'}, OpenChecked, CloseChecked, CheckedSize, ReadChecked, CheckedIsRepeatable,
    CheckedId, FreeChecked,          nullptr,     nullptr,      nullptr,     nullptr,
};

// Adds a walked folder's entries below `parent`: each file read through a checked handle.
void AddEntries(IsoImage* image, IsoDir* parent, const TDiscEntry& folder, const std::string& discPath,
                std::string& failure)
{
    for (const auto& entry : folder.children) {
        if (entry.folder) {
            IsoDir* dir = nullptr;
            const int result = iso_tree_add_new_dir(parent, entry.name.c_str(), &dir);
            if (result < 0)
                throw EPublishError("The image could not take the folder " + entry.source + ": " +
                                    LibraryMessage(result, "unknown failure"));
            iso_node_set_permissions(reinterpret_cast<IsoNode*>(dir), 0555);
            AddEntries(image, dir, entry, discPath + "\\" + entry.name, failure);
            continue;
        }
        // Made with malloc: the library frees the stream itself.
        auto* stream = static_cast<TStreamLayout*>(std::calloc(1, sizeof(TStreamLayout)));
        if (!stream)
            throw std::bad_alloc();
        stream->iface = &CheckedFileInterface;
        stream->refcount = 1;
        stream->data = new TCheckedFile{&entry, discPath + "\\" + entry.name, &failure, -1};
        IsoFile* file = nullptr;
        const int result =
            iso_image_add_new_file(image, parent, entry.name.c_str(), reinterpret_cast<IsoStream*>(stream), &file);
        if (result < 0) {
            iso_stream_unref(reinterpret_cast<IsoStream*>(stream));
            throw EPublishError("The image could not take the file " + entry.source + ": " +
                                LibraryMessage(result, "unknown failure"));
        }
        // As the folder holds it.
        auto* node = reinterpret_cast<IsoNode*>(file);
        iso_node_set_permissions(node, static_cast<mode_t>(entry.permissions & 0777));
        const auto seconds = static_cast<time_t>(entry.modified / 1000000000);
        iso_node_set_mtime(node, seconds);
        iso_node_set_atime(node, seconds);
        iso_node_set_ctime(node, seconds);
    }
}

std::unique_ptr<IsoImage, TImageDeleter> ImageOf(const TDiscTree& tree, const std::string& label, std::string& failure)
{
    IsoImage* raw = nullptr;
    int result = iso_image_new(label.c_str(), &raw);
    if (result < 0)
        throw EPublishError("The image could not be made: " + LibraryMessage(result, "out of memory"));
    std::unique_ptr<IsoImage, TImageDeleter> image(raw);
    iso_image_set_application_id(image.get(), "VELMO SETUPDAT");
    // The walk resolved every link that stays in the folder; none is followed again.
    iso_tree_set_follow_symlinks(image.get(), 0);
    AddEntries(image.get(), iso_image_get_root(image.get()), tree.root, "", failure);
    return image;
}

std::unique_ptr<IsoWriteOpts, TOptionsDeleter> WriteOptions()
{
    IsoWriteOpts* raw = nullptr;
    // Profile 1: Rock Ridge, for Linux; Joliet added below, for Windows.
    if (iso_write_opts_new(&raw, 1) < 0)
        throw EPublishError("The image could not be made: out of memory");
    std::unique_ptr<IsoWriteOpts, TOptionsDeleter> options(raw);
    iso_write_opts_set_iso_level(options.get(), 1);
    iso_write_opts_set_joliet(options.get(), 1);
    iso_write_opts_set_joliet_longer_paths(options.get(), 1);
    // 103 characters a name rather than 64: start commands name files by their whole names.
    iso_write_opts_set_joliet_long_names(options.get(), 1);
    // The label as given, not folded to upper case and underscores.
    iso_write_opts_set_relaxed_vol_atts(options.get(), 1);
    return options;
}

} // namespace

bool IsoImagesAvailable()
{
    return true;
}

void WriteIsoImage(const TDiscTree& tree, const std::string& imageFile, const std::string& label,
                   const TImageEvents& events)
{
    if (const std::string problem = VolumeLabelProblem(label); !problem.empty())
        throw EPublishError("Volume label \"" + label + "\": " + problem);
    StartLibrary();
    LibraryMessage(0, ""); // nothing left of an earlier image
    // What a checked file found wrong, named before the library's words.
    std::string failure;
    const auto image = ImageOf(tree, label, failure);
    const auto options = WriteOptions();

    platform::TStagedFile target(imageFile);
    if (!target.Result().Ok())
        throw EPublishError("Cannot create file " + imageFile + ": " + target.Result().reason);

    burn_source* raw = nullptr;
    const int result = iso_image_create_burn_source(image.get(), options.get(), &raw);
    if (result < 0)
        throw EPublishError("The image could not be made: " + LibraryMessage(result, "unknown failure"));
    std::unique_ptr<burn_source, TSourceDeleter> source(raw);

    const auto total = static_cast<std::uint64_t>(source->get_size(source.get()));
    // Whole blocks, read in large pieces; the last piece is what remains, as the source delivers
    // only full pieces.
    std::vector<unsigned char> buffer(1 << 20);
    std::uint64_t written = 0;
    if (events.progress && !events.progress(0, total))
        throw EPublishCancelled("Cancelled: the image was not written");
    while (written < total) {
        const auto piece = static_cast<int>(std::min<std::uint64_t>(buffer.size(), total - written));
        const int n = source->read_xt(source.get(), buffer.data(), piece);
        if (n <= 0 || !failure.empty())
            throw EPublishError("The image could not be made: " +
                                (failure.empty() ? LibraryMessage(0, "a file could not be read") : failure));
        if (!target.Write(buffer.data(), static_cast<std::size_t>(n)))
            throw EPublishError("Error writing file " + imageFile + ": " + target.Result().reason);
        written += static_cast<std::uint64_t>(n);
        if (events.progress && !events.progress(written, total))
            throw EPublishCancelled("Cancelled: the image was not written");
    }
    // The writer closes the last files once it has handed over their bytes.
    source.reset();
    if (!failure.empty())
        throw EPublishError("The image could not be made: " + failure);
    // Whatever the writer reported (a file it could not read to the end) makes the image wrong.
    if (const std::string message = LibraryMessage(0, ""); !message.empty())
        throw EPublishError("The image could not be made: " + message);
    if (const auto changed = ChangedSince(tree); !changed.empty())
        throw EPublishError("The image could not be made: " + changed.front() +
                            " changed while the image was written; publish again once it stays as it is");
    if (!target.Commit())
        throw EPublishError("Error writing file " + imageFile + ": " + target.Result().reason);
}
