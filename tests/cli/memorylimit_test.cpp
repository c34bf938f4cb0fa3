// SPDX-License-Identifier: GPL-3.0-or-later
// zellomir-cli under a limit of its address space, in a child process: the same
// list gives the same result on one core and on all of them, and a limit it does
// not fit in is its error status with a message, never an abort.
#include "clirunner.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct LimitCase {
    const char* name;
    size_t limitMiB;
    int status;
    const char* err;  // what standard error begins with
};

class MemoryLimitTest : public CliFolderTest, public testing::WithParamInterface<LimitCase> {
protected:
    // check of the list in a child limited to limitMiB, on the first core of
    // this process or on all of them.
    CliRun CheckUnderLimit(const std::string& list, size_t limitMiB, bool oneCore)
    {
        const char* tool = std::getenv("ZELLOMIR_CLI");
        const std::string out = Path("out.txt");
        const std::string err = Path("err.txt");
        const pid_t child = fork();
        if (child == 0) {
            cpu_set_t cores;
            CPU_ZERO(&cores);
            if (oneCore && sched_getaffinity(0, sizeof cores, &cores) == 0) {
                int first = 0;
                while (!CPU_ISSET(first, &cores))
                    ++first;
                CPU_ZERO(&cores);
                CPU_SET(first, &cores);
                sched_setaffinity(0, sizeof cores, &cores);
            }
            const rlimit limit{limitMiB << 20, limitMiB << 20};
            setrlimit(RLIMIT_AS, &limit);
            dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
            dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
            execl(tool, tool, "check", list.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), Read(out), Read(err)};
    }
};

TEST_P(MemoryLimitTest, TheSameListGivesTheSameResultOnAnyNumberOfCores)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit here";
#endif
    ASSERT_NE(std::getenv("ZELLOMIR_CLI"), nullptr);
    // 200,000 lines, every source its own: about 9 MB, in several parts.
    std::string bytes;
    for (int i = 0; i < 200000; ++i)
        bytes += "Book " + std::to_string(i) + "|Spell of Art " + std::to_string(i) + "|Type " +
            std::to_string(i % 10) + "|" + std::to_string(i % 10 + 1) + "|" + std::to_string(i % 300 + 1) + "\r\n";
    const std::string list = Path("distinct.qvl");
    Write(list, bytes);

    const CliRun one = CheckUnderLimit(list, GetParam().limitMiB, true);
    const CliRun all = CheckUnderLimit(list, GetParam().limitMiB, false);
    EXPECT_EQ(one.status, GetParam().status) << one.err;
    EXPECT_EQ(all.status, one.status) << all.err;
    EXPECT_EQ(all.out, one.out);
    EXPECT_EQ(all.err, one.err);
    EXPECT_EQ(one.err.substr(0, std::string(GetParam().err).size()), GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(Limits, MemoryLimitTest,
                         testing::Values(LimitCase{"too_small", 24, 2, "zellomir-cli: out of memory\n"},
                                         LimitCase{"enough", 512, 0, ""}),
                         [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

}  // namespace
