// SPDX-License-Identifier: GPL-3.0-or-later
// The setups folder and what the settings keep about it.
#include "app/setupstore.h"

#include "core/textfile.h"
#include "generator/spellsetupfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

namespace {

// Keeps setups as JSON files in one folder and, in the settings, two records that refer to them by
// name. One is a list of names with the newest used first; the other maps a spell list's absolute
// path to a setup's name. The files decide which setups exist, and Names uses the list only to
// order them. Read and Write leave the settings alone, so a caller reports use through NoteUsed
// and SetLastFor.
const QString usedKey = QStringLiteral("Setups/Used");
const QString lastKey = QStringLiteral("Setups/LastWithList");
const QString extension = QStringLiteral(".json");

}  // namespace

CSetupStore::CSetupStore(QSettings& settings) : settings(settings) { }

QString CSetupStore::Folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/setups");
}

// Expects a name that IsValidName accepts, since it becomes part of the path as it stands.
QString CSetupStore::PathOf(const QString& name) { return Folder() + QLatin1Char('/') + name + extension; }

bool CSetupStore::IsValidName(const QString& name)
{
    // Trimming serves only the test for emptiness; spaces around a name remain part of it. A
    // leading dot would hide the file from the listing in Names.
    if (name.trimmed().isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1Char('/')) ||
        name.size() > 200)
        return false;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QStringList CSetupStore::Names() const
{
    QStringList saved;
    const QFileInfoList files =
        QDir(Folder()).entryInfoList({QStringLiteral("*.json")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& file : files) {
        // Cuts just the five characters of the extension, so "a.b.json" gives "a.b".
        const QString name = file.fileName().chopped(extension.size());
        if (IsValidName(name))
            saved.append(name);
    }
    QStringList names;
    // With files A, B and C and the list C, X, C, the result is C, A, B: X has no file, and the
    // second C is a repeat.
    for (const QString& used : settings.value(usedKey).toStringList()) {
        if (saved.contains(used) && !names.contains(used))
            names.append(used);
    }
    for (const QString& name : saved) {
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

bool CSetupStore::Exists(const QString& name) const { return QFileInfo(PathOf(name)).isFile(); }

bool CSetupStore::Read(const QString& name, SpellSetup& setup, LocalText& error) const
{
    return ReadSetupFile(QFile::encodeName(PathOf(name)).toStdString(), setup, error);
}

bool CSetupStore::Write(const QString& name, const SpellSetup& setup, QString& error) const
{
    if (!QDir().mkpath(Folder())) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Cleared so that the message cannot come from an earlier call's error.
    errno = 0;
    if (ReplaceFileAtomically(QFile::encodeName(PathOf(name)).toStdString(), WriteSetup(setup)) != FileResult::Ok) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

bool CSetupStore::Rename(const QString& from, const QString& to)
{
    // QFile::rename does not overwrite, so a taken name fails here, before the settings change.
    if (!QFile::rename(PathOf(from), PathOf(to)))
        return false;
    QStringList used = settings.value(usedKey).toStringList();
    // The new name takes the old one's place in the order; renaming does not count as use.
    for (QString& name : used) {
        if (name == from)
            name = to;
    }
    settings.setValue(usedKey, used);
    QVariantMap last = settings.value(lastKey).toMap();
    // The keys are list paths and stay; several lists may name the same setup, so the loop goes
    // through them all.
    for (auto it = last.begin(); it != last.end(); ++it) {
        if (it.value().toString() == from)
            it.value() = to;
    }
    settings.setValue(lastKey, last);
    return true;
}

bool CSetupStore::Remove(const QString& name)
{
    // The name leaves the list only once the file is gone.
    if (!QFile::remove(PathOf(name)))
        return false;
    QStringList used = settings.value(usedKey).toStringList();
    used.removeAll(name);
    settings.setValue(usedKey, used);
    return true;
}

void CSetupStore::NoteUsed(const QString& name)
{
    QStringList used = settings.value(usedKey).toStringList();
    // Taken out before it is put in front, so it stands there once: A, B, C becomes C, A, B when C
    // is used.
    used.removeAll(name);
    used.prepend(name);
    settings.setValue(usedKey, used);
}

QString CSetupStore::LastFor(const QString& listPath) const
{
    // The absolute path makes a relative and a full spelling of the same path meet in one key. A
    // list without an entry gives an empty string.
    return settings.value(lastKey).toMap().value(QFileInfo(listPath).absoluteFilePath()).toString();
}

void CSetupStore::SetLastFor(const QString& listPath, const QString& name)
{
    // Without a path there is no key to store the name under.
    if (listPath.isEmpty())
        return;
    QVariantMap last = settings.value(lastKey).toMap();
    last.insert(QFileInfo(listPath).absoluteFilePath(), name);
    settings.setValue(lastKey, last);
}
