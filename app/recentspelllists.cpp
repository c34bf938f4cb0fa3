// SPDX-License-Identifier: GPL-3.0-or-later
// The recently used spell lists in the settings.
#include "app/recentspelllists.h"

#include <QFileInfo>
#include <QSettings>

namespace {

// Every call reads the list afresh from the settings, and Add and Remove write it straight back,
// so no copy here can go stale.
const QString recentSpellListsKey = QStringLiteral("RecentSpellLists");

}  // namespace

QStringList CRecentSpellLists::Files() const
{
    return settings.value(recentSpellListsKey).toStringList().mid(0, count);
}

QStringList CRecentSpellLists::Add(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = Files();
    // Dropping the earlier entry first moves a repeated file to the front: adding B to A, B gives
    // B, A.
    files.removeAll(absolute);
    files.prepend(absolute);
    files = files.mid(0, count);
    settings.setValue(recentSpellListsKey, files);
    return files;
}

QStringList CRecentSpellLists::Remove(const QString& path)
{
    // The path must read exactly as stored, which is absolute after Add; a relative one matches no
    // such entry.
    QStringList files = Files();
    files.removeAll(path);
    settings.setValue(recentSpellListsKey, files);
    return files;
}

QString CRecentSpellLists::NewestFolder() const
{
    const QStringList files = Files();
    return files.isEmpty() ? QString() : QFileInfo(files.first()).absolutePath();
}

QString CRecentSpellLists::NewestFile() const
{
    // Missing files are passed over but stay in the list.
    for (const QString& file : Files()) {
        if (QFileInfo(file).isFile())
            return file;
    }
    return {};
}
