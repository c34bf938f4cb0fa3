// SPDX-License-Identifier: GPL-3.0-or-later
// Accelerators 128 (the main window's keys) and 6 (the keys while an object is
// active in place): key text as users read it, the Qt key, and the command id.
#pragma once

#include <QKeyCombination>
#include <span>

struct AcceleratorEntry {
    const char* keys;
    QKeyCombination key;
    int id;
};

std::span<const AcceleratorEntry> MainAccelerators();
std::span<const AcceleratorEntry> InPlaceAccelerators();
// Keys that Linux users expect beside accelerators 128; the menus keep showing the
// keys their labels name, so these work without a menu entry of their own.
std::span<const AcceleratorEntry> StandardKeys();
