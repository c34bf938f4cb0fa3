// CZellomirApp: the program from its command line to its last window.
#include "app/zellomirapp.h"

#include "app/automationserver.h"
#include "app/commandlineparser.h"
#include "app/mainframe.h"
#include "app/qtservices.h"
#include "app/zellomirdoc.h"
#include "app/zellomirview.h"
#include "resources/images.h"

#include <QApplication>
#include <QSettings>

#include <cstdio>

CZellomirApp::CZellomirApp() = default;

// The frame goes before the document it shows.
CZellomirApp::~CZellomirApp()
{
    frame.reset();
    doc.reset();
}

int CZellomirApp::Run(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zellomir"));
    QApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationVersion(QStringLiteral(ZELLOMIR_VERSION));
    QApplication::setWindowIcon(ApplicationIcon());

    // The standard settings: the recently used results documents live here.
    QSettings settings;

    const CCommandLineParser parser;
    QStringList arguments = QApplication::arguments();
    const QString program = arguments.isEmpty() ? QStringLiteral("zellomir") : arguments.takeFirst();
    const CommandLineRequest request = parser.Parse(arguments);
    switch (request.mode) {
    case CommandLineRequest::Mode::ShowHelp:
        std::fputs(qPrintable(parser.HelpText(program)), stdout);
        return 0;
    case CommandLineRequest::Mode::ShowVersion:
        std::fputs(qPrintable(parser.VersionText(program)), stdout);
        return 0;
    case CommandLineRequest::Mode::Invalid:
        std::fprintf(stderr, "%s: %s\n", qPrintable(program), qPrintable(request.error));
        return 2;
    case CommandLineRequest::Mode::Automation:
        return RunAutomationServer();
    default:
        break;
    }

    CQtServices services;
    int status = Start(services, settings, request);
    if (status < 0)
        status = QApplication::exec();
    // The windows go while the application and the services still exist.
    frame.reset();
    doc.reset();
    return status;
}

int CZellomirApp::Start(IServices& services, QSettings& settings, const CommandLineRequest& request)
{
    doc = std::make_unique<CZellomirDoc>(services);
    frame = std::make_unique<CMainFrame>(*doc, services, settings);
    // A frame without its bars ends start-up; the frame has said nothing, nor do we.
    if (!frame->Create())
        return 1;
    if (request.mode == CommandLineRequest::Mode::PrintDocument) {
        if (!doc->OpenDocumentFile(request.fileName))
            return 1;
        frame->View()->OnFilePrintDirect();
        return 0;
    }
    if (request.mode == CommandLineRequest::Mode::OpenDocument)
        doc->OpenDocumentFile(request.fileName);
    frame->show();
    return -1;
}
