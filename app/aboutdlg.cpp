// SPDX-License-Identifier: GPL-3.0-or-later
// The About box, laid out in dialog units like the program's other dialogs.
#include "app/aboutdlg.h"

#include <QLabel>
#include <QPushButton>

#include "dialogs/dialogunits.h"
#include "resources/images.h"

namespace {

QLabel* AddText(QDialog* dialog, const QString& text, int x, int y, int w, int h)
{
    auto* label = new QLabel(text, dialog);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceControl(label, x, y, w, h);
    return label;
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(tr("About Zellomire"));
    SetDialogSize(this, 212, 151);

    // An icon keeps its own size, as an icon control does; only its place is in units.
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(ApplicationIcon().pixmap(32, 32));
    icon->setGeometry(QRect(DialogUnitsToPixels(fontMetrics(), 10, 10, 0, 0).topLeft(), QSize(32, 32)));

    AddText(this, tr("Quorvane v2.0"), 40, 10, 150, 10)->setObjectName(QStringLiteral("title"));
    AddText(this,
            tr("Random spell lists for level-based role-playing games: pick the levels, the books "
               "and the spell types, and let the dice choose."),
            40, 24, 165, 32);
    AddText(this, tr("Made by the Quorvane developers."), 60, 67, 145, 10);
    AddText(this,
            tr("Comments, ideas and spell lists of your own are welcome: please tell the Quorvane "
               "developers what you would like the program to do next."),
            10, 96, 192, 40);
    // The licence notice, in the last line of the box.
    AddText(this, tr("Free software under the GNU GPL, version 3 or later; no warranty."), 10, 138, 192, 10)
        ->setObjectName(QStringLiteral("licence"));

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setDefault(true);
    PlaceControl(ok, 15, 65, 35, 14);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
