// What the power scan and the health budget remember over the passes of one
// entry's computation: the timeline figures of its click powers and heals,
// the hit chances of its powers and the coverage of its fear auras. None
// depends on the group size of a pass, so each pass of a cycled group asks
// for the same ones; a remembered figure is the very number (and, for the
// timeline, the very RestUse row) a fresh computation gives.
#pragma once

#include "engine/Accuracy.h"
#include "engine/Timeline.h"

#include <array>
#include <bit>
#include <cstdint>

namespace vt {

class ScanMemo {
  public:
    ScanMemo(Engine& engine, int c, int entry) : engine_(engine), c_(c), entry_(entry) {}

    // BuffUptime, leaving its RestUse row in engine.RestUse.
    double BuffUptime(bool always, double cycle, double dur) {
        for (int i = 0; i < uptimeCount_; ++i) {
            const Uptime& known = uptimes_[i];
            if (known.Always == always && Same(known.Cycle, cycle) && Same(known.Duration, dur)) {
                engine_.RestUse = known.RestUse;
                return known.Share;
            }
        }
        const double share = vt::BuffUptime(engine_, c_, always, cycle, dur);
        if (uptimeCount_ < MaxUptimes)
            uptimes_[uptimeCount_++] = {always, cycle, dur, share, engine_.RestUse};
        return share;
    }

    // HealUses: the play-through of a heal does not depend on its amount.
    double HealUses(bool restUse, double amount, double cycle, double dur) {
        const HealPlay* play = nullptr;
        for (int i = 0; i < healCount_ && !play; ++i) {
            const Heal& known = heals_[i];
            if (known.RestUse == restUse && Same(known.Cycle, cycle) && Same(known.Duration, dur))
                play = &known.Play;
        }
        if (!play) {
            if (healCount_ == MaxHeals) return vt::HealUses(engine_, c_, restUse, amount, cycle, dur);
            heals_[healCount_] = {restUse, cycle, dur, PlayHeal(engine_, c_, restUse, cycle, dur)};
            play = &heals_[healCount_++].Play;
        }
        AddRestHeals(engine_.RestUse, *play, amount);
        return play->Uses;
    }

    double PlayerHitChance(int levelDiff, double accuracy) {
        std::array<Hit, MaxHits>& hits = hits_[levelDiff];
        int& count = hitCounts_[levelDiff];
        for (int i = 0; i < count; ++i) {
            if (Same(hits[i].Accuracy, accuracy)) return hits[i].Chance;
        }
        const double chance = vt::PlayerHitChance(engine_.Model, c_, entry_, levelDiff, accuracy);
        if (count < MaxHits) hits[count++] = {accuracy, chance};
        return chance;
    }

    double FearCoverage(double interval, double duration, double hit) {
        for (int i = 0; i < fearCount_; ++i) {
            const Fear& known = fears_[i];
            if (Same(known.Interval, interval) && Same(known.Duration, duration) && Same(known.Hit, hit))
                return known.Coverage;
        }
        const double coverage = vt::FearCoverage(interval, duration, hit);
        if (fearCount_ < MaxFears) fears_[fearCount_++] = {interval, duration, hit, coverage};
        return coverage;
    }

  private:
    // The same bits: -0 and 0 are told apart, as the computation could.
    static bool Same(double a, double b) {
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    }

    static constexpr int MaxUptimes = 32;
    static constexpr int MaxHits = 8;
    static constexpr int MaxHeals = 32;
    static constexpr int MaxFears = 16;

    struct Uptime {
        bool Always;
        double Cycle;
        double Duration;
        double Share;
        RestRow RestUse;
    };
    struct Heal {
        bool RestUse;
        double Cycle;
        double Duration;
        HealPlay Play;
    };
    struct Fear {
        double Interval;
        double Duration;
        double Hit;
        double Coverage;
    };
    struct Hit {
        double Accuracy;
        double Chance;
    };

    Engine& engine_;
    const int c_;
    const int entry_;
    std::array<Uptime, MaxUptimes> uptimes_{};
    int uptimeCount_ = 0;
    std::array<Heal, MaxHeals> heals_; // read only below healCount_
    int healCount_ = 0;
    std::array<std::array<Hit, MaxHits>, LevelDiffCount> hits_{};
    std::array<int, LevelDiffCount> hitCounts_{};
    std::array<Fear, MaxFears> fears_; // read only below fearCount_
    int fearCount_ = 0;
};

} // namespace vt
