// SPDX-License-Identifier: GPL-3.0-or-later
// The results view under big and hostile input, measured as the user waits: a shown main
// window (offscreen), Generate! or Open Document from the command to the first painted screen,
// then a round of input (paging, jumping to the end and back, dragging the scroll bar, typing,
// Undo, Find of a text near the end and of one that is absent) each timed to its painted frame,
// the longest stall of the idle event loop, the time until an opened text read in parts is all
// in, Save, and the peak memory of the whole case. Each goal is printed beside its figure; run a case
// alone (--benchmark_filter) for its own peak memory.
#include "app/mainframe.h"
#include "app/qtservices.h"
#include "app/resultsexport.h"
#include "app/richtext/paragraphgroups.h"
#include "app/richtext/rtfwriter.h"
#include "app/view/findreplacedlg.h"
#include "app/view/zellomirview.h"
#include "app/zellomirdoc.h"
#include "bench/benchservices.h"
#include "bench/freezeprobe.h"
#include "bench/guibenchmarks.h"
#include "bench/peakresident.h"
#include "bench/typicalline.h"
#include "generator/generation.h"
#include "generator/report.h"
#include "rtf/rtfplaintext.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kInputGoalMs = 100;

// Counts the view's painted frames.
class CPaintProbe : public QObject {
public:
    explicit CPaintProbe(QWidget* viewport) { viewport->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Runs the event loop until the view has painted a frame after `before` paints, and once more
// so that the frame is finished; false when none came within the limit.
bool WaitForFrame(const CPaintProbe& probe, int before, int limitMs = 600000)
{
    QElapsedTimer waited;
    waited.start();
    while (probe.paints <= before) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (waited.elapsed() > limitMs)
            return false;
    }
    QApplication::processEvents();
    return true;
}

double Seconds(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e9; }

// The longest gap between the ticks of a 1 ms timer while the window sits idle.
double LongestIdleStallMs(int forMs)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start();
    while (clock.elapsed() < forMs)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return double(longest) / 1e6;
}

// The window as the program shows it: frame, menus, toolbar, status bar and view.
struct CShownWindow {
    explicit CShownWindow(CBenchServices& services)
        : settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat), doc(services),
          frame(doc, services, settings)
    {
        frame.Create();
        frame.resize(900, 700);
        frame.show();
        probe = std::make_unique<CPaintProbe>(frame.View()->viewport());
        WaitForFrame(*probe, -1, 10000);
    }
    CZellomirView& View() { return *frame.View(); }

    QTemporaryDir folder;
    QSettings settings;
    CZellomirDoc doc;
    CMainFrame frame;
    std::unique_ptr<CPaintProbe> probe;
};

// Milliseconds from a command until the view has painted the frame after it.
double MsUntilPainted(CShownWindow& window, const std::function<void()>& action)
{
    const int before = window.probe->paints;
    QElapsedTimer timer;
    timer.start();
    action();
    window.View().viewport()->update();
    WaitForFrame(*window.probe, before);
    return Seconds(timer) * 1000;
}

// A key press and release, as the keyboard sends them.
void Key(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&widget, &release);
}

struct Timed {
    const char* name;
    std::function<void(CShownWindow&)> action;
};

// Find Next in the Find dialog, as the user searches: a key in its field, as typing gives,
// first waits for a text still being read.
void FindInDialog(CFindReplaceDlg& find, const QString& what)
{
    Key(*find.FindField(), Qt::Key_End);
    find.FindField()->setText(what);
    find.FindNext();
}

