// SPDX-License-Identifier: GPL-3.0-or-later
// CPictureHandler: draws the pictures of the results view within a memory budget.
//
// A results document keeps each picture as the bytes it came in, so that Save writes them back
// as they were. The handler decodes a picture only when it is drawn, at no more pixels than it
// is shown at, once however often it occurs, away from the window's thread so that the window
// answers meanwhile (a light frame stands in until it is done), and keeps all decoded pictures
// of a text within kBudget bytes. A picture that would not fit, one of more than kMostPixels (whose decoding would
// hold up the window however small it is shown), or one whose bytes do not decode shows as a
// framed placeholder with its size, and so does a picture of a kind it does not decode (kept as
// a CKeptPicture), with its kind; NotShown() counts them. Pictures pasted as images are drawn
// as they are.
#pragma once

#include <QFutureWatcher>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QSet>
#include <QString>
#include <QTextObjectInterface>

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
    // The number of pictures shown as placeholders since the last Reset.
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
    // The picture decoded at size; a null image while it is decoded, or when it cannot be shown.
    QImage Decoded(QTextDocument* document, const QString& name, QSize size);
    void Refuse(const QString& name);
    void StopDecoding();

    QHash<QString, QSize> naturalSizes;
    QHash<QString, QImage> decoded;  // by name and size
    QHash<QString, QFutureWatcher<QImage>*> decoding;  // by name and size
    QSet<QString> notShown;
    qint64 budget;
    qint64 decodedBytes = 0;
};
