// SPDX-License-Identifier: GPL-3.0-or-later
// Who made the programs and under which licence, as both say it in --version and the About box.
#pragma once

inline constexpr char programCopyright[] = "Copyright (C) 2026 The Quorvane developers";
inline constexpr char programLicence[] =
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";
inline constexpr char programHomePage[] = ZELLOMIR_HOMEPAGE;
