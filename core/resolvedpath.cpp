// SPDX-License-Identifier: GPL-3.0-or-later
// Walking a path the way the kernel does, with its guard against links that
// another user planted in a shared folder such as /tmp.
#include "core/resolvedpath.h"

#include <cerrno>
#include <climits>
#include <deque>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// As many links as the kernel itself follows before it gives up with ELOOP.
constexpr int maxLinkHops = 40;

// The names of a path, without the empty ones and "." that change nothing; a
// path that ends in "/" names a folder, so its last name is ".".
std::deque<std::string> NamesOf(const std::string& path)
{
    std::deque<std::string> names;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string part = path.substr(start, end - start);
        if (!part.empty() && part != ".")
            names.push_back(std::move(part));
        start = end + 1;
    }
    if (!path.empty() && path.back() == '/')
        names.push_back(".");
    return names;
}

// The kernel's rule: outside a sticky folder that everyone may write, any link;
// inside one, only a link that belongs to the user or to the folder's owner.
bool MayFollow(int folderFd, const struct stat& link)
{
    struct stat folder;
    if (fstat(folderFd, &folder) != 0)
        return false;
    if ((folder.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH))
        return true;
    if (link.st_uid == geteuid() || link.st_uid == folder.st_uid)
        return true;
    errno = EACCES;
    return false;
}

bool ReadLink(int folderFd, const std::string& name, std::string& target)
{
    char buffer[PATH_MAX];
    const ssize_t length = readlinkat(folderFd, name.c_str(), buffer, sizeof buffer);
    if (length < 0)
        return false;
    if (static_cast<size_t>(length) == sizeof buffer) {
        errno = ENAMETOOLONG;
        return false;
    }
    if (length == 0) {
        errno = ENOENT;
        return false;
    }
    target.assign(buffer, static_cast<size_t>(length));
    return true;
}

CFileDescriptor OpenFolder(int at, const char* name)
{
    return CFileDescriptor(openat(at, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

}  // namespace

bool CResolvedPath::Resolve(const std::string& path)
{
    // The kernel takes no longer path, and no empty one.
    if (path.size() >= PATH_MAX) {
        errno = ENAMETOOLONG;
        return false;
    }
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    folder = OpenFolder(AT_FDCWD, path.front() == '/' ? "/" : ".");
    linkFolder = CFileDescriptor();
    linkName.clear();
    std::deque<std::string> pending = NamesOf(path);
    int hops = 0;
    while (!pending.empty()) {
        if (!folder.IsOpen())
            return false;
        std::string next = std::move(pending.front());
        pending.pop_front();
        const bool last = pending.empty();
        struct stat info;
        if (fstatat(folder.Get(), next.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT || !last)
                return false;
            name = std::move(next);
            return true;
        }
        if (S_ISLNK(info.st_mode)) {
            if (++hops > maxLinkHops) {
                errno = ELOOP;
                return false;
            }
            std::string target;
            if (!MayFollow(folder.Get(), info) || !ReadLink(folder.Get(), next, target))
                return false;
            std::deque<std::string> names = NamesOf(target);
            pending.insert(pending.begin(), names.begin(), names.end());
            if (last) {
                linkFolder = CFileDescriptor(fcntl(folder.Get(), F_DUPFD_CLOEXEC, 0));
                linkName = next;
            }
            if (target.front() == '/')
                folder = OpenFolder(AT_FDCWD, "/");
            continue;
        }
        if (last) {
            name = std::move(next);
            return true;
        }
        folder = OpenFolder(folder.Get(), next.c_str());
    }
    if (!folder.IsOpen())
        return false;
    name = ".";
    return true;
}
