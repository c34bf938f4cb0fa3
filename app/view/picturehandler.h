// SPDX-License-Identifier: GPL-3.0-or-later
// CPictureHandler: draws the pictures of the results view within a memory budget.
//
// A results document keeps each picture as the bytes it came in, so that Save writes them back
// as they were. The handler decodes a picture only when it is drawn, at no more pixels than it
// is shown at, once however often it occurs, away from the window's thread so that the window
// answers meanwhile (a light frame stands in until it is done), and keeps all decoded pictures
// of a text within kBudget bytes: a picture that needs room takes it from those shown least
// recently, never from those on screen, and is decoded again when it comes back into view. A
// picture that does not fit beside those on screen, one of more than kMostPixels (whose decoding would
// hold up the window however small it is shown), or one whose bytes do not decode shows as a
// framed placeholder with its size, and so does a picture of a kind it does not decode (kept as
// a CKeptPicture), with its kind; NotShown() counts them. Pictures pasted as images are drawn
// as they are.
#pragma once

#include <QFutureWatcher>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>
#include <QTextObjectInterface>

#include <map>

class QTextDocument;

class CPictureHandler : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    static constexpr qint64 kBudget = qint64(256) << 20;
    static constexpr qint64 kMostPixels = qint64(64) << 20;

    explicit CPictureHandler(QObject* parent = nullptr, qint64 budget = kBudget);
    ~CPictureHandler() override;

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

    // Forgets every decoded picture, for a text of its own.
    void Reset();
    // The number of pictures shown as placeholders: those that cannot be shown, and those that
    // did not fit and have not been shown since.
    int NotShown() const { return int(notShown.size()); }
    qint64 DecodedBytes() const { return decodedBytes; }
    // True while pictures are being decoded for the next frames.
    bool IsDecoding() const { return !decoding.isEmpty(); }

signals:
    void notShownChanged(int count);
    // A picture is decoded and can be drawn.
    void pictureDecoded();

private:
    QSize NaturalSize(QTextDocument* document, const QString& name);
    struct Kept {
        QImage image;
        quint64 lastShown = 0;  // the use it was last drawn in; the order of releasing
        quint64 frame = 0;      // the frame it was last drawn in
    };

    // The picture decoded at size; a null image while it is decoded, or when it cannot be shown.
    QImage Decoded(QTextDocument* document, const QString& name, QSize size);
    // Releases the decodings shown least recently, none of this frame, until bytes more fit;
    // false, releasing none, when they cannot.
    bool MakeRoom(qint64 bytes);
    void Refuse(const QString& name);
    // Shown now: no longer counted as not shown.
    void Shown(const QString& name);
    void Release(const QString& key);
    void StopDecoding();

    QHash<QString, QSize> naturalSizes;
    QHash<QString, Kept> decoded;                      // by name and size
    std::map<quint64, QString> byLastShown;            // keys of decoded, least recently shown first
    QHash<QString, QFutureWatcher<QImage>*> decoding;  // by name and size
    QSet<QString> notShown;
    QSet<QString> unshowable;  // damaged, too large in pixels, or of a kind not decoded
    qint64 budget;
    qint64 decodedBytes = 0;
    quint64 uses = 0;
    // A frame is what is drawn before the event loop turns again: what the window shows at once.
    quint64 frame = 0;
    bool inFrame = false;
};