// Each input action timed from its start to its painted frame; the slowest one counts, and each
// Find has its own figure.
void InputRound(benchmark::State& state, CShownWindow& window, const QString& findWhat, const QString& absent,
                const std::string& label)
{
    CZellomirView& view = window.View();
    CFindReplaceDlg find(&view);
    const std::vector<Timed> actions = {
        {"page down", [](CShownWindow& w) { Key(w.View(), Qt::Key_PageDown); }},
        {"end", [](CShownWindow& w) { Key(w.View(), Qt::Key_End, Qt::ControlModifier); }},
        {"home", [](CShownWindow& w) { Key(w.View(), Qt::Key_Home, Qt::ControlModifier); }},
        {"scroll to middle",
         [](CShownWindow& w) { w.View().verticalScrollBar()->setValue(w.View().verticalScrollBar()->maximum() / 2); }},
        {"type", [](CShownWindow& w) { Key(w.View(), Qt::Key_Z, Qt::NoModifier, QStringLiteral("z")); }},
        {"undo", [](CShownWindow& w) { w.View().undo(); }},
        {"find", [&](CShownWindow&) { FindInDialog(find, findWhat); }},
        {"find absent", [&](CShownWindow&) { FindInDialog(find, absent); }},
    };
    double slowest = 0;
    std::string slowestName;
    bool endVisible = false;
    for (const Timed& timed : actions) {
        const double ms = MsUntilPainted(window, [&] { timed.action(window); });
        if (ms > slowest) {
            slowest = ms;
            slowestName = timed.name;
        }
        const std::string name = timed.name;
        if (name == "end")
            endVisible = view.viewport()->rect().intersects(view.cursorRect());
        else if (name == "find")
            state.counters["find_ms"] = ms;
        else if (name == "find absent")
            state.counters["find_absent_ms"] = ms;
    }
    state.counters["input_ms"] = slowest;
    state.counters["input_goal_ms"] = kInputGoalMs;
    state.counters["idle_stall_ms"] = LongestIdleStallMs(500);
    state.counters["end_shown"] = endVisible ? 1 : 0;
    state.SetLabel(label.empty() ? "slowest: " + slowestName : label + ", slowest: " + slowestName);
}

void TimeSave(benchmark::State& state, CShownWindow& window)
{
    QElapsedTimer timer;
    timer.start();
    const QByteArray rtf = WriteRtf(*window.View().document());
    state.counters["save_s"] = Seconds(timer);
    state.counters["saved_MB"] = double(rtf.size()) / 1e6;
}

void FillSpellList(CSpellList& list, int reportLines)
{
    for (int i = 0; i < reportLines; ++i)
        list.AddSpellLine(CDynString(TypicalLine(i).c_str()));
    for (int level = 0; level < CSpellList::levelCount; ++level) {
        list.SetLevelEnabled(level, 1);
        list.SetRequestedCount(level, reportLines / CSpellList::levelCount);
    }
}

// A text shaped like the report's lines that none of them holds: Find reads the whole text.
QString AbsentFromReport(int lines) { return QStringLiteral("Spell of Art %1 ").arg(lines); }

// Generate! from the command until all of the report is in: the first painted frame with report
// text, all in, and the longest the window answered nothing, the command itself counted.
void TimeGenerateShown(benchmark::State& state, CShownWindow& window)
{
    for (auto _ : state) {
        PeakResident(true);
        QElapsedTimer timer;
        timer.start();
        window.doc.OnGenerate();
        double frozenMs = Seconds(timer) * 1000;
        double shownS = -1;
        qint64 last = timer.nsecsElapsed();
        const auto anyText = [&] { return window.View().document()->characterCount() > 1; };
        while (window.View().IsReading() || shownS < 0) {
            const int before = window.probe->paints;
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            const qint64 now = timer.nsecsElapsed();
            frozenMs = std::max(frozenMs, double(now - last) / 1e6);
            last = now;
            if (shownS < 0 && window.probe->paints > before && anyText())
                shownS = Seconds(timer);
            if (timer.elapsed() > 600000)
                break;
        }
        state.counters["frozen_ms"] = frozenMs;
        state.counters["shown_s"] = shownS;
        state.counters["all_s"] = Seconds(timer);
        QApplication::processEvents();
    }
}

