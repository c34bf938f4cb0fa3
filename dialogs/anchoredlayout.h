// SPDX-License-Identifier: GPL-3.0-or-later
// CAnchoredLayout: places each control at its rectangle in dialog units, exactly
// where a fixed-size template would, and lets a window grow from that first size:
// a control may move with the window's right or bottom edge, or stretch to follow it.
#pragma once

#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>

class CAnchoredLayout : public QLayout {
public:
    enum Anchor { Fixed = 0, MovesRight = 1, GrowsRight = 2, MovesDown = 4, GrowsDown = 8 };

    // window: the widget laid out; w x h: its smallest size, in dialog units.
    CAnchoredLayout(QWidget* window, int w, int h);
    ~CAnchoredLayout() override;

    void Add(QWidget* control, int x, int y, int w, int h, int anchors);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Entry {
        QLayoutItem* item;
        QRect units;
        int anchors;
    };
    QList<Entry> entries;
    QSize baseUnits;
};
