#include "planner/PlanSearch.h"

#include "model/BuildPositions.h"
#include "model/Tables.h"
#include "model/Workspace.h"
#include "planner/PlanClicks.h"
#include "planner/PlanOptions.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace vt {

bool SearchLimits::Reached() const {
    return Control->Cancel.load(std::memory_order_relaxed) || std::chrono::steady_clock::now() >= Deadline;
}

namespace {

// A position the plan may edit: its power may be clicked, its slots filled.
struct PlanPosition {
    int Column = 0, Position = 0;
    bool Switchable = false;
    std::vector<EnhSlotRecord> Options;
};

std::vector<PlanPosition> Positions(const PlanTrial& trial, const PlanQuestion& q) {
    const Workspace& ws = trial.Model();
    const int c = q.Comparison;
    std::vector<PlanPosition> positions;
    for (int g = 1; g <= ColumnCount; ++g)
        for (int n = 1; n <= PositionCount; ++n) {
            if (!IsBuildPosition(c, q.Entry, g, n) || !trial.Available().Power[g][n]) continue;
            const BuildSlotRecord& position = trial.Build()[g][n];
            if (position.PowerKey < 1 || position.PowerKey > PowerKeyCount) continue;
            // A power the character's level has not reached counts for nothing.
            if (trial.PlayerLevel() < AvailableLevel[position.PowerKey]) continue;
            const PowerRecord& base = ws.Powers[c][PowerAt(position)][Base];
            PlanPosition p{g, n, !q.KeepPowers && !(base.Inherent && base.AlwaysOn), {}};
            if (trial.Available().Slots[g][n]) p.Options = SlotOptions(ws, q, base);
            if (p.Switchable || !p.Options.empty()) positions.push_back(std::move(p));
        }
    return positions;
}

class Searcher {
  public:
    Searcher(PlanTrial& trial, const PlanQuestion& q, const SearchLimits& limits, std::uint64_t seed)
        : trial_(trial), q_(q), limits_(limits), rng_(seed), positions_(Positions(trial, q)) {}

    void Begin() {
        figure_ = Score();
        current_ = trial_.Save();
    }

    // "What next?"'s best change, applied until none gains.
    void Greedy(const DamageRatioSettings& ratios) {
        AdviceQuestion advice{q_.Comparison, q_.Entry, q_.Tray, q_.Goal, q_.ShareSupport, 0};
        while (!limits_.Reached()) {
            const AdviceRanking ranking =
                RankChanges(trial_.Model(), ratios, advice, [this] { return limits_.Reached(); });
            Count(static_cast<long long>(ranking.Changes.size()));
            bool kept = false;
            for (const Advice& a : ranking.Changes) {
                if (a.Gain <= 0 || limits_.Reached()) break;
                const bool power =
                    a.Change.Kind == ChangeKind::PowerOn || a.Change.Kind == ChangeKind::PowerOff;
                if (power && q_.KeepPowers) continue;
                if ((kept = Keep({a.Change}))) break;
            }
            if (!kept) return;
        }
    }

    // A few random changes, whatever they do to the goal.
    void Vary() {
        const int count = 2 + static_cast<int>(rng_() % 7);
        for (int i = 0; i < count; ++i) {
            std::vector<std::vector<BuildChange>> moves = Singles();
            if (rng_() % 3 == 0) Append(moves, Moves(false));
            if (moves.empty()) break;
            const std::vector<BuildChange>& move = moves[rng_() % moves.size()];
            if (!ApplyAll(move)) trial_.Restore(current_);
            current_ = trial_.Save();
        }
        figure_ = Score();
    }

    // Returns whether it ran until nothing gained.
    bool Climb() {
        while (!limits_.Reached()) {
            if (FirstGain(Singles()) || FirstGain(Moves(true))) continue;
            return !limits_.Reached();
        }
        return false;
    }

    SearchResult Result() const { return {figure_, current_, false}; }

  private:
    static void Append(std::vector<std::vector<BuildChange>>& to,
                       std::vector<std::vector<BuildChange>> from) {
        to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    }

