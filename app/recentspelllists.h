// SPDX-License-Identifier: GPL-3.0-or-later
// CRecentSpellLists: the spell lists last loaded or saved, newest first, kept in
// the program's settings beside the recently used documents, so that the next
// start can open its dialog in the folder where the lists are.
#pragma once

#include <QString>
#include <QStringList>

class QSettings;

class CRecentSpellLists {
public:
    static constexpr int count = 4;

    explicit CRecentSpellLists(QSettings& settings) : settings(settings) { }

    QStringList Files() const;
    // Puts the file first under its absolute name; the list then holds at most count.
    QStringList Add(const QString& path);
    QStringList Remove(const QString& path);
    // The folder of the newest list, or empty when there is none.
    QString NewestFolder() const;
    // The newest list that is still a file, or empty when none is.
    QString NewestFile() const;

private:
    QSettings& settings;
};
