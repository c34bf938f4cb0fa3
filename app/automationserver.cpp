// SPDX-License-Identifier: GPL-3.0-or-later
// The D-Bus side of automation. A signal handler may only do async-safe things, so
// SIGTERM writes a byte into a socket pair that the event loop watches.
#include "app/automationserver.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr const char* serviceName = "Zellomir.Document";
constexpr const char* objectPath = "/";
// How often to look whether the bus is still there; the bus tells nobody it left.
constexpr int busCheckMilliseconds = 500;

int stopPipe[2] = {-1, -1};

void OnStopSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(stopPipe[0], &byte, 1);
}

void ReportFailure(const char* what, const QDBusError& error)
{
    const QByteArray message = error.message().toLocal8Bit();
    std::fprintf(stderr, "zellomir: %s: %s\n", what, message.isEmpty() ? "no reason given" : message.constData());
}

}  // namespace

int RunAutomationServer()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        ReportFailure("cannot serve automation without a D-Bus session bus", bus.lastError());
        return 1;
    }
    // The document class offers no methods and no properties: the object is bare.
    QObject document;
    if (!bus.registerObject(QLatin1String(objectPath), &document)) {
        ReportFailure("cannot publish the document object on the session bus", bus.lastError());
        return 1;
    }
    if (!bus.registerService(QLatin1String(serviceName))) {
        ReportFailure("cannot take the name Zellomir.Document on the session bus", bus.lastError());
        bus.unregisterObject(QLatin1String(objectPath));
        return 1;
    }

    if (socketpair(AF_UNIX, SOCK_STREAM, 0, stopPipe) != 0) {
        std::perror("zellomir: cannot watch for SIGTERM");
        bus.unregisterService(QLatin1String(serviceName));
        bus.unregisterObject(QLatin1String(objectPath));
        return 1;
    }
    QSocketNotifier stopNotifier(stopPipe[1], QSocketNotifier::Read);
    QObject::connect(&stopNotifier, &QSocketNotifier::activated, [] {
        char byte;
        [[maybe_unused]] const ssize_t got = read(stopPipe[1], &byte, 1);
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    struct sigaction previous = {};
    sigaction(SIGTERM, &action, &previous);

    QTimer busCheck;
    QObject::connect(&busCheck, &QTimer::timeout, [&bus] {
        if (!bus.isConnected())
            QCoreApplication::quit();
    });
    busCheck.start(busCheckMilliseconds);

    QCoreApplication::exec();

    sigaction(SIGTERM, &previous, nullptr);
    stopNotifier.setEnabled(false);
    close(stopPipe[0]);
    close(stopPipe[1]);
    stopPipe[0] = stopPipe[1] = -1;
    if (bus.isConnected()) {
        bus.unregisterService(QLatin1String(serviceName));
        bus.unregisterObject(QLatin1String(objectPath));
    }
    return 0;
}
