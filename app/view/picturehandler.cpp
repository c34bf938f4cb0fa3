// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures decoded on demand at their shown size, within the budget, or placeholders.
#include "app/view/picturehandler.h"

#include "app/richtext/keptpicture.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <QTextDocument>
#include <QTextFormat>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A picture of unknown size, and the frame drawn for a missing one.
constexpr int kUnknownSide = 16;

// The threads that decode pictures. Not Qt's global pool: the window's thread hands that one
// work of its own (scaling and converting large images) and waits for it, which would then wait
// behind every picture queued there. One core stays free for the window.
class CDecodingPool : public QThreadPool {
public:
    // On a single core the difference is 0; max lifts it to 1 so that queued pictures still get
    // decoded.
    CDecodingPool() { setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1)); }
};

QThreadPool& DecodingPool()
{
    static CDecodingPool pool;
    return pool;
}

// A picture shown at two sizes has two keys, such as a.png@320x200 and a.png@160x100, and is
// decoded for each. Natural sizes and the sets of refused pictures go by the name alone.
QString KeyOf(const QString& name, QSize size)
{
    return name + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
}

}  // namespace

CPictureHandler::CPictureHandler(QObject* parent, qint64 budget) : QObject(parent), budget(budget) { }

CPictureHandler::~CPictureHandler() { StopDecoding(); }

// Deleting a watcher cuts its finished handler off, so a late result cannot reach the maps. The
// bytes reserved for it stay in decodedBytes, which Reset sets to zero afterwards.
void CPictureHandler::StopDecoding()
{
    // A decoding still under way finishes on its own copy of the bytes; nobody waits for it.
    for (QFutureWatcher<QImage>* watcher : std::as_const(decoding))
        delete watcher;
    decoding.clear();
}

void CPictureHandler::Reset()
{
    // This comes first: a handler running after the count is cleared would subtract its
    // reservation from zero.
    StopDecoding();
    const bool hadRefused = !notShown.isEmpty();
    naturalSizes.clear();
    decoded.clear();
    byLastShown.clear();
    notShown.clear();
    unshowable.clear();
    decodedBytes = 0;
    if (hadRefused)
        emit notShownChanged(0);
}

QSize CPictureHandler::NaturalSize(QTextDocument* document, const QString& name)
{
    const auto known = naturalSizes.constFind(name);
    if (known != naturalSizes.constEnd())
        return *known;
    QSize size;
    const QVariant resource = document->resource(QTextDocument::ImageResource, QUrl(name));
    switch (resource.typeId()) {
    case QMetaType::QImage: size = resource.value<QImage>().size(); break;
    case QMetaType::QPixmap: size = resource.value<QPixmap>().size(); break;
    case QMetaType::QByteArray: {
        // The header says, without decoding anything.
        QByteArray bytes = resource.toByteArray();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        size = QImageReader(&buffer).size();
        break;
    }
    default: break;
    }
    // An invalid size is remembered too, so a picture with an unreadable header is not examined
    // again until Reset.
    naturalSizes.insert(name, size);
    return size;
}

QSizeF CPictureHandler::intrinsicSize(QTextDocument* document, int, const QTextFormat& format)
{
    const QTextImageFormat image = format.toImageFormat();
    const bool hasWidth = image.hasProperty(QTextFormat::ImageWidth);
    const bool hasHeight = image.hasProperty(QTextFormat::ImageHeight);
    if (hasWidth && hasHeight)
        return QSizeF(image.width(), image.height());
    QSizeF natural = NaturalSize(document, image.name());
    if (natural.isEmpty())
        natural = QSizeF(kUnknownSide, kUnknownSide);
    // One side given: the other keeps the picture's proportions.
    if (hasWidth)
        return QSizeF(image.width(), image.width() * natural.height() / natural.width());
    if (hasHeight)
        return QSizeF(image.height() * natural.width() / natural.height(), image.height());
    return natural;
}

