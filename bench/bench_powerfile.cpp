// Reading a full-size power data file: every power name with a section of
// realistic keys, all hit-point tables, the accuracy table and every HO and IO
// set with options and bonuses (about 20,000 lines).
#include "model/PowerFileReader.h"
#include "model/Tables.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

namespace {

using namespace vt;

constexpr const char* TypeWords[] = {"Smash", "Lethal", "Energy", "NEnergy",
                                     "Fire",  "Cold",   "Toxic",  "Psionic"};

std::string Number(int seed) {
    return std::to_string(seed % 97) + "." + std::to_string(seed % 10);
}

std::string FullPowerFile() {
    std::string f = "[Header]\r\nName=Generated full-size file\r\n[Options]\r\nED=1\r\nToHit Resist=1\r\n"
                    "Scaled Defence=1\r\n";
    int seed = 1;
    for (int k = 1; k <= ClassCount; ++k)
        for (const char* suffix : {" Health", " Health (Max)"}) {
            f += "[" + std::string(ClassNames[k]) + suffix + "]\r\n";
            for (int level = 1; level <= MaxPlayerLevel; ++level)
                f += std::to_string(level) + "=" + Number(seed++ * 37) + "\r\n";
        }
    f += "[Accuracy]\r\n";
    for (const char* row :
         {"Minion +", "Lieutenant +", "Boss +", "AV +", "Player ToHit +", "Chilling Embrace +"})
        for (int n = 0; n < LevelDiffCount; ++n) f += row + std::to_string(n) + "=" + Number(seed++) + "\r\n";

    std::set<std::string_view> written;
    for (int i = 1; i <= PowerCount; ++i) {
        const std::string& name = PowerNames()[i];
        if (name.empty() || !written.insert(name).second) continue;
        f += "[" + name + "]\r\nDescription=Toggle: Self +Def, +Res; the generated power number " +
             std::to_string(i) + "\r\n";
        for (const char* key : {"Accuracy", "Recharge", "Activation", "Duration", "Heal", "Regen", "Health",
                                "Health Enhanceable", "Recharge Increase", "ToHit Debuff",
                                "Unsuppressed Multiplier", "Defence Melee", "Defence Ranged", "Defence AoE"})
            f += std::string(key) + "=" + Number(seed++) + "\r\n";
        for (const char* prefix : {"Resistance ", "Defence ", "DPV "})
            for (const char* type : TypeWords)
                f += prefix + std::string(type) + "=" + Number(seed++) + "\r\n";
        for (const char* key : {"Apply", "Inherent", "Always On", "Stack", "DPV", "RPV", "HPV"})
            f += std::string(key) + "=" + std::to_string(seed++ % 2) + "\r\n";
        f += "Cap=10\r\nBase Level=" + std::to_string(i % 50) + "\r\n";
        for (const char* accepts :
             {"+ACC", "+HEAL", "+RECRED", "+DEFBUF", "+DAMRES", "+FEAR", "+TOHITDEBUFF"})
            f += std::string(accepts) + "=" + std::to_string(seed++ % 2) + "\r\n";
        f += "\r\n";
    }

    auto set = [&](const std::string& section, int cls, int options, int bonuses) {
        f += "[" + section + "]\r\nGroup=" + std::string(EnhClassCodes[cls]) + "\r\nName=" + section +
             "\r\nMin Level=10\r\nMax Level=50\r\nIncrement=5\r\nSet=" + (bonuses ? "1" : "0") + "\r\n";
        for (int o = 1; o <= options; ++o) {
            f += "(Option " + std::to_string(o) + ")\r\nOption=Piece " + std::to_string(o) + "\r\n";
            for (const char* key : {"Accuracy", "Heal", "Recharge", "Defence", "Resistance", "Endurance"})
                f += std::string(key) + "=" + Number(seed++) + "\r\n";
            f += "Unique=" + std::to_string(o == options) + "\r\n";
        }
        for (int b = 2; b < 2 + bonuses; ++b) {
            f += "(Bonus " + std::to_string(b) + ")\r\nBonus=Bonus " + std::to_string(b) + "\r\n";
            for (const char* key :
                 {"Regen", "Recharge Increase", "Resistance Fire", "Defence Melee", "Health"})
                f += std::string(key) + "=" + Number(seed++) + "\r\n";
        }
    };
    for (int i = 1; i <= HOSetCount; ++i)
        if (!HOSetNames[i].empty()) set("HO SET: " + std::string(HOSetNames[i]), (i - 1) % 10 + 1, 1, 0);
    for (int i = 1; i <= IOSetCount; ++i)
        if (!IOSetNames[i].empty())
            set("IO SET: " + std::string(IOSetNames[i]), i % 7 + 1, i <= 7 ? 1 : 6, i <= 7 ? 0 : 5);
    return f;
}

// Written once per run into the temporary folder, removed at exit.
struct FullFile {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("veltrane-bench-" + std::to_string(::getpid()) + ".cohpwr");
    FullFile() { std::ofstream(path, std::ios::binary) << FullPowerFile(); }
    ~FullFile() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
};

const std::filesystem::path& FullFilePath() {
    static const FullFile file;
    return file.path;
}

void ReadFullFile(benchmark::State& state, bool withReport) {
    const auto& path = FullFilePath();
    const auto ws = MakeWorkspace();
    PowerFileHeader header;
    std::string error;
    PowerFileReport report;
    for (auto _ : state) {
        if (ReadPowerFile(*ws, path, header, error, withReport ? &report : nullptr) != lrLoaded) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(ws->Powers[LoadBuffer][1][Base].Recharge);
    }
    std::string text;
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
    state.counters["lines"] = static_cast<double>(std::count(text.begin(), text.end(), '\n'));
    state.counters["sections"] = static_cast<double>(std::count(text.begin(), text.end(), '['));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_ReadPowerFile(benchmark::State& state) {
    ReadFullFile(state, false);
}
void BM_ReadPowerFileWithReport(benchmark::State& state) {
    ReadFullFile(state, true);
}

// The game data shipped with the program, for comparison.
void BM_ReadShippedPowerFile(benchmark::State& state) {
    const auto path = std::filesystem::path(VELTRANE_SOURCE_DIR) / "data" / "I11.cohpwr";
    const auto ws = MakeWorkspace();
    PowerFileHeader header;
    std::string error;
    for (auto _ : state)
        if (ReadPowerFile(*ws, path, header, error) != lrLoaded) {
            state.SkipWithError(error.c_str());
            break;
        }
}

void BM_CommitPowerFile(benchmark::State& state) {
    const auto ws = MakeWorkspace();
    PowerFileHeader header;
    std::string error;
    if (ReadPowerFile(*ws, FullFilePath(), header, error) != lrLoaded) state.SkipWithError(error.c_str());
    for (auto _ : state) CommitPowerFile(*ws, 1, FullFilePath().string(), header);
}

BENCHMARK(BM_ReadPowerFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPowerFileWithReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadShippedPowerFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommitPowerFile)->Unit(benchmark::kMillisecond);

} // namespace
