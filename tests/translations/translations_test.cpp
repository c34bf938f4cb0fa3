// SPDX-License-Identifier: GPL-3.0-or-later
// The program in the user's language, started as the program starts: each case runs
// under the environment that chooses its language (see tests/CMakeLists.txt).
#include "app/commandactions.h"
#include "app/mainframe.h"
#include "app/printing/printcommands.h"
#include "app/printing/printpreviewdlg.h"
#include "app/qtservices.h"
#include "app/translations.h"
#include "app/view/zellomirview.h"
#include "app/zellomirapp.h"
#include "app/zellomirdoc.h"
#include "dialogs/spelleditordlg.h"
#include "importing/importcommand.h"
#include "resources/commandids.h"
#include "resources/spelleditorcontrols.h"
#include "spells/spelllist.h"
#include "support/scriptedservices.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string_view>

namespace {

// Starts the main window, the print preview, the spell list editor and an import under the
// language of the environment, and compares the texts they show with the expected German or
// English. The fixture gives each test a temporary folder with its own settings and a one-spell
// list, and scripted services in place of real dialogs. Translations have to be installed before a
// window is built, so each test does that first, directly or through the shared start method.
// Tests meant for another environment skip themselves. A separate test runs lupdate to find source
// texts that have no German yet.
class TranslationsTest : public testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests can rely on the
    // folder and the settings.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        settings = std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        const std::string list = folder.filePath(QStringLiteral("spellist.qvl")).toStdString();
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before its path is handed to the services.
        std::ofstream(list) << "Tome|Spark|Fire|1|12\n";
        services.AnswerFileDialog(true, list);
    }

    // The menu bar's titles of a main window started as the program starts it.
    QStringList StartAndReadMenuTitles()
    {
        // Texts are looked up when they are created, so a translator installed after Start() would
        // come too late for the menu titles.
        translated = InstallTranslations(QLocale::system().uiLanguages());
        app.Start(services, *settings, CommandLineRequest{});
        QStringList titles;
        for (QAction* popup : app.Frame()->menuBar()->actions()) {
            if (!popup->isSeparator())
                titles << popup->text();
        }
        return titles;
    }

    // Members are destroyed in reverse order: app goes before the services and settings it was
    // started with, and the folder goes last, after QSettings has written its file into it.
    QTemporaryDir folder;
    std::unique_ptr<QSettings> settings;
    CScriptedServices services;
    CZellomirApp app;
    // Set by StartAndReadMenuTitles(), and so meaningful only after that call.
    bool translated = false;
};

TEST_F(TranslationsTest, GermanMainWindow)
{
    // An unset variable reads as empty and skips the test, while "de", "de_DE" and "de:en" all run
    // it.
    if (!qEnvironmentVariable("LANGUAGE").startsWith(QLatin1String("de")))
        GTEST_SKIP() << "runs under LANGUAGE=de";
    // This call must come first: it starts the program, and the frame and the translated flag used
    // below come from it.
    EXPECT_EQ(StartAndReadMenuTitles(),
              QStringList({QStringLiteral("&Datei"), QStringLiteral("&Bearbeiten"), QStringLiteral("&Ansicht"),
                           QStringLiteral("&Generator-Optionen"), QStringLiteral("&Zauber-Editor"),
                           QStringLiteral("&Hilfe")}));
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

// Every label and button of a dialog shows its whole text, whatever its language.
void ExpectTextsFit(QWidget* window)
{
    // The text is copied because remove() changes a string in place. "&" marks an access key and
    // is left out of the measure, so "&Datei" is measured as "Datei". The widths are those of the
    // current layout, so the window should be laid out before the call, and a text that wraps must
    // still fit on one line.
    for (QLabel* label : window->findChildren<QLabel*>()) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_LE(label->fontMetrics().horizontalAdvance(QString(label->text()).remove(QLatin1Char('&'))),
                  label->width());
    }
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_LE(button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&'))),
                  button->width());
    }
}

