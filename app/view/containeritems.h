// SPDX-License-Identifier: GPL-3.0-or-later
// IContainerItems: where the view gets the embedded object for a picture it inserts, so
// the view needs nothing else of the document that keeps those objects.
#pragma once

class CZellomirCntrItem;
class QImage;

class IContainerItems {
public:
    virtual CZellomirCntrItem* CreateContainerItem(const QImage& image) = 0;

protected:
    ~IContainerItems() = default;
};
