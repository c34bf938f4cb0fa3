// SPDX-License-Identifier: GPL-3.0-or-later
// The RTF reader: the core's parser fills the collected content, which turns its formats into
// QTextCharFormats, equal ones shared, and keeps pictures as their bytes, read only as far as
// their size, or, of a kind the view does not decode, as their whole group; the document is
// touched once, at the end.
#include "app/richtext/rtfreader.h"

#include "app/richtext/keptpicture.h"
#include "app/richtext/rtfcontent.h"
#include "app/richtext/textproperties.h"
#include "rtf/rtfparser.h"
#include "rtf/rtfsink.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QImageReader>
#include <QSet>
#include <QTextDocument>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>

namespace {

// The core's message, spelt out where lupdate finds it.
constexpr const char* notRtfMessage = QT_TRANSLATE_NOOP("CRtfReader", "The file is not a Rich Text Format document.");
static_assert(std::string_view(notRtfMessage) == kNotRtfMessage);

constexpr double kTwipsPerPixel = 15.0;  // at 96 dots per inch
constexpr double kMaxPictureSide = 32767.0;
// The side shown of a picture whose group gives no size.
constexpr double kUnknownPictureSide = 32.0;
// Qt asks the system's font configuration about every family it lays out for the first time,
// a good part of a millisecond for a name the system lacks; a document naming thousands of
// such fonts would stall the window on every page. Past this many of them, the view shows
// the others in its own font; each keeps its name, and Save writes it.
constexpr int kMostMissingFamiliesShown = 32;
// A text goes into a document at about a microsecond a run: one of more runs than this goes in
// as far as a first screen needs, a text of the same format however long always at once.
constexpr std::size_t kMostRunsAtOnce = 100000;
constexpr std::chrono::milliseconds kFirstPart{60};
// A file longer than this takes more than a frame to read: it is read on a thread of its own,
// and its first part, a few screens, goes in as soon as it is read.
constexpr std::size_t kReadOnAThreadFrom = std::size_t(4) << 20;
constexpr std::chrono::milliseconds kFirstPartRead{20};

QString ToQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

class CDocumentSink : public IRtfSink {
public:
    CRtfContent& Content() { return content; }
    // Learns the installed font families now, so that reading asks no font question later.
    void KnowFamilies();

    int AddFormat(const RtfCharFormat& source) override;
    void Text(std::u16string_view text, int format) override { content.AppendText(ToQString(text), format); }
    void EndParagraph(int markFormat) override { content.EndParagraph(markFormat); }
    void EndRow(int markFormat) override
    {
        content.DropTrailingTab();
        content.EndParagraph(markFormat);
    }
    void PageBreak(int markFormat) override
    {
        if (!content.ParagraphIsEmpty())
            content.EndParagraph(markFormat);
    }
    void Picture(const RtfPicture& picture, int format) override;

private:
    // Whether the view is to show text in this family, decided once per name.
    bool ShowsFamily(const QString& family);

    using FormatKey = std::tuple<std::u16string, int, bool, bool, bool, bool, int>;

