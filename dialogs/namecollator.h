// SPDX-License-Identifier: GPL-3.0-or-later
// How the dialogs order names (sources, types, spells) for a person: ignoring
// case, digits by their value ("AP 29" before "AP 102"), in the user's locale.
#pragma once

#include <QCollator>

QCollator NameCollator();
