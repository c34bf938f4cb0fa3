// SPDX-License-Identifier: GPL-3.0-or-later
// zellomir-cli run by the window's tests, to compare the window with the tool: its standard output,
// after a failure of the test when it cannot be run or does not succeed.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string RunTool(const QStringList& arguments)
{
    const char* program = std::getenv("ZELLOMIR_CLI");
    if (program == nullptr || !std::filesystem::exists(program)) {
        ADD_FAILURE() << "ZELLOMIR_CLI does not name the built program";
        return {};
    }
    QProcess process;
    process.start(QString::fromLocal8Bit(program), arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().toStdString();
}
