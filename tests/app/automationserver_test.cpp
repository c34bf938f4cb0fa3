// SPDX-License-Identifier: GPL-3.0-or-later
// Serving automation: on a private session bus the name "Zellomir.Document" is
// taken by an object with no methods until SIGTERM or until the bus goes away;
// with no bus, one line on standard error and exit status 1. Each case runs in a
// child process, since a process connects to its session bus only once.
#include "app/automationserver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace {

constexpr const char* busVariable = "DBUS_SESSION_BUS_ADDRESS";
// Set by the parent for the child, which runs the test again from its start and
// must use the parent's bus rather than start one of its own.
constexpr const char* busPidVariable = "ZELLOMIR_TEST_BUS_PID";

// Exit statuses of the child: 0 only when every look at the bus went as expected.
enum ProbeResult { probeOk = 0, notRegistered = 20, hasMembers = 21, stillRunning = 22 };

// In the child: once the server runs, look at it through a second connection, then
// stop it by the given means; exits with the server's status or the probe's fault.
[[noreturn]] void ServeAndProbe(bool stopByKillingTheBus, qint64 busPid)
{
    static int fault = probeOk;
    static QDBusConnection probe(QString{});
    const auto stop = [stopByKillingTheBus, busPid] {
        QDBusConnection::disconnectFromBus(QStringLiteral("probe"));
        if (stopByKillingTheBus && busPid > 0)
            kill(pid_t(busPid), SIGTERM);
        else
            kill(getpid(), SIGTERM);
        // Should the server miss its cue, end all the same and say so.
        QTimer::singleShot(10000, [] {
            fault = stillRunning;
            QCoreApplication::quit();
        });
    };
    QTimer::singleShot(0, [stop] {
        probe = QDBusConnection::connectToBus(qEnvironmentVariable(busVariable), QStringLiteral("probe"));
        if (!probe.interface()->isServiceRegistered(QStringLiteral("Zellomir.Document"))) {
            fault = notRegistered;
            stop();
            return;
        }
        // Asynchronously: the server answers from this very thread.
        auto* watcher = new QDBusPendingCallWatcher(probe.asyncCall(QDBusMessage::createMethodCall(
            QStringLiteral("Zellomir.Document"), QStringLiteral("/"),
            QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"))));
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [stop](QDBusPendingCallWatcher* call) {
            const QDBusMessage reply = call->reply();
            const QString xml = reply.arguments().value(0).toString();
            // Only the bus's standard interfaces: the object itself offers nothing.
            const QRegularExpression ownInterface(QStringLiteral("<interface name=\"(?!org\\.freedesktop\\.DBus\\.)"));
            if (reply.type() != QDBusMessage::ReplyMessage || ownInterface.match(xml).hasMatch() ||
                !xml.contains(QStringLiteral("<node")))
                fault = hasMembers;
            call->deleteLater();
            stop();
        });
    });
    const int status = RunAutomationServer();
    std::_Exit(fault != probeOk ? fault : status);
}

class AutomationServerDeathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        previous = qgetenv(busVariable);
        hadPrevious = qEnvironmentVariableIsSet(busVariable);
    }
    void TearDown() override
    {
        if (bus.state() != QProcess::NotRunning) {
            bus.terminate();
            bus.waitForFinished(5000);
        }
        if (hadPrevious)
            qputenv(busVariable, previous);
        else
            qunsetenv(busVariable);
        qunsetenv(busPidVariable);
    }

    enum class Bus { Started, Inherited, Unavailable };

    // Starts a bus of our own and points the session bus variable at it; in the
    // child, finds the parent's.
    Bus StartBus()
    {
        if (qEnvironmentVariableIsSet(busPidVariable)) {
            busPid = qEnvironmentVariableIntValue(busPidVariable);
            return busPid > 0 ? Bus::Inherited : Bus::Unavailable;
        }
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            return Bus::Unavailable;
        bus.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
        if (!bus.waitForStarted(5000) || !bus.waitForReadyRead(5000))
            return Bus::Unavailable;
        const QByteArray address = bus.readLine().trimmed();
        busPid = bus.processId();
        if (address.isEmpty() || busPid <= 0)
            return Bus::Unavailable;
        qputenv(busVariable, address);
        qputenv(busPidVariable, QByteArray::number(busPid));
        return Bus::Started;
    }

    QProcess bus;
    qint64 busPid = 0;
    QByteArray previous;
    bool hadPrevious = false;
};

TEST_F(AutomationServerDeathTest, WithoutABusItSaysSoOnOneLineAndExitsWithOne)
{
    qputenv(busVariable, "unix:path=/nonexistent/zellomir-test-bus");
    EXPECT_EXIT(std::_Exit(RunAutomationServer()), ::testing::ExitedWithCode(1),
                "(^|\n)zellomir: cannot serve automation without a D-Bus session bus: [^\n]+\n$");
}

TEST_F(AutomationServerDeathTest, PublishesTheBareDocumentUntilSigterm)
{
    if (StartBus() == Bus::Unavailable)
        GTEST_SKIP() << "dbus-daemon is not installed (Debian package dbus-daemon)";
    EXPECT_EXIT(ServeAndProbe(false, 0), ::testing::ExitedWithCode(0), "");
}

TEST_F(AutomationServerDeathTest, EndsWhenTheBusGoesAway)
{
    if (StartBus() == Bus::Unavailable)
        GTEST_SKIP() << "dbus-daemon is not installed (Debian package dbus-daemon)";
    EXPECT_EXIT(ServeAndProbe(true, busPid), ::testing::ExitedWithCode(0), "");
}

TEST_F(AutomationServerDeathTest, NameAlreadyTakenIsAFailure)
{
    const Bus started = StartBus();
    if (started == Bus::Unavailable)
        GTEST_SKIP() << "dbus-daemon is not installed (Debian package dbus-daemon)";
    // The parent holds the name; the child, which runs this again, must not try.
    QDBusConnection holder = QDBusConnection::connectToBus(qEnvironmentVariable(busVariable), QStringLiteral("holder"));
    if (started == Bus::Started) {
        ASSERT_TRUE(holder.registerService(QStringLiteral("Zellomir.Document")));
    }
    EXPECT_EXIT(std::_Exit(RunAutomationServer()), ::testing::ExitedWithCode(1),
                "zellomir: cannot take the name Zellomir.Document on the session bus: [^\n]+\n$");
    QDBusConnection::disconnectFromBus(QStringLiteral("holder"));
}

}  // namespace
