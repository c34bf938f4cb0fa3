// SPDX-License-Identifier: GPL-3.0-or-later
// CGroupFrame: a group box drawn as our dialog layouts assume one: the title sits
// on the frame's top line, so a control placed below the title is clear of the
// frame in every style (some styles draw the line beneath the title instead).
#pragma once

#include <QGroupBox>

class CGroupFrame : public QGroupBox {
    Q_OBJECT

public:
    explicit CGroupFrame(const QString& title, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The contents rectangle: inside the frame line and below the title.
    void UpdateMargins();
    QRect TitleRect() const;
};
