// SPDX-License-Identifier: GPL-3.0-or-later
// CStatusIndicators: the status bar's panes: the message pane, which reads "Ready"
// while no prompt is shown, and the CAP, NUM and SCRL panes, lit as the keyboard's
// lock lights are.
//
// Qt tells nothing about the lock keys' state, so the panes read the keyboard
// lights that Linux publishes under /sys/class/leds (inputN::capslock, ::numlock,
// ::scrolllock), which the X server or the compositor keeps in step with the locks.
// Where no such light can be read (no local keyboard, another system), the panes
// stay unlit rather than guess.
#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QStatusBar;

class CStatusIndicators : public QObject {
    Q_OBJECT

public:
    enum Indicator { Caps, Num, Scroll };

    // Adds the four panes to the bar; ledRoot is where the lights are read.
    explicit CStatusIndicators(QStatusBar* bar, const QString& ledRoot = QStringLiteral("/sys/class/leds"));

    // Reads the lights again and lights or clears each pane.
    void Refresh();
    bool IsLit(Indicator indicator) const;
    QLabel* Pane(Indicator indicator) const;
    QLabel* MessagePane() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ReadLight(const QString& name) const;

    QString ledRoot;
    QLabel* messagePane;
    QLabel* panes[3];
};
