// SPDX-License-Identifier: GPL-3.0-or-later
// CDialogLayout: a dialog's controls placed from rectangles in dialog units, and
// placed again whenever the window's font or size changes, so that a larger font
// gives a larger dialog with nothing out of place. The window's client area is a
// given size in units at its smallest; in a window that may grow, each edge of a
// control follows the extra room by none, half or all of it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <vector>

class CDialogLayout : public QObject {
public:
    enum class Follow { None, Half, All };
    struct Edges {
        Follow left = Follow::None;
        Follow top = Follow::None;
        Follow right = Follow::None;
        Follow bottom = Follow::None;
    };

    // Gives the window the dialog font; w x h units is its client size (fixed) or
    // its smallest client size (resizable).
    CDialogLayout(QWidget* window, int w, int h, bool resizable);

    // A control at x, y with size w x h units. An up-down placed here attaches to
    // its buddy after every placing, as the buddy's rectangle is laid out in full.
    void Place(QWidget* control, int x, int y, int w, int h, Edges edges);
    void Place(QWidget* control, int x, int y, int w, int h) { Place(control, x, y, w, h, Edges()); }
    // Forgets every control and takes a new smallest size.
    void Restart(int w, int h);
    // The smallest client size in pixels for the window's font.
    QSize SmallestSize() const;
    // Places everything for the window's present size and font.
    void Apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> control;
        QRect units;
        Edges edges;
    };

    QWidget* window;
    QSize units;
    bool resizable;
    bool applying = false;
    std::vector<Entry> entries;
};
