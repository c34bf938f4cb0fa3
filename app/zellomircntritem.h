// CZellomirCntrItem: an object embedded in the results text (a pasted or dropped
// picture). The item names the image resource that the text shows in its place.
#pragma once

#include <QImage>
#include <QUrl>

class CZellomirDoc;

class CZellomirCntrItem {
public:
    CZellomirCntrItem(const QImage& image, const QUrl& name, CZellomirDoc* document);

    const QImage& Image() const { return image; }
    const QUrl& Name() const { return name; }
    CZellomirDoc* Document() const { return document; }

private:
    QImage image;
    QUrl name;
    CZellomirDoc* document;
};
