// SPDX-License-Identifier: GPL-3.0-or-later
// zellomir-cli as its user waits for it: the whole process of generate (all ten
// levels, 50 spells each) and of check, on lists of 10,000 to 1,000,000 typical
// lines, on one whose every source is distinct, and on names aimed at the name
// index. The yardstick is what a user would reach for instead, `awk -F'|' '$4==3'
// FILE | shuf -n 50` (one level), run in turn with the tool so that the ratio
// holds on a machine whose speed drifts. Each figure is the median of its runs;
// the goals stand beside them.
//
// bench_cli [FOLDER [EARLIER-TOOL]]: FOLDER holds real lists (open5e-5e-spells.qvl,
// pf1e-spells.qvl), timed too; with an earlier build of the tool, each real list
// is timed against it in turn.
#include "bench/timedprocess.h"
#include "bench/typicalline.h"
#include "tests/support/craftednames.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Run {
    double seconds;
    double peakBytes;
};

// The command with its output thrown away; a failure ends the benchmark.
Run Time(const std::vector<std::string>& command)
{
    const TimedRun run = RunTimed(command);
    if (run.status < 0 || run.status > 1) {
        std::fprintf(stderr, "%s failed\n", command[0].c_str());
        std::exit(1);
    }
    return {run.seconds, run.peakBytes};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Paired {
    double seconds;    // the tool's median
    double peakBytes;  // the tool's largest
    double yardstick;  // awk and shuf, median
    double ratio;      // median of the pairs' ratios
};

Paired Measure(const std::vector<std::string>& tool, const std::vector<std::string>& yardstick, int pairs)
{
    std::vector<double> toolTimes;
    std::vector<double> yardstickTimes;
    std::vector<double> ratios;
    double peak = 0;
    Time(tool);  // warm the page cache
    Time(yardstick);
    for (int i = 0; i < pairs; ++i) {
        const Run a = Time(tool);
        const Run b = Time(yardstick);
        toolTimes.push_back(a.seconds);
        yardstickTimes.push_back(b.seconds);
        ratios.push_back(a.seconds / b.seconds);
        peak = std::max(peak, a.peakBytes);
    }
    return {Median(toolTimes), peak, Median(yardstickTimes), Median(ratios)};
}

std::string WriteList(const fs::path& dir, int lines, bool distinctSources)
{
    const fs::path path = dir / ((distinctSources ? "distinct-" : "typical-") + std::to_string(lines) + ".qvl");
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < lines; ++i) {
        std::string line = TypicalLine(i);
        if (distinctSources)
            line.replace(0, line.find('|'), "Book " + std::to_string(i));
        out << line << "\r\n";
    }
    return path.string();
}

// As many sources, all distinct: each aimed at the name index, or plain.
std::string WriteNames(const fs::path& dir, int count, bool aimed)
{
    const fs::path path = dir / ((aimed ? "aimed-" : "plain-") + std::to_string(count) + ".qvl");
    const std::vector<std::string> names =
        aimed ? CraftedNames(static_cast<size_t>(count)) : std::vector<std::string>();
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < count; ++i) {
        out << (aimed ? names[static_cast<size_t>(i)] : "Book " + std::to_string(i)) << "|Spell " << i << "|Type|"
            << i % 10 + 1 << "\n";
    }
    return path.string();
}

double Megabytes(double bytes) { return bytes / (1024 * 1024); }

