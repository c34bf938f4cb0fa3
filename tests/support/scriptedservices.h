// SPDX-License-Identifier: GPL-3.0-or-later
// CScriptedServices: the services double for tests. It records every box, file
// dialog and file access with all its arguments and answers from a script, so a
// test states what the user sees and what the user answers.
#pragma once

#include "core/services.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

struct ServiceCall {
    enum class Kind { Message, OpenDialog, SaveDialog, ReadFile, ReplaceFile, Progress };
    Kind kind = Kind::Message;
    // Message
    std::string text;
    std::string caption;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    MessageOwner owner = MessageOwner::None;
    // Open and save dialogs
    FileDialogRequest request;
    // Files: the path, and what a replace was given
    std::string path;
    std::string contents;
};

class CScriptedServices : public IServices {
public:
    // The script, consumed in order. A box or dialog with nothing scripted for it,
    // or an answer its buttons do not offer, fails the test.
    void AnswerMessage(MessageAnswer answer) { messageAnswers.push_back(answer); }
    void AnswerFileDialog(bool accepted, const std::string& fileName)
    {
        fileDialogAnswers.push_back({accepted, fileName});
    }
    // The next read or replace fails with result instead of touching the disk.
    void FailNextRead(FileResult result) { readFailures.push_back(result); }
    void FailNextReplace(FileResult result) { replaceFailures.push_back(result); }
    // The next work run with progress is cancelled at its first report.
    void CancelNextProgress() { cancelNextProgress = true; }
    bool ScriptUsedUp() const { return messageAnswers.empty() && fileDialogAnswers.empty(); }

    std::vector<ServiceCall> CallsOf(ServiceCall::Kind kind) const;
    std::vector<ServiceCall> Messages() const { return CallsOf(ServiceCall::Kind::Message); }

    MessageAnswer ShowMessage(const std::string& text, const std::string& caption, MessageButtons buttons,
                              MessageIcon icon, MessageOwner owner = MessageOwner::None) override;
    FileDialogResult ShowOpenDialog(const FileDialogRequest& request) override;
    FileDialogResult ShowSaveDialog(const FileDialogRequest& request) override;
    FileResult ReadTextFile(const std::string& path, std::vector<std::string>& pieces) override;
    FileResult ReplaceFile(const std::string& path, const std::string& contents) override;
    // Runs the work at once, recording the label as the call's text.
    void RunWithProgress(const std::string& label, const std::function<void(const ProgressReport&)>& work) override;

    // Runs while a box or file dialog is up, before it answers: a test can make it
    // do what a real one does to the windows beneath it, such as take the focus.
    std::function<void(const ServiceCall&)> whileShowing;

    std::vector<ServiceCall> calls;
    std::deque<MessageAnswer> messageAnswers;
    bool cancelNextProgress = false;
    std::deque<FileDialogResult> fileDialogAnswers;
    std::deque<FileResult> readFailures;
    std::deque<FileResult> replaceFailures;

private:
    FileDialogResult AnswerDialog(ServiceCall::Kind kind, const FileDialogRequest& request);
};
