// SPDX-License-Identifier: GPL-3.0-or-later
// CGroupFrame: an etched frame whose top line runs through the middle of the title.
#include "dialogs/groupframe.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

#include <algorithm>

namespace {

// The etched line is two pixels wide; one more keeps the controls off it.
constexpr int lineRoom = 3;

}  // namespace

CGroupFrame::CGroupFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent) { UpdateMargins(); }

void CGroupFrame::changeEvent(QEvent* event)
{
    // The group box sets its style's margins on these changes; ours go on top.
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        UpdateMargins();
}

void CGroupFrame::UpdateMargins() { setContentsMargins(lineRoom, fontMetrics().height() + 1, lineRoom, lineRoom); }

QRect CGroupFrame::TitleRect() const
{
    const QFontMetrics metrics = fontMetrics();
    const int indent = metrics.averageCharWidth();
    const QRect band(indent, 0, std::max(0, width() - 2 * indent), metrics.height());
    return style()->itemTextRect(metrics, band, alignment() | Qt::TextShowMnemonic, isEnabled(), title());
}

void CGroupFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int lineTop = fontMetrics().height() / 2;
    qDrawShadeRect(&painter, QRect(0, lineTop, width(), height() - lineTop), palette(), true, 1, 0);
    if (title().isEmpty())
        return;
    const QRect text = TitleRect();
    const int gap = fontMetrics().averageCharWidth() / 2;
    painter.fillRect(text.adjusted(-gap, 0, gap, 0), palette().window());
    style()->drawItemText(&painter, text, alignment() | Qt::TextShowMnemonic, palette(), isEnabled(), title(),
                          QPalette::WindowText);
}