void BM_GenerateShown(benchmark::State& state)
{
    const int lines = int(state.range(0));
    CBenchServices services;
    CShownWindow window(services);
    FillSpellList(window.doc.SpellList(), lines);
    TimeGenerateShown(state, window);
    // A million lines: first screen within 0.3 s, all of it within 3 s, never frozen past 100 ms.
    state.counters["goal_s"] = lines <= 100000 ? 0.5 : 0.3;
    if (lines > 100000) {
        state.counters["all_goal_s"] = 3.0;
        state.counters["frozen_goal_ms"] = kInputGoalMs;
    }
    InputRound(state, window, QStringLiteral("Spell of Art %1 ").arg(lines - 15), AbsentFromReport(lines),
               std::string());
    TimeSave(state, window);
    state.counters["peak_MiB"] = PeakResident(false) / 1048576.0;
}
BENCHMARK(BM_GenerateShown)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// One level holds all the picks: its draw alone is as long as all of a spread report's. Arguments:
// picks, spells of that level, One Spell per Name (1 = on), and 1 to time Generate! again over
// the report of a first one, whose text and picks it throws away.
void BM_GenerateOneLevelShown(benchmark::State& state)
{
    const int picks = int(state.range(0));
    const int spells = int(state.range(1));
    CBenchServices services;
    CShownWindow window(services);
    CSpellList& list = window.doc.SpellList();
    for (int i = 0; i < spells; ++i)
        list.AddSpellLine(CDynString(TypicalLine(i, 1).c_str()));
    list.SetLevelEnabled(0, 1);
    list.SetRequestedCount(0, picks);
    list.SetOneSpellPerName(state.range(2) != 0);
    const bool again = state.range(3) != 0;
    if (again) {
        window.doc.OnGenerate();
        while (window.View().IsReading())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    TimeGenerateShown(state, window);
    // Never frozen past 100 ms, the first screen within 0.3 s; all within 3 s at a million lines.
    state.counters["frozen_goal_ms"] = kInputGoalMs;
    state.counters["goal_s"] = 0.3;
    if (picks <= 1000000)
        state.counters["all_goal_s"] = 3.0;
    state.SetLabel(std::to_string(picks) + " picks of " + std::to_string(spells) + " spells" +
                   (state.range(2) != 0 ? ", one spell per name" : "") + (again ? ", over a report as long" : ""));
    state.counters["peak_MiB"] = PeakResident(false) / 1048576.0;
}
BENCHMARK(BM_GenerateOneLevelShown)
    ->Args({1000000, 1000000, 0, 0})
    ->Args({1000000, 1000000, 1, 0})
    ->Args({1000000, 1000000, 0, 1})
    ->Args({1000000, 5000000, 0, 0})
    ->Args({5000000, 5000000, 0, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Opens a results document from bytes written to a file, as File > Open does.
void OpenShown(benchmark::State& state, const std::string& rtf, double goal, const QString& findWhat,
               const QString& absent, const std::string& label = std::string())
{
    CBenchServices services;
    CShownWindow window(services);
    const QString path = window.folder.filePath(QStringLiteral("case.qvn"));
    std::ofstream(path.toStdString(), std::ios::binary) << rtf;
    state.counters["file_MB"] = double(rtf.size()) / 1e6;
    QElapsedTimer timer;
    double allRead = -1;
    QObject::connect(&window.View(), &CZellomirView::noteChanged, [&] {
        if (!window.View().IsReading() && allRead < 0)
            allRead = Seconds(timer);
    });
    for (auto _ : state) {
        PeakResident(true);
        const int before = window.probe->paints;
        timer.start();
        const bool opened = window.doc.OpenDocumentFile(path);
        const bool shown = opened && WaitForFrame(*window.probe, before);
        state.counters["shown_s"] = shown ? Seconds(timer) : -1;
    }
    state.counters["goal_s"] = goal;
    // The input comes while a text of very many runs is still being read, as a user's would.
    const bool reading = window.View().IsReading();
    InputRound(state, window, findWhat, absent, label);
    while (window.View().IsReading())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    if (reading)
        state.counters["all_read_s"] = allRead;
    TimeSave(state, window);
    state.counters["peak_MiB"] = PeakResident(false) / 1048576.0;
}

void BM_OpenReportShown(benchmark::State& state)
{
    const int lines = int(state.range(0));
    CSpellList list;
    FillSpellList(list, lines);
    GenerateSpells(list);
    const std::string rtf = PlainTextToRtf(BuildReport(list));
    OpenShown(state, rtf, lines <= 100000 ? 0.5 : 0.3, QStringLiteral("Spell of Art %1 ").arg(lines - 15),
              AbsentFromReport(lines));
}
BENCHMARK(BM_OpenReportShown)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The longest gap between the ticks of a 1 ms timer while the view reads the rest of a text.
double LongestStallWhileReadingMs(CZellomirView& view)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start();
    while (view.IsReading())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return double(longest) / 1e6;
}

// Opens a plain report and leaves the window alone while the rest is read: the first screen,
// the whole text, and how long the window ever stood still meanwhile.
void BM_OpenReportInPartsShown(benchmark::State& state)
{
    const int lines = int(state.range(0));
    CSpellList list;
    FillSpellList(list, lines);
    GenerateSpells(list);
    const std::string rtf = PlainTextToRtf(BuildReport(list));
    CBenchServices services;
    CShownWindow window(services);
    const QString path = window.folder.filePath(QStringLiteral("case.qvn"));
    std::ofstream(path.toStdString(), std::ios::binary) << rtf;
    state.counters["file_MB"] = double(rtf.size()) / 1e6;
    for (auto _ : state) {
        const int before = window.probe->paints;
        QElapsedTimer timer;
        timer.start();
        const bool opened = window.doc.OpenDocumentFile(path);
        const bool shown = opened && WaitForFrame(*window.probe, before);
        state.counters["shown_s"] = shown ? Seconds(timer) : -1;
        state.counters["reading_stall_ms"] = LongestStallWhileReadingMs(window.View());
        state.counters["all_read_s"] = Seconds(timer);
    }
    state.counters["shown_goal_s"] = 0.3;
    state.counters["reading_stall_goal_ms"] = kInputGoalMs;
}
BENCHMARK(BM_OpenReportInPartsShown)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

std::string Repeat(const std::string& piece, std::size_t bytes)
{
    std::string out;
    out.reserve(bytes + piece.size());
    while (out.size() < bytes)
        out += piece;
    return out;
}

std::string UnbrokenRun(std::size_t bytes) { return "{\\rtf1 " + std::string(bytes, 'x') + "}"; }

std::string BoldToggles(std::size_t bytes) { return "{\\rtf1 " + Repeat("x\\b y\\b0 ", bytes) + "}"; }

// Every font of the table is used once, ten to a paragraph.
std::string ManyFonts(int fonts)
{
    std::string table = "{\\rtf1{\\fonttbl";
    std::string text;
    for (int i = 0; i < fonts; ++i) {
        table += "{\\f" + std::to_string(i) + "\\fnil Font " + std::to_string(i) + ";}";
        text += "{\\f" + std::to_string(i) + " x}";
        text += i % 10 == 9 ? "\\par\r\n" : " ";
    }
    return table + "}\r\n" + text + "}";
}

QByteArray Png(int side, QRgb color)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 0);
    return png;
}

