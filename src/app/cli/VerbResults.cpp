// results: loads one or two comparison files the way the program starts up,
// computes every archetype entry and prints the figures as JSON or as the
// forum export's results table.
#include "app/cli/CliVerbs.h"

#include "common/NumberText.h"
#include "engine/Engine.h"
#include "engine/RecalcQueue.h"
#include "model/Tables.h"
#include "persistence/Preferences.h"
#include "persistence/Startup.h"
#include "persistence/UpdateCheck.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace vt::cli {

namespace {

using Json = nlohmann::ordered_json;

struct ResultsArgs {
    std::string preferences;
    bool shareSupport = false;
    std::string programFolder;
    bool json = false;
    bool table = false;
    std::vector<std::string> files;
};

// Non-finite numbers become null.
Json Number(double x) {
    return std::isfinite(x) ? Json(x) : Json(nullptr);
}

template <class Values> Json Numbers(const Values& values) {
    Json list = Json::array();
    for (const double x : values) list.push_back(Number(x));
    return list;
}

Json EntryJson(const Engine& engine, int c, int e) {
    const ArchetypeResult& R = engine.Results[1][c][e];
    Json breakdown = Json::array();
    for (const auto& level : engine.Breakdown[1][c][e]) {
        Json ranks = Json::array();
        for (const BreakdownEntry& cell : level) ranks.push_back(Numbers(cell.Sustain));
        breakdown.push_back(std::move(ranks));
    }
    Json entry;
    entry["entry"] = e;
    entry["name"] = std::string(ArchetypeLongNames[e]);
    entry["sustainable"] = Numbers(R.Sustainable);
    entry["health"] = Number(R.Health);
    entry["average_health"] = Number(R.AverageHealth);
    entry["regeneration"] = Number(R.Regeneration);
    entry["heal_rate_shown"] = Numbers(R.HealRateShown);
    entry["regen_rate_shown"] = Number(R.RegenRateShown);
    entry["health_loss_rate_shown"] = Number(R.HealthLossRateShown);
    entry["rest_recovered"] = Number(R.RestRecovered);
    entry["resistance"] = Numbers(R.Resistance);
    entry["defence_melee"] = Numbers(R.DefenceMelee);
    entry["defence_ranged"] = Numbers(R.DefenceRanged);
    entry["defence_aoe"] = Numbers(R.DefenceAoE);
    entry["breakdown"] = std::move(breakdown);
    return entry;
}

bool Loaded(const Workspace& ws, int c) {
    return !ws.Comparisons[c].FileName.empty();
}

void PrintJson(const Engine& engine, int comparisons) {
    Json out;
    out["version"] = std::string(kProgramVersion);
    out["comparisons"] = Json::array();
    for (int c = 1; c <= comparisons; ++c) {
        Json comparison;
        comparison["slot"] = c;
        comparison["title"] = engine.Model.Comparisons[c].Title;
        comparison["loaded"] = Loaded(engine.Model, c);
        comparison["entries"] = Json::array();
        for (int e = 1; e <= MainArchetypeCount; ++e)
            comparison["entries"].push_back(EntryJson(engine, c, e));
        out["comparisons"].push_back(std::move(comparison));
    }
    // Titles come from files and need not be valid UTF-8; replace what is not.
    std::cout << out.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
}

// The entry's defensive powerset is in the comparison's power data.
bool Present(const Workspace& ws, int c, int e) {
    const int power = ws.Build[c][e][MainColumn[e]][1].PowerIndex;
    return !ws.Powers[c][power][Base].Unavailable;
}

std::string Column(double x) {
    std::string text = std::isfinite(x) ? FormatFixed(x, 1) : "-";
    if (text.size() < 8) text.insert(0, 8 - text.size(), ' ');
    return text;
}

void PrintTable(const Engine& engine, int comparisons) {
    for (int c = 1; c <= comparisons; ++c) {
        if (c > 1) std::cout << '\n';
        std::cout << engine.Model.Comparisons[c].Title << '\n';
        for (int e = 1; e <= MainArchetypeCount; ++e) {
            if (!Present(engine.Model, c, e)) continue;
            std::string line(ArchetypeResultNames[e]);
            if (line.size() < 21) line.append(21 - line.size(), ' ');
            const TypeVector& sustainable = engine.Results[1][c][e].Sustainable;
            line += Column(sustainable[AverageType]);
            for (int t = 0; t < DamageTypeCount; ++t) line += Column(sustainable[t]);
            std::cout << line << '\n';
        }
    }
}

int Run(const ResultsArgs& args, const CliContext& context) {
    const std::filesystem::path programFolder =
        args.programFolder.empty() ? context.executableFolder : std::filesystem::path(args.programFolder);
    Preferences prefs;
    if (!args.preferences.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(args.preferences, ec)) {
            std::cerr << "Preferences file not found: " << args.preferences << '\n';
            return 1;
        }
        LoadPreferences(args.preferences, prefs);
    }
    // The comparison files are the user's, relative to where the command runs;
    // only the power files they name are looked up in the program folder.
    for (int i = 1; i <= 2; ++i) {
        const std::size_t n = static_cast<std::size_t>(i);
        prefs.ComparisonFiles[i] =
            n <= args.files.size() ? std::filesystem::absolute(args.files[n - 1]).string() : std::string();
    }

    auto ws = MakeWorkspace();
    LoadStartupComparisons(*ws, prefs, programFolder);
    auto engine = MakeEngine(*ws, prefs.Ratios);
    engine->ShareSupport = prefs.SharedSupport || args.shareSupport;
    ATAllResults(*engine, 1, true);
    ATAllResults(*engine, 2, true);

    const int comparisons = static_cast<int>(args.files.size());
    for (int c = 1; c <= comparisons; ++c) {
        if (!Loaded(*ws, c)) std::cerr << "Could not load " << args.files[c - 1] << '\n';
    }
    if (args.table) {
        PrintTable(*engine, comparisons);
    } else {
        PrintJson(*engine, comparisons);
    }
    return 0;
}

const VerbRegistrar resultsVerb([](CLI::App& app, CliContext& context) {
    auto args = std::make_shared<ResultsArgs>();
    auto* verb =
        app.add_subcommand("results", "Compute the sustainable damage of one or two comparison files");
    verb->add_option("--preferences", args->preferences,
                     "Take the damage ratios and shared support from this file");
    verb->add_flag("--share-support", args->shareSupport, "Every entry takes every support entry's buffs");
    verb->add_option("--program-folder", args->programFolder,
                     "Where bare power file names are looked up (default: beside the program)");
    auto* json = verb->add_flag("--json", args->json, "Print JSON (the default)");
    auto* table = verb->add_flag("--table", args->table, "Print the results table of the forum export");
    json->excludes(table);
    verb->add_option("FILES", args->files, "FIRST.cohset [SECOND.cohset]")->required()->expected(1, 2);
    verb->callback([args, &context] { context.exitCode = Run(*args, context); });
});

} // namespace

} // namespace vt::cli
