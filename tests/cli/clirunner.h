// SPDX-License-Identifier: GPL-3.0-or-later
// Running zellomir-cli's commands in the test process with a given standard
// input, in a folder of their own that the test removes again.
#pragma once

#include "cli/clitool.h"
#include "core/textfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Calls the command-line tool's entry function inside the test process, with strings for its
// standard input, output and error, and hands back what it printed with its status. Each test gets
// a new temporary folder, which Path() names files in and TearDown deletes with all its contents.
struct CliRun {
    int status;
    std::string out;
    std::string err;
};

class CliFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zellomir-cli-XXXXXX").string();
        // mkdtemp() replaces the six X in the string itself, so dir is set only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    static void Write(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static std::string Read(const std::string& path)
    {
        std::string bytes;
        EXPECT_EQ(ReadFileBytes(path, bytes), FileResult::Ok) << path;
        return bytes;
    }

    static CliRun Run(std::vector<std::string> args, const std::string& input = std::string())
    {
        args.insert(args.begin(), "zellomir-cli");
        std::vector<char*> argv;
        // The pointers are taken once args has its final size, since inserting would move the
        // strings.
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::istringstream in(input);
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunCliTool(static_cast<int>(args.size()), argv.data(), in, out, err);
        return {status, out.str(), err.str()};
    }

    std::filesystem::path dir;
};
