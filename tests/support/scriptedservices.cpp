// SPDX-License-Identifier: GPL-3.0-or-later
// CScriptedServices: recording, scripted answers, and real file access unless a
// failure was injected.
#include "support/scriptedservices.h"

#include "core/textfile.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the services behind boxes, file dialogs, files and progress, recording each call
// in calls before it is answered. Boxes and dialogs then run the whileShowing hook and take the
// next answer from their queue; an empty queue fails the test but still yields an answer, so the
// code under test can run on. Reads and replaces work the other way round: a queued result is
// returned in place of the disk access, and an empty queue means real files.
bool Offers(MessageButtons buttons, MessageAnswer answer)
{
    if (buttons == MessageButtons::Ok)
        return answer == MessageAnswer::Ok;
    // A box with anything but a lone Ok is taken to offer Yes, No and Cancel, so a scripted Ok
    // does not fit it.
    return answer == MessageAnswer::Yes || answer == MessageAnswer::No || answer == MessageAnswer::Cancel;
}

const char* KindName(ServiceCall::Kind kind)
{
    switch (kind) {
    case ServiceCall::Kind::Message: return "message box";
    case ServiceCall::Kind::OpenDialog: return "open dialog";
    case ServiceCall::Kind::SaveDialog: return "save dialog";
    case ServiceCall::Kind::ReadFile: return "file read";
    case ServiceCall::Kind::ReplaceFile: return "file replace";
    case ServiceCall::Kind::Progress: return "work with progress";
    }
    // Needed for a value outside the enumerators, which would otherwise run off the end of the
    // function.
    return "call";
}

}  // namespace

std::vector<ServiceCall> CScriptedServices::CallsOf(ServiceCall::Kind kind) const
{
    // The result holds copies in the order of the calls, so it does not follow calls made later.
    std::vector<ServiceCall> found;
    for (const ServiceCall& call : calls) {
        if (call.kind == kind)
            found.push_back(call);
    }
    return found;
}

MessageAnswer CScriptedServices::ShowMessage(const std::string& text, const std::string& caption,
                                             MessageButtons buttons, MessageIcon icon, MessageOwner owner)
{
    ServiceCall call;
    call.kind = ServiceCall::Kind::Message;
    call.text = text;
    call.caption = caption;
    call.buttons = buttons;
    call.icon = icon;
    call.owner = owner;
    calls.push_back(call);
    // The hook gets the local copy, not the element in calls: if it causes further service calls,
    // calls may grow and move its elements.
    if (whileShowing)
        whileShowing(call);

    const MessageAnswer fallback = buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    // Looked at only after the hook has run, so the hook may still script the answer to this very
    // box.
    if (messageAnswers.empty()) {
        ADD_FAILURE() << "unscripted " << KindName(call.kind) << " \"" << text << "\" (caption \"" << caption << "\")";
        return fallback;
    }
    const MessageAnswer answer = messageAnswers.front();
    // Taken off before it is checked, so an answer that does not fit is used up and the next box
    // gets the one after it.
    messageAnswers.pop_front();
    if (!Offers(buttons, answer)) {
        ADD_FAILURE() << "the scripted answer is not one of the buttons of \"" << text << "\"";
        return fallback;
    }
    return answer;
}

// Open and save dialogs share one queue, so a test scripts their answers in the order in which the
// dialogs appear, whatever their kind.
FileDialogResult CScriptedServices::AnswerDialog(ServiceCall::Kind kind, const FileDialogRequest& request)
{
    ServiceCall call;
    call.kind = kind;
    call.request = request;
    calls.push_back(call);
    if (whileShowing)
        whileShowing(call);

    if (fileDialogAnswers.empty()) {
        ADD_FAILURE() << "unscripted " << KindName(kind) << " \"" << request.title << "\"";
        // The same result as a cancelled dialog gives.
        return {false, request.initialName};
    }
    FileDialogResult answer = fileDialogAnswers.front();
    fileDialogAnswers.pop_front();
    // Whatever the script says, a cancelled dialog yields the initial name.
    if (!answer.accepted)
        answer.fileName = request.initialName;
    return answer;
}

FileDialogResult CScriptedServices::ShowOpenDialog(const FileDialogRequest& request)
{
    return AnswerDialog(ServiceCall::Kind::OpenDialog, request);
}

FileDialogResult CScriptedServices::ShowSaveDialog(const FileDialogRequest& request)
{
    return AnswerDialog(ServiceCall::Kind::SaveDialog, request);
}

FileResult CScriptedServices::ReadTextFile(const std::string& path, std::vector<std::string>& pieces)
{
    ServiceCall call;
    call.kind = ServiceCall::Kind::ReadFile;
    call.path = path;
    calls.push_back(call);
    // A queued failure leaves pieces as the caller passed it.
    if (!readFailures.empty()) {
        const FileResult result = readFailures.front();
        readFailures.pop_front();
        return result;
    }
    return ReadTextPieces(path, pieces);
}

FileResult CScriptedServices::ReplaceFile(const std::string& path, const std::string& contents)
{
    ServiceCall call;
    call.kind = ServiceCall::Kind::ReplaceFile;
    call.path = path;
    call.contents = contents;
    calls.push_back(call);
    // The contents are already recorded, so a test can see what would have been written even when
    // the replace fails and the disk stays as it was.
    if (!replaceFailures.empty()) {
        const FileResult result = replaceFailures.front();
        replaceFailures.pop_front();
        return result;
    }
    return ReplaceFileAtomically(path, contents);
}

void CScriptedServices::RunWithProgress(const std::string& label,
                                        const std::function<void(const ProgressReport&)>& work)
{
    ServiceCall call;
    call.kind = ServiceCall::Kind::Progress;
    call.text = label;
    calls.push_back(call);
    // The flag is copied and cleared before the work starts, so it counts for one run only, even
    // if that work starts another.
    const bool cancel = cancelNextProgress;
    cancelNextProgress = false;
    // The reporter ignores the progress value and gives the same reply at each report: false asks
    // the work to stop, and stopping is up to the work itself.
    work([cancel](double) { return !cancel; });
}
