// SPDX-License-Identifier: GPL-3.0-or-later
// The status bar's panes and the reading of the keyboard's lock lights.
#include "app/statusindicators.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

#include "resources/commandids.h"
#include "resources/commandtable.h"

namespace {

constexpr int paneIds[] = {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
const char* const lightNames[] = {"capslock", "numlock", "scrolllock"};

QString PaneText(int index) { return QCoreApplication::translate("Commands", FindCommand(paneIds[index])->prompt); }

}  // namespace

CStatusIndicators::CStatusIndicators(QStatusBar* bar, const QString& ledRoot)
    : QObject(bar), ledRoot(ledRoot), messagePane(new QLabel(tr("Ready"), bar))
{
    // A normal widget: the bar hides it while a prompt shows and brings it back after.
    bar->addWidget(messagePane, 1);
    for (int i = 0; i < 3; ++i) {
        panes[i] = new QLabel(bar);
        panes[i]->setAlignment(Qt::AlignCenter);
        // Unlit panes keep their width, so the bar does not jump as locks change.
        panes[i]->setMinimumWidth(panes[i]->fontMetrics().horizontalAdvance(PaneText(i)) + 8);
        bar->addPermanentWidget(panes[i]);
    }
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            Refresh();
    });
    Refresh();
}

bool CStatusIndicators::ReadLight(const QString& name) const
{
    const QDir root(ledRoot);
    const QStringList lights = root.entryList({QStringLiteral("*::") + name}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& light : lights) {
        QFile brightness(root.filePath(light + QStringLiteral("/brightness")));
        if (brightness.open(QIODevice::ReadOnly) && brightness.readAll().trimmed().toInt() > 0)
            return true;
    }
    return false;
}

void CStatusIndicators::Refresh()
{
    for (int i = 0; i < 3; ++i)
        panes[i]->setText(ReadLight(QLatin1String(lightNames[i])) ? PaneText(i) : QString());
}

bool CStatusIndicators::IsLit(Indicator indicator) const { return !panes[indicator]->text().isEmpty(); }

QLabel* CStatusIndicators::Pane(Indicator indicator) const { return panes[indicator]; }

QLabel* CStatusIndicators::MessagePane() const { return messagePane; }

bool CStatusIndicators::eventFilter(QObject* watched, QEvent* event)
{
    // A lock key lights or darkens its light as it goes down; read on its release.
    if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock)
            Refresh();
    }
    return QObject::eventFilter(watched, event);
}
