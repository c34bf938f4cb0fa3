// SPDX-License-Identifier: GPL-3.0-or-later
// CQtServices: the services interface answered with real Qt boxes, file dialogs
// and files. The boxes and dialogs are built by functions of their own, so that
// tests can inspect them without running them.
#pragma once

#include "core/services.h"

#include <QFileDialog>
#include <QMessageBox>

#include <memory>

class CQtServices : public IServices {
public:
    MessageAnswer ShowMessage(const std::string& text, const std::string& caption, MessageButtons buttons,
                              MessageIcon icon, MessageOwner owner = MessageOwner::None) override;
    FileDialogResult ShowOpenDialog(const FileDialogRequest& request) override;
    FileDialogResult ShowSaveDialog(const FileDialogRequest& request) override;
    FileResult ReadTextFile(const std::string& path, std::vector<std::string>& pieces) override;
    FileResult ReplaceFile(const std::string& path, const std::string& contents) override;
    // The work on a worker thread; the window repaints but takes no input meanwhile,
    // and after half a second a progress dialog with Cancel shows how far it came.
    void RunWithProgress(const std::string& label, const std::function<void(const ProgressReport&)>& work) override;
    void LetWindowPaint() override;
    // The installed translation of the core's text, in UTF-8 as the boxes read texts.
    std::string Translate(const char* context, const char* text) override;
    std::string Translate(const char* context, const char* text, const char* disambiguation, int n) override;

    static std::unique_ptr<QMessageBox> BuildMessageBox(const std::string& text, const std::string& caption,
                                                        MessageButtons buttons, MessageIcon icon, MessageOwner owner);
    static MessageAnswer AnswerOf(int standardButton);
    static std::unique_ptr<QFileDialog> BuildFileDialog(const FileDialogRequest& request, bool save);
    // The dialog's answer: the chosen full name, or the initial name after Cancel.
    static FileDialogResult ResultOf(const QFileDialog& dialog, int dialogCode, const FileDialogRequest& request);
    // "Description | pattern; ||" pairs as Qt name filters ("Description (patterns)").
    static QStringList NameFilters(const std::string& filter);
    // "*.qvl" as Qt's default suffix "qvl".
    static QString DefaultSuffix(const std::string& defaultExtension);
};
