#include "platform/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#define VELMO_O_BINARY O_BINARY
#else
#include <unistd.h>
#define VELMO_O_BINARY 0
#endif

namespace platform {
namespace {

int FlushToDisk(int fd)
{
#ifdef _WIN32
    return _commit(fd);
#else
    return fsync(fd);
#endif
}

// Creates a temporary file of a new name beside `path`; -1 when none can be created.
int CreateTemporary(const std::string& path, std::string& temporary)
{
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = path + "." + std::to_string(random()) + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | VELMO_O_BINARY, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The permissions of the file being replaced, given to its successor.
void KeepPermissions(const std::string& path, int fd)
{
#ifndef _WIN32
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        ::fchmod(fd, st.st_mode & 07777);
#else
    (void)path;
    (void)fd;
#endif
}

} // namespace

TStagedFile::TStagedFile(std::string target) : path(std::move(target))
{
    fd = CreateTemporary(path, temporary);
    if (fd < 0) {
        Fail(TReplaceResult::Step::Create, errno);
        temporary.clear();
        return;
    }
    KeepPermissions(path, fd);
}

TStagedFile::~TStagedFile()
{
    if (!committed)
        Discard();
}

bool TStagedFile::Fail(TReplaceResult::Step step, int error)
{
    if (result.Ok())
        result = {step, std::strerror(error)};
    return false;
}

bool TStagedFile::Write(const void* data, std::size_t size)
{
    if (!result.Ok() || finished)
        return false;
    const auto* bytes = static_cast<const char*>(data);
    std::size_t written = 0;
    while (written < size) {
        const auto n =
            ::write(fd, bytes + written, static_cast<unsigned>(std::min<std::size_t>(size - written, 1 << 30)));
        if (n > 0)
            written += static_cast<std::size_t>(n);
        else if (n == 0)
            return Fail(TReplaceResult::Step::Write, EIO);
        else if (errno != EINTR)
            return Fail(TReplaceResult::Step::Write, errno);
    }
    return true;
}

bool TStagedFile::Finish()
{
    if (!result.Ok())
        return false;
    if (finished)
        return true;
    int error = FlushToDisk(fd) != 0 ? errno : 0;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    fd = -1;
    finished = true;
    return error == 0 || Fail(TReplaceResult::Step::Write, error);
}

bool TStagedFile::Commit()
{
    if (!Finish())
        return false;
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        if (result.Ok())
            result = {TReplaceResult::Step::Write, ec.message()};
        return false;
    }
    committed = true;
    return true;
}

void TStagedFile::Discard()
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    if (!temporary.empty() && !committed) {
        ::unlink(temporary.c_str());
        temporary.clear();
    }
}

TReplaceResult ReplaceFile(const std::string& path, const void* data, std::size_t size)
{
    TStagedFile file(path);
    if (file.Write(data, size))
        file.Commit();
    return file.Result();
}

} // namespace platform