// Pictures of side x side pixels shown at 200 x 200 (3000 twips): one picture `copies` times,
// or `copies` pictures that differ, as hex or as \binN.
std::string Pictures(int side, int copies, bool distinct, bool binary)
{
    std::string rtf = "{\\rtf1 ";
    QByteArray same = Png(side, qRgb(40, 90, 200));
    for (int i = 0; i < copies; ++i) {
        const QByteArray png = distinct ? Png(side, qRgb(40, 90, i)) : same;
        rtf += "Picture " + std::to_string(i) + ": {\\pict\\pngblip\\picw" + std::to_string(side) + "\\pich" +
            std::to_string(side) + "\\picwgoal3000\\pichgoal3000 ";
        if (binary)
            rtf += "\\bin" + std::to_string(png.size()) + " " + png.toStdString();
        else
            rtf += png.toHex().toStdString();
        rtf += "}\\par\r\n";
    }
    return rtf + "}";
}

struct HostileCase {
    const char* name;
    std::function<std::string()> make;
    const char* find;
};

const std::vector<HostileCase>& HostileCases()
{
    static const std::vector<HostileCase> cases = {
        {"unbroken run 200 KB", [] { return UnbrokenRun(200000); }, "xy"},
        {"unbroken run 2 MB", [] { return UnbrokenRun(2000000); }, "xy"},
        {"unbroken run 10 MB", [] { return UnbrokenRun(10000000); }, "xy"},
        {"bold toggles 90 KB", [] { return BoldToggles(90000); }, "yx"},
        {"bold toggles 180 KB", [] { return BoldToggles(180000); }, "yx"},
        {"bold toggles 5.4 MB", [] { return BoldToggles(5400000); }, "yx"},
        {"fonts 5,000", [] { return ManyFonts(5000); }, "xx"},
        {"fonts 20,000", [] { return ManyFonts(20000); }, "xx"},
        {"fonts 100,000", [] { return ManyFonts(100000); }, "xx"},
        {"one picture 40 times", [] { return Pictures(4000, 40, false, false); }, "Picture 39"},
        {"40 pictures", [] { return Pictures(4000, 40, true, false); }, "Picture 39"},
        {"40 pictures as \\bin", [] { return Pictures(4000, 40, true, true); }, "Picture 39"},
        {"bold toggles 10 MB", [] { return BoldToggles(10000000); }, "yx"},
    };
    return cases;
}