void CPictureHandler::Refuse(const QString& name)
{
    // The set counts a name once however often it is drawn, and returning here saves a signal on
    // each repaint.
    if (notShown.contains(name))
        return;
    notShown.insert(name);
    // Told after the frame being drawn, not from inside it.
    QTimer::singleShot(0, this, [this] { emit notShownChanged(NotShown()); });
}

void CPictureHandler::Shown(const QString& name)
{
    if (notShown.remove(name))
        QTimer::singleShot(0, this, [this] { emit notShownChanged(NotShown()); });
}

void CPictureHandler::Release(const QString& key)
{
    // The key must be in decoded, as the iterator is used unchecked. Both maps and the byte count
    // change together here.
    const auto kept = decoded.find(key);
    byLastShown.erase(kept->lastShown);
    decodedBytes -= kept->image.sizeInBytes();
    decoded.erase(kept);
}

bool CPictureHandler::MakeRoom(qint64 bytes)
{
    // Measures first and releases afterwards, so a failed attempt costs no picture. With a budget
    // of 100, 90 in use and 30 wanted, releasing 15 leaves 105, too much; another 10 makes it 95,
    // and the loop stops.
    qint64 freed = 0;
    auto last = byLastShown.begin();
    for (; last != byLastShown.end() && decodedBytes - freed + bytes > budget; ++last) {
        const Kept& kept = decoded[last->second];
        if (kept.frame == frame)
            return false;  // on screen, and so is everything shown after it
        freed += kept.image.sizeInBytes();
    }
    // Running out of entries is not enough: decodings under way count in decodedBytes but are not
    // in byLastShown, so they cannot be released.
    if (decodedBytes - freed + bytes > budget)
        return false;
    // Release erases from byLastShown, so the keys are copied out before the map being walked
    // changes.
    std::vector<QString> released;
    for (auto it = byLastShown.begin(); it != last; ++it)
        released.push_back(it->second);
    for (const QString& key : released)
        Release(key);
    return true;
}

QImage CPictureHandler::Decoded(QTextDocument* document, const QString& name, QSize size)
{
    const QString key = KeyOf(name, size);
    const auto known = decoded.find(key);
    if (known != decoded.end()) {
        // The old use number is the entry's key in byLastShown, so it has to be erased before
        // lastShown is overwritten.
        byLastShown.erase(known->lastShown);
        known->lastShown = ++uses;
        known->frame = frame;
        byLastShown.emplace(known->lastShown, key);
        Shown(name);
        return known->image;
    }
    if (unshowable.contains(name) || decoding.contains(key))
        return QImage();
    const QSize natural = NaturalSize(document, name);
    // The natural size counts here, not the shown one. 8192 by 8192 is exactly the limit and
    // passes; one more column does not. The cast keeps the product from overflowing an int.
    if (qint64(natural.width()) * natural.height() > kMostPixels) {
        unshowable.insert(name);
        Refuse(name);
        return QImage();
    }
    // The budget holds the picture's pixels from the moment its decoding starts.
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    // A picture refused for want of room is not put in unshowable, so a later draw tries again.
    if (bytes > budget || !MakeRoom(bytes)) {
        Refuse(name);
        return QImage();
    }
    decodedBytes += bytes;
    const QByteArray data = document->resource(QTextDocument::ImageResource, QUrl(name)).toByteArray();
    auto* watcher = new QFutureWatcher<QImage>(this);
    decoding.insert(key, watcher);
    // The entry gets the frame it was asked for in, not the one current when decoding ends: if
    // drawing has moved on since, it may be released like any other.
    const quint64 askedIn = frame;
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, key, name, bytes, askedIn] {
        const QImage image = watcher->result();
        decoding.remove(key);
        // The watcher is still emitting its signal, so it cannot be deleted on the spot.
        watcher->deleteLater();
        // The reservation of four bytes a pixel gives way to the true size: 1000 by 500 reserves
        // 2,000,000 bytes, but an image of one byte a pixel then counts 500,000.
        decodedBytes -= bytes;
        if (image.isNull()) {
            unshowable.insert(name);
            Refuse(name);
        } else {
            decodedBytes += qint64(image.sizeInBytes());
            const Kept kept{image, ++uses, askedIn};
            decoded.insert(key, kept);
            byLastShown.emplace(kept.lastShown, key);
        }
        // Sent after a failure too, so that a repaint can replace the light frame with the
        // placeholder.
        emit pictureDecoded();
    });
    // The task captures only copies of the bytes and the size, nothing of the handler or the
    // document, so either may go while it runs.
    watcher->setFuture(QtConcurrent::run(&DecodingPool(), [data, size] {
        QByteArray encoded = data;
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        if (reader.size() != size)
            reader.setScaledSize(size);
        return reader.read();
    }));
    return QImage();
}

