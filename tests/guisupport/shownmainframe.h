// SPDX-License-Identifier: GPL-3.0-or-later
// CShownMainFrame: the main window as the program shows it, with settings of its own,
// over scripted services that cancel every file dialog and answer every box with OK.
#pragma once

#include "app/mainframe.h"
#include "app/zellomirdoc.h"
#include "support/scriptedservices.h"

#include <QLabel>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

// Answered before the document is made, which asks for a spell list at once.
struct CCancellingServices : CScriptedServices {
    CCancellingServices()
    {
        AnswerFileDialog(false, "");
        AnswerMessage(MessageAnswer::Ok);
    }
};

struct CShownMainFrame {
    // Makes and shows the window; false when it could not be made or was never exposed.
    bool Show()
    {
        if (!frame.Create())
            return false;
        frame.show();
        return QTest::qWaitForWindowExposed(&frame);
    }

    // The status bar's note on what the view could not show.
    QLabel* ViewNote() const { return frame.statusBar()->findChild<QLabel*>(QStringLiteral("ViewNote")); }

    QTemporaryDir folder;
    QSettings settings{folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    CCancellingServices services;
    CZellomirDoc doc{services};
    CMainFrame frame{doc, services, settings};
};
