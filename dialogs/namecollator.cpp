// SPDX-License-Identifier: GPL-3.0-or-later
// The collator behind every sorted list of names in the dialogs.
#include "dialogs/namecollator.h"

#include <QLocale>

QCollator NameCollator()
{
    QLocale locale;
    // Qt gives the C locale (LANG=C, C.UTF-8, POSIX) no collation: its sort keys
    // are the bytes, whatever the case setting, so "apple" would follow "Zap". The
    // root order, which English uses, stands in for it there.
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    return collator;
}
