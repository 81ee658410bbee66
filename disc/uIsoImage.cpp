#include "disc/uIsoImage.h"

#include "platform/SafeFile.h"

// The library's own copy of the data-source interface, for programs that do not burn.
#define LIBISOFS_WITHOUT_LIBBURN 1
#include <cstdint>
#include <libisofs/libisofs.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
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

// Adds a walked folder's entries below `parent`: each file from the path the walk found to read.
void AddEntries(IsoImage* image, IsoDir* parent, const TDiscEntry& folder)
{
    for (const auto& entry : folder.children) {
        if (entry.folder) {
            IsoDir* dir = nullptr;
            const int result = iso_tree_add_new_dir(parent, entry.name.c_str(), &dir);
            if (result < 0)
                throw EPublishError("The image could not take the folder " + entry.source + ": " +
                                    LibraryMessage(result, "unknown failure"));
            AddEntries(image, dir, entry);
            continue;
        }
        const int result = iso_tree_add_new_node(image, parent, entry.name.c_str(), entry.source.c_str(), nullptr);
        if (result < 0)
            throw EPublishError("The image could not take the file " + entry.source + ": " +
                                LibraryMessage(result, "unknown failure"));
    }
}

std::unique_ptr<IsoImage, TImageDeleter> ImageOf(const TDiscTree& tree, const std::string& label)
{
    IsoImage* raw = nullptr;
    int result = iso_image_new(label.c_str(), &raw);
    if (result < 0)
        throw EPublishError("The image could not be made: " + LibraryMessage(result, "out of memory"));
    std::unique_ptr<IsoImage, TImageDeleter> image(raw);
    iso_image_set_application_id(image.get(), "VELMO SETUPDAT");
    // The walk resolved every link that stays in the folder; none is followed again.
    iso_tree_set_follow_symlinks(image.get(), 0);
    AddEntries(image.get(), iso_image_get_root(image.get()), tree.root);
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
    const auto image = ImageOf(tree, label);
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
        if (n <= 0)
            throw EPublishError("The image could not be made: " + LibraryMessage(0, "a file could not be read"));
        if (!target.Write(buffer.data(), static_cast<std::size_t>(n)))
            throw EPublishError("Error writing file " + imageFile + ": " + target.Result().reason);
        written += static_cast<std::uint64_t>(n);
        if (events.progress && !events.progress(written, total))
            throw EPublishCancelled("Cancelled: the image was not written");
    }
    // Whatever the writer reported (a file it could not read to the end) makes the image wrong.
    if (const std::string message = LibraryMessage(0, ""); !message.empty())
        throw EPublishError("The image could not be made: " + message);
    if (const auto changed = ChangedSince(tree); !changed.empty())
        throw EPublishError("The image could not be made: " + changed.front() +
                            " changed while the image was written; publish again once it stays as it is");
    if (!target.Commit())
        throw EPublishError("Error writing file " + imageFile + ": " + target.Result().reason);
}
