// SPDX-License-Identifier: GPL-3.0-or-later
// A list that cannot get the memory it needs fails as any allocation does, with
// std::bad_alloc: the tool answers it with its error status and message, the
// program ends on it.
#pragma once

[[noreturn]] void ListOutOfMemory();
