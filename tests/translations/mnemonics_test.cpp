// SPDX-License-Identifier: GPL-3.0-or-later
// Every menu and dialog, in the language the environment chooses (see tests/CMakeLists.txt):
// no two entries of one window share an access key, so Alt and a letter always reach the one
// entry it names.
#include "app/commandactions.h"
#include "app/mainframe.h"
#include "app/translations.h"
#include "app/view/zellomirview.h"
#include "app/zellomirapp.h"
#include "resources/commandids.h"
#include "support/scriptedservices.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>

namespace {

// The access key of a label: the character after a single "&", lower-cased; none for "&&".
QChar AccessKey(const QString& label)
{
    for (qsizetype i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != QLatin1Char('&'))
            continue;
        if (label[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return label[i + 1].toLower();
    }
    return QChar();
}

// One window's labels that carry an access key, and where they were found.
struct Window {
    QString name;
    QStringList labels;
};

Window MenuWindow(const QString& name, const QList<QAction*>& actions, std::vector<Window>& submenus)
{
    Window window{name, {}};
    for (QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        window.labels << action->text();
        if (QMenu* submenu = action->menu())
            submenus.push_back(MenuWindow(name + QStringLiteral(" > ") + action->text(), submenu->actions(), submenus));
    }
    return window;
}

Window DialogWindow(QWidget* dialog)
{
    Window window{dialog->metaObject()->className() + QStringLiteral(" \"") + dialog->windowTitle() + QLatin1Char('"'),
                  {}};
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(dialog))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            window.labels << button->text();
        else if (auto* label = qobject_cast<QLabel*>(widget))
            window.labels << label->text();
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            window.labels << group->title();
        else if (auto* tabs = qobject_cast<QTabWidget*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                window.labels << tabs->tabText(i);
    }
    return window;
}

// The labels of one window that share a key with another, keyed by that key.
QMap<QChar, QStringList> Clashes(const Window& window)
{
    QMap<QChar, QStringList> byKey;
    for (const QString& label : window.labels) {
        const QChar key = AccessKey(label);
        if (!key.isNull())
            byKey[key] << label;
    }
    QMap<QChar, QStringList> clashes;
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it) {
        if (it.value().size() > 1)
            clashes.insert(it.key(), it.value());
    }
    return clashes;
}

// The one pair the Spell List Editor keeps from the program's first days, in whatever language.
bool IsTheEditorsOwnPair(const QStringList& labels)
{
    QStringList pair = {QCoreApplication::translate("CSpellEditorDlg", "Commit C&hanges"),
                        QCoreApplication::translate("CSpellEditorDlg", "&Help")};
    QStringList sorted = labels;
    pair.sort();
    sorted.sort();
    return sorted == pair;
}

class MnemonicsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        settings = std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        const std::string list = folder.filePath(QStringLiteral("spellist.qvl")).toStdString();
        std::ofstream(list) << "Tome|Spark|Fire|1|12\nCodex|Frost|Ice|2\n";
        services.AnswerFileDialog(true, list);
        InstallTranslations(QLocale::system().uiLanguages());
        app.Start(services, *settings, CommandLineRequest{});
        ASSERT_NE(app.Frame(), nullptr);
    }

    // Runs open, and takes in each dialog or popup menu that it shows, modal or not, closing each.
    void TakeInWhatOpens(const std::function<void()>& open)
    {
        std::set<QWidget*> before;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible())
                before.insert(widget);
        }
        auto takeIn = [&](QWidget* shown) {
            if (auto* menu = qobject_cast<QMenu*>(shown)) {
                std::vector<Window> submenus;
                windows.push_back(MenuWindow(QStringLiteral("context menu"), menu->actions(), submenus));
                windows.insert(windows.end(), submenus.begin(), submenus.end());
                menu->close();
            } else if (auto* dialog = qobject_cast<QDialog*>(shown)) {
                windows.push_back(DialogWindow(dialog));
                dialog->reject();
            }
        };
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* popup = QApplication::activePopupWidget())
                takeIn(popup);
            else if (QWidget* modal = QApplication::activeModalWidget())
                takeIn(modal);
        });
        watch.start();
        open();
        watch.stop();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && !before.count(widget))
                takeIn(widget);
        }
    }

    QTemporaryDir folder;
    std::unique_ptr<QSettings> settings;
    CScriptedServices services;
    CZellomirApp app;
    std::vector<Window> windows;
};

TEST_F(MnemonicsTest, NoTwoEntriesOfOneMenuOrDialogShareAnAccessKey)
{
    CMainFrame* frame = app.Frame();
    // The menu bar's titles are one window, each menu another.
    std::vector<Window> submenus;
    windows.push_back(MenuWindow(QStringLiteral("menu bar"), frame->menuBar()->actions(), submenus));
    windows.insert(windows.end(), submenus.begin(), submenus.end());

    // The context menu, with the text selected so that every entry is there.
    CZellomirView* view = frame->View();
    view->setPlainText(QStringLiteral("Level 1:\n  Spark (Type: Fire; Source: Tome, pg. 12)\n"));
    view->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("Spark"));
    TakeInWhatOpens([&] {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), view->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(view->viewport(), &event);
    });

    // Every dialog that a menu command opens.
    for (int id : {ID_GENERATOR_LEVELS, ID_GENERATOR_SOURCESTYPES, ID_SPELL_EDITOR, ID_EDIT_FIND, ID_EDIT_REPLACE,
                   ID_EDIT_PASTE_SPECIAL, ID_FILE_PRINT_PREVIEW, ID_APP_ABOUT, ID_HELP_USERGUIDE}) {
        QAction* action = frame->Actions()->Action(id);
        ASSERT_NE(action, nullptr) << id;
        const size_t taken = windows.size();
        TakeInWhatOpens([&] { action->trigger(); });
        EXPECT_GT(windows.size(), taken) << "command " << id << " opened no window";
    }

    ASSERT_FALSE(windows.empty());
    for (const Window& window : windows) {
        const QMap<QChar, QStringList> clashes = Clashes(window);
        for (auto it = clashes.cbegin(); it != clashes.cend(); ++it) {
            if (IsTheEditorsOwnPair(it.value()))
                continue;
            ADD_FAILURE() << window.name.toStdString() << ": \"" << QString(it.key()).toStdString()
                          << "\" is the key of " << it.value().join(QStringLiteral(", ")).toStdString();
        }
    }
}

}  // namespace
