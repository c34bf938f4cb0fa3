// SPDX-License-Identifier: GPL-3.0-or-later
// One Spell per Name and the setups in the window. A setup file holds names as
// UTF-8; the list's bytes read in its own encoding, so names cross that way.
#include "app/generatoroptions.h"

#include "app/commandactions.h"
#include "app/managesetupsdlg.h"
#include "app/zellomirdoc.h"
#include "core/services.h"
#include "dialogs/levelsdlg.h"
#include "generator/spellsetup.h"
#include "qtbridge/textconversion.h"
#include "resources/commandids.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QInputDialog>
#include <QMenu>
#include <QSettings>
#include <QUrl>

namespace {

// Answers the menu entries for the one-spell option and for saved setups. The constructor restores
// both check marks from the settings and fills the submenu; after that OnCommand, a click in the
// submenu or ListLoaded starts the work. Saving gathers a SpellSetup from the levels dialog and
// the list and writes it through the store, while ApplySetup goes the other way, from the store to
// the list, the dialog and the option. Both then note the setup under the list's path, where
// ListLoaded looks it up.
const QString onePerNameKey = QStringLiteral("OneSpellPerName");
const QString useLastKey = QStringLiteral("Setups/UseLastWithList");

// Menu text takes a single & as the mark of a shortcut letter, so "Fire & Ice" has to go in as
// "Fire && Ice" to show one &.
QString Escaped(QString name) { return name.replace(QLatin1Char('&'), QLatin1String("&&")); }

}  // namespace

CGeneratorOptions::CGeneratorOptions(CZellomirDoc& doc, IServices& services, QSettings& settings,
                                     CCommandActions& actions, QWidget* window)
    : QObject(window), doc(doc), services(services), settings(settings), actions(actions), window(window),
      store(settings), setupsMenu(std::make_unique<QMenu>())
{
    openFolder = [](const QString& folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };
    QAction* onePerName = actions.Action(ID_GENERATOR_ONE_PER_NAME);
    onePerName->setCheckable(true);
    onePerName->setChecked(settings.value(onePerNameKey, false).toBool());
    // The list is told directly, since SetOneSpellPerName would also write the value just read
    // back to the settings.
    doc.SpellList().SetOneSpellPerName(onePerName->isChecked());
    QAction* useLast = actions.Action(ID_GENERATOR_LAST_SETUP);
    useLast->setCheckable(true);
    useLast->setChecked(settings.value(useLastKey, false).toBool());
    // The submenu is read from the folder each time it opens, so files copied in show.
    setupsItem = actions.Action(ID_GENERATOR_SETUPS);
    // QAction::setMenu takes no ownership: the menu has no parent and stays with the unique_ptr,
    // so it goes when this object goes.
    setupsItem->setMenu(setupsMenu.get());
    connect(setupsMenu.get(), &QMenu::aboutToShow, this, &CGeneratorOptions::FillSetupsMenu);
    FillSetupsMenu();
}

// The submenu goes before its item, so an item still there lets go of it first.
CGeneratorOptions::~CGeneratorOptions()
{
    // The QPointer is null if the action was deleted first, and then there is nothing to detach.
    if (setupsItem)
        setupsItem->setMenu(static_cast<QMenu*>(nullptr));
}

// CMainFrame::OnCommand asks here first and goes on to its own commands only on false. For the
// checkable entries the action's check mark is read as the new state.
bool CGeneratorOptions::OnCommand(int id)
{
    switch (id) {
    case ID_GENERATOR_ONE_PER_NAME: SetOneSpellPerName(actions.Action(id)->isChecked()); return true;
    case ID_GENERATOR_SAVE_SETUP: OnSaveSetupAs(); return true;
    case ID_GENERATOR_MANAGE_SETUPS: OnManageSetups(); return true;
    case ID_GENERATOR_LAST_SETUP: settings.setValue(useLastKey, actions.Action(id)->isChecked()); return true;
    case ID_GENERATOR_SETUPS: return true;
    default: return false;
    }
}

// Keeps the check mark, the list and the stored setting equal. The menu command and ApplySetup
// both come through here; from the menu the mark is already right and setChecked changes nothing.
void CGeneratorOptions::SetOneSpellPerName(bool on)
{
    actions.Action(ID_GENERATOR_ONE_PER_NAME)->setChecked(on);
    doc.SpellList().SetOneSpellPerName(on);
    settings.setValue(onePerNameKey, on);
}

void CGeneratorOptions::FillSetupsMenu()
{
    // Clearing deletes the actions the menu made for the last filling, and their connections go
    // with them, so no name is answered twice.
    setupsMenu->clear();
    const QStringList names = store.Names();
    for (const QString& name : names) {
        QAction* item = setupsMenu->addAction(Escaped(name));
        item->setStatusTip(tr("Apply the setup %1 to the current list").arg(name));
        // The name is captured by copy, because names is gone by the time the entry is clicked.
        connect(item, &QAction::triggered, this, [this, name] { ApplySetup(name); });
    }
    if (names.isEmpty())
        setupsMenu->addAction(tr("(no setups saved)"))->setEnabled(false);
}

SpellSetup CGeneratorOptions::CurrentSetup() const
{
    SpellSetup setup;
    // As the levels dialog shows them: what its OK stores.
    const CLevelsDlg& levels = doc.LevelsDialog();
    for (int level = 0; level < SpellSetup::levelCount; ++level) {
        LevelSetup& wanted = setup.levels[static_cast<size_t>(level)];
        wanted.on = levels.levelChecked[level] != 0;
        wanted.count = levels.levelCount[level];
        wanted.dice = levels.levelDice[level];
    }
    // Has to come before the loop below, which rewrites in place the source and type names put
    // into setup here.
    TakeSelections(doc.SpellList(), setup);
    for (std::vector<std::string>* names : {&setup.sources, &setup.types}) {
        for (std::string& name : *names)
            name = ToQString(name, doc.Encoding()).toStdString();
    }
    setup.onePerName = doc.SpellList().GetOneSpellPerName();
    return setup;
}

