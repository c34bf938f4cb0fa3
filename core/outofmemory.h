// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a program whose list cannot get the memory it needs: its owner has
// nothing sensible left to do, so it says so and stops.
#pragma once

[[noreturn]] void ListOutOfMemory();
