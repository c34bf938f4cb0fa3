// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog units to pixels, the dialog font and centring a window on its screen.
#include "dialogs/dialogunits.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// Derives two base values from a font's metrics and scales unit rectangles by them, for whole
// dialogs and for single controls. The result depends on the font at the time of the call, so
// SetDialogSize sets the font before it measures, and a later font change needs a new call.
struct BaseUnits {
    int x;
    int y;
};

BaseUnits BaseUnitsOf(const QFontMetrics& metrics)
{
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Rounds to nearest in integers: 340 pixels for the 52 letters give 340 / 26 = 13, then 14 / 2
    // = 7.
    return {(letters / 26 + 1) / 2, metrics.height()};
}

// value * numerator / denominator rounded to the nearest integer, halves away from 0.
int ScaleRounded(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    // Division truncates towards zero, so a negative product is negated first: -14 / 4 becomes
    // -((14 + 2) / 4) = -4.
    return static_cast<int>(product >= 0 ? (product + half) / denominator : -((-product + half) / denominator));
}

}  // namespace

QRect DialogUnitsToPixels(const QFontMetrics& metrics, int x, int y, int w, int h)
{
    const BaseUnits base = BaseUnitsOf(metrics);
    const int left = ScaleRounded(x, base.x, 4);
    const int top = ScaleRounded(y, base.y, 8);
    // With a base of 7, x = 2 and w = 1 give left 4 and a scaled width of 2, but the far edge is
    // at 5, so the width is 1.
    const int width = std::min(ScaleRounded(w, base.x, 4), ScaleRounded(x + w, base.x, 4) - left);
    const int height = std::min(ScaleRounded(h, base.y, 8), ScaleRounded(y + h, base.y, 8) - top);
    return QRect(left, top, width, height);
}

QSize DialogUnitsToPixels(const QFontMetrics& metrics, int w, int h)
{
    return DialogUnitsToPixels(metrics, 0, 0, w, h).size();
}

QFont DialogFont()
{
    QFont font = QApplication::font();
    font.setPointSize(8);
    return font;
}

void SetDialogSize(QWidget* dialog, int w, int h)
{
    dialog->setFont(DialogFont());
    dialog->setFixedSize(DialogUnitsToPixels(dialog->fontMetrics(), w, h));
}

void PlaceControl(QWidget* control, int x, int y, int w, int h)
{
    // Measures the window's font, not the control's own, so all controls share one grid.
    control->setGeometry(DialogUnitsToPixels(QFontMetrics(control->window()->font()), x, y, w, h));
}

void CentreOnScreen(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Before the first show the frame is unknown; its size is then the client size.
    const QSize frame = window->frameGeometry().size().expandedTo(window->size());
    // The area's origin is added because a screen need not start at 0, 0.
    window->move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
}