TEST_F(TranslationsTest, GermanPrintPreviewGivesEveryButtonAnAccessKeyOfItsOwn)
{
    if (!qEnvironmentVariable("LANGUAGE").startsWith(QLatin1String("de")))
        GTEST_SKIP() << "runs under LANGUAGE=de";
    ASSERT_TRUE(InstallTranslations(QLocale::system().uiLanguages()));
    QTextDocument text;
    text.setPlainText(QStringLiteral("Level 1:\nSpark\n").repeated(100));
    CPrintCommands commands;
    // With no parent the dialog belongs to the unique_ptr alone. It is declared after the document
    // and the commands, so it is destroyed before them.
    std::unique_ptr<CPrintPreviewDlg> preview(commands.CreatePreviewDialog(text, nullptr));
    preview->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview.get()));
    // Both views are checked because the keys change with the mode: "z" must be among them with
    // one page and "e" with two.
    for (const bool two : {false, true}) {
        SCOPED_TRACE(two ? "two pages" : "one page");
        preview->SetTwoPages(two);
        QStringList keys;
        for (const QPushButton* button : preview->findChildren<QPushButton*>()) {
            const QString label = button->text();
            // A button without "&" ends the test here; otherwise indexOf() would give -1 and the
            // line below would take the first letter as its key.
            ASSERT_GE(label.indexOf(QLatin1Char('&')), 0) << label.toStdString();
            keys << label.mid(label.indexOf(QLatin1Char('&')) + 1, 1).toLower();
        }
        // removeDuplicates() returns how many entries it dropped, so 0 means that no two buttons
        // share a key. On failure the message shows the list after the duplicates are gone.
        EXPECT_EQ(keys.removeDuplicates(), 0) << keys.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(keys.contains(two ? QStringLiteral("e") : QStringLiteral("z")));
    }
    // Lets layout work left by the last mode change finish before widths are measured. The loop
    // ends with two pages, so that is the view whose texts are measured.
    QCoreApplication::processEvents();
    ExpectTextsFit(preview.get());
}

