// SPDX-License-Identifier: GPL-3.0-or-later
// The Spell List Editor with long levels, shown (offscreen) with its real layout:
// opening it, stepping to the next level and back, typing one character into the
// filter, committing a changed spell, removing one and adding one, each timed up
// to the repainted window. The lists are
// the Pathfinder list of the shared data folder and synthetic levels of 10,000 and
// 100,000 spells, their names shared by four spells each as in the real lists.
#include "bench/benchservices.h"
#include "core/textfile.h"
#include "dialogs/spelleditordlg.h"
#include "resources/spelleditorcontrols.h"
#include "spells/spelllist.h"
#include "spells/spellsourcefile.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// ZELLOMIR_PATHFINDER_LIST names the list where it lies elsewhere.
const char* const pathfinderList = "/work/shared/data/pf1e-spells.qvl";
const char* const classes[] = {"Sorcerer", "Wizard", "Magus", "Bloodrager"};

// Levels 1 and 2 each hold the given number of spells, so that opening, stepping
// and editing all meet a long level. Each level has names of its own, so that the
// step to level 2 meets none that the editor has seen.
void FillSynthetic(CSpellList& list, int perLevel)
{
    const char* const names[] = {"Spell of Art ", "Ward of Craft "};
    for (int level = 1; level <= 2; ++level) {
        for (int i = 0; i < perLevel; ++i) {
            const std::string line = "Book " + std::to_string(i % 139) + "|" + names[level - 1] +
                std::to_string(i / 4) + "|" + classes[i % 4] + "|" + std::to_string(level) + "|" +
                std::to_string(i % 300 + 1);
            list.AddSpellLine(CDynString(line.c_str()));
        }
    }
}

bool FillPathfinder(CSpellList& list)
{
    const char* path = std::getenv("ZELLOMIR_PATHFINDER_LIST");
    std::vector<std::string> lines;
    if (ReadTextLines(path ? path : pathfinderList, lines) != FileResult::Ok)
        return false;
    LoadSpellLines(list, lines);
    return true;
}

// What the user waits for after an action: every posted event handled, the
// window laid out and painted.
void Settle()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

double Milliseconds(const std::function<void()>& action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    Settle();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void TypeCharacter(QWidget* box, char c)
{
    const QString text(QLatin1Char{c});
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (c - 'a'), Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + (c - 'a'), Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
}

enum class Step { Open, LevelStep, LevelStepBack, Filter, Commit, Remove, Add };

// Every run opens the editor and steps to level 2; one of the actions is timed.
void RunEditor(benchmark::State& state, Step step, int perLevel)
{
    CSpellList list;
    if (perLevel > 0) {
        FillSynthetic(list, perLevel);
    } else if (!FillPathfinder(list)) {
        state.SkipWithError("no Pathfinder list (set ZELLOMIR_PATHFINDER_LIST)");
        return;
    }
    CBenchServices services;
    CSpellEditorDlg dialog(services);

    int edits = 0;
    for (auto _ : state) {
        double elapsed = 0;
        QDialog* window = nullptr;
        const double opened = Milliseconds([&] { window = dialog.Open(list, TextEncoding::Utf8); });
        if (step == Step::Open)
            elapsed = opened;
        auto* levelBox = window->findChild<QLineEdit*>(ControlName(SpellEditorControl::LevelBox));
        const double stepped = Milliseconds([&] {
            QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
            QApplication::sendEvent(levelBox, &up);
        });
        if (step == Step::LevelStep)
            elapsed = stepped;
        if (step == Step::LevelStepBack) {
            // Back to level 1, whose texts the opening has seen.
            elapsed = Milliseconds([&] {
                QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                QApplication::sendEvent(levelBox, &down);
            });
        }
        if (step == Step::Filter) {
            auto* filter = window->findChild<QLineEdit*>(QStringLiteral("filter"));
            if (!filter) {
                state.SkipWithError("the editor shows no filter for this list");
                break;
            }
            filter->setFocus();
            elapsed = Milliseconds([&] { TypeCharacter(filter, 'a'); });
        }
        if (step == Step::Commit) {
            // A spell from the middle of the level, its source changed and the box left.
            QListView* rows = dialog.spellNameList;
            rows->setCurrentIndex(rows->model()->index(rows->model()->rowCount() / 2, 0));
            auto* sourceBox = window->findChild<QLineEdit*>(ControlName(SpellEditorControl::SourceBox));
            sourceBox->setFocus();
            sourceBox->setText(QStringLiteral("Edited Book %1").arg(++edits));
            window->findChild<QLineEdit*>(ControlName(SpellEditorControl::PageBox))->setFocus();
            Settle();
            auto* commit = window->findChild<QPushButton*>(ControlName(SpellEditorControl::CommitButton));
            elapsed = Milliseconds([&] { commit->click(); });
        }
        if (step == Step::Remove) {
            QListView* rows = dialog.spellNameList;
            rows->setCurrentIndex(rows->model()->index(rows->model()->rowCount() / 2, 0));
            Settle();
            auto* remove = window->findChild<QPushButton*>(ControlName(SpellEditorControl::RemoveButton));
            elapsed = Milliseconds([&] { remove->click(); });
        }
        if (step == Step::Add) {
            window->findChild<QPushButton*>(ControlName(SpellEditorControl::ModeButton))->click();
            const std::pair<SpellEditorControl, QString> boxes[] = {
                {SpellEditorControl::NameBox, QStringLiteral("Added Spell %1").arg(++edits)},
                {SpellEditorControl::TypeBox, QStringLiteral("Wizard")},
                {SpellEditorControl::SourceBox, QStringLiteral("Book 7")}};
            for (const auto& [id, text] : boxes) {
                auto* box = window->findChild<QLineEdit*>(ControlName(id));
                box->setFocus();
                box->setText(text);
            }
            window->findChild<QLineEdit*>(ControlName(SpellEditorControl::PageBox))->setFocus();
            Settle();
            auto* commit = window->findChild<QPushButton*>(ControlName(SpellEditorControl::CommitButton));
            elapsed = Milliseconds([&] { commit->click(); });
        }
        state.SetIterationTime(elapsed / 1000.0);
        window->close();
        Settle();
    }
    // The stepped, filtered and edited level.
    state.counters["spells_at_level"] = list.GetSpellCount(1);
}

// An edit or a level step waits at most 30 ms even at a level of 100,000 spells.
void Register(const char* name, Step step)
{
    struct Size {
        const char* label;
        int perLevel;
        const char* goal;
    };
    const bool edit = step != Step::Open && step != Step::Filter;
    for (const Size& size : {Size{"pathfinder", 0, edit ? "goal <= 30 ms" : "goal < 100 ms"},
                             Size{"10000", 10000, edit ? "goal <= 30 ms" : "goal < 100 ms"},
                             Size{"100000", 100000, edit ? "goal <= 30 ms" : "goal < 400 ms"}}) {
        const std::string label = std::string(name) + "/" + size.label + " (" + size.goal + ")";
        benchmark::RegisterBenchmark(label.c_str(),
                                     [=](benchmark::State& state) { RunEditor(state, step, size.perLevel); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    Register("BM_EditorOpens", Step::Open);
    Register("BM_EditorStepsALevel", Step::LevelStep);
    Register("BM_EditorStepsBackALevel", Step::LevelStepBack);
    Register("BM_EditorFiltersByATypedCharacter", Step::Filter);
    Register("BM_EditorCommitsAChange", Step::Commit);
    Register("BM_EditorRemovesASpell", Step::Remove);
    Register("BM_EditorAddsASpell", Step::Add);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
