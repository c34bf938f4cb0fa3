// SPDX-License-Identifier: GPL-3.0-or-later
// CGeneratorOptions: the Generator Options menu's own entries beside the dialogs:
// One Spell per Name, and the setups (Save Setup As..., the Setups submenu, Manage
// Setups... and Use the last setup with this list), kept in the settings.
#pragma once

#include "app/setupstore.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class CCommandActions;
class QAction;
class CZellomirDoc;
class IServices;
class QMenu;
class QSettings;
class QWidget;
struct SpellSetup;

class CGeneratorOptions : public QObject {
    Q_OBJECT

public:
    CGeneratorOptions(CZellomirDoc& doc, IServices& services, QSettings& settings, CCommandActions& actions,
                      QWidget* window);
    ~CGeneratorOptions() override;

    // The commands of the entries, by id; false for an id that is not one of them.
    bool OnCommand(int id);
    // Applies a saved setup to the current list, as if its choices were made in
    // the three dialogs; false with a box when the file cannot be used.
    bool ApplySetup(const QString& name);
    // A list was loaded: with Use the last setup with this list on, its setup applies.
    void ListLoaded(const QString& path);

    void OnSaveSetupAs();
    void OnManageSetups();

    // How Manage Setups opens the folder; a test puts its own here.
    std::function<void(const QString& folder)> openFolder;

signals:
    void statusMessage(const QString& text);

private:
    void SetOneSpellPerName(bool on);
    void FillSetupsMenu();
    SpellSetup CurrentSetup() const;

    CZellomirDoc& doc;
    IServices& services;
    QSettings& settings;
    CCommandActions& actions;
    QWidget* window;
    CSetupStore store;
    std::unique_ptr<QMenu> setupsMenu;
    QPointer<QAction> setupsItem;
    QString lastName;
};
