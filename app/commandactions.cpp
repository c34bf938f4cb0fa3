// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the actions, menus, toolbar and keys from the resource tables.
//
// A menu item shows its key text the way Qt draws it: from the first shortcut of
// its action. So each action's shortcuts start with the key its label names
// ("&Undo\tCtrl+Z" → Ctrl+Z, then Alt+Backspace), and the text Qt draws is
// exactly the label's text after "\t".
#include "app/commandactions.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWidget>

#include "resources/accelerators.h"
#include "resources/commandids.h"
#include "resources/commandtable.h"
#include "resources/images.h"
#include "resources/menus.h"
#include "resources/toolbar.h"

namespace {

// A text of the resource tables in the user's language.
QString Translated(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

// CreateActions makes no action for these ids, so Action() gives nullptr for them and callers that
// use its result unchecked must not pass them.
bool IsStatusPane(int id) { return id == ID_INDICATOR_CAPS || id == ID_INDICATOR_NUM || id == ID_INDICATOR_SCRL; }

// A bar counts as shown unless it was hidden on purpose: before its window first
// appears, a child widget is hidden but will show with the window.
bool ShownOrWillShow(const QWidget* bar)
{
    // A toolbar that has just been created is hidden but has no explicit mark, so it counts as
    // shown. After hide() it has both, so it counts as hidden.
    return !bar->isHidden() || !bar->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

// Builds the popups of a menu table into a menu bar; item(popup, entry) adds an item.
template <class ItemFn> void FillMenuBar(QMenuBar* bar, std::span<const MenuEntry> entries, ItemFn item)
{
    // Entries of one popup must stand next to each other in the table, because a change of title
    // starts a new menu: File, File, Edit, File would give three menus.
    QMenu* popup = nullptr;
    const char* popupTitle = nullptr;
    for (const MenuEntry& entry : entries) {
        if (entry.kind == MenuEntryKind::BarSeparator) {
            bar->addSeparator();
            // Forgetting the popup makes the next entry open a new menu, even if it carries the
            // same title as the one before the separator.
            popup = nullptr;
            popupTitle = nullptr;
            continue;
        }
        // Testing popup first keeps a null popupTitle out of the string_view. The titles are
        // compared as text, so equal titles at different addresses still share a menu.
        if (!popup || std::string_view(popupTitle) != entry.popup) {
            popup = bar->addMenu(Translated("Menus", entry.popup));
            popupTitle = entry.popup;
        }
        if (entry.kind == MenuEntryKind::Separator)
            popup->addSeparator();
        else
            item(popup, entry);
    }
}

}  // namespace

CCommandActions::CCommandActions(QObject* parent) : QObject(parent)
{
    // The actions must exist first: the later steps look them up through Action() and use the
    // result without a null check. The two empty lists put the recent slots into their unused
    // state.
    CreateActions();
    ApplyKeys();
    BuildInPlaceObjects();
    SetRecentFiles({});
    SetRecentSpellLists({});
}

// The submenu goes before the actions, so its item lets go of it first.
CCommandActions::~CCommandActions() { Action(ID_FILE_MRU_SOURCES)->setMenu(static_cast<QMenu*>(nullptr)); }

void CCommandActions::CreateActions()
{
    for (const CommandInfo& info : CommandTable()) {
        // The status panes' strings are texts, not commands.
        if (IsStatusPane(info.id))
            continue;
        auto* action = new QAction(this);
        if (info.label)
            action->setText(Translated("Commands", info.label).section(QLatin1Char('\t'), 0, 0));
        // The status prompt, then the tooltip after the first line break.
        const QString prompt = info.prompt ? Translated("Commands", info.prompt) : QString();
        action->setStatusTip(prompt.section(QLatin1Char('\n'), 0, 0));
        const QString tip = prompt.section(QLatin1Char('\n'), 1);
        // Without a tip, Qt's own default stands, a tooltip made from the action's text.
        if (!tip.isEmpty())
            action->setToolTip(tip);
        if (info.image) {
            action->setIcon(ToolbarImage(info.image));
            action->setIconVisibleInMenu(false);
        }
        // The lambda outlives this loop, so it captures a copy of the id and not the table entry.
        const int id = info.id;
        connect(action, &QAction::triggered, this, [this, id] { emit Triggered(id); });
        actions[id] = action;
    }
    // These slots also carry the general connection made above, so a click emits Triggered with
    // the id first and RecentFileChosen after it. The path is looked up at the click, so
    // SetRecentFiles need not reconnect anything.
    for (int slot = 0; slot < RECENT_FILE_COUNT; ++slot) {
        connect(Action(ID_FILE_MRU_FILE1 + slot), &QAction::triggered, this, [this, slot] {
            if (slot < recentFiles.size())
                emit RecentFileChosen(recentFiles[slot]);
        });
    }
    // The Recent Spell Lists item opens a submenu of its slots.
    recentSpellListsMenu = std::make_unique<QMenu>();
    // The slot actions are found by adding the slot number to the first id, so the ids must be
    // consecutive and all be in the command table.
    for (int slot = 0; slot < RECENT_SOURCE_COUNT; ++slot) {
        QAction* action = Action(ID_FILE_MRU_SOURCE1 + slot);
        recentSpellListsMenu->addAction(action);
        connect(action, &QAction::triggered, this, [this, slot] {
            if (slot < recentSpellLists.size())
                emit RecentSpellListChosen(recentSpellLists[slot]);
        });
    }
    // setMenu() does not take ownership; the unique_ptr keeps the submenu alive.
    Action(ID_FILE_MRU_SOURCES)->setMenu(recentSpellListsMenu.get());
    // BindVisibility relies on these being checkable: setChecked() has no effect on an action that
    // is not, and toggled would not be emitted.
    Action(ID_VIEW_TOOLBAR)->setCheckable(true);
    Action(ID_VIEW_STATUS_BAR)->setCheckable(true);
}

void CCommandActions::ApplyKeys()
{
    // setShortcuts() replaces the whole list, so all keys of a command are gathered before it is
    // called once.
    std::map<int, QList<QKeySequence>> keys;
    for (const AcceleratorEntry& entry : MainAccelerators())
        keys[entry.id].append(QKeySequence(entry.key));
    for (auto& [id, sequences] : keys) {
        QAction* action = Action(id);
        const CommandInfo* info = FindCommand(id);
        // A key that the label names but the accelerator table lacks is not added, since
        // removeOne() then fails and the table's order stays. PortableText reads the key names the
        // same way in every language.
        const QKeySequence named = info && info->label
            ? QKeySequence(QString::fromUtf8(LabelKeyText(info->label)), QKeySequence::PortableText)
            : QKeySequence();
        // The key that the label names goes first, so that the menu shows it.
        if (!named.isEmpty() && sequences.removeOne(named))
            sequences.prepend(named);
        action->setShortcuts(sequences);
    }
}

void CCommandActions::BuildInPlaceObjects()
{
    inPlaceMenuBar = std::make_unique<QMenuBar>();
    // These items are separate from the command actions, so graying one here leaves the command
    // itself enabled in the main menu. A click is passed on to the command, which emits Triggered
    // with its usual id.
    FillMenuBar(inPlaceMenuBar.get(), InPlaceMenu(), [this](QMenu* popup, const MenuEntry& entry) {
        // Qt draws the text after "\t" as the key text, so the label goes in whole.
        QAction* item =
            popup->addAction(entry.label ? Translated("Menus", entry.label) : Translated("Commands", MenuLabel(entry)));
        item->setEnabled(!entry.grayed);
        item->setStatusTip(Action(entry.id)->statusTip());
        QAction* command = Action(entry.id);
        connect(item, &QAction::triggered, command, &QAction::trigger);
    });
    // Each of these keys gets an action of its own that triggers the command, so it stays out of
    // the shortcut list that ApplyKeys sets and cannot change the key text in the menu.
    for (const AcceleratorEntry& entry : StandardKeys()) {
        auto* key = new QAction(this);
        key->setShortcut(QKeySequence(entry.key));
        connect(key, &QAction::triggered, Action(entry.id), &QAction::trigger);
        standardKeys.append(key);
    }
    // The leading :: picks the resource table's function; without it the member of the same name
    // would be found.
    for (const AcceleratorEntry& entry : ::InPlaceAccelerators()) {
        auto* key = new QAction(this);
        key->setShortcut(QKeySequence(entry.key));
        connect(key, &QAction::triggered, Action(entry.id), &QAction::trigger);
        inPlaceAccelerators.append(key);
    }
}

QAction* CCommandActions::Action(int id) const
{
    // find() leaves the map unchanged for an unknown id, where operator[] would add a null entry.
    const auto found = actions.find(id);
    return found == actions.end() ? nullptr : found->second;
}

QMenuBar* CCommandActions::BuildMenuBar(QWidget* parent)
{
    auto* bar = new QMenuBar(parent);
    FillMenuBar(bar, MainMenu(), [this](QMenu* popup, const MenuEntry& entry) {
        // One table entry stands for the whole run of recent documents, so all slots go in here
        // and SetRecentFiles later shows or hides them without rebuilding the menu.
        if (entry.id == ID_FILE_MRU_FILE1) {
            for (int slot = 0; slot < RECENT_FILE_COUNT; ++slot)
                popup->addAction(Action(ID_FILE_MRU_FILE1 + slot));
            return;
        }
        popup->addAction(Action(entry.id));
    });
    // Additions are appended to popups that the main table has already made, so this must follow
    // FillMenuBar. A popup is matched by its translated title, and an entry whose title matches
    // none is left out.
    for (const MenuEntry& entry : MainMenuAdditions()) {
        for (QAction* top : bar->actions()) {
            QMenu* popup = top->menu();
            if (!popup || popup->title() != Translated("Menus", entry.popup))
                continue;
            if (entry.kind == MenuEntryKind::Separator)
                popup->addSeparator();
            else
                popup->addAction(Action(entry.id));
            break;
        }
    }
    return bar;
}

QList<QAction*> CCommandActions::ResultsContextActions()
{
    QList<QAction*> items;
    for (const MenuEntry& entry : ResultsContextMenu()) {
        if (entry.kind == MenuEntryKind::Item) {
            items.append(Action(entry.id));
            continue;
        }
        // The command actions are shared with the menus, but separators are made anew on each call
        // and belong to this object until it is destroyed.
        auto* separator = new QAction(this);
        separator->setSeparator(true);
        items.append(separator);
    }
    return items;
}

QToolBar* CCommandActions::BuildToolBar(QWidget* parent)
{
    auto* bar = new QToolBar(QCoreApplication::translate("Commands", "Toolbar"), parent);
    // QMainWindow's saveState() and restoreState() know a toolbar by its object name, so a new
    // name would not match a layout saved under this one.
    bar->setObjectName(QStringLiteral("toolbar128"));
    bar->setIconSize(QSize(16, 15));
    bar->setAllowedAreas(Qt::AllToolBarAreas);
    bar->setMovable(true);
    bar->setFloatable(true);
    for (int id : ToolbarButtons()) {
        if (id == TOOLBAR_GAP)
            bar->addSeparator();
        else
            bar->addAction(Action(id));
    }
    return bar;
}

void CCommandActions::AttachAccelerators(QWidget* window)
{
    // A shortcut works only while its action belongs to a widget, so every command with a key is
    // added to the window. One with two keys appears twice in the table, hence the check.
    for (const AcceleratorEntry& entry : MainAccelerators()) {
        QAction* action = Action(entry.id);
        if (!window->actions().contains(action))
            window->addAction(action);
    }
    for (QAction* key : standardKeys) {
        if (!window->actions().contains(key))
            window->addAction(key);
    }
    // A second call for the same window stops here, so it is listed and connected once.
    if (attachedWindows.contains(window))
        return;
    // Qt sends ShortcutOverride to the widget with the focus, which may be any child of the
    // window, so the filter sits on the application.
    if (attachedWindows.isEmpty())
        qApp->installEventFilter(this);
    attachedWindows.append(window);
    // The window is already being destroyed when this runs; its pointer serves only for
    // comparison.
    connect(window, &QObject::destroyed, this, [this, window] { attachedWindows.removeOne(window); });
}

bool CCommandActions::IsAcceleratorForAttachedWindow(QEvent* event) const
{
    // Popups and modal dialogs keep their keys.
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return false;
    const QWidget* focus = QApplication::focusWidget();
    // The focus widget's top-level window decides, so keys typed in another window, such as a
    // modeless dialog, are left alone.
    if (!focus || !attachedWindows.contains(focus->window()))
        return false;
    // The cast holds because eventFilter calls this for ShortcutOverride alone, which Qt delivers
    // as a QKeyEvent.
    const QKeyCombination pressed = static_cast<QKeyEvent*>(event)->keyCombination();
    for (const AcceleratorEntry& entry : MainAccelerators()) {
        if (entry.key == pressed)
            return true;
    }
    for (const AcceleratorEntry& entry : StandardKeys()) {
        if (entry.key == pressed)
            return true;
    }
    return false;
}

void CCommandActions::BindVisibility(int id, QWidget* bar)
{
    QAction* action = Action(id);
    // The check mark is set before the connection is made; otherwise this first update could call
    // setVisible() and mark the bar as explicitly shown.
    action->setChecked(ShownOrWillShow(bar));
    connect(action, &QAction::toggled, bar, &QWidget::setVisible);
    bar->installEventFilter(this);
    boundBars[bar] = action;
    // Dropping the entry keeps a later object at the same address from being taken for this bar.
    connect(bar, &QObject::destroyed, this, [this, bar] { boundBars.erase(bar); });
}

bool CCommandActions::eventFilter(QObject* watched, QEvent* event)
{
    // Swallowing the override lets the shortcut have the key; a disabled command
    // has no shortcut, and the key then reaches the focus widget as usual.
    if (event->type() == QEvent::ShortcutOverride && IsAcceleratorForAttachedWindow(event))
        return true;
    // This catches a bar hidden by other means than its command. When the whole window hides, the
    // bar gets a Hide event too, but isHidden() stays false and the mark remains. Setting an
    // unchanged mark emits no toggled, so the two cannot chase each other.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        const auto found = boundBars.find(watched);
        if (found != boundBars.end())
            found->second->setChecked(ShownOrWillShow(static_cast<QWidget*>(watched)));
    }
    return QObject::eventFilter(watched, event);
}

void CCommandActions::SetRecentFiles(const QStringList& paths)
{
    recentFiles = paths.mid(0, RECENT_FILE_COUNT);
    for (int slot = 0; slot < RECENT_FILE_COUNT; ++slot) {
        QAction* action = Action(ID_FILE_MRU_FILE1 + slot);
        if (slot < recentFiles.size()) {
            QString name = QDir::toNativeSeparators(recentFiles[slot]);
            // A doubled ampersand is drawn as one and makes no mnemonic: "R&D.qvn" in slot 0
            // becomes "&1 R&&D.qvn", with 1 as its key. The name is put in last, so a "%1" inside
            // it is not replaced.
            name.replace(QLatin1Char('&'), QLatin1String("&&"));
            action->setText(QStringLiteral("&%1 %2").arg(slot + 1).arg(name));
            action->setEnabled(true);
            action->setVisible(true);
        } else if (slot == 0) {
            // The first slot doubles as the placeholder, so its label is restored from the table
            // in case a document name has replaced it.
            action->setText(Translated("Commands", FindCommand(ID_FILE_MRU_FILE1)->label));
            action->setEnabled(false);
            action->setVisible(true);
        } else {
            action->setVisible(false);
        }
    }
}

void CCommandActions::SetRecentSpellLists(const QStringList& paths)
{
    recentSpellLists = paths.mid(0, RECENT_SOURCE_COUNT);
    for (int slot = 0; slot < RECENT_SOURCE_COUNT; ++slot) {
        QAction* action = Action(ID_FILE_MRU_SOURCE1 + slot);
        const bool used = slot < recentSpellLists.size();
        if (used) {
            QString name = QDir::toNativeSeparators(recentSpellLists[slot]);
            name.replace(QLatin1Char('&'), QLatin1String("&&"));
            action->setText(QStringLiteral("&%1 %2").arg(slot + 1).arg(name));
        }
        action->setVisible(used);
    }
    // There is no placeholder here: with no lists every slot is hidden, and the item that opens
    // the submenu is disabled.
    Action(ID_FILE_MRU_SOURCES)->setEnabled(!recentSpellLists.isEmpty());
}

// The bar still belongs to this object, so the caller must not delete it.
QMenuBar* CCommandActions::InPlaceMenuBar() const { return inPlaceMenuBar.get(); }

const QList<QAction*>& CCommandActions::InPlaceAccelerators() const { return inPlaceAccelerators; }
