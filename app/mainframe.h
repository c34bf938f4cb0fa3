// SPDX-License-Identifier: GPL-3.0-or-later
// CMainFrame: the main window. It holds the results view, the menu bar, the
// toolbar and the status bar, and routes every command id to the object that
// answers it: the document, the view, the application or itself.
#pragma once

#include <QMainWindow>
#include <QPointer>

class CCommandActions;
class CFindReplaceDlg;
class CGeneratorOptions;
class CUserGuideWindow;
class CZellomirDoc;
class CZellomirView;
class IServices;
class QSettings;

class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    CMainFrame(CZellomirDoc& doc, IServices& services, QSettings& settings);
    ~CMainFrame() override;

    // Builds the view and the bars; false when a bar could not be made.
    bool Create();

    void OnCommand(int id);
    void OnHowToUse();
    // Shows the user guide's window, raising it when it is open already.
    void OnUserGuide();
    void OnAbout();

    CZellomirView* View() const { return view; }
    CCommandActions* Actions() const { return actions; }
    CGeneratorOptions* GeneratorOptions() const { return generatorOptions; }

    static constexpr int recentFileCount = 4;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void AddRecentFile(const QString& path);
    void OpenRecentFile(const QString& path);
    void AddRecentSpellList(const QString& path);
    void OpenRecentSpellList(const QString& path);
    void UpdateEditCommands();
    // Re-roll This Spell and Re-roll Level follow the line of the caret; they are
    // brought up to date when a menu opens rather than at every caret move.
    void UpdateRerollCommands();
    void FindNext();

    CZellomirDoc& doc;
    IServices& services;
    QSettings& settings;
    CZellomirView* view = nullptr;
    CCommandActions* actions = nullptr;
    CFindReplaceDlg* findDialog = nullptr;
    CGeneratorOptions* generatorOptions = nullptr;
    QPointer<CUserGuideWindow> userGuide;
};
