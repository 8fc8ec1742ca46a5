// The engine's published tables for one program run: results, breakdowns and
// heal tables. It reads the model and the damage ratio settings it was made
// with and writes only itself; the working memory of a computation belongs to
// the computation (EntryWork), save the hit factors a caller that tries build
// after build keeps over computations (Kept). The tables live on the heap; the
// UI and the CLI own one engine each.
#pragma once

#include "engine/EngineRecords.h"
#include "engine/ZeroFilled.h"
#include "model/DamageRatios.h"
#include "model/Workspace.h"

#include <memory>

namespace vt {

class KeptHitFactors;

inline constexpr int ResultVariantCount = 2; // 1 final, 2 the pass while groups are cycled
inline constexpr int BreakdownRankCount = 5; // ranks 0..3 and the rank-weighted row 4

// [variant 1..2][comparison slot 1..3][archetype entry 1..29]
using ResultsTable = Numbered<PerSlot<OneBased<ArchetypeResult, ArchetypeCount>>, ResultVariantCount>;
// Per main entry: [level difference 0..4][rank 0..4]
using EntryBreakdown = std::array<std::array<BreakdownEntry, BreakdownRankCount>, LevelDiffCount>;
// [variant 1..2][comparison slot 1..3][main entry 1..26]
using BreakdownTable = Numbered<PerSlot<OneBased<EntryBreakdown, MainArchetypeCount>>, ResultVariantCount>;
// [comparison slot 1..3][archetype entry 1..29]
using HealsTable = PerSlot<OneBased<HealTableRecord, ArchetypeCount>>;

struct Engine {
    Engine(const Workspace& model, const DamageRatioSettings& ratios) : Model(model), Ratios(ratios) {}
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const Workspace& Model;
    const DamageRatioSettings& Ratios;
    bool ShareSupport = false; // every main entry takes every support entry's buffs
    // Hit chances and factors kept over computations of its comparison, set by
    // a caller that changes nothing but builds while it is set (not owned).
    KeptHitFactors* Kept = nullptr;

    // Every record starts blank; what is never computed (the load buffer, a
    // variant of groups that are not cycled) takes no memory.
    ZeroFilled<ResultsTable> Results;
    ZeroFilled<BreakdownTable> Breakdown;
    // Each entry's heal table, from its last computation; the main entries
    // take over those of the support entries.
    ZeroFilled<HealsTable> Heals;

    // The record the pass computes.
    ArchetypeResult& Working(const PassState& pass, int c, int entry) {
        return Results[pass.Variant][c][entry];
    }
};

inline std::unique_ptr<Engine> MakeEngine(const Workspace& model, const DamageRatioSettings& ratios) {
    return std::make_unique<Engine>(model, ratios);
}

} // namespace vt
