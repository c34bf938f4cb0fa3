// SPDX-License-Identifier: GPL-3.0-or-later
// The services of the GUI benchmarks: no box waits, saves are refused, and the
// start-up spell source dialog answers with a given list, or with none.
#pragma once

#include "core/services.h"
#include "core/textfile.h"

#include <string>
#include <utility>
#include <vector>

class CBenchServices : public IServices {
public:
    explicit CBenchServices(std::string list = {}) : listFile(std::move(list)) { }

    MessageAnswer ShowMessage(const std::string&, const std::string&, MessageButtons, MessageIcon,
                              MessageOwner) override
    {
        return MessageAnswer::Ok;
    }
    FileDialogResult ShowOpenDialog(const FileDialogRequest& request) override
    {
        return listFile.empty() ? FileDialogResult{false, request.initialName} : FileDialogResult{true, listFile};
    }
    FileDialogResult ShowSaveDialog(const FileDialogRequest& request) override { return {false, request.initialName}; }
    FileResult ReadTextFile(const std::string& path, std::vector<std::string>& pieces) override
    {
        return listFile.empty() ? FileResult::CannotOpen : ReadTextPieces(path, pieces);
    }
    FileResult ReplaceFile(const std::string&, const std::string&) override { return FileResult::WriteFailed; }

private:
    std::string listFile;
};