void BM_OpenHostileShown(benchmark::State& state)
{
    const HostileCase& hostile = HostileCases()[std::size_t(state.range(0))];
    OpenShown(state, hostile.make(), 2.0, QString::fromLatin1(hostile.find), QStringLiteral("Not in the text"),
              hostile.name);
}
BENCHMARK(BM_OpenHostileShown)->DenseRange(0, 12)->Iterations(1)->Unit(benchmark::kMillisecond);

// The start of a line of level 5's block halfway down it, after Generate!.
int MiddleOfLevelFive(CShownWindow& window, int picks)
{
    const QTextDocument& text = *window.View().document();
    ParagraphGroups::Paragraph line =
        ParagraphGroups::ParagraphAt(text, text.find(QStringLiteral("Level 5:")).selectionStart());
    for (int i = 0; i < picks / 2 && line.IsValid(); ++i)
        line = ParagraphGroups::NextParagraph(text, line);
    return line.start;
}

// A report of LINES pick lines over ten levels, all in the view and painted, drawn from twice as
// many spells as picks, so that every re-roll has others to draw.
void GenerateForRerolls(CShownWindow& window, int lines)
{
    CSpellList& list = window.doc.SpellList();
    FillSpellList(list, 2 * lines);
    for (int level = 0; level < CSpellList::levelCount; ++level)
        list.SetRequestedCount(level, lines / CSpellList::levelCount);
    window.doc.OnGenerate();
    while (window.View().IsReading())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    WaitForFrame(*window.probe, -1);
}

