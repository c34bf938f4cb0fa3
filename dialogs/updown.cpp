// SPDX-License-Identifier: GPL-3.0-or-later
// CUpDown: steps, wrapping at the limits, the buddy's text and the arrows' input.
#include "dialogs/updown.h"

#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>

namespace {

// Held arrows repeat after a pause, as the platform's spin controls do.
constexpr int firstRepeatDelayMs = 500;
constexpr int repeatIntervalMs = 50;

// What a screen reader meets: a spin button whose two actions are the arrows.
class UpDownAccessible : public QAccessibleWidget {
public:
    explicit UpDownAccessible(CUpDown* upDown) : QAccessibleWidget(upDown, QAccessible::SpinBox) { }

    QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }
    void doAction(const QString& action) override
    {
        // The cast is sound because the factory below makes this interface only for objects
        // matched as CUpDown. Going through Step gives a screen reader's action the same veto,
        // wrapping and signals as a click.
        auto* upDown = static_cast<CUpDown*>(widget());
        if (action == increaseAction())
            upDown->Step(+1);
        else if (action == decreaseAction())
            upDown->Step(-1);
    }
    // The arrow keys step it only while the buddy has the focus.
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* UpDownAccessibleFactory(const QString& className, QObject* object)
{
    // Returning null leaves the object to other factories, so every other widget keeps its usual
    // interface.
    if (className == QLatin1String("CUpDown") && object && object->isWidgetType())
        return new UpDownAccessible(static_cast<CUpDown*>(object));
    return nullptr;
}

}  // namespace

CUpDown::CUpDown(QWidget* parent) : QWidget(parent)
{
    // A function-local static is initialised once, so the factory is installed with the first
    // control and not again for later ones. The comma expression only supplies a value to store.
    static const bool accessibleInstalled = (QAccessible::installFactory(UpDownAccessibleFactory), true);
    Q_UNUSED(accessibleInstalled);
    // The keyboard stays with the buddy; the arrows are worked with the mouse.
    setFocusPolicy(Qt::NoFocus);
}

void CUpDown::SetBuddy(QLineEdit* newBuddy)
{
    // The old buddy is let go first; otherwise its keys would still arrive here, and its
    // destruction would clear the pointers to the new one. Passing null just detaches.
    if (buddy) {
        buddy->removeEventFilter(this);
        disconnect(buddy, &QObject::destroyed, this, nullptr);
    }
    buddy = newBuddy;
    buddyObject = newBuddy;
    if (buddy) {
        buddy->installEventFilter(this);
        // With this as the context object, the connection ends when the up-down itself is
        // destroyed, so the lambda can't run on a dead control.
        connect(buddy, &QObject::destroyed, this, [this] {
            buddy = nullptr;
            buddyObject = nullptr;
        });
    }
}

void CUpDown::AttachToBuddy()
{
    if (!buddy)
        return;
    // Geometry is in parent coordinates, so both widgets need the same parent. For a buddy at x
    // 10, 100 wide, and an up-down 16 wide, the field shrinks to 84, its right() is 93 and the
    // arrows start at 94. Each call narrows the buddy again, so call it once per layout.
    QRect field = buddy->geometry();
    field.setWidth(std::max(0, field.width() - width()));
    buddy->setGeometry(field);
    setGeometry(field.right() + 1, field.top(), width(), field.height());
}

void CUpDown::SetRange(int a, int b)
{
    lower = std::min(a, b);
    upper = std::max(a, b);
    // Only the stored position is pulled into the new range; the buddy's text stays until the next
    // write.
    position = std::clamp(position, lower, upper);
}

void CUpDown::SetPosition(int value)
{
    position = std::clamp(value, lower, upper);
    WriteBuddy();
}

void CUpDown::SetControlId(int id)
{
    controlId = id;
    setObjectName(QString::number(id));
}

void CUpDown::Step(int delta)
{
    const int from = ReadBuddy();
    bool allow = true;
    // The slot's answer is read as soon as emit returns, so a vetoing slot must be connected
    // directly, not queued. A veto leaves the buddy's text untouched.
    emit deltaPos(from, delta, &allow);
    if (!allow)
        return;
    // The sum is taken in a wider type, as from + delta could overflow an int near its limits.
    // Passing a limit lands on the opposite one whatever the excess: in 0..100, a step of +5 from
    // 98 gives 103 and so 0, not 2.
    long long to = static_cast<long long>(from) + delta;
    if (to > upper)
        to = lower;
    else if (to < lower)
        to = upper;
    position = static_cast<int>(to);
    WriteBuddy();
    emit positionChanged(position);
}