    CRtfContent content;
    // The parser asks again for formats it saw before its tables changed.
    std::map<FormatKey, int> formats;
    QHash<QString, bool> familiesShown;
    QSet<QString> installedFamilies;  // in lower case; filled on the first family met
    int missingFamiliesShown = 0;
};

void CDocumentSink::KnowFamilies()
{
    if (!installedFamilies.isEmpty())
        return;
    for (const QString& installed : QFontDatabase::families())
        installedFamilies.insert(installed.toLower());
}

bool CDocumentSink::ShowsFamily(const QString& family)
{
    const auto known = familiesShown.constFind(family);
    if (known != familiesShown.constEnd())
        return *known;
    KnowFamilies();
    bool shown = installedFamilies.contains(family.toLower());
    if (!shown && missingFamiliesShown < kMostMissingFamiliesShown) {
        // Qt's substitutes, such as a metric twin for a common font the system lacks.
        ++missingFamiliesShown;
        shown = true;
    }
    familiesShown.insert(family, shown);
    return shown;
}

int CDocumentSink::AddFormat(const RtfCharFormat& source)
{
    const int color = source.hasColor ? source.red << 16 | source.green << 8 | source.blue : -1;
    FormatKey key{std::u16string(source.family),
                  source.halfPoints,
                  source.bold,
                  source.italic,
                  source.underline,
                  source.strike,
                  color};
    const auto known = formats.find(key);
    if (known != formats.end())
        return known->second;
    QTextCharFormat format;
    if (!source.family.empty()) {
        const QString family = ToQString(source.family);
        if (ShowsFamily(family))
            format.setFontFamilies(QStringList{family});
        format.setProperty(TextProperties::kFamilyKey, family);
    }
    format.setFontPointSize(source.halfPoints / 2.0);
    format.setFontWeight(source.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(source.italic);
    format.setFontUnderline(source.underline);
    format.setFontStrikeOut(source.strike);
    if (source.hasColor)
        format.setForeground(QColor(source.red, source.green, source.blue));
    const int index = content.AddFormat(format);
    formats.emplace(std::move(key), index);
    return index;
}

// What the placeholder of a kept picture calls its kind.
QString KindOf(const RtfPicture& picture)
{
    if (!picture.blipKnown)
        return QString();
    switch (picture.blip) {
    case RtfBlip::Png: return QStringLiteral("PNG");
    case RtfBlip::Jpeg: return QStringLiteral("JPEG");
    case RtfBlip::Emf: return QStringLiteral("EMF");
    case RtfBlip::Wmf: return QStringLiteral("WMF");
    case RtfBlip::OS2Metafile: return QStringLiteral("PMM");
    case RtfBlip::MacPict: return QStringLiteral("PICT");
    case RtfBlip::Dib: return QStringLiteral("DIB");
    case RtfBlip::Bitmap: return QStringLiteral("BMP");
    }
    return QString();
}

// A picture's own size in pixels as its group gives it: a metafile's in 0.01 mm.
QSize DeclaredSize(const RtfPicture& picture)
{
    const bool metafile = picture.blipKnown &&
        (picture.blip == RtfBlip::Emf || picture.blip == RtfBlip::Wmf || picture.blip == RtfBlip::OS2Metafile);
    const double pixels = metafile ? 96.0 / 2540.0 : 1.0;
    return QSize(int(std::min(picture.width * pixels, kMaxPictureSide)),
                 int(std::min(picture.height * pixels, kMaxPictureSide)));
}

QString NameOf(const QByteArray& bytes)
{
    // Named after its bytes: the same picture pasted twice, or read into a document that
    // already holds pictures from another file, can never take another picture's place.
    return QStringLiteral("rtfpict:") +
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

void CDocumentSink::Picture(const RtfPicture& picture, int format)
{
    QSize size;
    QByteArray data;
    const bool decodable = !picture.blipKnown || picture.blip == RtfBlip::Png || picture.blip == RtfBlip::Jpeg;
    if (decodable) {
        const char* type = !picture.blipKnown ? nullptr : picture.blip == RtfBlip::Png ? "PNG" : "JPEG";
        data = QByteArray(picture.data.data(), qsizetype(picture.data.size()));
        // Only the header is read here; the view decodes what it shows, and Save writes the bytes.
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, type);
        // Save gives back the bytes only of a PNG or a JPEG: data of another kind, which a group
        // that names none may hold, goes the way of a metafile, and nothing of it is lost.
        const QByteArray kind = picture.blipKnown ? QByteArray() : reader.format();
        if (picture.blipKnown || kind == "png" || kind == "jpeg")
            size = reader.size();
    }
    QVariant resource;
    QString name;
    if (!size.isEmpty()) {
        resource = data;
        name = NameOf(data);
    } else {
        // Any other picture is kept as its group, which Save writes back as it came.
        if (picture.group.empty())
            return;  // cut off by the end of the input
        const QByteArray group(picture.group.data(), qsizetype(picture.group.size()));
        size = DeclaredSize(picture);
        resource = QVariant::fromValue(CKeptPicture{group, KindOf(picture), size});
        name = NameOf(group);
    }
    // The goal size is the size shown, in twips; without it, the picture's own pixels.
    double width = picture.goalWidth > 0 ? picture.goalWidth / kTwipsPerPixel : size.width();
    double height = picture.goalHeight > 0 ? picture.goalHeight / kTwipsPerPixel : size.height();
    if (width <= 0 || height <= 0)
        width = height = kUnknownPictureSide;
    width = std::clamp(width * picture.scaleX / 100.0, 1.0, kMaxPictureSide);
    height = std::clamp(height * picture.scaleY / 100.0, 1.0, kMaxPictureSide);
    content.AppendPicture(resource, name, QSizeF(width, height), format);
}

// Reads a large text on a thread of its own, handing its paragraphs on in parts as they are read,
// so that its first screen goes in while the rest is still being read.
class CReadingThread : public IRtfParts {
public:
    CReadingThread(const QByteArray& bytes, std::size_t start) : bytes(bytes)
    {
        sink.KnowFamilies();
        thread = std::thread([this, start] { Read(start); });
    }
    ~CReadingThread() override
    {
        stopped = true;
        thread.join();
    }

    std::optional<CRtfContent> Next(std::chrono::steady_clock::time_point until, bool& last) override
    {
        std::unique_lock lock(mutex);
        const auto ready = [this] { return !parts.empty(); };
        if (until == std::chrono::steady_clock::time_point::max())
            partReady.wait(lock, ready);
        else if (!partReady.wait_until(lock, until, ready))
            return std::nullopt;
        CRtfContent part = std::move(parts.front());
        parts.pop_front();
        last = parts.empty() && ended;
        return part;
    }

private:
    // A part as long as a few screens, so that the first one comes within a millisecond or two.
    // Once the fill is gone the parser still runs to the end, which the parser cannot be asked
    // to cut short, but nothing more is kept.
    static constexpr std::size_t kPartParagraphs = 2048;

    class CPartingSink : public IRtfSink {
    public:
        CPartingSink(CDocumentSink& sink, CReadingThread& reading) : sink(sink), reading(reading) { }
        int AddFormat(const RtfCharFormat& format) override { return sink.AddFormat(format); }
        void Text(std::u16string_view text, int format) override
        {
            if (!reading.stopped)
                sink.Text(text, format);
        }
        void EndParagraph(int markFormat) override
        {
            if (reading.stopped)
                return;
            sink.EndParagraph(markFormat);
            HandOnEnough();
        }
        void EndRow(int markFormat) override
        {
            if (reading.stopped)
                return;
            sink.EndRow(markFormat);
            HandOnEnough();
        }
        void PageBreak(int markFormat) override
        {
            if (!reading.stopped)
                sink.PageBreak(markFormat);
        }
        void Picture(const RtfPicture& picture, int format) override
        {
            if (!reading.stopped)
                sink.Picture(picture, format);
        }

    private:
        void HandOnEnough()
        {
            if (sink.Content().EndedCount() >= kPartParagraphs)
                reading.HandOn(sink.Content().TakePart(false), false);
        }
        CDocumentSink& sink;
        CReadingThread& reading;
    };

    void Read(std::size_t start)
    {
        const std::string_view input(bytes.constData(), std::size_t(bytes.size()));
        CPartingSink parting(sink, *this);
        ParseRtf(input.substr(start), parting);
        HandOn(sink.Content().TakePart(true), true);
    }

    void HandOn(CRtfContent part, bool last)
    {
        {
            const std::lock_guard lock(mutex);
            parts.push_back(std::move(part));
            ended = last;
        }
        partReady.notify_one();
    }

    const QByteArray bytes;
    CDocumentSink sink;
    std::atomic<bool> stopped = false;  // nobody waits for the text any more
    std::mutex mutex;
    std::condition_variable partReady;
    std::deque<CRtfContent> parts;
    bool ended = false;
    std::thread thread;
};

}  // namespace

RtfReadResult ReadRtf(const QByteArray& bytes, QTextDocument& document)
{
    std::unique_ptr<CRtfFill> fill;
    const RtfReadResult result = ReadRtfStart(bytes, document, fill);
    if (fill)
        fill->FillAll();
    return result;
}

RtfReadResult ReadRtfStart(const QByteArray& bytes, QTextDocument& document, std::unique_ptr<CRtfFill>& rest)
{
    RtfReadResult result;
    const std::string_view input(bytes.constData(), std::size_t(bytes.size()));
    const std::size_t start = FindRtfStart(input);
    if (start == std::string_view::npos) {
        result.error = QCoreApplication::translate("CRtfReader", notRtfMessage);
        return result;
    }
    if (std::size_t(bytes.size()) > kReadOnAThreadFrom) {
        rest = std::make_unique<CRtfFill>(std::make_unique<CReadingThread>(bytes, start), document);
        // The first screen is in when the read returns, however long a busy machine takes to parse it.
        bool done = rest->FillFor(kFirstPartRead);
        while (!done && document.isEmpty())
            done = rest->FillFor(kFirstPartRead);
        if (done)
            rest.reset();
        result.ok = true;
        return result;
    }
    CDocumentSink sink;
    ParseRtf(input.substr(start), sink);
    CRtfContent& content = sink.Content();
    const bool inParts = content.RunCount() > kMostRunsAtOnce;
    rest = std::make_unique<CRtfFill>(std::move(content), document);
    if (rest->FillFor(inParts ? kFirstPart : std::chrono::nanoseconds::max()))
        rest.reset();
    result.ok = true;
    return result;
}
