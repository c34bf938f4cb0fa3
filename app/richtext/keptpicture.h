// SPDX-License-Identifier: GPL-3.0-or-later
// CKeptPicture: a picture the view does not decode (a metafile, a device-independent bitmap,
// data that is no picture it knows), held as a document resource in the RTF group it was read
// as, so that Save writes it back unchanged and copies inside the view carry it along. The
// view shows it framed, with its kind and size.
#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QSize>
#include <QString>

struct CKeptPicture {
    QByteArray group;  // braces included
    QString kind;      // such as "WMF"; empty when the group does not say
    QSize size;        // in pixels; empty when the group does not say
};

Q_DECLARE_METATYPE(CKeptPicture)