// The re-rolls of a report of many lines, each timed from the command to its painted frame:
// Re-roll This Spell on a line halfway down level 5's block, its undo, Re-roll Level 5 and its
// undo; after each undo, whether the caret stands on the re-rolled line; Re-roll This Spell
// after a note typed inside the block; and the undo of Re-roll Level past an undone edit, with
// the Re-roll This Spell after it.
void BM_RerollShown(benchmark::State& state)
{
    const int lines = int(state.range(0));
    const int picks = lines / CSpellList::levelCount;
    CBenchServices services;
    CShownWindow window(services);
    GenerateForRerolls(window, lines);
    CZellomirView& view = window.View();
    const int middle = MiddleOfLevelFive(window, picks);
    const auto caretTo = [&view](int position) {
        QTextCursor caret(view.document());
        caret.setPosition(position);
        view.setTextCursor(caret);
    };
    const auto timed = [&](const std::function<void()>& action) { return MsUntilPainted(window, action); };
    for (auto _ : state) {
        caretTo(middle);
        state.counters["spell_ms"] = timed([&] { window.doc.OnRerollSpell(); });
        state.counters["spell_undo_ms"] = timed([&] { view.undo(); });
        state.counters["spell_undo_on_line"] =
            ParagraphGroups::ParagraphAt(*view.document(), view.textCursor().position()).start == middle;
        caretTo(middle);
        state.counters["level_ms"] = timed([&] { window.doc.OnRerollLevel(); });
        state.counters["level_undo_ms"] = timed([&] { view.undo(); });
        state.counters["level_undo_on_line"] =
            ParagraphGroups::ParagraphAt(*view.document(), view.textCursor().position()).start == middle;
        // A note typed inside the block: the next re-roll reads the block again.
        caretTo(middle);
        Key(view, Qt::Key_End);
        Key(view, Qt::Key_Return);
        Key(view, Qt::Key_N, Qt::NoModifier, QStringLiteral("n"));
        caretTo(middle);
        state.counters["spell_after_note_ms"] = timed([&] { window.doc.OnRerollSpell(); });
        // Re-roll Level, typing in the block and a look at the Edit menu, then both undone: the
        // next re-roll reads again every line the undo of the level put back.
        caretTo(middle);
        window.doc.OnRerollLevel();
        caretTo(middle + 5);
        Key(view, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        window.doc.RerollPlaceAtCursor();
        view.undo();
        state.counters["level_undo_past_an_edit_ms"] = timed([&] { view.undo(); });
        caretTo(middle);
        state.counters["spell_after_that_ms"] = timed([&] { window.doc.OnRerollSpell(); });
    }
    state.counters["spell_goal_ms"] = 20;
    state.counters["level_goal_ms"] = 100;
    state.counters["undo_goal_ms"] = 50;
}
BENCHMARK(BM_RerollShown)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The edits of BM_RerollAfterEditShown, each near the line re-rolled after it.
struct EditBeforeReroll {
    const char* name;
    std::function<void(CZellomirView&, int line)> run;
};

const std::vector<EditBeforeReroll>& EditsBeforeReroll()
{
    const auto caretTo = [](CZellomirView& view, int position) {
        QTextCursor caret(view.document());
        caret.setPosition(position);
        view.setTextCursor(caret);
    };
    const auto lineAbove = [](CZellomirView& view, int line, int above) {
        ParagraphGroups::Paragraph paragraph = ParagraphGroups::ParagraphAt(*view.document(), line);
        for (int i = 0; i < above; ++i)
            paragraph = ParagraphGroups::PreviousParagraph(*view.document(), paragraph);
        return paragraph.start;
    };
    static const std::vector<EditBeforeReroll> edits = {
        {"typing inside a pick line",
         [=](CZellomirView& v, int line) {
             caretTo(v, lineAbove(v, line, 2) + 5);
             Key(v, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
         }},
        {"Enter and a note",
         [=](CZellomirView& v, int line) {
             caretTo(v, lineAbove(v, line, 2));
             Key(v, Qt::Key_End);
             Key(v, Qt::Key_Return);
             Key(v, Qt::Key_N, Qt::NoModifier, QStringLiteral("n"));
         }},
        {"Backspace across a group's end",
         [=](CZellomirView& v, int line) {
             caretTo(v, v.document()->findBlock(lineAbove(v, line, 2)).position());
             Key(v, Qt::Key_Backspace);
         }},
        {"paste of two lines",
         [=](CZellomirView& v, int line) {
             QApplication::clipboard()->setText(QStringLiteral("one\ntwo"));
             caretTo(v, lineAbove(v, line, 2) + 3);
             Key(v, Qt::Key_V, Qt::ControlModifier);
         }},
        {"undo of typing",
         [=](CZellomirView& v, int line) {
             caretTo(v, lineAbove(v, line, 2) + 5);
             Key(v, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
             Key(v, Qt::Key_Z, Qt::ControlModifier);
         }},
        {"Enter leaving an empty line below, which ends the block there",
         [=](CZellomirView& v, int line) {
             caretTo(v,
                     ParagraphGroups::NextParagraph(*v.document(), ParagraphGroups::ParagraphAt(*v.document(), line))
                         .start);
             Key(v, Qt::Key_End);
             Key(v, Qt::Key_Return);
         }},
        {"redo of a paste",
         [=](CZellomirView& v, int line) {
             QApplication::clipboard()->setText(QStringLiteral("one\ntwo"));
             caretTo(v, lineAbove(v, line, 2) + 3);
             Key(v, Qt::Key_V, Qt::ControlModifier);
             Key(v, Qt::Key_Z, Qt::ControlModifier);
             Key(v, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
         }},
    };
    return edits;
}

// The re-rolls right after an edit inside the block of a million-line report, with 100,000
// picks a level: Re-roll This Spell on a line just below the edit, its undo, Re-roll Level and
// its undo, each timed from the command to its painted frame.
void BM_RerollAfterEditShown(benchmark::State& state)
{
    const EditBeforeReroll& edit = EditsBeforeReroll()[size_t(state.range(0))];
    state.SetLabel(edit.name);
    const int lines = 1000000;
    const int picks = lines / CSpellList::levelCount;
    CBenchServices services;
    CShownWindow window(services);
    GenerateForRerolls(window, lines);
    CZellomirView& view = window.View();
    const auto timed = [&](const std::function<void()>& action) { return MsUntilPainted(window, action); };
    for (auto _ : state) {
        const int line = MiddleOfLevelFive(window, picks);
        edit.run(view, line);
        QApplication::processEvents();
        const auto caretTo = [&] {
            QTextCursor caret(view.document());
            caret.setPosition(MiddleOfLevelFive(window, picks));
            view.setTextCursor(caret);
        };
        caretTo();
        const QString before = view.document()->findBlock(view.textCursor().position()).text();
        state.counters["spell_ms"] = timed([&] { window.doc.OnRerollSpell(); });
        state.counters["spell_changed_line"] =
            view.document()->findBlock(view.textCursor().position()).text() != before;
        state.counters["spell_undo_ms"] = timed([&] { view.undo(); });
        caretTo();
        state.counters["level_ms"] = timed([&] { window.doc.OnRerollLevel(); });
        state.counters["level_undo_ms"] = timed([&] { view.undo(); });
    }
    state.counters["spell_goal_ms"] = 20;
    state.counters["level_goal_ms"] = 100;
    state.counters["undo_goal_ms"] = 50;
}
BENCHMARK(BM_RerollAfterEditShown)->DenseRange(0, 6)->Iterations(1)->Unit(benchmark::kMillisecond);

// Select All and Copy of a report of many lines with the window shown: from Ctrl+C until the
// window answers again, then the first request for each format another program may make (a
// word processor asks for HTML or RTF when it pastes), each of a fresh copy.
void BM_CopyShown(benchmark::State& state)
{
    const int lines = int(state.range(0));
    CBenchServices services;
    CShownWindow window(services);
    FillSpellList(window.doc.SpellList(), lines);
    window.doc.OnGenerate();
    WaitForFrame(*window.probe, -1);
    while (window.View().IsReading())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    CZellomirView& view = window.View();
    const auto copy = [&] {
        Key(view, Qt::Key_A, Qt::ControlModifier);
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        Key(view, Qt::Key_C, Qt::ControlModifier);
        QApplication::processEvents();
        return Seconds(timer) * 1000;
    };
    const auto firstRequest = [&](const QString& format, const std::string& name) {
        copy();
        QElapsedTimer timer;
        timer.start();
        const QByteArray bytes = QApplication::clipboard()->mimeData()->data(format);
        state.counters[name + "_MB"] = double(bytes.size()) / 1e6;
        return Seconds(timer) * 1000;
    };
    for (auto _ : state) {
        state.counters["copy_ms"] = copy();
        state.counters["html_ms"] = firstRequest(QStringLiteral("text/html"), "html");
        state.counters["rtf_ms"] = firstRequest(QStringLiteral("text/rtf"), "rtf");
        state.counters["plain_ms"] = firstRequest(QStringLiteral("text/plain"), "plain");
        // Asked for only by a paste target that prefers OpenDocument; still Qt's split copy.
        state.counters["odf_ms"] = firstRequest(QStringLiteral("application/vnd.oasis.opendocument.text"), "odf");
    }
    state.counters["copy_goal_ms"] = kInputGoalMs;
    // What a paste waits for: at a million lines within a second, at fewer far less.
    state.counters["html_goal_ms"] = lines <= 100000 ? kInputGoalMs : 1000;
    state.counters["odf_goal_ms"] = state.counters["html_goal_ms"];
}
BENCHMARK(BM_CopyShown)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Export Results of a report of many lines with the window shown: the time to make each
// format's bytes, which the window waits for. A command that takes longer than half a second
// should show progress; HTML is the one made by our own writer, OpenDocument the one made on
// a worker, where the window waits only for the longest stretch without events.
void BM_ExportShown(benchmark::State& state)
{
    const int lines = int(state.range(0));
    CBenchServices services;
    CShownWindow window(services);
    FillSpellList(window.doc.SpellList(), lines);
    window.doc.OnGenerate();
    WaitForFrame(*window.probe, -1);
    while (window.View().IsReading())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    const QTextDocument& text = *window.View().document();
    const std::vector<std::pair<ExportFormat, std::string>> formats = {{ExportFormat::Html, "html"},
                                                                       {ExportFormat::Markdown, "markdown"},
                                                                       {ExportFormat::OpenDocument, "odf"},
                                                                       {ExportFormat::PlainText, "plain"}};
    // OpenDocument as the command makes it: the copy here, the rest on the window's worker
    // behind its progress, while the probe finds how long the window went without events.
    CQtServices progress;
    double odfMs = 0;
    const auto openDocument = [&](const QElapsedTimer& timer) {
        std::optional<QByteArray> bytes;
        CFreezeProbe probe;
        std::unique_ptr<QTextDocument> copy = OpenDocumentCopy(text);
        progress.RunWithProgress("Exporting the results...", [&](const IServices::ProgressReport& report) {
            bytes = WriteOpenDocument(std::move(copy), report);
        });
        odfMs = Seconds(timer) * 1000;
        // The probe's gap over the end, once the window is idle again.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        state.counters["odf_stall_ms"] = double(probe.longest);
        state.counters["odf_progress_shown"] = probe.progressShown;
        return bytes.value_or(QByteArray());
    };
    for (auto _ : state) {
        for (const auto& [format, name] : formats) {
            QElapsedTimer timer;
            timer.start();
            const QByteArray bytes =
                format == ExportFormat::OpenDocument ? openDocument(timer) : ExportDocument(text, format);
            state.counters[name + "_ms"] = format == ExportFormat::OpenDocument ? odfMs : Seconds(timer) * 1000;
            state.counters[name + "_MB"] = double(bytes.size()) / 1e6;
        }
    }
    state.counters["goal_ms"] = 500;
    state.counters["odf_stall_goal_ms"] = kInputGoalMs;
}
BENCHMARK(BM_ExportShown)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }

namespace {

// Pages from the start of a document of 300 large pictures to its end and back, each page
// timed to its first painted frame and until its pictures are decoded (meanwhile a light frame
// stands in for each, and the window answers). Shown at 800 x 600 pixels, they would
// take 2.3 times the memory kept for pictures if none were released.
void BM_PageThroughPicturesShown(benchmark::State& state)
{
    constexpr int kPictures = 300;
    std::string rtf = "{\\rtf1 ";
    for (int i = 0; i < kPictures; ++i) {
        QImage image(1600, 1200, QImage::Format_RGB32);
        image.fill(qRgb(40, 90, i % 256));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG", 0);
        rtf += "Picture " + std::to_string(i) + ":\\par {\\pict\\pngblip\\picwgoal12000\\pichgoal9000 " +
            png.toHex().toStdString() + "}\\par\r\n";
    }
    rtf += "}";
    CBenchServices services;
    CShownWindow window(services);
    CZellomirView& view = window.View();
    const QString path = window.folder.filePath(QStringLiteral("case.qvn"));
    std::ofstream(path.toStdString(), std::ios::binary) << rtf;
    state.counters["file_MB"] = double(rtf.size()) / 1e6;
    double slowest = 0;
    double slowestDecoded = 0;
    int pages = 0;
    int withPlaceholders = 0;
    double decodedMiB = 0;
    for (auto _ : state) {
        PeakResident(true);
        const int before = window.probe->paints;
        window.doc.OpenDocumentFile(path);
        WaitForFrame(*window.probe, before);
        QElapsedTimer whole;
        whole.start();
        QScrollBar& bar = *view.verticalScrollBar();
        for (const int key : {int(Qt::Key_PageDown), int(Qt::Key_PageUp)}) {
            int last = -1;
            while (bar.value() != last) {
                last = bar.value();
                const int painted = window.probe->paints;
                QElapsedTimer timer;
                timer.start();
                Key(view, key);
                view.viewport()->update();
                WaitForFrame(*window.probe, painted);
                slowest = std::max(slowest, Seconds(timer) * 1000);
                while (view.Pictures().IsDecoding())
                    QApplication::processEvents(QEventLoop::AllEvents, 5);
                QApplication::processEvents();
                slowestDecoded = std::max(slowestDecoded, Seconds(timer) * 1000);
                ++pages;
                withPlaceholders += view.Pictures().NotShown() > 0 ? 1 : 0;
                decodedMiB = std::max(decodedMiB, double(view.Pictures().DecodedBytes()) / (1 << 20));
            }
        }
        state.counters["paging_s"] = Seconds(whole);
    }
    state.counters["pages"] = pages;
    state.counters["page_ms"] = slowest;
    state.counters["page_goal_ms"] = kInputGoalMs;
    state.counters["page_decoded_ms"] = slowestDecoded;
    state.counters["pages_with_placeholders"] = withPlaceholders;
    state.counters["pages_with_placeholders_goal"] = 0;
    state.counters["decoded_MiB"] = decodedMiB;
    state.counters["decoded_goal_MiB"] = 256;
    state.counters["peak_MiB"] = PeakResident(false) / 1048576.0;
}
BENCHMARK(BM_PageThroughPicturesShown)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