    void Count(long long n) { limits_.Control->Evaluations.fetch_add(n, std::memory_order_relaxed); }

    double Score() {
        Count(1);
        return trial_.Score().Goal;
    }

    bool ApplyAll(const std::vector<BuildChange>& steps) {
        for (const BuildChange& step : steps)
            if (!trial_.Apply(step)) return false;
        return true;
    }

    // The figure the steps give, or NaN when the rules refuse one; the build is
    // left as the steps made it.
    double Try(const std::vector<BuildChange>& steps) {
        if (!ApplyAll(steps)) return std::nan("");
        return Score();
    }

    bool Keep(const std::vector<BuildChange>& steps) {
        const double after = Try(steps);
        if (std::isfinite(after) && after > figure_ + 1e-9 * std::max(1.0, std::abs(figure_))) {
            figure_ = after;
            current_ = trial_.Save();
            double best = limits_.Control->Best.load();
            while (after > best && !limits_.Control->Best.compare_exchange_weak(best, after)) {
            }
            return true;
        }
        trial_.Restore(current_);
        return false;
    }

    bool FirstGain(std::vector<std::vector<BuildChange>> moves) {
        std::shuffle(moves.begin(), moves.end(), rng_);
        for (const std::vector<BuildChange>& move : moves) {
            if (limits_.Reached()) return false;
            if (Keep(move)) return true;
        }
        return false;
    }

    // Every power clicked, the first empty slot of each power filled and each
    // filled slot replaced or emptied (slots holding the same change alike).
    std::vector<std::vector<BuildChange>> Singles() const {
        std::vector<std::vector<BuildChange>> moves;
        for (const PlanPosition& p : positions_) {
            const BuildSlotRecord& position = trial_.Build()[p.Column][p.Position];
            if (p.Switchable) moves.push_back({PowerChange(position, p.Column, p.Position)});
            if (p.Options.empty()) continue;
            for (int k = 1; k <= EnhSlotCount; ++k) {
                const EnhSlotRecord& slot = position.Slots[k];
                bool seen = false;
                for (int earlier = 1; earlier < k; ++earlier) {
                    const EnhSlotRecord& other = position.Slots[earlier];
                    seen = seen || (IsEmpty(slot) ? IsEmpty(other) : other == slot);
                }
                if (seen) continue;
                for (const EnhSlotRecord& enhancement : p.Options)
                    if (enhancement != slot)
                        moves.push_back({SlotChange(slot, p.Column, p.Position, k, enhancement)});
                if (!IsEmpty(slot))
                    moves.push_back({SlotChange(slot, p.Column, p.Position, k, EnhSlotRecord{})});
            }
        }
        return moves;
    }

    // A slot moved to another power with any enhancement it may take, the
    // pieces of one invention set moved together to another power (one at a
    // time each would lose the set's bonus), and a power switched off for
    // another switched on. Scored, only the slot moves from the slots whose
    // loss costs least are tried.
    std::vector<std::vector<BuildChange>> Moves(bool scored) {
        struct Removal {
            BuildChange Change;
            double Figure = 0;
        };
        std::vector<Removal> removals;
        for (const PlanPosition& p : positions_) {
            if (p.Options.empty()) continue;
            const BuildSlotRecord& position = trial_.Build()[p.Column][p.Position];
            for (int k = 1; k <= EnhSlotCount; ++k)
                if (!IsEmpty(position.Slots[k]))
                    removals.push_back(
                        {SlotChange(position.Slots[k], p.Column, p.Position, k, EnhSlotRecord{}), 0});
        }
        if (scored) {
            for (Removal& removal : removals) {
                if (limits_.Reached()) return {};
                removal.Figure = Try({removal.Change});
                if (!std::isfinite(removal.Figure)) removal.Figure = -HUGE_VAL;
                trial_.Restore(current_);
            }
            std::stable_sort(removals.begin(), removals.end(),
                             [](const Removal& a, const Removal& b) { return a.Figure > b.Figure; });
            if (removals.size() > CheapestRemovals) removals.resize(CheapestRemovals);
        }
        std::vector<std::vector<BuildChange>> moves;
        for (const Removal& removal : removals)
            for (const PlanPosition& p : positions_) {
                if (p.Column == removal.Change.Column && p.Position == removal.Change.Position) continue;
                const BuildSlotRecord& position = trial_.Build()[p.Column][p.Position];
                const int k = FirstEmpty(position);
                if (k == 0) continue;
                for (const EnhSlotRecord& enhancement : p.Options)
                    moves.push_back({removal.Change,
                                     SlotChange(position.Slots[k], p.Column, p.Position, k, enhancement)});
            }
        Append(moves, SetMoves());
        for (const PlanPosition& off : positions_)
            for (const PlanPosition& on : positions_) {
                const BuildSlotRecord& a = trial_.Build()[off.Column][off.Position];
                const BuildSlotRecord& b = trial_.Build()[on.Column][on.Position];
                if (off.Switchable && on.Switchable && a.Active && !b.Active)
                    moves.push_back(
                        {PowerChange(a, off.Column, off.Position), PowerChange(b, on.Column, on.Position)});
            }
        return moves;
    }