TEST_F(TranslationsTest, GermanSpellListEditorAndPasteFormats)
{
    if (!qEnvironmentVariable("LANGUAGE").startsWith(QLatin1String("de")))
        GTEST_SKIP() << "runs under LANGUAGE=de";
    ASSERT_TRUE(InstallTranslations(QLocale::system().uiLanguages()));
    CSpellList list;
    list.AddSpellLine("Tome|Spark|Fire|1|12");
    CSpellEditorDlg editor(services);
    QWidget* window = editor.Open(list, TextEncoding::Utf8);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Zauberlisten-Editor"));
    // The controls are found by object name, which does not depend on the language.
    auto* modeBox = window->findChild<QLineEdit*>(ControlName(SpellEditorControl::ModeBox));
    auto* note = window->findChild<QLabel*>(QStringLiteral("refusalNote"));
    ASSERT_NE(modeBox, nullptr);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(modeBox->text(), QStringLiteral("\u00c4ndern"));
    ExpectTextsFit(window);

    // The mode shown in German is still the mode the editor acts on.
    QTest::mouseClick(window->findChild<QPushButton*>(ControlName(SpellEditorControl::ModeButton)), Qt::LeftButton);
    EXPECT_EQ(modeBox->text(), QStringLiteral("Neu"));
    // In the mode for new spells the empty name box makes the editor refuse, so the count below
    // must still be 1.
    QTest::mouseClick(window->findChild<QPushButton*>(ControlName(SpellEditorControl::CommitButton)), Qt::LeftButton);
    EXPECT_EQ(note->text(), QStringLiteral("Nicht hinzugef\u00fcgt: Das Feld Zaubername ist leer."));
    EXPECT_EQ(list.GetSpellCount(0), 1);
    QTest::mouseClick(window->findChild<QPushButton*>(ControlName(SpellEditorControl::ModeButton)), Qt::LeftButton);
    EXPECT_EQ(modeBox->text(), QStringLiteral("\u00c4ndern"));
    // Back in the change mode no row has been selected, so this commit must be refused as well.
    // Only the start of the note is compared.
    QTest::mouseClick(window->findChild<QPushButton*>(ControlName(SpellEditorControl::CommitButton)), Qt::LeftButton);
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("Nicht ge\u00e4ndert: ")));
    EXPECT_LE(note->fontMetrics().horizontalAdvance(note->text()), note->width());
    // Each refusal fits its line in German too, with a long field name in it.
    for (const char* refusal :
         {"Not changed: no spell is loaded; select its row first.", "Not added: the %1 box is empty.",
          "Not stored: a \"|\" in the %1 would split the saved line.",
          "Not stored: this Windows-1252 list cannot hold \"%1\" (U+%2).",
          "Not stored: a Spell Source starting with \"*\" would be saved as a comment.",
          "Not stored: a Spell Source starting with \"%1\" would be read as a mark.",
          "Not changed: only \"!\" or \"#\" in the Special Char marks a spell.",
          "Nothing to change: the boxes show the spell as it is stored."}) {
        SCOPED_TRACE(refusal);
        QString german = QCoreApplication::translate("CSpellEditorDlg", refusal);
        // translate() returns the source text when it finds no translation, so an equal string
        // means the German is missing.
        EXPECT_NE(german, QString::fromUtf8(refusal));
        // "%2" is tested first because a text that holds it also holds "%1", and both have to be
        // filled.
        if (german.contains(QLatin1String("%2")))
            german = german.arg(QStringLiteral("\u0416"), QStringLiteral("0416"));
        else if (german.contains(QLatin1String("%1")))
            german = german.arg(std::string_view(refusal).find("starting") != std::string_view::npos
                                    ? QStringLiteral("#")
                                    : QStringLiteral("Zaubername"));
        EXPECT_LE(note->fontMetrics().horizontalAdvance(german), note->width());
    }
    window->close();

    // Paste Special offers the formats by their German names and pastes by them.
    QMimeData text;
    text.setText(QStringLiteral("Feuerball"));
    EXPECT_EQ(CZellomirView::PasteFormats(&text), QStringList{QStringLiteral("Unformatierter Text")});
    // Translations are already installed above, so the program is started directly and not through
    // StartAndReadMenuTitles(), which would install them again.
    app.Start(services, *settings, CommandLineRequest{});
    CZellomirView* view = app.Frame()->View();
    // The name given here is the one PasteFormats() offered, so this fails if the two methods
    // disagree on the translated name.
    EXPECT_TRUE(view->PasteAs(&text, QStringLiteral("Unformatierter Text")));
    EXPECT_EQ(view->toPlainText(), QStringLiteral("Feuerball"));
    EXPECT_EQ(view->accessibleName(), QStringLiteral("Zentrales Meldungsfeld"));
}

// Scripted boxes and dialogs, with the core's texts translated as the window translates them.
class CTranslatingServices : public CScriptedServices {
public:
    // Both overloads are overridden, because a call to one left out would get the base class's
    // answer and not the Qt translation.
    std::string Translate(const char* context, const char* text) override { return qt.Translate(context, text); }
    std::string Translate(const char* context, const char* text, const char* disambiguation, int n) override
    {
        // The count n selects the plural form, which is what turns "wurde" for 1 into "wurden" for
        // 2.
        return qt.Translate(context, text, disambiguation, n);
    }

private:
    // Used for translation only; message boxes and file dialogs still get their scripted answers
    // from the base class.
    CQtServices qt;
};

