// SPDX-License-Identifier: GPL-3.0-or-later
// The overlap check: controls as rectangles in the window's coordinates, group
// boxes as the room their frame line and title leave inside them.
#include "guisupport/overlapcheck.h"

#include <QGroupBox>
#include <QWidget>

#include <vector>

namespace {

// Finds layout faults in two stages. Collect walks the child widgets down from the window and
// sorts them into two flat lists, controls and group boxes, with their rectangles moved into the
// window's coordinates so that widgets of different parents can be compared directly.
// OverlapFaults then tests the lists in three passes and words each fault through Describe and
// Rect. The window must be shown first: hidden widgets are skipped, so an unshown one yields no
// faults.
struct Control {
    QWidget* widget;
    QRect rect;  // in the window's coordinates
};

struct Frame {
    QGroupBox* box;
    QRect outline;  // the whole box, in the window's coordinates
    QRect clear;    // its contents rectangle: inside the frame line, below the title
};

QString Describe(const QWidget* widget)
{
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        text += QStringLiteral(" #") + widget->objectName();
    if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        text += QStringLiteral(" \"") + box->title() + QLatin1Char('"');
    return text;
}

QString Rect(const QRect& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

void Collect(QWidget* parent, const QPoint& offset, std::vector<Control>& controls, std::vector<Frame>& frames)
{
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow() || !widget->isVisible())
            continue;
        // geometry() counts from the parent, so the offset has to be added: a button at (5,30) in
        // a box at (10,20) lands at (15,50).
        const QRect rect = widget->geometry().translated(offset);
        if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            frames.push_back({box, rect, box->contentsRect().translated(rect.topLeft())});
            Collect(box, rect.topLeft(), controls, frames);
        } else {
            controls.push_back({widget, rect});
        }
    }
}

}  // namespace

QStringList OverlapFaults(QWidget* window)
{
    std::vector<Control> controls;
    std::vector<Frame> frames;
    Collect(window, QPoint(), controls, frames);

    QStringList faults;
    const QRect inside = window->rect();
    for (const Control& c : controls) {
        if (!inside.contains(c.rect))
            faults << Describe(c.widget) + QLatin1Char(' ') + Rect(c.rect) +
                    QStringLiteral(" reaches outside the window");
    }
    for (size_t a = 0; a < controls.size(); ++a) {
        // Starting past a reports a pair once and never sets a control against itself. Rectangles
        // that merely meet do not intersect: one at x 0 of width 10 ends at pixel 9, and its
        // neighbour may start at 10.
        for (size_t b = a + 1; b < controls.size(); ++b) {
            if (controls[a].rect.intersects(controls[b].rect))
                faults << Describe(controls[a].widget) + QLatin1Char(' ') + Rect(controls[a].rect) +
                        QStringLiteral(" overlaps ") + Describe(controls[b].widget) + QLatin1Char(' ') +
                        Rect(controls[b].rect);
        }
    }
    for (const Frame& f : frames) {
        for (const Control& c : controls) {
            // A control wholly outside the box fails the first test and one wholly inside the
            // clear room fails the second; what is left lies on the frame line or the title.
            if (c.rect.intersects(f.outline) && !f.clear.contains(c.rect))
                faults << Describe(c.widget) + QLatin1Char(' ') + Rect(c.rect) +
                        QStringLiteral(" touches the frame of ") + Describe(f.box) + QStringLiteral(", clear inside ") +
                        Rect(f.clear);
        }
    }
    return faults;
}
