// SPDX-License-Identifier: GPL-3.0-or-later
// CDialogLayout: units to pixels for the window's font, plus each edge's share of
// the room beyond the smallest size.
#include "dialogs/dialoglayout.h"

#include "dialogs/dialogunits.h"
#include "dialogs/updown.h"

#include <QEvent>

#include <algorithm>

namespace {

// Keeps a list of controls with their rectangles in units and turns it into pixel geometry in a
// single pass, Apply. Place and Restart only change the stored values, so nothing moves until
// Apply runs, either by a direct call or through the event filter when the window's size or font
// changes. Each pass starts again from the units, so rounding never builds up over repeated
// resizes.
int Share(CDialogLayout::Follow follow, int room)
{
    switch (follow) {
    case CDialogLayout::Follow::Half: return room / 2;
    case CDialogLayout::Follow::All: return room;
    case CDialogLayout::Follow::None: break;
    }
    return 0;
}

}  // namespace

CDialogLayout::CDialogLayout(QWidget* window, int w, int h, bool resizable)
    : QObject(window), window(window), units(w, h), resizable(resizable)
{
    window->setFont(DialogFont());
    window->installEventFilter(this);
}

void CDialogLayout::Place(QWidget* control, int x, int y, int w, int h, Edges edges)
{
    entries.push_back({control, QRect(x, y, w, h), edges});
}

void CDialogLayout::Restart(int w, int h)
{
    entries.clear();
    units = QSize(w, h);
}

QSize CDialogLayout::SmallestSize() const
{
    return DialogUnitsToPixels(QFontMetrics(window->font()), units.width(), units.height());
}

void CDialogLayout::Apply()
{
    // Sizing the window below can send a resize event back through eventFilter; the flag ends that
    // nested call at once.
    if (applying)
        return;
    applying = true;
    const QFontMetrics metrics(window->font());
    const QSize smallest = SmallestSize();
    if (resizable) {
        window->setMinimumSize(smallest);
        // Only ever enlarges, so a size the user has dragged beyond the smallest is kept.
        window->resize(window->size().expandedTo(smallest));
    } else {
        window->setFixedSize(smallest);
    }
    const int roomX = std::max(0, window->width() - smallest.width());
    const int roomY = std::max(0, window->height() - smallest.height());
    for (const Entry& entry : entries) {
        // The guarded pointer turns null when a control is destroyed, while its entry stays in the
        // list.
        if (!entry.control)
            continue;
        QRect r =
            DialogUnitsToPixels(metrics, entry.units.x(), entry.units.y(), entry.units.width(), entry.units.height());
        // With 100 pixels of room, All on both left and right moves a control by 100, All on right
        // alone widens it by 100.
        r.setCoords(r.left() + Share(entry.edges.left, roomX), r.top() + Share(entry.edges.top, roomY),
                    r.right() + Share(entry.edges.right, roomX), r.bottom() + Share(entry.edges.bottom, roomY));
        entry.control->setGeometry(r);
    }
    // A second pass, because an up-down may stand before its buddy in the list and needs the
    // buddy's final rectangle.
    for (const Entry& entry : entries) {
        if (auto* upDown = qobject_cast<CUpDown*>(entry.control.data()))
            upDown->AttachToBuddy();
    }
    applying = false;
}

bool CDialogLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        Apply();
    return QObject::eventFilter(watched, event);
}
