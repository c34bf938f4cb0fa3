// SPDX-License-Identifier: GPL-3.0-or-later
// Closing the program after an evening's use: a child process starts the program's window in
// German over a spell list, imports a list, loads a large one, generates, re-rolls and undoes,
// pastes a picture, opens the print preview, exports, and closes the window by File > Exit. The
// figure is the time from the window's closing to the end of the child process, as its parent
// sees it; the goal is printed beside it.
#include "app/commandactions.h"
#include "app/mainframe.h"
#include "app/qtservices.h"
#include "app/translations.h"
#include "app/view/zellomirview.h"
#include "app/zellomirapp.h"
#include "app/zellomirdoc.h"
#include "bench/guibenchmarks.h"
#include "bench/typicalline.h"
#include "resources/commandids.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Handed to posix_spawn, so the child starts with the parent's environment, including any
// QT_QPA_PLATFORM set there.
extern char** environ;

namespace {

// In seconds. It is only reported as a counter; a slower exit does not fail the run.
constexpr double kExitGoalS = 0.2;
const char* const kChildSwitch = "--evening-child";

// The monotonic clock is one clock for the whole system, so a reading taken in the child can be
// subtracted from one taken in the parent.
double Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The evening's answers to the program's own boxes and file dialogs, as the user gives them:
// the next file name in a file dialog, No to a question, OK to a note, and any other dialog
// (the print preview) closed.
class CAnswerer : public QObject {
public:
    explicit CAnswerer(std::vector<QString> files) : files(std::move(files))
    {
        // A modal dialog blocks the command that opened it but runs an event loop of its own, so
        // this timer keeps ticking there and can answer while the command waits.
        connect(&timer, &QTimer::timeout, this, &CAnswerer::Answer);
        timer.start(50);
    }

private:
    void Answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // button() gives null when the box has no No button, and the box is then taken as a
            // note with OK.
            QAbstractButton* no = box->button(QMessageBox::No);
            (no ? no : box->button(QMessageBox::Ok))->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // Once the names are used up, a further file dialog is cancelled rather than left
            // open, which would hang the child.
            if (files.empty()) {
                dialog->reject();
                return;
            }
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(files.front());
            files.erase(files.begin());
            // accept() is protected in QFileDialog, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        } else {
            modal->close();
        }
    }

    // Used from the front, one for each file dialog, so their order must match the order of the
    // commands that ask for a file.
    std::vector<QString> files;
    QTimer timer;
};

void WriteList(const std::string& path, int spells)
{
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < spells; ++i)
        out << TypicalLine(i) << "\n";
}

void WriteJson(const std::string& path, int spells)
{
    std::ofstream out(path, std::ios::binary);
    out << "[";
    for (int i = 0; i < spells; ++i)
        out << (i ? "," : "") << "{\"name\":\"Imported " << i << "\",\"level\":" << i % 10 + 1
            << ",\"school\":\"Evocation\",\"source\":\"Codex " << i % 7 << "\"}";
    out << "]";
}

