// SPDX-License-Identifier: GPL-3.0-or-later
// CZellomirCntrItem: an embedded picture and its name in the text.
#include "app/view/zellomircntritem.h"

CZellomirCntrItem::CZellomirCntrItem(const QImage& image, const QUrl& name) : image(image), name(name) { }