int CUpDown::ReadBuddy()
{
    // What the user typed counts as the current position, so a step goes on from it. Empty,
    // non-numeric or out-of-range text is ignored and the last position stands.
    if (buddy) {
        bool ok = false;
        const int shown = buddy->text().trimmed().toInt(&ok);
        if (ok && shown >= lower && shown <= upper)
            position = shown;
    }
    return position;
}

void CUpDown::WriteBuddy()
{
    // Plain digits: a group separator would make the text unreadable as a number.
    if (buddy)
        buddy->setText(QString::number(position));
}

bool CUpDown::HandleKey(QKeyEvent* event)
{
    // Shift is not in the mask, so Shift with an arrow key still steps. Returning false passes the
    // key on to the line edit; true consumes it.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (event->key() == Qt::Key_Up) {
        Step(+1);
        return true;
    }
    if (event->key() == Qt::Key_Down) {
        Step(-1);
        return true;
    }
    return false;
}

bool CUpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == buddyObject && event->type() == QEvent::KeyPress && isEnabled())
        return HandleKey(static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

CUpDown::Arrow CUpDown::ArrowAt(const QPoint& point) const
{
    if (!rect().contains(point))
        return Arrow::None;
    return point.y() < height() / 2 ? Arrow::Up : Arrow::Down;
}

QRect CUpDown::ArrowRect(Arrow arrow) const
{
    // With an odd height the lower arrow gets the spare pixel: a height of 23 gives 11 rows up and
    // 12 down. ArrowAt splits at the same row, so painting and hit testing agree.
    const int half = height() / 2;
    return arrow == Arrow::Up ? QRect(0, 0, width(), half) : QRect(0, half, width(), height() - half);
}

void CUpDown::mousePressEvent(QMouseEvent* event)
{
    const Arrow arrow = event->button() == Qt::LeftButton ? ArrowAt(event->position().toPoint()) : Arrow::None;
    if (arrow == Arrow::None) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The buddy takes the focus before the step, so a field that had it is left
    // first and the step starts from what that leaving put into the buddy.
    if (buddy)
        buddy->setFocus(Qt::MouseFocusReason);
    pressed = arrow;
    pointerInside = true;
    update();
    Step(arrow == Arrow::Up ? +1 : -1);
    // Slots run by Step may open a box with its own event loop, and the press can end in there.
    // Starting the timer regardless would then repeat with no arrow held.
    if (pressed != Arrow::None)
        repeatTimer.start(firstRepeatDelayMs, this);
}

void CUpDown::mouseMoveEvent(QMouseEvent* event)
{
    if (pressed == Arrow::None)
        return;
    // Leaving the pressed arrow only pauses the repeat and raises the button; coming back resumes
    // it, since pressed is kept until StopPressing.
    const bool inside = ArrowRect(pressed).contains(event->position().toPoint());
    if (inside != pointerInside) {
        pointerInside = inside;
        update();
    }
}

void CUpDown::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        StopPressing();
}

void CUpDown::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != repeatTimer.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    // A box that opened over the dialog may have taken the release: stop repeating.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton) || !isActiveWindow() || !isEnabled()) {
        StopPressing();
        return;
    }
    // This replaces the longer first delay with the short interval. It comes before Step so that,
    // if the step's slots lead to StopPressing, the timer stays stopped.
    repeatTimer.start(repeatIntervalMs, this);
    if (pointerInside)
        Step(pressed == Arrow::Up ? +1 : -1);
}

void CUpDown::StopPressing()
{
    repeatTimer.stop();
    if (pressed != Arrow::None) {
        pressed = Arrow::None;
        update();
    }
}

void CUpDown::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (Arrow arrow : {Arrow::Up, Arrow::Down}) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = ArrowRect(arrow);
        const bool down = pressed == arrow && pointerInside;
        button.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
        QStyleOption mark;
        mark.initFrom(this);
        mark.rect = button.rect.adjusted(1, 1, -1, -1);
        style()->drawPrimitive(arrow == Arrow::Up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &mark,
                               &painter, this);
    }
}

QSize CUpDown::sizeHint() const { return {16, 22}; }
