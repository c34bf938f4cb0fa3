// SPDX-License-Identifier: GPL-3.0-or-later
// CCommandActions: one QAction per command id, built from the command table, and
// the main window's menu bar, toolbar and keys built from the resource tables.
// The owner connects each action (or the Triggered signal) to whoever answers it.
#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <map>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

class CCommandActions : public QObject {
    Q_OBJECT

public:
    explicit CCommandActions(QObject* parent = nullptr);
    ~CCommandActions() override;

    // The action of a command id; nullptr for an id the table does not know.
    QAction* Action(int id) const;

    // Menu 128, with the recently used documents in place of its Recent File slot,
    // and the program's own items at the ends of their popups.
    QMenuBar* BuildMenuBar(QWidget* parent);
    // The results view's own context items, separators included, in their order.
    QList<QAction*> ResultsContextActions();
    // Toolbar 128, named "toolbar128", dockable on every edge.
    QToolBar* BuildToolBar(QWidget* parent);
    // Makes every key of accelerators 128 work while the window is active, also
    // the keys of commands that no menu shows (Esc, F6, Shift+F6, Alt+Enter), and
    // the standard keys beside them (F1, F5, Ctrl+Shift+S, Ctrl+Q).
    // The keys go to their commands even while a text editor in the window has
    // the focus: an editor would otherwise keep some for itself (Ctrl+K deletes to
    // the end of the line in Qt's editors on Linux).
    void AttachAccelerators(QWidget* window);
    // Lets a View command show or hide the bar and keeps its check mark in step.
    void BindVisibility(int id, QWidget* bar);

    // Fills the Recent File slot with up to four document names, newest first.
    // With none, the slot shows "Recent File" grayed.
    void SetRecentFiles(const QStringList& paths);
    // Fills the Recent Spell Lists submenu with up to four list names, newest
    // first; with none, the submenu is grayed.
    void SetRecentSpellLists(const QStringList& paths);

    // Menu 6 and accelerators 6, for an object active in place. No object
    // activates in place here, so they are built but never shown or attached.
    QMenuBar* InPlaceMenuBar() const;
    const QList<QAction*>& InPlaceAccelerators() const;

signals:
    // Any command, by id, whether from a menu, a button or a key.
    void Triggered(int id);
    // A recently used document was chosen from the File menu.
    void RecentFileChosen(const QString& path);
    // A recently used spell list was chosen from the Recent Spell Lists submenu.
    void RecentSpellListChosen(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateActions();
    void ApplyKeys();
    void BuildInPlaceObjects();

    std::map<int, QAction*> actions;
    bool IsAcceleratorForAttachedWindow(QEvent* event) const;

    std::map<QObject*, QAction*> boundBars;
    QList<QWidget*> attachedWindows;
    QStringList recentFiles;
    QStringList recentSpellLists;
    std::unique_ptr<QMenu> recentSpellListsMenu;
    std::unique_ptr<QMenuBar> inPlaceMenuBar;
    QList<QAction*> inPlaceAccelerators;
    QList<QAction*> standardKeys;
};
