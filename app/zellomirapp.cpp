// SPDX-License-Identifier: GPL-3.0-or-later
// CZellomirApp: the program from its command line to its last window.
#include "app/zellomirapp.h"

#include "app/automationserver.h"
#include "app/commandlineparser.h"
#include "app/mainframe.h"
#include "app/qtservices.h"
#include "app/recentspelllists.h"
#include "app/translations.h"
#include "app/view/zellomirview.h"
#include "app/zellomirdoc.h"
#include "resources/images.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>

#include <cstdio>

CZellomirApp::CZellomirApp() = default;

// The frame goes before the document it shows.
CZellomirApp::~CZellomirApp()
{
    frame.reset();
    doc.reset();
}

namespace {

void NameTheApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Zellomir"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZELLOMIR_VERSION));
}

// Switches that QApplication takes for itself before the program sees its arguments.
bool HasQtSwitch(const QStringList& arguments)
{
    static const QStringList qtSwitches = {
        QStringLiteral("platform"),
        QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"),
        QStringLiteral("plugin"),
        QStringLiteral("qwindowgeometry"),
        QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"),
        QStringLiteral("reverse"),
        QStringLiteral("session"),
        QStringLiteral("style"),
        QStringLiteral("stylesheet"),
        QStringLiteral("widgetcount"),
        QStringLiteral("display"),
        QStringLiteral("geometry"),
        QStringLiteral("name"),
        QStringLiteral("title"),
        QStringLiteral("visual"),
        QStringLiteral("nograb"),
        QStringLiteral("dograb"),
        QStringLiteral("sync"),
    };
    for (QString argument : arguments) {
        if (!argument.startsWith(QLatin1Char('-')))
            continue;
        while (argument.startsWith(QLatin1Char('-')))
            argument.remove(0, 1);
        if (qtSwitches.contains(argument.section(QLatin1Char('='), 0, 0)))
            return true;
    }
    return false;
}

// A window can be shown, so a refused second file is said in a box as well.
bool DisplayAvailable()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// Why a second document or list was refused, in the user's language.
QString SecondFileText(const CommandLineRequest& request)
{
    const char* text = request.second == CommandLineRequest::Second::List
        ? QT_TRANSLATE_NOOP("CZellomirApp",
                            "Zellomir loads one spell source file at a time and was "
                            "given \"%1\" as well, so it did not start.\n\n"
                            "Load each spell source file on its own.")
        : QT_TRANSLATE_NOOP("CZellomirApp",
                            "Zellomir opens one results document at a time and was "
                            "given \"%1\" as well, so it did not start.\n\n"
                            "Open each document in a window of its own.");
    return QCoreApplication::translate("CZellomirApp", text).arg(request.secondFileName);
}

// Help, version and a refused command line end the program here: the status, or -1.
int AnswerWithoutWindow(const CCommandLineParser& parser, const CommandLineRequest& request, const QString& program)
{
    switch (request.mode) {
    case CommandLineRequest::Mode::ShowHelp: std::fputs(qPrintable(parser.HelpText(program)), stdout); return 0;
    case CommandLineRequest::Mode::ShowVersion: std::fputs(qPrintable(parser.VersionText(program)), stdout); return 0;
    case CommandLineRequest::Mode::Invalid:
        std::fprintf(stderr, "%s: %s\n", qPrintable(program), qPrintable(request.error));
        return 2;
    default: return -1;
    }
}

}  // namespace

int CZellomirApp::Run(int argc, char** argv)
{
    const CCommandLineParser parser;
    const QString program =
        argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() : QStringLiteral("zellomir");
    QStringList rawArguments;
    for (int i = 1; i < argc; ++i)
        rawArguments << QString::fromLocal8Bit(argv[i]);
    // Help, version, a refused command line and automation need no display, so
    // they are answered before any window system is opened. A switch of Qt's
    // own is left to QApplication first.
    if (!HasQtSwitch(rawArguments)) {
        const CommandLineRequest early = parser.Parse(rawArguments);
        const bool inABoxToo = early.second != CommandLineRequest::Second::None && DisplayAvailable();
        const int status = inABoxToo ? -1 : AnswerWithoutWindow(parser, early, program);
        if (status >= 0)
            return status;
        if (early.mode == CommandLineRequest::Mode::Automation) {
            QCoreApplication application(argc, argv);
            NameTheApplication();
            return RunAutomationServer();
        }
    }

    QApplication application(argc, argv);
    NameTheApplication();
    InstallTranslations(QLocale::system().uiLanguages());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvane.Zellomir"));
    QApplication::setWindowIcon(ApplicationIcon());

    // The standard settings: the recently used results documents and the editor's size live here.
    QSettings settings;

    QStringList arguments = QApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    const CommandLineRequest request = parser.Parse(arguments);
    const int answered = AnswerWithoutWindow(parser, request, program);
    if (answered >= 0 && request.second == CommandLineRequest::Second::None)
        return answered;
    if (request.mode == CommandLineRequest::Mode::Automation)
        return RunAutomationServer();

    CQtServices services;
    const int status = Start(services, settings, request);
    return status < 0 ? Exec() : status;
}

int CZellomirApp::Exec()
{
    const int status = QApplication::exec();
    // The window goes while the application and the services still exist.
    frame.reset();
    // Every change is saved or declined by now, and what the document holds is memory alone: the
    // system takes a large list back at once as the process ends, where freeing it spell by
    // spell keeps a closed program alive for most of a second.
    static_cast<void>(doc.release());
    return status;
}

int CZellomirApp::Start(IServices& services, QSettings& settings, const CommandLineRequest& request)
{
    if (request.mode == CommandLineRequest::Mode::Invalid) {
        services.ShowMessage(SecondFileText(request).toStdString(), "Zellomir", MessageButtons::Ok,
                             MessageIcon::Exclamation);
        return 2;
    }
    // A list on the command line is loaded without the dialog; the dialog opens
    // where the most recent list is and suggests the newest list that is still there.
    StartupSourceFile startup;
    startup.listFile = request.listFileName;
    const CRecentSpellLists recent(settings);
    startup.dialogFile = recent.NewestFile();
    startup.dialogFolder =
        startup.dialogFile.isEmpty() ? recent.NewestFolder() : QFileInfo(startup.dialogFile).absolutePath();
    doc = std::make_unique<CZellomirDoc>(services, nullptr, startup);
    doc->SpellEditorDialog().settings = &settings;
    frame = std::make_unique<CMainFrame>(*doc, services, settings);
    // A frame without its bars ends start-up; the frame has said nothing, nor do we.
    if (!frame->Create())
        return 1;
    if (request.mode == CommandLineRequest::Mode::PrintDocument) {
        if (!doc->OpenDocumentFile(request.fileName))
            return 1;
        return frame->View()->OnFilePrintDirect() ? 0 : 1;
    }
    // A named document that cannot be opened has said why in its box; start-up ends there.
    if (request.mode == CommandLineRequest::Mode::OpenDocument && !doc->OpenDocumentFile(request.fileName))
        return 1;
    // Keys go to the results, whatever box came before the window (a start-up error).
    frame->View()->setFocus(Qt::OtherFocusReason);
    frame->show();
    return -1;
}
