// SPDX-License-Identifier: GPL-3.0-or-later
// zellomir: the Quorvane program.
#include "app/zellomirapp.h"

int main(int argc, char** argv) { return CZellomirApp().Run(argc, argv); }
