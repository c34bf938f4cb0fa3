// SPDX-License-Identifier: GPL-3.0-or-later
// The longest the window went without handling events while a command ran: a probe timer
// ticks every 10 ms, and a gap between ticks is the time it waited. Also whether a progress
// dialog came up.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>

class CFreezeProbe : public QObject {
public:
    CFreezeProbe()
    {
        connect(&timer, &QTimer::timeout, this, [this] { longest = std::max(longest, sinceTick.restart()); });
        timer.start(10);
        sinceTick.start();
        qApp->installEventFilter(this);
    }
    ~CFreezeProbe() override { qApp->removeEventFilter(this); }
    qint64 longest = 0;
    bool progressShown = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QProgressDialog*>(watched))
            progressShown = true;
        return false;
    }

private:
    QTimer timer;
    QElapsedTimer sinceTick;
};
