// SPDX-License-Identifier: GPL-3.0-or-later
// Loads the pictures from the compiled-in resources. The resources live in a static
// library, so they are registered here explicitly before the first use.
#include "resources/images.h"

#include <QFile>
#include <QString>

// Outside any namespace: the registration function is declared at file scope.
static void RegisterResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)registered;
}

QIcon ApplicationIcon()
{
    RegisterResources();
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/zellomir-%1.png").arg(size), QSize(size, size));
    return icon;
}

QIcon ToolbarImage(const char* name)
{
    RegisterResources();
    const QString path = QStringLiteral(":/icons/%1.png").arg(QLatin1String(name));
    if (!QFile::exists(path))
        return QIcon();
    // Both sizes named outright: Qt adds an @2x file by itself only when a screen of twice
    // the density is there as the icon is made, and a window moved to such a screen later
    // would get the 1x image scaled up, soft.
    QIcon icon;
    icon.addFile(path, QSize(16, 15));
    icon.addFile(QStringLiteral(":/icons/%1@2x.png").arg(QLatin1String(name)), QSize(32, 30));
    return icon;
}
