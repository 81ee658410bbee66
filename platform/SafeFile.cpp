#include "platform/SafeFile.h"

#include "platform/FileOps.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace velmo {

namespace platform {
namespace {

// ".~" + 16 hexadecimal digits + ".tmp" after the target's name.
constexpr std::size_t MarkLength = 2 + 16 + 4;

bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

std::string RandomMark()
{
    std::random_device random;
    const unsigned long long value = (static_cast<unsigned long long>(random()) << 32) ^ random();
    char mark[MarkLength + 1];
    std::snprintf(mark, sizeof mark, ".~%016llx.tmp", value);
    return mark;
}

// The temporary name beside `target`: its name, cut where needed (at a character's start) so that
// the whole name stays within what a folder entry may hold, and a random mark.
std::string TemporaryNameFor(const std::string& target)
{
    const std::size_t slash = target.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string name = target.substr(nameStart);
    if (name.size() > fileops::NameMax - MarkLength) {
        std::size_t cut = fileops::NameMax - MarkLength;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return target.substr(0, nameStart) + name + RandomMark();
}

// The temporary files not yet committed or discarded, for RemoveStagedFilesNow. Each slot holds a
// copy of a path made with malloc; whoever takes it out of its slot owns it.
std::array<std::atomic<char*>, 64> liveTemporaries{};

void Register(const std::string& temporary)
{
    char* copy = static_cast<char*>(std::malloc(temporary.size() + 1));
    if (!copy)
        return;
    std::memcpy(copy, temporary.c_str(), temporary.size() + 1);
    for (auto& slot : liveTemporaries) {
        char* expected = nullptr;
        if (slot.compare_exchange_strong(expected, copy))
            return;
    }
    std::free(copy); // more at once than any command stages: not removed on a signal
}

void Unregister(const std::string& temporary)
{
    for (auto& slot : liveTemporaries) {
        char* current = slot.load();
        if (current && temporary == current && slot.compare_exchange_strong(current, nullptr)) {
            std::free(current);
            return;
        }
    }
}

} // namespace

TStagedFile::TStagedFile(std::string requested) : path(std::move(requested))
{
    TResult<std::string> written = fileops::WriteTarget(path);
    if (!written) {
        Fail(TReplaceResult::Step::Create, written.Reason());
        return;
    }
    target = std::move(written).Value();
    int error = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        // Known before it exists: a signal between creating and registering it would leave it.
        temporary = TemporaryNameFor(target);
        Register(temporary);
        fd = fileops::CreateNew(temporary, error);
        if (fd >= 0)
            break;
        Unregister(temporary);
        if (error != EEXIST)
            break;
    }
    if (fd < 0) {
        temporary.clear();
        Fail(TReplaceResult::Step::Create, error);
        return;
    }
    fileops::CopyPermissions(target, fd);
}

TStagedFile::~TStagedFile()
{
    if (!committed)
        Discard();
}

bool TStagedFile::Fail(TReplaceResult::Step step, int error)
{
    return Fail(step, std::string(std::strerror(error)));
}

bool TStagedFile::Fail(TReplaceResult::Step step, const std::string& reason)
{
    if (result.Ok())
        result = {step, reason};
    return false;
}

bool TStagedFile::Write(const void* data, std::size_t size)
{
    if (!result.Ok() || finished)
        return false;
    const int error = fileops::WriteAll(fd, data, size);
    return error == 0 || Fail(TReplaceResult::Step::Write, error);
}

bool TStagedFile::Finish()
{
    if (!result.Ok())
        return false;
    if (finished)
        return true;
    const int error = fileops::FlushAndClose(fd);
    fd = -1;
    finished = true;
    return error == 0 || Fail(TReplaceResult::Step::Write, error);
}

bool TStagedFile::Commit()
{
    if (!Finish())
        return false;
    if (const int error = fileops::Rename(temporary, target); error != 0)
        return Fail(TReplaceResult::Step::Write, error);
    committed = true;
    Unregister(temporary);
    fileops::SyncFolderOf(target);
    return true;
}

void TStagedFile::Discard()
{
    if (fd >= 0) {
        fileops::CloseQuietly(fd);
        fd = -1;
    }
    if (!temporary.empty() && !committed) {
        fileops::Remove(temporary);
        Unregister(temporary);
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

TResult<void> CommitTogether(const std::vector<TStagedFile*>& files)
{
    for (TStagedFile* file : files) {
        if (!file->Finish())
            return Failed(file->Path() + ": " + file->Result().Reason);
    }
    // A second name for each earlier file, so that it can come back; made before the first rename.
    std::vector<std::string> backups(files.size());
    auto dropBackups = [&] {
        for (const auto& backup : backups)
            if (!backup.empty())
                fileops::Remove(backup);
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        // The target found when the file was staged, never worked out again: a link that has
        // appeared there since stops it, so that no rename or backup reaches beyond the folder.
        const std::string& target = files[i]->target;
        if (const auto problem = fileops::EntryProblem(target)) {
            dropBackups();
            return Failed(files[i]->Path() + ": " + *problem + " now; it was not when the file was staged");
        }
        const std::string backup = TemporaryNameFor(target);
        const int linked = fileops::LinkOrCopy(target, backup);
        if (linked == 0)
            backups[i] = backup;
        else if (linked != ENOENT || fileops::SourceSize(target).Reason() != fileops::NoSuchFile) {
            // An earlier file without its backup could not come back: nothing is replaced.
            dropBackups();
            return Failed(files[i]->Path() + ": " + std::strerror(linked));
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        TStagedFile& file = *files[i];
        const int renamed = fileops::Rename(file.temporary, file.target);
        if (renamed == 0) {
            file.committed = true;
            Unregister(file.temporary);
            continue;
        }
        std::string error = file.Path() + ": " + std::strerror(renamed);
        file.Fail(TReplaceResult::Step::Write, renamed);
        // Back as it was: the earlier files return, the new ones go. An earlier file that cannot
        // return keeps its backup, which the message names.
        for (std::size_t j = 0; j < i; ++j) {
            if (backups[j].empty()) {
                fileops::Remove(files[j]->target);
            } else if (const int back = fileops::Rename(backups[j], files[j]->target); back != 0) {
                error += "; the earlier " + files[j]->Path() + " could not come back (" + std::strerror(back) +
                         ") and is kept as " + backups[j];
                backups[j].clear();
            } else {
                backups[j].clear();
            }
        }
        dropBackups();
        for (TStagedFile* f : files)
            fileops::SyncFolderOf(f->target);
        return Failed(std::move(error));
    }
    dropBackups();
    for (TStagedFile* file : files)
        fileops::SyncFolderOf(file->target);
    return {};
}

void RemoveStagedFilesNow()
{
    // Taken out and never freed (freeing is not safe in a signal handler, and the process is about
    // to end), but kept where a leak checker sees them still held.
    static std::array<std::atomic<char*>, 64> removed{};
    for (std::size_t i = 0; i < liveTemporaries.size(); ++i) {
        if (char* temporary = liveTemporaries[i].exchange(nullptr)) {
            removed[i].store(temporary);
#ifdef _WIN32
            fileops::Remove(temporary);
#else
            ::unlink(temporary); // async-signal-safe, unlike anything that allocates
#endif
        }
    }
}

bool IsStagedFileName(const std::string& name)
{
    if (name.size() < 6 || name.compare(name.size() - 4, 4, ".tmp") != 0)
        return false;
    const std::size_t mark = name.size() - std::min(name.size(), MarkLength);
    if (name.size() > MarkLength && name.compare(mark, 2, ".~") == 0) {
        for (std::size_t i = mark + 2; i < name.size() - 4; ++i)
            if (!IsHex(name[i]))
                return false;
        return true;
    }
    // Earlier versions of the program named them <name>.<random number>.tmp.
    std::size_t digits = 0;
    std::size_t at = name.size() - 5;
    while (at > 0 && name[at] >= '0' && name[at] <= '9') {
        ++digits;
        --at;
    }
    return name[at] == '.' && at > 0 && digits >= 6 && digits <= 10;
}

} // namespace platform

} // namespace velmo
