// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog units: the font-relative measure our dialog layouts are drawn in, turned
// into pixels the way Windows dialog templates are, so the dialogs keep their look.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QSize>

class QWidget;

// A horizontal unit is a quarter of the font's average character width (the width
// of the 52 Latin letters / 52, rounded), a vertical unit an eighth of its height.
// Each value is scaled on its own and rounded, as a dialog template's are, except
// that a control ends no later than its far edge does when scaled: controls that
// meet in units then never overlap by a pixel of rounding.
QRect DialogUnitsToPixels(const QFontMetrics& metrics, int x, int y, int w, int h);
QSize DialogUnitsToPixels(const QFontMetrics& metrics, int w, int h);

// The font our dialogs are laid out in: the application's font at 8 points, the
// nearest thing on every platform to the small dialog font the layouts assume.
QFont DialogFont();

// Gives a dialog the dialog font and a fixed client size of w x h units.
void SetDialogSize(QWidget* dialog, int w, int h);
// Places a control at x, y with size w x h units of its window's font.
void PlaceControl(QWidget* control, int x, int y, int w, int h);
// Moves a top-level window so that its frame is centred on its screen's work area.
void CentreOnScreen(QWidget* window);
