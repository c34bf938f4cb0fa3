// SPDX-License-Identifier: GPL-3.0-or-later
// IServices: what the core asks of the outside world. The Qt shell answers with
// real boxes, dialogs and files; tests answer from a script; the command-line
// tool answers without any dialog. Texts are bytes, as the core holds them.
#pragma once

#include <functional>
#include <string>
#include <vector>

enum class MessageButtons { Ok, YesNoCancel };
enum class MessageIcon { None, Exclamation };
enum class MessageAnswer { Ok, Yes, No, Cancel };
// A box has no owner, or belongs to the window that is active (a dialog's help).
enum class MessageOwner { None, ActiveWindow };

struct FileDialogRequest {
    std::string title;
    std::string initialName;
    std::string defaultExtension;  // as the caller gives it, e.g. "*.qvl"
    std::string filter;            // "Description | pattern; ||" form
    std::string initialFolder;     // where the dialog opens; empty: the platform's choice
    bool hideReadOnly = false;
    bool longNames = false;
    bool overwritePrompt = false;
};

struct FileDialogResult {
    bool accepted = false;
    // The full name chosen; after Cancel, the initial name.
    std::string fileName;
};

enum class FileResult { Ok, CannotOpen, ReadFailed, WriteFailed };

class IServices {
public:
    virtual ~IServices() = default;

    // A text of the core in the user's language (the shell's translations, found by
    // lupdate under this call's name, so both arguments are literals); the tool and the
    // tests keep the English.
    virtual std::string Translate(const char* /*context*/, const char* text) { return text; }
    // A text that counts n things, with n in place of its "%n": the shell picks the
    // language's form for n (lupdate reads the four arguments as Qt's own translate);
    // the tool and the tests keep the English, whose wording reads right for any n.
    virtual std::string Translate(const char* /*context*/, const char* text, const char* /*disambiguation*/, int n)
    {
        std::string filled;
        for (const char* at = text; *at != '\0'; ++at) {
            if (at[0] == '%' && at[1] == 'n') {
                filled += std::to_string(n);
                ++at;
            } else {
                filled += *at;
            }
        }
        return filled;
    }

    virtual MessageAnswer ShowMessage(const std::string& text, const std::string& caption, MessageButtons buttons,
                                      MessageIcon icon, MessageOwner owner = MessageOwner::None) = 0;
    virtual FileDialogResult ShowOpenDialog(const FileDialogRequest& request) = 0;
    virtual FileDialogResult ShowSaveDialog(const FileDialogRequest& request) = 0;
    // Reads a whole text file in pieces that end at line breaks, as ReadTextPieces gives them.
    virtual FileResult ReadTextFile(const std::string& path, std::vector<std::string>& pieces) = 0;
    // Replaces a file with the given bytes, so that a failure leaves the old file whole.
    virtual FileResult ReplaceFile(const std::string& path, const std::string& contents) = 0;

    // Between the parts of long work on the main thread: lets the window repaint
    // and run its timers, while the user's input waits until the work is done.
    virtual void LetWindowPaint() { }

    // Runs work that may take a while, with label shown beside its progress: the
    // work says how far it has come (0 to 1) through report, which answers false
    // once the user has cancelled, and should then stop as soon as it can. The
    // window runs it on a worker thread and keeps repainting meanwhile; work must
    // therefore touch nothing that the window uses. What the work throws reaches
    // the caller. By default it simply runs.
    using ProgressReport = std::function<bool(double done)>;
    virtual void RunWithProgress(const std::string& /*label*/, const std::function<void(const ProgressReport&)>& work)
    {
        work([](double) { return true; });
    }
};
