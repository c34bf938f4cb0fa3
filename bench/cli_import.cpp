// SPDX-License-Identifier: GPL-3.0-or-later
// zellomir-cli import as its user waits for it: the whole process, timed from its
// start to its exit, with its peak resident memory beside the goal of staying
// below the size of its input whatever the input's shape: spell data as open
// sources publish it (JSON objects with long descriptions, CSV rows), and files
// with one field of 1 GB, in a column or member that is read past and in one
// that a spell is read from.
#include "bench/timedprocess.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Description(int i)
{
    std::string text = "A shimmering ward of the " + std::to_string(i) + "th circle. ";
    while (text.size() < 1000)
        text += "The caster traces a sigil and speaks a word of binding; the ward holds. ";
    return text;
}

void WriteJson(const fs::path& path, int spells)
{
    std::ofstream out(path, std::ios::binary);
    out << "{\"count\": " << spells << ", \"results\": [\n";
    for (int i = 0; i < spells; ++i) {
        out << (i ? ",\n" : "") << "{\"slug\": \"spell-" << i << "\", \"name\": \"Spell Number " << i
            << "\", \"desc\": \"" << Description(i) << "\", \"level_int\": " << 1 + i % 9
            << ", \"dnd_class\": \"Bard, Cleric, Wizard\", \"page\": \"phb " << 100 + i % 300
            << "\", \"document__title\": \"Systems Reference Document\"}";
    }
    out << "\n]}\n";
}

void WriteCsv(const fs::path& path, int rows)
{
    std::ofstream out(path, std::ios::binary);
    out << "name,level,classes,source,page,description\r\n";
    for (int i = 0; i < rows; ++i)
        out << "Spell Number " << i << "," << 1 + i % 9 << ",\"Bard, Cleric\",Tome of Wards," << 100 + i % 300 << ",\""
            << Description(i).substr(0, 40) << "\"\r\n";
}

// One spell whose field `field` (a column or member) holds a gigabyte.
void WriteOneLongField(const fs::path& path, bool json, const std::string& field)
{
    std::ofstream out(path, std::ios::binary);
    const std::string chunk(1 << 20, 'x');
    const auto gigabyte = [&] {
        for (int i = 0; i < 1024; ++i)
            out << chunk;
    };
    if (json) {
        out << "[{\"name\": \"Spark\", \"level\": 1, \"" << field << "\": \"";
        gigabyte();
        out << "\"}, {\"name\": \"Glow\", \"level\": 2}]\n";
    } else {
        out << "name,level," << field << "\r\nSpark,1,\"";
        gigabyte();
        out << "\"\r\nGlow,2,x\r\n";
    }
}

double Megabytes(double bytes) { return bytes / (1024 * 1024); }

}  // namespace

int main()
{
    const fs::path dir = fs::temp_directory_path() / ("zellomir-bench-import-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string tool = ZELLOMIR_CLI;
    struct Case {
        const char* what;
        fs::path input;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"JSON, 300,000 spells with descriptions", dir / "spells.json",
         [](const fs::path& p) { WriteJson(p, 300000); }},
        {"CSV, 2,000,000 rows", dir / "spells.csv", [](const fs::path& p) { WriteCsv(p, 2000000); }},
        {"CSV, a 1 GB field read past", dir / "long-notes.csv",
         [](const fs::path& p) { WriteOneLongField(p, false, "notes"); }},
        {"CSV, a 1 GB source", dir / "long-source.csv",
         [](const fs::path& p) { WriteOneLongField(p, false, "source"); }},
        {"JSON, a 1 GB member read past", dir / "long-desc.json",
         [](const fs::path& p) { WriteOneLongField(p, true, "desc"); }},
        {"JSON, a 1 GB source", dir / "long-source.json",
         [](const fs::path& p) { WriteOneLongField(p, true, "source"); }},
    };
    for (const Case& c : cases) {
        c.make(c.input);
        const double size = static_cast<double>(fs::file_size(c.input));
        const TimedRun run = RunTimed({tool, "import", c.input.string(), "-o", (dir / "out.qvl").string()}, true);
        std::printf("import %-40s %8.1f MiB in: %6.2f s, exit %d, peak %7.1f MiB (goal below the input's %.1f MiB)%s\n",
                    c.what, Megabytes(size), run.seconds, run.status, Megabytes(run.peakBytes), Megabytes(size),
                    run.peakBytes < size ? "" : "  MISSED");
        std::fflush(stdout);
        fs::remove(c.input);
    }
    fs::remove_all(dir);
    return 0;
}
