// SPDX-License-Identifier: GPL-3.0-or-later
// CSetupStore: the saved setups, one file NAME.json each in the user's data folder,
// with what the settings remember of them: the order in which they were last
// used, and which one was last applied or saved with each spell list.
#pragma once

#include "core/localtext.h"
#include "generator/spellsetup.h"

#include <QString>
#include <QStringList>

class QSettings;

class CSetupStore {
public:
    explicit CSetupStore(QSettings& settings);

    // AppDataLocation/setups; made when a setup is first saved.
    static QString Folder();
    static QString PathOf(const QString& name);
    // A name is a file's name: not empty, no "/", no leading ".", no control characters.
    static bool IsValidName(const QString& name);

    // The saved setups, the newest used first, then the others by name.
    QStringList Names() const;
    bool Exists(const QString& name) const;
    bool Read(const QString& name, SpellSetup& setup, LocalText& error) const;
    // Replaces the file whole or leaves it as it was; false when it could not.
    bool Write(const QString& name, const SpellSetup& setup, QString& error) const;
    bool Rename(const QString& from, const QString& to);
    bool Remove(const QString& name);

    void NoteUsed(const QString& name);
    QString LastFor(const QString& listPath) const;
    void SetLastFor(const QString& listPath, const QString& name);

private:
    QSettings& settings;
};
