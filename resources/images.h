// SPDX-License-Identifier: GPL-3.0-or-later
// The program's pictures: the application icon and the toolbar images, compiled
// into the program from resources.qrc.
#pragma once

#include <QIcon>

// Icon 128 at every size that was drawn for it (16 to 256 pixels).
QIcon ApplicationIcon();
// The 16 x 15 toolbar image of that name, with its 32 x 30 drawing for screens of twice
// the density; a null icon for an unknown name.
QIcon ToolbarImage(const char* name);