void CGeneratorOptions::OnSaveSetupAs()
{
    bool accepted = false;
    const QString name = QInputDialog::getText(window, tr("Save Setup As"), tr("&Name of the setup:"),
                                               QLineEdit::Normal, lastName, &accepted)
                             .trimmed();
    if (!accepted)
        return;
    // The name was trimmed above, so one of blanks alone arrives here empty.
    if (!CSetupStore::IsValidName(name)) {
        services.ShowMessage(
            tr("A setup's name cannot be empty, begin with a dot or hold a slash or a control character.")
                .toStdString(),
            "Zellomir", MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }
    // The question comes only when the name is taken, and No, Cancel or a closed box all leave the
    // old setup alone.
    if (store.Exists(name) &&
        services.ShowMessage((tr("A setup named %1 exists. Replace it?").arg(name)).toStdString(), "Zellomir",
                             MessageButtons::YesNoCancel, MessageIcon::Exclamation) != MessageAnswer::Yes)
        return;
    QString error;
    if (!store.Write(name, CurrentSetup(), error)) {
        services.ShowMessage((tr("Could not save the setup %1: %2").arg(name, error)).toStdString(), "Zellomir",
                             MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }
    // Reached only after a successful write, so a failed save changes neither the name offered
    // next time nor the store's notes.
    lastName = name;
    store.NoteUsed(name);
    store.SetLastFor(doc.SourceFileName(), name);
    emit statusMessage(tr("Saved the setup '%1'.").arg(name));
}

bool CGeneratorOptions::ApplySetup(const QString& name)
{
    SpellSetup setup;
    LocalText error;
    // Reading comes before any change, so a setup that fails to load leaves the list, the dialog
    // and the option as they were.
    if (!store.Read(name, setup, error)) {
        services.ShowMessage(error.Filled(services.Translate("Setups", error.text)), "Zellomir", MessageButtons::Ok,
                             MessageIcon::Exclamation);
        return false;
    }
    for (std::vector<std::string>* names : {&setup.sources, &setup.types}) {
        for (std::string& listed : *names)
            listed = FromQString(QString::fromStdString(listed), doc.Encoding());
    }
    // The :: is needed: a plain ApplySetup would find this member function instead of the free
    // one. The names must be in the list's encoding by now.
    const SetupMissing missing = ::ApplySetup(setup, doc.SpellList());
    // The levels dialog shows what its OK would have stored.
    CLevelsDlg& levels = doc.LevelsDialog();
    for (int level = 0; level < SpellSetup::levelCount; ++level) {
        const LevelSetup& wanted = setup.levels[static_cast<size_t>(level)];
        levels.levelChecked[level] = wanted.on ? 1 : 0;
        // A level that is off shows zero whatever the file holds: off with a count of 5 gives 0
        // here, and saving the setup again would then store 0.
        levels.levelCount[level] = wanted.on ? wanted.count : 0;
        levels.levelDice[level] = wanted.on ? wanted.dice : Dice();
    }
    SetOneSpellPerName(setup.onePerName);
    lastName = name;
    store.NoteUsed(name);
    store.SetLastFor(doc.SourceFileName(), name);

    // Names the list lacks do not make the call fail; they are only reported. With sources A and B
    // and type C missing, setup Fire gives "Setup 'Fire': 2 sources not in this list: A, B; 1 type
    // not in this list: C".
    QStringList parts;
    const auto named = [this](const std::vector<std::string>& names) {
        QStringList shown;
        for (const std::string& missingName : names)
            shown.append(ToQString(missingName, doc.Encoding()));
        return shown.join(QStringLiteral(", "));
    };
    if (missing.sources.size() == 1)
        parts.append(tr("1 source not in this list: %1").arg(named(missing.sources)));
    else if (!missing.sources.empty())
        parts.append(tr("%1 sources not in this list: %2").arg(missing.sources.size()).arg(named(missing.sources)));
    if (missing.types.size() == 1)
        parts.append(tr("1 type not in this list: %1").arg(named(missing.types)));
    else if (!missing.types.empty())
        parts.append(tr("%1 types not in this list: %2").arg(missing.types.size()).arg(named(missing.types)));
    if (parts.isEmpty())
        emit statusMessage(tr("Setup '%1' applied.").arg(name));
    else
        emit statusMessage(tr("Setup '%1': %2").arg(name, parts.join(QStringLiteral("; "))));
    return true;
}

// Does nothing, without a message, when the list has no noted setup or that setup no longer
// exists.
void CGeneratorOptions::ListLoaded(const QString& path)
{
    if (!actions.Action(ID_GENERATOR_LAST_SETUP)->isChecked() || path.isEmpty())
        return;
    const QString name = store.LastFor(path);
    if (!name.isEmpty() && store.Exists(name))
        ApplySetup(name);
}

void CGeneratorOptions::OnManageSetups()
{
    CManageSetupsDlg dialog(store, services, window);
    dialog.openFolder = [this] {
        // The folder may not exist before the first save, so it is made before it is opened;
        // mkpath also succeeds when it is already there.
        QDir().mkpath(CSetupStore::Folder());
        openFolder(CSetupStore::Folder());
    };
    dialog.exec();
    // The setup may have gone while the dialog was open, and Save Setup As would otherwise still
    // offer its name.
    if (!lastName.isEmpty() && !store.Exists(lastName))
        lastName.clear();
}
