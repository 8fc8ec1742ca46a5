#include "windows/ForumExport.h"

#include "common/NumberText.h"
#include "common/ProgramVersion.h"
#include "common/UpdateUrl.h"
#include "model/BuildLayout.h"
#include "model/EnhanceValues.h"
#include "model/Tables.h"
#include "model/Workspace.h"
#include "windows/EnhancementEntries.h"

#include <array>
#include <cmath>
#include <string>

namespace vt {

namespace {

inline constexpr int FirstSupportEntry = MainArchetypeCount + 1;
// The common invention enhancements are IO sets 1..7; named sets follow.
inline constexpr int LastCommonIOSet = 7;

std::string PadRight(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string PadLeft(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

// "%8.1f" and the like; a figure that is not a number shows as "-".
std::string Fixed(double x, int decimals, std::size_t width) {
    return PadLeft(std::isfinite(x) ? FormatFixed(x, decimals) : "-", width);
}

// A share in percent: "%7.2f" followed by "%".
std::string Percent(double share) {
    return Fixed(share * 100, 2, 7) + "%";
}

template <class Values> std::string PercentRow(std::string_view label, const Values& shares) {
    std::string row(label);
    for (const double share : shares) row += Percent(share);
    return row;
}

std::string Number(long long n) {
    return std::to_string(n);
}

template <std::size_t N> std::string_view NameAt(const std::array<std::string_view, N>& names, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < N ? names[static_cast<std::size_t>(i)]
                                                     : std::string_view();
}

// "Rock Armor (Tanker)" is listed as "Rock Armor".
std::string ListedPowerName(int powerIndex) {
    if (powerIndex < 0 || powerIndex > PowerCount) return {};
    const std::string& name = PowerNames()[static_cast<std::size_t>(powerIndex)];
    const std::size_t open = name.find('(');
    if (open == std::string::npos) return name;
    return name.substr(0, open == 0 ? 0 : open - 1);
}

// Both comparisons' settings are written once when they agree on every value
// the block shows; the Kheldian values count only while a Kheldian is exported.
bool SharedSettings(const ComparisonRecord& a, const ComparisonRecord& b, bool kheldian, bool warshade) {
    return a.PlayerLevel == b.PlayerLevel && a.Origin == b.Origin && a.ResultType == b.ResultType &&
           a.Hesitation == b.Hesitation && a.MinimumHealth == b.MinimumHealth &&
           a.FightDuration == b.FightDuration && a.Rest == b.Rest && a.PowerFileTitle == b.PowerFileTitle &&
           a.GroupSize == b.GroupSize && a.Groups == b.Groups && a.Minion == b.Minion && a.Lt == b.Lt &&
           a.Boss == b.Boss && a.AV == b.AV && a.CycleGroups == b.CycleGroups &&
           a.Streakbreaker == b.Streakbreaker && a.Disturbed == b.Disturbed &&
           (!warshade || a.Defeated == b.Defeated) && (!kheldian || a.KheldianBuff == b.KheldianBuff);
}

class ForumWriter {
  public:
    ForumWriter(const Engine& engine, const ForumExportOptions& options)
        : engine_(engine), ws_(engine.Model), options_(options) {
        if (options.Comparison1) {
            first_ = 1;
            last_ = options.Comparison2 ? 2 : 1;
        }
        warshade_ = options.Archetypes[layout::Warshade];
        kheldian_ = options.Archetypes[layout::Peacebringer] || warshade_;
    }

    ForumLines Write(std::string_view siteAddress) {
        Header(siteAddress);
        const bool shared =
            first_ == last_ || SharedSettings(ws_.Comparisons[1], ws_.Comparisons[2], kheldian_, warshade_);
        for (int c = first_; c <= (shared ? first_ : last_); ++c) Settings(c, !shared);
        if (options_.Powers) {
            PowersSection();
        } else {
            Add("");
            Add("");
        }
        ResultsSection();
        if (options_.Ratios) RatiosSection();
        return std::move(lines_);
    }

  private:
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    void AppendToLast(std::string_view text) {
        if (lines_.empty()) lines_.emplace_back();
        lines_.back() += text;
    }
    std::string_view Title(int c) const { return ws_.Comparisons[c].Title; }

    void Header(std::string_view siteAddress) {
        Add("[b][url=" + std::string(siteAddress) + "]Dr. Halvek's CoH/CoV Veltrane[/url][/b]");
        Add("Version: [b]" + std::string(ProgramVersion) + "[/b]");
        Add("");
        Add("[b][color]Settings:[/color][/b]");
        Add("");
    }

    void Settings(int c, bool titled) {
        const ComparisonRecord& r = ws_.Comparisons[c];
        if (titled) {
            if (c != first_) Add("");
            Add("[b]" + r.Title + "[/b]");
            Add("");
        }
        Add("Player Level:[b] " + Number(r.PlayerLevel) + "[/b]");
        Add("Player Origin:[b] " + std::string(NameAt(OriginNames, r.Origin)) + "[/b]");
        Add("Minimum Health:[b] " + FormatFloat(r.MinimumHealth * 100) + "%[/b]");
        switch (r.ResultType) {
        case rtMission:
            Add("Result Type:[b] Mission[/b]");
            break;
        case rtAlpha:
            Add("Result Type:[b] Alpha[/b]");
            break;
        case rtPostAlpha:
            Add("Result Type:[b] Post-alpha[/b]");
            break;
        default:
            break;
        }
        if (r.ResultType != rtAlpha) {
            Add("Fight Duration:[b] " + Number(r.FightDuration) + " secs[/b]");
            if (r.ResultType != rtPostAlpha) Add("Rest Period:[b] " + Number(r.Rest) + " secs[/b]");
            Add("Hesitation:[b] " + Number(r.Hesitation) + " secs[/b]");
        }
        if (kheldian_)
            Add("Kheldian Team:[b] " + Number(r.KheldianBuff) + "[/b][i] (providing resistance buff)[/i]");
        if (warshade_)
            Add("Defeated:[b] " + Number(r.Defeated) + "%[/b][i] (of enemy group defeated and visible)[/i]");
        Add("Disturbed:[b] " + Number(r.Disturbed) + "%[/b][i] (from fear / sleep)[/i]");
        Add(r.Streakbreaker ? "Include Streakbreaker:[b] Yes[/b]" : "Include Streakbreaker:[b] No[/b]");
        Add("Power Issue:[b] " + r.PowerFileTitle + "[/b]");
        if (r.ResultType != rtAlpha) Add("Group Size:[b] " + Number(r.GroupSize) + "[/b]");
        if (r.ResultType == rtMission) Add("Groups:[b] " + Number(r.Groups) + "[/b]");
        Add("Group Composition:[b] " + Number(r.Minion) + ":" + Number(r.Lt) + ":" + Number(r.Boss) + ":" +
            Number(r.AV) + "[/b][i] (Minion:Lieutenant:Boss:AV/Hero)[/i]");
        if (r.ResultType != rtAlpha)
            Add(r.CycleGroups ? "Model Defeating Groups:[b] Yes[/b]" : "Model Defeating Groups:[b] No[/b]");
    }

    void PowersSection() {
        Add("");
        Add("[b][color]Powers and Enhancements:[/color][/b]");
        prefix_ = "[list]";
        for (int a = FirstSupportEntry; a <= ArchetypeCount; ++a) Archetype(a, true);
        for (int a = 1; a <= MainArchetypeCount; ++a)
            if (options_.Archetypes[a]) Archetype(a, false);
        if (prefix_.empty()) {
            AppendToLast("[/list]");
        } else {
            // Nothing was listed, so no list was opened: the results start on
            // a line of their own, as when the section is off.
            Add("");
            Add("");
        }
    }

    // An entry's listing: once when one comparison is exported or both list
    // alike, otherwise once per comparison that has the entry, with its title.
    void Archetype(int a, bool support) {
        const std::string name(ArchetypeLongNames[a]);
        if (first_ == last_ || IdenticalBuilds(ws_, a)) {
            // Builds that list alike are written from the comparison that has
            // the entry, the first one when both have it.
            for (int c = first_; c <= last_; ++c) {
                if (!EntryPresent(ws_, c, a)) continue;
                Listing(c, a, support ? "[*][b]" + name + " Support[/b]" : "[*][b]" + name + "[/b]", support);
                break;
            }
            return;
        }
        for (int c = first_; c <= last_; ++c) {
            if (!EntryPresent(ws_, c, a)) continue;
            const std::string title(Title(c));
            Listing(c, a,
                    support ? "[*][b]" + name + " Support[/b] (" + title + ")"
                            : "[*][b]" + name + " [/b](" + title + ")",
                    support);
        }
    }

    void Listing(int c, int a, const std::string& heading, bool support) {
        Add("");
        Add(prefix_ + heading);
        PowerListing(c, a);
        // A support set with nothing in use is left out entirely, and the
        // list's opening tag waits for the next heading.
        if (support && lines_.back() == "-") {
            lines_.resize(lines_.size() - 4);
            return;
        }
        prefix_.clear();
    }

    void PowerListing(int c, int a) {
        Add("");
        bool wrote = false;
        std::string bonuses;
        for (int column = 1; column <= ColumnCount; ++column) {
            for (int p = 1; p <= PositionCount; ++p) {
                const BuildSlotRecord& position = ws_.Build[c][a][column][p];
                if (!PositionInUse(ws_, c, position)) continue;
                Add(ListedPowerName(position.PowerIndex) + ": " +
                    EntriesText(c, CollectEnhancementEntries(ws_, c, position, EntryMode::Normal)));
                wrote = true;
            }
        }
        for (int column = 1; column <= ColumnCount; ++column) {
            for (int p = 1; p <= PositionCount; ++p) {
                const BuildSlotRecord& position = ws_.Build[c][a][column][p];
                if (!BonusesListed(ws_, c, position)) continue;
                for (const EnhancementEntry& e :
                     CollectEnhancementEntries(ws_, c, position, EntryMode::Bonus))
                    bonuses += BonusText(c, e);
            }
        }
        if (!bonuses.empty()) {
            bonuses.resize(bonuses.size() - 2);
            Add("Additional IO Bonuses: " + bonuses);
            wrote = true;
        }
        if (!wrote) Add("-");
    }

    static EnhSlotRecord SlotOf(const EnhancementEntry& e) {
        return {e.Class, e.Grade, 0, e.SetIndex, e.Option};
    }
    std::string SetName(int c, const EnhancementEntry& e) const {
        const EnhSetRecord* set = SlotSet(ws_, c, SlotOf(e));
        return set != nullptr ? set->Name : std::string();
    }
    std::string OptionName(int c, const EnhancementEntry& e) const {
        const EnhOptRecord* piece = SlotPiece(ws_, c, SlotOf(e));
        return piece != nullptr ? piece->Option : std::string();
    }

    std::string EntriesText(int c, const EnhancementEntries& entries) const {
        if (entries.empty()) return "[b]-[/b]";
        std::string text;
        for (const EnhancementEntry& e : entries) {
            text += "[b]";
            if (e.Count != 1) text += Number(e.Count) + "x";
            const std::string shortName(NameAt(EnhClassShortNames, e.Class));
            switch (e.Grade) {
            case egTO:
                text += shortName + "[/b](TO";
                break;
            case egDO:
                text += shortName + "[/b](DO";
                break;
            case egSO:
                text += shortName + "[/b](SO";
                break;
            case egHO:
                text += OptionName(c, e) + "[/b](HO";
                break;
            case egIO:
                text += e.SetIndex > LastCommonIOSet ? SetName(c, e) + "[/b](" + OptionName(c, e)
                                                     : shortName + "[/b](IO";
                break;
            default:
                break;
            }
            text.append(":").append(Number(e.Level)).append("), ");
        }
        text.resize(text.size() - 2);
        return text;
    }

    std::string BonusText(int c, const EnhancementEntry& e) const {
        const std::string set = "[b]" + SetName(c, e) + "[/b](";
        return set + (e.Option != 0 ? OptionName(c, e) : Number(e.Count)) + "), ";
    }

    void ResultsSection() {
        AppendToLast("[color][b]Results[/b][/color]");
        Add("");
        Add("[code]                      Average   Smash  Lethal  Energy NEnergy    Fire    Cold   Toxic "
            "Psionic");
        Add("");
        for (int c = first_; c <= last_; ++c) {
            if (c != first_) Add("");
            Add(std::string(Title(c)));
            Add("");
            for (int a = 1; a <= MainArchetypeCount; ++a) {
                if (!options_.Archetypes[a] || !EntryPresent(ws_, c, a)) continue;
                Add(ForumResultRow(ArchetypeResultNames[a], engine_.Results[1][c][a].Sustainable));
            }
        }
        AppendToLast("[/code]");
    }

    void RatiosSection() {
        const DamageRatioSettings& ratios = engine_.Ratios;
        Add("[color][b]Ratios[/b][/color]");
        Add("");
        Add("[code]                         Smash  Lethal  Energy NEnergy    Fire    Cold   Toxic Psionic");
        Add("");
        Add(PercentRow("Melee                 ", ratios.MeleeRatio));
        Add(PercentRow("Ranged                ", ratios.RangedRatio));
        Add(PercentRow("AoE                   ", ratios.AoERatio));
        Add("");
        Add(PercentRow("Damage Split          ", ratios.DamageSplit));
        Add("");
        Add("                         Melee  Ranged");
        Add("");
        Add(PercentRow("Enemy Distance        ", std::array{ratios.MeleeDistance, ratios.RangedDistance}));
        Add("");
        Add("                            +0      +1      +2      +3      +4");
        Add("");
        Add(PercentRow("Enemy Level           ", ratios.LevelRatio));
        AppendToLast("[/code]");
    }

    const Engine& engine_;
    const Workspace& ws_;
    const ForumExportOptions& options_;
    int first_ = 2; // neither comparison ticked exports the second
    int last_ = 2;
    bool kheldian_ = false; // Peacebringer or Warshade exported
    bool warshade_ = false;
    std::string prefix_; // "[list]" until the first listing stays
    ForumLines lines_;
};

} // namespace

ForumExportOptions ExportOptionsOf(const OneBased<bool, MainArchetypeCount>& archetypes,
                                   const OneBased<bool, 4>& sections) {
    ForumExportOptions options;
    options.Archetypes = archetypes;
    options.Comparison1 = sections[1];
    options.Comparison2 = sections[2];
    options.Powers = sections[3];
    options.Ratios = sections[4];
    return options;
}

std::string ForumSiteAddress(std::string_view updateUrl) {
    // The post is public: nothing of the address but its site goes into it.
    const std::string site = UrlOrigin(updateUrl);
    return updateUrl.find("://") == std::string_view::npos ? site : site + "/";
}

std::string ForumResultRow(std::string_view name, const TypeVector& sustainable) {
    std::string row = PadRight(std::string(name), 21) + Fixed(sustainable[AverageType], 1, 8);
    for (int t = 0; t < DamageTypeCount; ++t) row += Fixed(sustainable[t], 1, 8);
    return row;
}

ForumLines BuildForumView(const Engine& engine, const ForumExportOptions& options,
                          std::string_view siteAddress) {
    return ForumWriter(engine, options).Write(siteAddress);
}

} // namespace vt
