// SPDX-License-Identifier: GPL-3.0-or-later
// The program in the user's language, started as the program starts: each case runs
// under the environment that chooses its language (see tests/CMakeLists.txt).
#include "app/commandactions.h"
#include "app/mainframe.h"
#include "app/translations.h"
#include "app/zellomirapp.h"
#include "app/zellomirdoc.h"
#include "app/zellomirview.h"
#include "resources/commandids.h"
#include "support/scriptedservices.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace {

class TranslationsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        settings = std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        const std::string list = folder.filePath(QStringLiteral("spellist.qvl")).toStdString();
        std::ofstream(list) << "Tome|Spark|Fire|1|12\n";
        services.AnswerFileDialog(true, list);
    }

    // The menu bar's titles of a main window started as the program starts it.
    QStringList StartAndReadMenuTitles()
    {
        translated = InstallTranslations(QLocale::system().uiLanguages());
        app.Start(services, *settings, CommandLineRequest{});
        QStringList titles;
        for (QAction* popup : app.Frame()->menuBar()->actions()) {
            if (!popup->isSeparator())
                titles << popup->text();
        }
        return titles;
    }

    QTemporaryDir folder;
    std::unique_ptr<QSettings> settings;
    CScriptedServices services;
    CZellomirApp app;
    bool translated = false;
};

TEST_F(TranslationsTest, GermanMainWindow)
{
    if (!qEnvironmentVariable("LANGUAGE").startsWith(QLatin1String("de")))
        GTEST_SKIP() << "runs under LANGUAGE=de";
    EXPECT_EQ(StartAndReadMenuTitles(), QStringList({QStringLiteral("&Datei"), QStringLiteral("&Bearbeiten"),
                                                     QStringLiteral("&Ansicht"), QStringLiteral("&Generator-Optionen"),
                                                     QStringLiteral("&Zauber-Editor"), QStringLiteral("&Hilfe")}));
    EXPECT_TRUE(translated);
    CCommandActions& actions = *app.Frame()->Actions();
    EXPECT_EQ(actions.Action(ID_GENERATOR_GENERATE)->text(), QStringLiteral("&Erzeugen!"));
    EXPECT_EQ(actions.Action(ID_FILE_SAVE)->statusTip(), QStringLiteral("Das aktive Dokument speichern"));
    EXPECT_EQ(actions.Action(ID_FILE_SAVE)->toolTip(), QStringLiteral("Speichern"));
    // The Part's key stays, whatever the label says.
    EXPECT_EQ(actions.Action(ID_FILE_SAVE)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    // Qt's own texts (standard buttons) speak German too.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    // The core's texts reach the boxes translated.
    EXPECT_EQ(CZellomirDoc::tr("Untitled"), QStringLiteral("Unbenannt"));
}

TEST_F(TranslationsTest, EnglishMainWindowUnderC)
{
    if (!qEnvironmentVariable("LC_ALL").isEmpty() && qEnvironmentVariable("LC_ALL") != QLatin1String("C"))
        GTEST_SKIP() << "runs under LC_ALL=C";
    EXPECT_EQ(StartAndReadMenuTitles(),
              QStringList({QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&View"),
                           QStringLiteral("&Generator Options"), QStringLiteral("&Spell Editor"), QStringLiteral("&Help")}));
    EXPECT_FALSE(translated);
    CCommandActions& actions = *app.Frame()->Actions();
    EXPECT_EQ(actions.Action(ID_GENERATOR_GENERATE)->text(), QStringLiteral("&Generate!"));
    EXPECT_EQ(actions.Action(ID_FILE_SAVE)->statusTip(), QStringLiteral("Save the active document"));
    EXPECT_EQ(actions.Action(ID_FILE_SAVE)->toolTip(), QStringLiteral("Save"));
}

// Every text that lupdate finds in the sources has its German translation.
TEST(GermanTranslation, IsComplete)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString copy = folder.filePath(QStringLiteral("zellomir_de.ts"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELLOMIR_SOURCE_DIR "/translations/zellomir_de.ts"), copy));
    QProcess lupdate;
    lupdate.setWorkingDirectory(QStringLiteral(ZELLOMIR_SOURCE_DIR));
    QStringList arguments = {QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-no-obsolete"),
                             QStringLiteral("-tr-function-alias"), QStringLiteral("translate+=Translate"),
                             QStringLiteral("-silent")};
    for (const char* folderName : {"core", "rtf", "spells", "importing", "generator", "qtbridge", "dialogs", "app", "resources"})
        arguments << QString::fromLatin1(folderName);
    arguments << QStringLiteral("-ts") << copy;
    lupdate.start(QStringLiteral(ZELLOMIR_LUPDATE), arguments);
    ASSERT_TRUE(lupdate.waitForFinished(60000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    QFile result(copy);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    const QByteArray ts = result.readAll();
    QStringList untranslated;
    for (qsizetype at = ts.indexOf("type=\"unfinished\""); at >= 0; at = ts.indexOf("type=\"unfinished\"", at + 1)) {
        const qsizetype source = ts.lastIndexOf("<source>", at);
        untranslated << QString::fromUtf8(ts.mid(source, at - source).simplified());
    }
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
