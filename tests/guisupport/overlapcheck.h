// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a window's controls stay clear of each other and of the frames around
// them, told from their geometry alone.
#pragma once

#include <QStringList>

class QWidget;

// One line for each fault among the window's shown child widgets (their own inner
// parts, such as a list's viewport, are not looked at): two controls that overlap,
// a control that reaches outside the window, or a control over a group box that
// is not wholly within the box's contents rectangle, so that it touches or crosses
// the frame line or the title. Empty when there is none.
QStringList OverlapFaults(QWidget* window);
