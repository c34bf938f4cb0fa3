// SPDX-License-Identifier: GPL-3.0-or-later
// CLevelButton: the highlighted pressed look and the accessible name and state.
#include "dialogs/levelbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

QString StateText(bool on) { return on ? CLevelButton::tr("on") : CLevelButton::tr("off"); }

}  // namespace

CLevelButton::CLevelButton(int level, const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    setCheckable(true);
    setAccessibleName(tr("Level %1").arg(level));
    setAccessibleDescription(StateText(false));
    connect(this, &QAbstractButton::toggled, this, [this](bool on) { setAccessibleDescription(StateText(on)); });
}

void CLevelButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (isChecked()) {
        // Styles draw a button's face from Button (some from Light when it is
        // checked) and its caption in ButtonText: give them the highlight pair.
        const QColor face = option.palette.color(QPalette::Highlight);
        const QColor caption = option.palette.color(QPalette::HighlightedText);
        option.palette.setColor(QPalette::Button, face);
        option.palette.setColor(QPalette::Light, face);
        option.palette.setColor(QPalette::ButtonText, caption);
        // Beneath the face: where a style dithers a checked face, the gaps show
        // the highlight too instead of the window behind the button.
        painter.fillRect(option.rect.adjusted(2, 2, -2, -2), face);
    }
    painter.drawControl(QStyle::CE_PushButton, option);
}