TEST_F(TranslationsTest, GermanImportReportAgreesWithItsCount)
{
    if (!qEnvironmentVariable("LANGUAGE").startsWith(QLatin1String("de")))
        GTEST_SKIP() << "runs under LANGUAGE=de";
    ASSERT_TRUE(InstallTranslations(QLocale::system().uiLanguages()));
    // The rows with level 0 are the ones expected to be left out, and the heading counts them
    // against all rows but the header line: with Light and Dark at 0 and Spark at 1 it is 2 of 3.
    const struct {
        const char* csv;
        std::string heading;
    } cases[] = {
        {"name,level\nLight,0\nSpark,1\n", "1 von 2 Zeilen wurde ausgelassen"},
        {"name,level\nLight,0\nDark,0\nSpark,1\n", "2 von 3 Zeilen wurden ausgelassen"},
        {"name,level\nLight,0\nDark,0\nDim,0\nSpark,1\n", "3 von 4 Zeilen wurden ausgelassen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.csv);
        const std::string file = folder.filePath(QStringLiteral("import.csv")).toStdString();
        // Opening the stream empties the file first, so the same name can serve each case, and it
        // is closed again before the import reads it.
        std::ofstream(file) << c.csv;
        // New services for each case keep the messages of earlier cases out of the count below.
        // The answers must be scripted before the import asks for them.
        CTranslatingServices german;
        german.AnswerFileDialog(true, file);
        german.AnswerMessage(MessageAnswer::Ok);
        CSpellList list;
        EXPECT_TRUE(ImportSpellList(list, german).imported);
        // Asserted, not just expected, because the next lines index the first message.
        ASSERT_EQ(german.Messages().size(), 1u);
        // Compares the text before the first comma. Without a comma find() gives npos and the
        // whole message is compared, which then fails.
        EXPECT_EQ(german.Messages()[0].text.substr(0, german.Messages()[0].text.find(',')), c.heading);
        EXPECT_NE(german.Messages()[0].text.find(", weil eine Zauberquelldatei sie nicht aufnehmen kann:\n"),
                  std::string::npos);
    }
}

TEST_F(TranslationsTest, EnglishMainWindowUnderC)
{
    // Only a value that is set and differs from "C" skips the test; an empty or unset LC_ALL lets
    // it run.
    if (!qEnvironmentVariable("LC_ALL").isEmpty() && qEnvironmentVariable("LC_ALL") != QLatin1String("C"))
        GTEST_SKIP() << "runs under LC_ALL=C";
    EXPECT_EQ(
        StartAndReadMenuTitles(),
        QStringList({QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&View"),
                     QStringLiteral("&Generator Options"), QStringLiteral("&Spell Editor"), QStringLiteral("&Help")}));
    // The English texts are those in the sources, so no translation is expected to be installed.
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
    // lupdate rewrites the file it is given, so it works on a copy and the source tree stays
    // unchanged.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELLOMIR_SOURCE_DIR "/translations/zellomir_de.ts"), copy));
    QProcess lupdate;
    lupdate.setWorkingDirectory(QStringLiteral(ZELLOMIR_SOURCE_DIR));
    // Obsolete entries are dropped so that texts no longer in the sources do not count, and the
    // alias makes lupdate collect calls to Translate() as it does those to translate().
    QStringList arguments = {QStringLiteral("-locations"),           QStringLiteral("none"),
                             QStringLiteral("-no-obsolete"),         QStringLiteral("-tr-function-alias"),
                             QStringLiteral("translate+=Translate"), QStringLiteral("-silent")};
    // These folder names are relative to the working directory set above. A folder missing from
    // the list is not scanned, so its texts would go unchecked.
    for (const char* folderName :
         {"core", "rtf", "spells", "importing", "generator", "qtbridge", "dialogs", "app", "resources"})
        arguments << QString::fromLatin1(folderName);
    arguments << QStringLiteral("-ts") << copy;
    lupdate.start(QStringLiteral(ZELLOMIR_LUPDATE), arguments);
    // Fails after 60000 ms, and also when the program could not be started, so the exit code is
    // read only from a finished run.
    ASSERT_TRUE(lupdate.waitForFinished(60000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    QFile result(copy);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    const QByteArray ts = result.readAll();
    QStringList untranslated;
    // lupdate marks a text without a finished translation as unfinished, including those it has
    // just added to the copy. Searching on from at + 1 keeps the loop from finding the same mark
    // again.
    for (qsizetype at = ts.indexOf("type=\"unfinished\""); at >= 0; at = ts.indexOf("type=\"unfinished\"", at + 1)) {
        // The mark sits in the translation tag, which follows the source text of the same message,
        // so the nearest "<source>" before it is the right one. The slice up to the mark is
        // reported with its tags.
        const qsizetype source = ts.lastIndexOf("<source>", at);
        untranslated << QString::fromUtf8(ts.mid(source, at - source).simplified());
    }
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