// The child: the evening, then the program's own way out. Prints the time the window closed.
int EveningChild(int argc, char** argv, const std::string& folder, int bigSpells)
{
    // QApplication keeps a reference to argc, which therefore has to live as long as the
    // application; the parameter does.
    QApplication application(argc, argv);
    InstallTranslations({QStringLiteral("de")});
    const std::string small = folder + "/small.qvl";
    const std::string big = folder + "/big.qvl";
    const std::string json = folder + "/imported.json";
    WriteList(small, 200);
    WriteList(big, bigSpells);
    WriteJson(json, 20000);

    CQtServices services;
    // In the order of the dialogs below: the import, the load, then the export.
    CAnswerer answerer(
        {QString::fromStdString(json), QString::fromStdString(big), QString::fromStdString(folder + "/evening.odt")});
    QSettings settings(QString::fromStdString(folder + "/settings.ini"), QSettings::IniFormat);
    CommandLineRequest request;
    request.listFileName = QString::fromStdString(small);
    CZellomirApp app;
    // A negative result means the program is to go on into its event loop; zero or above ends the
    // child as failed.
    if (app.Start(services, settings, request) >= 0)
        return 1;
    CMainFrame& frame = *app.Frame();
    const auto run = [&frame](int id) { frame.Actions()->Action(id)->trigger(); };
    double closedAt = 0;
    bool evening = true;  // every step did its work
    // Queued here and run once Exec() turns the event loop. The steps then follow one another in
    // this one call, with the dialogs answered inside it.
    QTimer::singleShot(0, [&] {
        run(ID_FILE_IMPORTSOURCE);
        run(ID_FILE_LOADSOURCE);
        CSpellList& list = app.Document()->SpellList();
        for (int level = 0; level < CSpellList::levelCount; ++level) {
            list.SetLevelEnabled(level, 1);
            list.SetRequestedCount(level, 10000);
        }
        run(ID_GENERATOR_GENERATE);
        CZellomirView& view = *frame.View();
        // The caret on the first drawn line, after "Level 1:".
        QTextCursor line(view.document());
        // "Level 1:" fills positions 0 to 7 and the paragraph break is at 8, so the next line
        // starts at 9.
        line.setPosition(9);
        view.setTextCursor(line);
        app.Document()->OnRerollSpell();
        app.Document()->OnRerollLevel();
        evening &= !frame.statusBar()->currentMessage().isEmpty();
        run(ID_EDIT_UNDO);
        QImage picture(2400, 1800, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // The clipboard takes ownership in setMimeData, so this is not deleted here.
        auto* data = new QMimeData;
        data->setImageData(picture);
        QApplication::clipboard()->setMimeData(data);
        run(ID_EDIT_PASTE);
        QApplication::processEvents();
        run(ID_FILE_PRINT_PREVIEW);
        run(ID_FILE_EXPORTRESULTS);
        // An exact count shows that the large list is the one in place: 200,000 spells give 20,000
        // for the first of ten levels.
        evening &= list.GetSpellCount(0) == bigSpells / CSpellList::levelCount;
        evening &= QFile::exists(QString::fromStdString(folder + "/evening.odt"));
        run(ID_APP_EXIT);
        // Read after the exit command has returned, so the figure covers what follows: leaving the
        // event loop, the destructors and the end of the process.
        closedAt = Now();
    });
    const int status = app.Exec();
    // Nothing is printed here, and the parent reports the failed exit status as an error.
    if (!evening)
        return 1;
    std::printf("%.6f\n", closedAt);
    std::fflush(stdout);
    return status;
}

void BM_ExitAfterAnEvening(benchmark::State& state)
{
    const int bigSpells = int(state.range(0));
    for (auto _ : state) {
        QTemporaryDir folder;
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        std::string self(4096, '\0');
        // readlink adds no terminator and returns -1 on failure, so the string is cut to the
        // returned length, or to nothing.
        self.resize(size_t(std::max<ssize_t>(0, readlink("/proc/self/exe", self.data(), self.size()))));
        const std::string folderPath = folder.path().toStdString();
        const std::string count = std::to_string(bigSpells);
        // Four arguments, as main expects of a child, and the null that ends the list. The
        // pointers refer to the strings above, which must outlive the spawn.
        std::vector<char*> arguments = {self.data(), const_cast<char*>(kChildSwitch),
                                        const_cast<char*>(folderPath.c_str()), const_cast<char*>(count.c_str()),
                                        nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        pid_t child = 0;
        const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, arguments.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent's own writing end has to be closed, or the read loop below would never see
        // the end of the pipe.
        close(out[1]);
        if (spawned != 0) {
            close(out[0]);
            state.SkipWithError("the child did not start");
            return;
        }
        std::string said;
        char buffer[256];
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, size_t(n));
        int status = 0;
        waitpid(child, &status, 0);
        const double ended = Now();
        close(out[0]);
        // atof gives 0 for text without a number, which the check below rejects.
        const double closed = std::atof(said.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || closed <= 0) {
            state.SkipWithError("the evening did not end well");
            return;
        }
        // With the window closed at 100.25 and the child gone at 100.40, this is 0.15 s. The
        // benchmark's own time covers the whole evening instead.
        state.counters["exit_s"] = ended - closed;
    }
    state.counters["goal_s"] = kExitGoalS;
}
BENCHMARK(BM_ExitAfterAnEvening)->Arg(200000)->Arg(5000000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], kChildSwitch) == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt sees only the program's name, not the switch, folder and count.
        int childArgc = 1;
        return EveningChild(childArgc, argv, argv[2], std::atoi(argv[3]));
    }
    return RunGuiBenchmarks(argc, argv);
}