void CPictureHandler::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int,
                                 const QTextFormat& format)
{
    // The timer fires once the event loop turns, so all objects drawn in one pass share a frame
    // number. MakeRoom relies on this to spare what is on screen.
    if (!inFrame) {
        inFrame = true;
        ++frame;
        QTimer::singleShot(0, this, [this] { inFrame = false; });
    }
    const QString name = format.toImageFormat().name();
    const QVariant resource = document->resource(QTextDocument::ImageResource, QUrl(name));
    if (resource.typeId() == QMetaType::QImage) {
        painter->drawImage(rect, resource.value<QImage>());
        return;
    }
    if (resource.typeId() == QMetaType::QPixmap) {
        painter->drawPixmap(rect, resource.value<QPixmap>(), QRectF());
        return;
    }
    QSize natural = NaturalSize(document, name);
    QString kind;
    if (resource.metaType() == QMetaType::fromType<CKeptPicture>()) {
        const CKeptPicture kept = resource.value<CKeptPicture>();
        natural = kept.size;
        kind = kept.kind;
        unshowable.insert(name);
        Refuse(name);
    } else if (resource.typeId() == QMetaType::QByteArray && !natural.isEmpty()) {
        // No more pixels than the device shows, and never more than the picture has.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QSize shown(int(std::ceil(rect.width() * ratio)), int(std::ceil(rect.height() * ratio)));
        // At a ratio of 2, a rectangle 100.5 wide asks for 201 pixels; a picture 150 wide limits
        // that to 150. The lower bound of 1 avoids an empty size.
        shown = shown.boundedTo(natural).expandedTo(QSize(1, 1));
        const QImage image = Decoded(document, name, shown);
        if (!image.isNull()) {
            painter->drawImage(rect, image);
            return;
        }
        // A null image means either still decoding or refused; only the key in decoding tells them
        // apart, so it must be built from the same size.
        if (decoding.contains(KeyOf(name, shown))) {
            painter->save();
            painter->setPen(QPen(Qt::lightGray, 0));
            painter->drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
            painter->restore();
            return;
        }
    } else {
        unshowable.insert(name);
        Refuse(name);
    }
    // A placeholder: a frame with the picture's kind, where known, and its own size in it.
    painter->save();
    // A pen of width 0 stays one pixel wide at any scale, and the half-pixel inset keeps the frame
    // inside the rectangle.
    painter->setPen(QPen(painter->pen().color(), 0, Qt::DashLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    QStringList label;
    if (!kind.isEmpty())
        label << kind;
    if (!natural.isEmpty())
        label << QStringLiteral("%1 \u00D7 %2").arg(natural.width()).arg(natural.height());
    if (!label.isEmpty()) {
        // Keeps a label wider than a small picture from running over the text beside it; restore
        // lifts the clip again.
        painter->setClipRect(rect);
        painter->drawText(rect, Qt::AlignCenter, label.join(QLatin1Char(' ')));
    }
    painter->restore();
}
