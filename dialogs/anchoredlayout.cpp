// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog-unit rectangles that follow a growing window's right and bottom edges.
#include "dialogs/anchoredlayout.h"

#include "dialogs/dialogunits.h"

#include <QWidget>

#include <algorithm>

// Keeps each control's rectangle in dialog units and turns it into pixels anew on each layout
// pass, so a changed font needs no stored pixels updated. The smallest size, worked out from the
// parent widget's font, is also the preferred one; what the window has beyond it is the extra room
// that the anchors hand out. The layout owns the items it holds, but not their widgets.
CAnchoredLayout::CAnchoredLayout(QWidget* window, int w, int h) : QLayout(window), baseUnits(w, h)
{
    setContentsMargins(0, 0, 0, 0);
}

CAnchoredLayout::~CAnchoredLayout()
{
    for (const Entry& entry : entries)
        delete entry.item;
}

// The control is not given a parent here; it must already be a child of the window, whose
// coordinates setGeometry uses.
void CAnchoredLayout::Add(QWidget* control, int x, int y, int w, int h, int anchors)
{
    entries.append({new QWidgetItem(control), QRect(x, y, w, h), anchors});
    invalidate();
}

void CAnchoredLayout::addItem(QLayoutItem* item)
{
    // An item given without a rectangle (through addWidget) is left where it is.
    entries.append({item, QRect(), Fixed});
}

int CAnchoredLayout::count() const
{
    return static_cast<int>(entries.size());
}

QLayoutItem* CAnchoredLayout::itemAt(int index) const
{
    return index >= 0 && index < entries.size() ? entries[index].item : nullptr;
}

QLayoutItem* CAnchoredLayout::takeAt(int index)
{
    if (index < 0 || index >= entries.size())
        return nullptr;
    // The item now belongs to the caller; the destructor no longer deletes it.
    return entries.takeAt(index).item;
}

QSize CAnchoredLayout::sizeHint() const
{
    return minimumSize();
}

QSize CAnchoredLayout::minimumSize() const
{
    return DialogUnitsToPixels(QFontMetrics(parentWidget()->font()), baseUnits.width(), baseUnits.height());
}

Qt::Orientations CAnchoredLayout::expandingDirections() const
{
    return Qt::Horizontal | Qt::Vertical;
}

void CAnchoredLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QFontMetrics metrics(parentWidget()->font());
    const QSize base = minimumSize();
    // Never negative, so a window below its smallest size leaves the controls at their template
    // places instead of pulling them inwards.
    const int extraWidth = std::max(0, rect.width() - base.width());
    const int extraHeight = std::max(0, rect.height() - base.height());
    for (const Entry& entry : entries) {
        // A rectangle with neither width nor height counts as none, so a control added as 0 x 0 is
        // not placed either.
        if (entry.units.isNull())
            continue;
        QRect place = DialogUnitsToPixels(metrics, entry.units.x(), entry.units.y(), entry.units.width(),
                                          entry.units.height());
        if (entry.anchors & MovesRight)
            place.translate(extraWidth, 0);
        // With 100 extra pixels, growing keeps the left edge and adds 100 to the width; together
        // with MovesRight the right edge would travel 200.
        if (entry.anchors & GrowsRight)
            place.setWidth(place.width() + extraWidth);
        if (entry.anchors & MovesDown)
            place.translate(0, extraHeight);
        if (entry.anchors & GrowsDown)
            place.setHeight(place.height() + extraHeight);
        // The widget itself, not its item: an item would shrink a box to its size hint.
        if (QWidget* control = entry.item->widget())
            control->setGeometry(place.translated(rect.topLeft()));
    }
}
