// SPDX-License-Identifier: GPL-3.0-or-later
// CResolvedPath: where a write to a path really lands. The path is walked one
// name at a time, as the kernel walks it, and each symbolic link on the way is
// followed only where the kernel's guard for sticky folders (fs.protected_symlinks)
// would follow it, whether or not that guard is switched on: in a sticky folder
// that everyone may write, only a link of the user or of the folder's owner.
// Everything is held by open descriptors, so nothing can be swapped in between.
#pragma once

#include "core/filedescriptor.h"

#include <string>

class CResolvedPath {
public:
    // False with errno set when the path leads nowhere a file could be: EACCES
    // for a link the guard refuses, ELOOP for too many links, ENOENT or ENOTDIR
    // for a folder on the way that is missing or no folder, ENAMETOOLONG.
    bool Resolve(const std::string& path);

    // The folder that holds the final name (open with O_PATH), and that name,
    // which need not exist; "." when the path ends in a folder.
    int Folder() const { return folder.Get(); }
    const std::string& Name() const { return name; }

    // When the final name came from a symbolic link, that link's folder and name:
    // a link whose target is no path at all (a process's standard output under
    // /proc/self/fd) can still be opened through it. -1 when there was none.
    int LinkFolder() const { return linkFolder.Get(); }
    const std::string& LinkName() const { return linkName; }

private:
    CFileDescriptor folder;
    std::string name;
    CFileDescriptor linkFolder;
    std::string linkName;
};
