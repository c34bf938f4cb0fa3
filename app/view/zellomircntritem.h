// SPDX-License-Identifier: GPL-3.0-or-later
// CZellomirCntrItem: an object embedded in the results text (a pasted or dropped
// picture), owned by the document. The item names the image resource that the
// text shows in its place.
#pragma once

#include <QImage>
#include <QUrl>

class CZellomirCntrItem {
public:
    CZellomirCntrItem(const QImage& image, const QUrl& name);

    const QImage& Image() const { return image; }
    const QUrl& Name() const { return name; }

private:
    QImage image;
    QUrl name;
};
