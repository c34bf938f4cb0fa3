// SPDX-License-Identifier: GPL-3.0-or-later
// Reading text files into lines and replacing files atomically, with POSIX calls
// so that every failure is seen and nothing half-written is ever left behind.
#include "core/textfile.h"

#include "core/filedescriptor.h"
#include "core/resolvedpath.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
// The endings of the names of a save's own files: the new text, the old one.
constexpr std::string_view newTextTail = ".tmp-";
constexpr std::string_view oldTextTail = ".old-";

bool WriteAll(int fd, std::string_view bytes)
{
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

bool WriteAllAt(int fd, const char* data, size_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t written = pwrite(fd, data, size, offset);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
        offset += written;
    }
    return true;
}

// Copies the whole content of one file over the start of another; copied tells how much.
bool CopyContent(int from, int to, off_t& copied)
{
    char chunk[65536];
    copied = 0;
    for (;;) {
        const ssize_t got = pread(from, chunk, sizeof chunk, copied);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (!WriteAllAt(to, chunk, static_cast<size_t>(got), copied))
            return false;
        copied += got;
    }
}

mode_t NewFileMode()
{
    // umask can only be read by setting it; the program has one thread.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Tries names for a file of the save's own beside the target until attempt
// takes one: named after the target, so that a leftover says what it was for,
// and shortened to fit, so a target whose name is as long as the system allows
// still gets one. attempt returns false with errno set; EEXIST means try another.
template <typename Attempt>
bool TryNamesBeside(const std::string& target, std::string_view tail, std::string& chosen, Attempt attempt)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr size_t suffixLength = 6;
    std::string stem = ".";
    stem.append(target, 0, NAME_MAX - 1 - tail.size() - suffixLength);
    stem.append(tail);
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    unsigned long long seed = static_cast<unsigned long long>(now.tv_nsec) ^
        (static_cast<unsigned long long>(now.tv_sec) << 20) ^ (static_cast<unsigned long long>(getpid()) << 40);
    // As many tries as mkstemp makes; each name is new with overwhelming odds.
    for (int tries = 0; tries < 238328; ++tries) {
        chosen = stem;
        for (size_t i = 0; i < suffixLength; ++i) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            chosen += letters[(seed >> 33) % (sizeof letters - 1)];
        }
        if (attempt(chosen))
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// A file of the save's own in the target's folder. Where the file system allows,
// it has no name until it is complete, so a save that dies leaves nothing.
struct SaveFile {
    CFileDescriptor fd;
    std::string name;  // empty while it has none
};

bool CreateSaveFile(int folder, const std::string& target, std::string_view tail, SaveFile& file)
{
    file.fd = CFileDescriptor(openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (file.fd.IsOpen())
        return true;
    // A file system without unnamed files says EOPNOTSUPP, a kernel without them EISDIR.
    if (errno != EOPNOTSUPP && errno != EISDIR)
        return false;
    return TryNamesBeside(target, tail, file.name, [&](const std::string& candidate) {
        file.fd = CFileDescriptor(openat(folder, candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        return file.fd.IsOpen();
    });
}

// Gives a complete file its name beside the target.
bool NameSaveFile(int folder, const std::string& target, std::string_view tail, SaveFile& file)
{
    if (!file.name.empty())
        return true;
    // The descriptor's own entry under /proc links for anyone; an empty path needs a capability.
    const std::string self = "/proc/self/fd/" + std::to_string(file.fd.Get());
    std::string chosen;
    const bool named = TryNamesBeside(target, tail, chosen, [&](const std::string& candidate) {
        return linkat(AT_FDCWD, self.c_str(), folder, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            (errno == ENOENT && linkat(file.fd.Get(), "", folder, candidate.c_str(), AT_EMPTY_PATH) == 0);
    });
    if (named)
        file.name = chosen;
    return named;
}

// Removes a save's own file, keeping the errno of what went wrong.
void RemoveSaveFile(int folder, SaveFile& file)
{
    const int saved = errno;
    if (!file.name.empty())
        unlinkat(folder, file.name.c_str(), 0);
    file.fd = CFileDescriptor();
    errno = saved;
}

// Names made or removed reach the disk with their folder. The file itself is
// already safe, so a folder that cannot be synced is no failure of the save.
void SyncFolder(int folder)
{
    const CFileDescriptor readable(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (readable.IsOpen())
        fsync(readable.Get());
}

// Writes the new text into the file itself, for a file whose owner, group or
// other names a new file could not keep. The old text is copied aside first,
// complete and on disk before the file is touched, and the copy goes only once
// the new text is on disk; a failed write puts the old text back.
// The writer's pieces one after another from the start of the file; written
// tells how far they came.
bool WriteContentAt(int fd, const ContentWriter& content, off_t& written)
{
    written = 0;
    return content([fd, &written](std::string_view piece) {
        if (!WriteAllAt(fd, piece.data(), piece.size(), written))
            return false;
        written += static_cast<off_t>(piece.size());
        return true;
    });
}

FileResult WriteInPlace(int folder, const std::string& name, const ContentWriter& content)
{
    const CFileDescriptor file(openat(folder, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen())
        return FileResult::CannotOpen;
    struct stat info;
    if (fstat(file.Get(), &info) != 0)
        return FileResult::CannotOpen;
    if (!S_ISREG(info.st_mode)) {
        errno = EINVAL;
        return FileResult::CannotOpen;
    }
    SaveFile copy;
    if (!CreateSaveFile(folder, name, oldTextTail, copy))
        return FileResult::CannotOpen;
    off_t oldSize = 0;
    if (!CopyContent(file.Get(), copy.fd.Get(), oldSize) || fsync(copy.fd.Get()) != 0 ||
        !NameSaveFile(folder, name, oldTextTail, copy)) {
        RemoveSaveFile(folder, copy);
        return FileResult::WriteFailed;
    }
    SyncFolder(folder);

    off_t written = 0;
    if (!WriteContentAt(file.Get(), content, written) || ftruncate(file.Get(), written) != 0 ||
        fsync(file.Get()) != 0) {
        const int saved = errno;
        off_t restored = 0;
        // The copy stays unless the old text is whole in the file again.
        if (CopyContent(copy.fd.Get(), file.Get(), restored) && ftruncate(file.Get(), oldSize) == 0 &&
            fsync(file.Get()) == 0)
            RemoveSaveFile(folder, copy);
        errno = saved;
        return FileResult::WriteFailed;
    }
    RemoveSaveFile(folder, copy);
    SyncFolder(folder);
    return FileResult::Ok;
}

// Opens a regular file for reading and tells its size at opening; anything else is
// refused without waiting on it.
FileResult OpenRegularFile(const std::string& path, CFileDescriptor& file, size_t& size)
{
    // Without blocking, so that a FIFO with no writer is refused instead of waited on.
    file = CFileDescriptor(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen())
        return FileResult::CannotOpen;
    struct stat info;
    if (fstat(file.Get(), &info) != 0)
        return FileResult::CannotOpen;
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return FileResult::CannotOpen;
    }
    size = static_cast<size_t>(info.st_size);
    return FileResult::Ok;
}

// Reads up to want bytes onto the end of into; fewer only where the file ends.
bool ReadOnto(int fd, std::string& into, size_t want)
{
    const size_t start = into.size();
    into.resize(start + want);
    size_t at = 0;
    while (at < want) {
        const ssize_t got = read(fd, into.data() + start + at, want - at);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        at += static_cast<size_t>(got);
    }
    into.resize(start + at);
    return true;
}

}  // namespace

FileResult ReadFileBytes(const std::string& path, std::string& bytes)
{
    CFileDescriptor file;
    size_t size = 0;
    const FileResult opened = OpenRegularFile(path, file, size);
    if (opened != FileResult::Ok)
        return opened;
    // Up to the size the file had when it was opened: a file that grows while it
    // is read (a log, a list being written) would otherwise be followed without
    // end. One that shrinks ends where it ends.
    std::string content;
    if (!ReadOnto(file.Get(), content, size))
        return FileResult::ReadFailed;
    bytes.swap(content);
    return FileResult::Ok;
}

FileResult ReadTextPieces(const std::string& path, std::vector<std::string>& pieces)
{
    constexpr size_t pieceSize = size_t(1) << 20;
    constexpr size_t smallestPiece = size_t(16) << 10;
    CFileDescriptor file;
    size_t left = 0;
    const FileResult opened = OpenRegularFile(path, file, left);
    if (opened != FileResult::Ok)
        return opened;
    // As ReadFileBytes: no further than the size at opening.
    std::vector<std::string> read;
    std::string piece;
    while (left > 0) {
        const size_t had = piece.size();
        // The last mebibyte comes in smaller and smaller pieces: the last piece is
        // still there when the list holds all of its lines, and a small one then
        // costs next to nothing beyond what the list keeps.
        const size_t want = left > pieceSize ? pieceSize : std::min(left, std::max(left / 4, smallestPiece));
        if (!ReadOnto(file.Get(), piece, want))
            return FileResult::ReadFailed;
        if (piece.size() == had)
            break;
        left -= piece.size() - had;
        // A line that goes on past the piece moves on to the next one.
        const size_t feed = std::string_view(piece).substr(had).rfind('\n');
        if (feed == std::string_view::npos)
            continue;
        const size_t end = had + feed + 1;
        std::string rest = piece.substr(end);
        piece.resize(end);
        read.push_back(std::move(piece));
        piece = std::move(rest);
    }
    if (!piece.empty())
        read.push_back(std::move(piece));
    pieces.swap(read);
    return FileResult::Ok;
}

std::vector<std::string> SplitTextLines(std::string_view bytes)
{
    if (bytes.substr(0, byteOrderMark.size()) == byteOrderMark)
        bytes.remove_prefix(byteOrderMark.size());
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (end == std::string_view::npos) {
            bytes = std::string_view();
        } else {
            bytes.remove_prefix(end + 1);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
        }
        lines.emplace_back(line);
    }
    return lines;
}

FileResult ReadTextLines(const std::string& path, std::vector<std::string>& lines)
{
    std::string bytes;
    const FileResult result = ReadFileBytes(path, bytes);
    if (result == FileResult::Ok)
        lines = SplitTextLines(bytes);
    return result;
}

FileResult ReplaceFileAtomically(const std::string& path, const std::string& bytes)
{
    return ReplaceFileAtomically(path,
                                 [&bytes](const std::function<bool(std::string_view)>& put) { return put(bytes); });
}

FileResult ReplaceFileAtomically(const std::string& path, const ContentWriter& content)
{
    CResolvedPath where;
    if (!where.Resolve(path))
        return FileResult::CannotOpen;
    const int folder = where.Folder();
    const std::string& name = where.Name();

    struct stat old;
    const bool exists = fstatat(folder, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT)
        return FileResult::CannotOpen;
    if (exists) {
        // Renaming over a folder or a device would not write the file, it would replace the node.
        if (!S_ISREG(old.st_mode)) {
            errno = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
            return FileResult::CannotOpen;
        }
        // A file that an ordinary open for writing refuses is refused, though its folder would allow the rename.
        if (faccessat(folder, name.c_str(), W_OK, AT_EACCESS) != 0)
            return FileResult::CannotOpen;
        // A new file would leave the old text under the file's other names.
        if (old.st_nlink > 1)
            return WriteInPlace(folder, name, content);
    }

    SaveFile next;
    if (!CreateSaveFile(folder, name, newTextTail, next))
        return FileResult::CannotOpen;
    // A new file belongs to the saver; one who cannot give it the old owner and
    // group writes the old file in place, so that they stay.
    if (exists && fchown(next.fd.Get(), old.st_uid, old.st_gid) != 0) {
        RemoveSaveFile(folder, next);
        return WriteInPlace(folder, name, content);
    }
    // The mode comes after the text: a write by anyone but root clears setuid and setgid.
    off_t written = 0;
    if (!WriteContentAt(next.fd.Get(), content, written) ||
        fchmod(next.fd.Get(), exists ? old.st_mode & 07777 : NewFileMode()) != 0 || fsync(next.fd.Get()) != 0 ||
        !NameSaveFile(folder, name, newTextTail, next)) {
        RemoveSaveFile(folder, next);
        return FileResult::WriteFailed;
    }
    if (!next.fd.Close() || renameat(folder, next.name.c_str(), folder, name.c_str()) != 0) {
        RemoveSaveFile(folder, next);
        return FileResult::WriteFailed;
    }
    SyncFolder(folder);
    return FileResult::Ok;
}

FileResult WriteFileOrDevice(const std::string& path, const std::string& bytes)
{
    return WriteFileOrDevice(path, [&bytes](const std::function<bool(std::string_view)>& put) { return put(bytes); });
}

FileResult WriteFileOrDevice(const std::string& path, const ContentWriter& content)
{
    CResolvedPath where;
    if (!where.Resolve(path))
        return FileResult::CannotOpen;
    struct stat info;
    CFileDescriptor device;
    if (fstatat(where.Folder(), where.Name().c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode))
            return ReplaceFileAtomically(path, content);
        device =
            CFileDescriptor(openat(where.Folder(), where.Name().c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    } else if (errno == ENOENT && where.LinkFolder() >= 0 &&
               fstatat(where.LinkFolder(), where.LinkName().c_str(), &info, 0) == 0 && !S_ISREG(info.st_mode) &&
               !S_ISDIR(info.st_mode)) {
        // A link whose target is no path, such as a process's standard output
        // going to a pipe, opens only through the kernel.
        device = CFileDescriptor(openat(where.LinkFolder(), where.LinkName().c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    } else {
        return ReplaceFileAtomically(path, content);
    }
    if (!device.IsOpen())
        return FileResult::CannotOpen;
    if (!content([&device](std::string_view piece) { return WriteAll(device.Get(), piece); }) || !device.Close())
        return FileResult::WriteFailed;
    return FileResult::Ok;
}
