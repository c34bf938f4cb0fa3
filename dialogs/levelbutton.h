// SPDX-License-Identifier: GPL-3.0-or-later
// CLevelButton: a level's on/off switch in the levels dialog, a push button that
// stays pressed while the level is on. Pressed, it takes the palette's highlight
// colour, so that on and off tell apart at a glance in every style and palette,
// and a screen reader hears "Level N" with "on" or "off".
#pragma once

#include <QPushButton>

class CLevelButton : public QPushButton {
    Q_OBJECT

public:
    // level: the spell level 1..10 it switches; text: its caption with mnemonic.
    CLevelButton(int level, const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
