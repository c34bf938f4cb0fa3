// Reading text files into lines and replacing files atomically, with POSIX calls
// so that every failure is seen and nothing half-written is ever left behind.
#include "core/textfile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
// As many links as the kernel itself follows before it gives up with ELOOP.
constexpr int maxLinkHops = 40;

// Closes fd and removes the temporary file, keeping the errno of the first failure.
void Discard(int fd, int folderFd, const std::string& tempName)
{
    const int saved = errno;
    if (fd >= 0)
        close(fd);
    unlinkat(folderFd, tempName.c_str(), 0);
    close(folderFd);
    errno = saved;
}

bool WriteAll(int fd, const std::string& bytes)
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

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file that writing to path would really change: symbolic links are followed
// to their end, which need not exist yet. Empty with errno set on failure.
std::string FinalTarget(const std::string& path)
{
    std::string current = path;
    for (int hop = 0; hop < maxLinkHops; ++hop) {
        struct stat info;
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        char target[PATH_MAX];
        const ssize_t length = readlink(current.c_str(), target, sizeof target);
        if (length < 0)
            return std::string();
        if (static_cast<size_t>(length) == sizeof target) {
            errno = ENAMETOOLONG;
            return std::string();
        }
        const std::string link(target, static_cast<size_t>(length));
        current = !link.empty() && link.front() == '/' ? link : FolderOf(current) + link;
    }
    errno = ELOOP;
    return std::string();
}

mode_t NewFileMode()
{
    // umask can only be read by setting it; the program has one thread.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Creates the temporary file in the target's folder, named after the target so
// that a leftover says what it was for. It is made relative to the folder, and
// its name is shortened to fit, so a target whose name or path is as long as
// the system allows still gets one.
int CreateTemporary(int folderFd, const std::string& name, std::string& tempName)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr size_t suffixLength = 6;
    constexpr std::string_view tail = ".tmp-";
    std::string stem = ".";
    stem.append(name, 0, NAME_MAX - 1 - tail.size() - suffixLength);
    stem.append(tail);
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    unsigned long long seed = static_cast<unsigned long long>(now.tv_nsec) ^
                              (static_cast<unsigned long long>(now.tv_sec) << 20) ^
                              (static_cast<unsigned long long>(getpid()) << 40);
    // As many tries as mkstemp makes; each name is new with overwhelming odds.
    for (int attempt = 0; attempt < 238328; ++attempt) {
        tempName = stem;
        for (size_t i = 0; i < suffixLength; ++i) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            tempName += letters[(seed >> 33) % (sizeof letters - 1)];
        }
        const int fd = openat(folderFd, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

}  // namespace

FileResult ReadFileBytes(const std::string& path, std::string& bytes)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return FileResult::CannotOpen;
    struct stat info;
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(fd);
        errno = EISDIR;
        return FileResult::CannotOpen;
    }
    std::string content;
    if (S_ISREG(info.st_mode))
        content.reserve(static_cast<size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const int saved = errno;
            close(fd);
            errno = saved;
            return FileResult::ReadFailed;
        }
        content.append(chunk, static_cast<size_t>(got));
    }
    close(fd);
    bytes.swap(content);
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
    const std::string target = FinalTarget(path);
    if (target.empty())
        return FileResult::CannotOpen;

    mode_t mode;
    struct stat info;
    if (stat(target.c_str(), &info) == 0) {
        // Renaming over a folder or a device would not write the file, it would replace the node.
        if (!S_ISREG(info.st_mode)) {
            errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
            return FileResult::CannotOpen;
        }
        mode = info.st_mode & 07777;
    } else if (errno == ENOENT) {
        mode = NewFileMode();
    } else {
        return FileResult::CannotOpen;
    }

    const size_t slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    const std::string folder = FolderOf(target).empty() ? std::string(".") : FolderOf(target);
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return FileResult::CannotOpen;
    std::string tempName;
    const int fd = CreateTemporary(folderFd, name, tempName);
    if (fd < 0) {
        const int saved = errno;
        close(folderFd);
        errno = saved;
        return FileResult::CannotOpen;
    }

    if (fchmod(fd, mode) != 0 || !WriteAll(fd, bytes) || fsync(fd) != 0) {
        Discard(fd, folderFd, tempName);
        return FileResult::WriteFailed;
    }
    if (close(fd) != 0 || renameat(folderFd, tempName.c_str(), folderFd, name.c_str()) != 0) {
        Discard(-1, folderFd, tempName);
        return FileResult::WriteFailed;
    }
    // The rename itself reaches the disk with the folder; the file is already
    // replaced, so a folder that cannot be synced is no failure of the save.
    fsync(folderFd);
    close(folderFd);
    return FileResult::Ok;
}
