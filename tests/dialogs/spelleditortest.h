// SPDX-License-Identifier: GPL-3.0-or-later
// The Spell List Editor test fixtures: a small list with a level out of order and
// two spells of one name, or a real list's long level; the dialog over it, and the
// simulated user's hands.
#pragma once

#include "core/textfile.h"
#include "dialogs/spelleditordlg.h"
#include "dialogs/spellrows.h"
#include "resources/spelleditorcontrols.h"
#include "spells/spelllist.h"
#include "spells/spellsourcefile.h"
#include "support/scriptedservices.h"

#include <QApplication>
#include <QCollator>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// Level 1 is out of alphabetical order on purpose, level 2 holds two spells of one
// name, level 10 one spell; the other levels are empty.
inline const char* const listLines[] = {
    "Tome|zephyr|Arcane|1",
    "Tome|Magic Missile|Arcane|1|12",
    "!Codex|apple|Divine|1",
    "#Tome|\xC3\x89"
    "clair|Arcane|1",
    "Codex|Banish|Divine|1",
    "Tome|Sleep|Arcane|2",
    "Codex|Sleep|Divine|2|7",
    "Tome|Cure|Divine|2",
    "Codex|Wish|Arcane|10",
};

using enum SpellEditorControl;

inline QString Q(const std::string& bytes) { return QString::fromUtf8(bytes.c_str()); }

inline std::string S(const QString& text) { return text.toUtf8().toStdString(); }

// One spell's five texts, as the list holds them.
struct Spell {
    std::string name, source, type, special, page;
    bool operator==(const Spell&) const = default;
};

class SpellEditorTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* line : listLines)
            list.AddSpellLine(line);
    }

    void OpenActive()
    {
        window = dialog.Open(list, encoding);
        ASSERT_NE(window, nullptr);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    template <class T> T* Control(SpellEditorControl id) const
    {
        T* control = window->findChild<T*>(ControlName(id));
        EXPECT_NE(control, nullptr) << "control " << S(ControlName(id));
        return control;
    }
    QLineEdit* Box(SpellEditorControl id) const { return Control<QLineEdit>(id); }
    QListView* List() const { return Control<QListView>(SpellRows); }
    QModelIndex RowIndex(int row) const { return List()->model()->index(row, 0); }
    std::string Shown(SpellEditorControl id) const { return S(Box(id)->text()); }

    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < List()->model()->rowCount(); ++i)
            rows.push_back(S(RowIndex(i).data().toString()));
        return rows;
    }
    std::vector<std::string> SelectedRows() const
    {
        std::vector<std::string> rows;
        for (const QModelIndex& index : List()->selectionModel()->selectedIndexes())
            rows.push_back(S(index.data().toString()));
        return rows;
    }
    // The names of a level (1..10) in spell order.
    std::vector<std::string> Names(int level)
    {
        std::vector<std::string> names;
        for (int i = 0; i < list.GetSpellCount(level - 1); ++i)
            names.push_back(list.GetName(level - 1, i).CStr());
        return names;
    }
    // One row per spell of the level: its name, or where spells share a name, the
    // name with type and source; ordered by name as a person sorts them, then type
    // and source, then spell order.
    void ExpectRowsShowLevel(int level)
    {
        struct Expected {
            std::string name, type, source;
            int spell;
        };
        std::vector<Expected> spells;
        std::map<std::string, int> counts;
        for (int i = 0; i < list.GetSpellCount(level - 1); ++i) {
            spells.push_back({list.GetName(level - 1, i).CStr(), list.GetType(level - 1, i).CStr(),
                              list.GetSource(level - 1, i).CStr(), i});
            ++counts[spells.back().name];
        }
        // The names of these lists read alike in every locale the tests run under,
        // so the English order is the one expected whatever the user's locale.
        QCollator order{QLocale(QLocale::English, QLocale::UnitedStates)};
        order.setCaseSensitivity(Qt::CaseInsensitive);
        order.setNumericMode(true);
        auto shared = [&](const Expected& e) { return counts[e.name] > 1; };
        std::sort(spells.begin(), spells.end(), [&](const Expected& a, const Expected& b) {
            const std::string none;
            for (const auto& [x, y] :
                 {std::pair{a.name, b.name}, std::pair{shared(a) ? a.type : none, shared(b) ? b.type : none},
                  std::pair{shared(a) ? a.source : none, shared(b) ? b.source : none}}) {
                if (const int c = order.compare(Q(x), Q(y)))
                    return c < 0;
            }
            return a.spell < b.spell;
        });
        std::vector<std::string> rows;
        for (const Expected& e : spells)
            rows.push_back(shared(e) ? e.name + S(CSpellRows::nameSeparator) + e.type + ", " + e.source : e.name);
        EXPECT_EQ(Rows(), rows);
    }

    void Click(SpellEditorControl id) { QTest::mouseClick(Control<QWidget>(id), Qt::LeftButton); }
    // Clicks the given occurrence of a row text.
    void ClickRow(const std::string& text, int occurrence = 0)
    {
        const QModelIndexList items = List()->model()->match(RowIndex(0), Qt::DisplayRole, Q(text), -1,
                                                             Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_GT(items.size(), occurrence) << text;
        const QModelIndex item = items[occurrence];
        List()->scrollTo(item);
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, List()->visualRect(item).center());
        ASSERT_EQ(List()->selectionModel()->selectedIndexes(), QModelIndexList{item});
    }
    // Clicks into a box and replaces its text by typing; the focus stays there.
    void TypeInto(SpellEditorControl id, const std::string& text)
    {
        QLineEdit* box = Box(id);
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        for (QChar c : Q(text)) {
            // Key codes exist only for ASCII; other letters arrive as text alone.
            if (c.unicode() < 0x80)
                QTest::keyClick(box, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        ASSERT_EQ(Shown(id), text);
    }
    void PressKey(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    // Leaves the focused box the usual way.
    void Leave() { PressKey(Qt::Key_Tab); }
    void TypeAndLeave(SpellEditorControl id, const std::string& text)
    {
        TypeInto(id, text);
        Leave();
    }
    void SwitchToAdd()
    {
        Click(ModeButton);
        ASSERT_EQ(Shown(ModeBox), "Add");
    }
    void StepLevel(int delta) { QTest::keyClick(Box(LevelBox), delta > 0 ? Qt::Key_Up : Qt::Key_Down); }
    std::string Note() const
    {
        const QLabel* note = window->findChild<QLabel*>(QStringLiteral("refusalNote"));
        EXPECT_NE(note, nullptr);
        return note ? S(note->text()) : std::string();
    }
    std::vector<std::string> FieldBoxes() const
    {
        return {Shown(NameBox), Shown(TypeBox), Shown(SourceBox), Shown(SpecialBox), Shown(PageBox)};
    }
    Spell SpellAt(int level, int index)
    {
        return {list.GetName(level - 1, index).CStr(), list.GetSource(level - 1, index).CStr(),
                list.GetType(level - 1, index).CStr(), list.GetSpecial(level - 1, index).CStr(),
                list.GetPage(level - 1, index).CStr()};
    }

    CSpellList list;
    // How the list's bytes read, as the next opening is told.
    TextEncoding encoding = TextEncoding::Utf8;
    CScriptedServices services;
    CSpellEditorDlg dialog{services};
    QDialog* window = nullptr;
};

using Texts = std::vector<std::string>;

// The same dialog over a real list's level 2 (tests/data): 42 spells that share
// their names with others of the level, long enough for the filter row.
class SpellEditorExcerptTest : public SpellEditorTest {
protected:
    void SetUp() override
    {
        SpellEditorTest::SetUp();
        list.Reset();
        ASSERT_EQ(ReadTextLines(ZELLOMIR_TEST_DATA "/open5e-level2-a-excerpt.qvl", fileLines), FileResult::Ok);
        LoadSpellLines(list, fileLines);
        ASSERT_EQ(list.GetSpellCount(1), 42);
    }

    void OpenAtLevelTwo()
    {
        OpenActive();
        StepLevel(+1);
    }
    QLineEdit* Filter() const { return window->findChild<QLineEdit*>(QStringLiteral("filter")); }
    std::string Count() const
    {
        const QLabel* count = window->findChild<QLabel*>(QStringLiteral("count"));
        return count ? S(count->text()) : std::string();
    }
    // Clicks into the filter and types the text, one key at a time.
    void TypeFilter(const std::string& text)
    {
        QLineEdit* box = Filter();
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), box);
        for (QChar c : Q(text)) {
            if (c.unicode() < 0x80)
                QTest::keyClick(box, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // The excerpt's lines as read: comments, then the level-2 spells in file order.
    std::vector<std::string> fileLines;
};
