// SPDX-License-Identifier: GPL-3.0-or-later
// CUpDown: a pair of arrows that steps a number shown in a buddy line edit, the
// stand-alone up-down control that Qt lacks (QSpinBox fuses the field and arrows).
#pragma once

#include <QBasicTimer>
#include <QLineEdit>
#include <QWidget>

class CUpDown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int controlId READ ControlId WRITE SetControlId)

public:
    explicit CUpDown(QWidget* parent = nullptr);

    // The buddy shows the number. The up-down answers the Up and Down keys while the
    // buddy has the focus, and a click on an arrow gives the buddy the focus first.
    void SetBuddy(QLineEdit* buddy);
    QLineEdit* Buddy() const { return buddy; }
    // Narrows the buddy by the up-down's width and sits in the space freed at its
    // right, as tall as the buddy, so the pair fills the buddy's old rectangle.
    void AttachToBuddy();

    // Limits in either order; the up arrow moves towards the larger one.
    void SetRange(int lower, int upper);
    int Lower() const { return lower; }
    int Upper() const { return upper; }
    int Position() const { return position; }
    // Moves to value (held within the range) and shows it in the buddy; no signal.
    void SetPosition(int value);

    // The template id; also the object name, so that tests find the control by it.
    int ControlId() const { return controlId; }
    void SetControlId(int id);

    // One step as an arrow gives it: +1 up, -1 down.
    void Step(int delta);

signals:
    // Before a step: position is the number the buddy shows (or the last position
    // when the buddy shows no number within the range); a slot may veto the step.
    void deltaPos(int position, int delta, bool* allow);
    // After a step, with the new position.
    void positionChanged(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override;

private:
    enum class Arrow { None, Up, Down };

    bool HandleKey(QKeyEvent* event);
    int ReadBuddy();
    void WriteBuddy();
    Arrow ArrowAt(const QPoint& point) const;
    QRect ArrowRect(Arrow arrow) const;
    void StopPressing();

    QLineEdit* buddy = nullptr;
    // The buddy as the plain object that events name: events still reach the
    // filter while the buddy is being destroyed, when it is no longer a QLineEdit.
    QObject* buddyObject = nullptr;
    int lower = 0;
    int upper = 100;
    int position = 0;
    int controlId = 0;
    Arrow pressed = Arrow::None;
    bool pointerInside = false;
    QBasicTimer repeatTimer;
};