void RealLists(const fs::path& folder, const std::string& tool, const std::string& earlier,
               const std::vector<std::string>& levels)
{
    for (const char* name : {"open5e-5e-spells.qvl", "pf1e-spells.qvl"}) {
        const std::string file = (folder / name).string();
        if (!fs::exists(file)) {
            std::printf("%s: not in %s\n", name, folder.c_str());
            continue;
        }
        std::vector<std::string> generate = {"generate", file};
        generate.insert(generate.end(), levels.begin(), levels.end());
        const std::vector<std::string> check = {"check", file};
        for (const auto& [what, arguments] : {std::pair{"generate", generate}, std::pair{"check", check}}) {
            std::vector<std::string> command = {tool};
            command.insert(command.end(), arguments.begin(), arguments.end());
            if (earlier.empty()) {
                const Paired p = Measure(command, command, 21);
                std::printf("%-8s %s: %.4f s\n", what, name, p.seconds);
                continue;
            }
            std::vector<std::string> before = {earlier};
            before.insert(before.end(), arguments.begin(), arguments.end());
            const Paired p = Measure(command, before, 21);
            std::printf("%-8s %s: %.4f s, the earlier tool %.4f s, ratio %.2f (goal at most 1)\n", what, name,
                        p.seconds, p.yardstick, p.ratio);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::string pattern = (fs::temp_directory_path() / "bench-cli-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return 1;
    const fs::path dir = pattern;
    const std::string tool = ZELLOMIR_CLI;
    std::vector<std::string> levels;
    for (int level = 1; level <= 10; ++level)
        levels.push_back("--level=" + std::to_string(level) + "=50");

    std::printf("whole processes, median of runs; ratio = zellomir-cli / awk+shuf, pair by pair\n");
    if (argc > 1)
        RealLists(argv[1], tool, argc > 2 ? argv[2] : "", levels);
    double typicalCheckPeak = 0;
    std::vector<std::pair<int, double>> generateTimes;
    for (const int lines : {10000, 100000, 1000000}) {
        const std::string file = WriteList(dir, lines, false);
        const double fileBytes = static_cast<double>(fs::file_size(file));
        const std::vector<std::string> yardstick = {"/bin/sh", "-c", "awk -F'|' '$4==3' \"$0\" | shuf -n 50", file};
        const int pairs = lines >= 1000000 ? 7 : 11;

        std::vector<std::string> generate = {tool, "generate", file};
        generate.insert(generate.end(), levels.begin(), levels.end());
        const Paired g = Measure(generate, yardstick, pairs);
        // Below a million lines the process's own few megabytes outweigh the list's.
        std::printf(
            "generate %7d lines (%.1f MB): %.3f s, awk+shuf %.3f s, ratio %.2f (goal at most 0.25); "
            "peak %.1f MiB, %.2f x the file%s\n",
            lines, Megabytes(fileBytes), g.seconds, g.yardstick, g.ratio, Megabytes(g.peakBytes),
            g.peakBytes / fileBytes, lines >= 1000000 ? " (goal under 2)" : "");
        generateTimes.emplace_back(lines, g.seconds);

        const Paired c = Measure({tool, "check", file}, yardstick, pairs);
        std::printf("check    %7d lines: %.3f s, awk+shuf %.3f s, ratio %.2f (goal at most 0.5); peak %.1f MiB\n",
                    lines, c.seconds, c.yardstick, c.ratio, Megabytes(c.peakBytes));
        typicalCheckPeak = c.peakBytes;
        fs::remove(file);
    }

    const std::string distinct = WriteList(dir, 1000000, true);
    const std::vector<std::string> yardstick = {"/bin/sh", "-c", "awk -F'|' '$4==3' \"$0\" | shuf -n 50", distinct};
    const Paired d = Measure({tool, "check", distinct}, yardstick, 7);
    std::printf(
        "check    1000000 lines, every source distinct: %.3f s (goal at most 1); peak %.1f MiB, %.2f x the "
        "typical check's\n",
        d.seconds, Megabytes(d.peakBytes), d.peakBytes / typicalCheckPeak);
    fs::remove(distinct);

    const int names = 200000;
    const std::string aimed = WriteNames(dir, names, true);
    const std::string plain = WriteNames(dir, names, false);
    const Paired a = Measure({tool, "check", aimed}, {tool, "check", plain}, 7);
    std::printf(
        "check    %d sources aimed at the name index: %.3f s, as many plain ones %.3f s, ratio %.2f "
        "(goal at most 10)\n",
        names, a.seconds, a.yardstick, a.ratio);
    std::printf("growth of generate from %d to %d lines: %.1f x for %.0f x the lines\n", generateTimes.front().first,
                generateTimes.back().first, generateTimes.back().second / generateTimes.front().second,
                static_cast<double>(generateTimes.back().first) / generateTimes.front().first);
    fs::remove_all(dir);
    return 0;
}
