// SPDX-License-Identifier: GPL-3.0-or-later
// The texts the desktop shows before the program runs (menu entry, file types,
// software centre) carry their German beside the English in the installed files.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// Checks that a desktop entry and two XML files in the source tree have German text beside their
// English, and fails with a list of the gaps. Two checkers take the raw bytes of a file and return
// one string for each gap, so an empty list means complete. A file that cannot be opened reads as
// empty bytes, which the tests rule out before they call a checker. The last test feeds both
// checkers small samples with known gaps.
QByteArray readSource(const char* relativePath)
{
    QFile file(QStringLiteral(ZELLOMIR_SOURCE_DIR "/") + QString::fromLatin1(relativePath));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Each listed key must be there in English and in German, neither of them empty.
QStringList missingGermanInDesktopEntry(const QByteArray& entry)
{
    QStringList keys;
    QStringList values;
    for (const QByteArray& line : entry.split('\n')) {
        // A blank line or a group header without "=" gives -1 and a line starting with "=" gives
        // 0, so both are skipped. Keys are gathered whatever group they stand in.
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0 || line.startsWith('#'))
            continue;
        keys << QString::fromUtf8(line.left(equals)).trimmed();
        values << QString::fromUtf8(line.mid(equals + 1)).trimmed();
    }
    const auto valueOf = [&](const QString& key) {
        // Both lists grow together, so one index serves both. The first of duplicate keys counts,
        // and an absent key looks the same as an empty value.
        const qsizetype at = keys.indexOf(key);
        return at < 0 ? QString() : values.at(at);
    };
    QStringList missing;
    for (const char* name : {"Name", "GenericName", "Comment", "Keywords"}) {
        const QString key = QString::fromLatin1(name);
        // A missing English text is reported alone, without a look at its German:
        // "Keywords[de]=k;" with no "Keywords" line yields just "Keywords".
        if (valueOf(key).isEmpty())
            missing << key;
        else if (valueOf(key + QStringLiteral("[de]")).isEmpty())
            missing << key + QStringLiteral("[de]");
    }
    return missing;
}

// Each English element of the translatable names must be followed, as the next
// of these elements under the same parent, by the same element with xml:lang="de".
QStringList missingGermanInXml(const QByteArray& xml, const QStringList& translatable)
{
    struct Text {
        int parent;
        QString name;
        QString language;
        QString text;
    };
    QList<Text> texts;
    QXmlStreamReader reader(xml);
    // Numbers of the open elements that are not translatable, innermost last, with 0 for the
    // document itself. Each such element gets a fresh number, so two lists side by side count as
    // different parents.
    QList<int> open = {0};
    int elements = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        // This pops only what was pushed below: after a translatable element the reader already
        // stands on its end tag, and readNext() has moved past it.
        if (reader.isEndElement())
            open.removeLast();
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        if (!translatable.contains(name)) {
            open.append(++elements);
            continue;
        }
        // The language must be read before the text, because readElementText() moves the reader on
        // to the end tag.
        const QString language = reader.attributes().value(QStringLiteral("xml:lang")).toString();
        // Text inside nested markup is included, and a text of blanks becomes empty, which later
        // counts as no translation.
        const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        texts.append({open.last(), name, language, text});
    }
    if (reader.hasError())
        return {QStringLiteral("not well-formed: ") + reader.errorString()};
    QStringList missing;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const Text& english = texts.at(i);
        if (!english.language.isEmpty())
            continue;
        qsizetype next = i + 1;
        // Texts under other parents are passed over. In "<description><p>A</p></description><r><p
        // xml:lang="de">B</p></r>" A and B have different parents, so the search for A runs off
        // the end and A is reported.
        while (next < texts.size() && texts.at(next).parent != english.parent)
            ++next;
        const bool translated = next < texts.size() && texts.at(next).name == english.name &&
            texts.at(next).language == QStringLiteral("de") && !texts.at(next).text.isEmpty();
        if (!translated)
            missing << english.name + QStringLiteral(": ") + english.text;
    }
    // Without this, a file holding none of the listed elements would pass with nothing checked.
    if (texts.isEmpty())
        missing << QStringLiteral("no translatable text at all");
    return missing;
}

const QStringList metainfoTexts = {QStringLiteral("summary"), QStringLiteral("p"), QStringLiteral("li")};
const QStringList mimeTexts = {QStringLiteral("comment")};

TEST(GermanTranslation, DesktopEntryIsComplete)
{
    const QByteArray entry = readSource("packaging/org.quorvane.Zellomir.desktop");
    ASSERT_FALSE(entry.isEmpty());
    const QStringList missing = missingGermanInDesktopEntry(entry);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
}

TEST(GermanTranslation, FileTypesAndMetainfoAreComplete)
{
    struct Case {
        const char* path;
        const QStringList& translatable;
    };
    for (const Case& file : {Case{"packaging/org.quorvane.Zellomir.xml", mimeTexts},
                             Case{"packaging/org.quorvane.Zellomir.metainfo.xml", metainfoTexts}}) {
        SCOPED_TRACE(file.path);
        const QByteArray xml = readSource(file.path);
        ASSERT_FALSE(xml.isEmpty());
        const QStringList missing = missingGermanInXml(xml, file.translatable);
        EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
    }
}

// The checks themselves find what is missing, so a pass above means something.
TEST(GermanTranslation, ChecksFindWhatIsMissing)
{
    struct DesktopCase {
        const char* entry;
        QStringList missing;
    };
    // The second sample lacks one German line and leaves another empty; both must be reported, in
    // the checker's own key order.
    const QList<DesktopCase> desktopCases = {
        {"Name=A\nName[de]=A\nGenericName=B\nGenericName[de]=B\nComment=C\nComment[de]=C\nKeywords=k;\n"
         "Keywords[de]=k;\n",
         {}},
        {"Name=A\nGenericName=B\nGenericName[de]=B\nComment=C\nComment[de]=\nKeywords=k;\nKeywords[de]=k;\n",
         {QStringLiteral("Name[de]"), QStringLiteral("Comment[de]")}},
        {"Name=A\nName[de]=A\nComment=C\nComment[de]=C\nKeywords[de]=k;\n",
         {QStringLiteral("GenericName"), QStringLiteral("Keywords")}},
    };
    for (const DesktopCase& c : desktopCases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(missingGermanInDesktopEntry(c.entry), c.missing);
    }

    struct XmlCase {
        const char* xml;
        QStringList missing;
    };
    const QList<XmlCase> xmlCases = {
        {"<c><summary>S</summary><summary xml:lang=\"de\">Z</summary><description><p>A</p>"
         "<p xml:lang=\"de\">B</p><ul><li>L</li><li xml:lang=\"de\">M</li></ul></description></c>",
         {}},
        {"<c><summary>S</summary><description><p>A</p><p xml:lang=\"de\">B</p><p>C</p><ul><li>L</li>"
         "<li xml:lang=\"fr\">M</li><li>N</li><li xml:lang=\"de\"> </li></ul></description></c>",
         {QStringLiteral("summary: S"), QStringLiteral("p: C"), QStringLiteral("li: L"), QStringLiteral("li: N")}},
        // A German paragraph in another place does not stand in for this one.
        {"<c><description><p>A</p></description><r><p xml:lang=\"de\">B</p></r></c>", {QStringLiteral("p: A")}},
    };
    for (const XmlCase& c : xmlCases) {
        SCOPED_TRACE(c.xml);
        EXPECT_EQ(missingGermanInXml(c.xml, metainfoTexts), c.missing);
    }
}

}  // namespace