    // For each power holding two or more pieces of one set, the pieces emptied
    // and put into the first empty slots of another power that has room.
    std::vector<std::vector<BuildChange>> SetMoves() const {
        std::vector<std::vector<BuildChange>> moves;
        for (const PlanPosition& from : positions_) {
            const BuildSlotRecord& source = trial_.Build()[from.Column][from.Position];
            for (int k = 1; k <= EnhSlotCount; ++k) {
                const EnhSlotRecord& first = source.Slots[k];
                if (first.Grade != egIO || first.SetIndex == 0) continue;
                std::vector<int> pieces;
                for (int j = 1; j <= EnhSlotCount; ++j)
                    if (source.Slots[j].Grade == egIO && source.Slots[j].SetIndex == first.SetIndex &&
                        !IsEmpty(source.Slots[j]))
                        pieces.push_back(j);
                // Each set once, from its first piece.
                if (pieces.size() < 2 || pieces.front() != k) continue;
                for (const PlanPosition& to : positions_) {
                    if (&to == &from || to.Options.empty()) continue;
                    const BuildSlotRecord& target = trial_.Build()[to.Column][to.Position];
                    std::vector<BuildChange> move;
                    for (const int j : pieces)
                        move.push_back(
                            SlotChange(source.Slots[j], from.Column, from.Position, j, EnhSlotRecord{}));
                    std::size_t placed = 0;
                    for (int j = 1; j <= EnhSlotCount && placed < pieces.size(); ++j)
                        if (IsEmpty(target.Slots[j]))
                            move.push_back(SlotChange(target.Slots[j], to.Column, to.Position, j,
                                                      source.Slots[pieces[placed++]]));
                    if (placed == pieces.size()) moves.push_back(std::move(move));
                }
            }
        }
        return moves;
    }

    static constexpr std::size_t CheapestRemovals = 6;

    PlanTrial& trial_;
    const PlanQuestion& q_;
    const SearchLimits& limits_;
    std::mt19937_64 rng_;
    std::vector<PlanPosition> positions_;
    PlanTrial::State current_;
    double figure_ = 0;
};

// The seed of one search: the question's seed and the search's number mixed
// so that neighbouring numbers start far apart.
std::uint64_t SearchSeed(unsigned seed, int number) {
    std::uint64_t z =
        (static_cast<std::uint64_t>(seed) << 32) + static_cast<std::uint64_t>(number) + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

} // namespace

SearchResult Search(PlanTrial& trial, const PlanTrial::State& start, const DamageRatioSettings& ratios,
                    int number, unsigned seed, const SearchLimits& limits) {
    trial.Restore(start);
    Searcher searcher(trial, trial.Question(), limits, SearchSeed(seed, number));
    searcher.Begin();
    if (number == 0) {
        searcher.Greedy(ratios);
    } else {
        searcher.Vary();
    }
    const bool finished = searcher.Climb();
    SearchResult result = searcher.Result();
    result.Finished = finished;
    return result;
}

} // namespace vt
