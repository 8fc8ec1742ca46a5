#include "model/PowerFileReader.h"

#include "common/NumberText.h"
#include "common/ReadWholeFile.h"
#include "model/PowerFileKeys.h"
#include "model/PowerFileSections.h"
#include "model/PowerFileText.h"
#include "model/Tables.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace vt {

namespace {

constexpr std::string_view NoTitle = "????????";

constexpr std::array<std::string_view, AccuracyRowCount> AccuracyRowKeys{
    "Minion +", "Lieutenant +", "Boss +", "AV +", "Player ToHit +", "Chilling Embrace +"};

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The number of a set section's "(Option N)" or "(Bonus N)" line: the text
// from the given character (counted from 0) up to the first ")".
std::optional<long long> HeaderNumber(std::string_view line, std::size_t from) {
    const std::size_t close = line.find(')');
    if (close == std::string_view::npos || close < from) return std::nullopt;
    return ParseInteger(line.substr(from, close - from));
}

class PowerFileParser {
  public:
    PowerFileParser(Workspace& ws, std::string_view text, PowerFileReport* report)
        : ws_(ws), text_(text), report_(report) {}

    LoadResult Read(PowerFileHeader& header, std::string& error) {
        const int headerId = index_.Add("Header");
        const int optionsId = index_.Add("Options");
        OneBased<int, ClassCount> healthIds{}, maxHealthIds{};
        for (int k = 1; k <= ClassCount; ++k) {
            healthIds[k] = index_.Add(HealthSectionName(k));
            maxHealthIds[k] = index_.Add(MaxHealthSectionName(k));
        }
        const int accuracyId = index_.Add("Accuracy");
        const auto& names = PowerNames();
        // -1: a name the file is not searched for.
        OneBased<int, PowerCount> powerIds;
        powerIds.fill(-1);
        for (int i = 1; i <= PowerCount; ++i)
            if (!names[i].empty()) powerIds[i] = index_.Add(names[i]);
        OneBased<int, HOSetCount> hoIds;
        hoIds.fill(-1);
        for (int i = 1; i <= HOSetCount; ++i)
            if (!HOSetNames[i].empty()) hoIds[i] = index_.Add(HOSectionName(i));
        OneBased<int, IOSetCount> ioIds;
        ioIds.fill(-1);
        for (int i = 1; i <= IOSetCount; ++i)
            if (!IOSetNames[i].empty()) ioIds[i] = index_.Add(IOSectionName(i));
        index_.Scan(text_, report_);

        ReadHeader(headerId, header);
        ReadOptions(optionsId, header);
        for (int k = 1; k <= ClassCount; ++k) {
            ReadHealth(healthIds[k], HealthSectionName(k), ws_.HealthTable[LoadBuffer][k]);
            ReadHealth(maxHealthIds[k], MaxHealthSectionName(k), ws_.MaxHealthTable[LoadBuffer][k]);
        }
        if (!ReadAccuracy(accuracyId, error)) return lrFailed;
        ReadPowers(powerIds);
        ReadSets(hoIds, ioIds);

        if (header.Title == NoTitle) {
            error = "The file has no \"Name\" in its \"Header\" section";
            return lrFailed;
        }
        return lrLoaded;
    }

  private:
    static std::string HealthSectionName(int k) { return std::string(ClassNames[k]) + " Health"; }
    static std::string MaxHealthSectionName(int k) { return HealthSectionName(k) + " (Max)"; }
    static std::string HOSectionName(int i) { return "HO SET: " + std::string(HOSetNames[i]); }
    static std::string IOSectionName(int i) { return "IO SET: " + std::string(IOSetNames[i]); }

    void Note(FindingKind kind, const FileLine& line, std::string_view section) {
        if (report_) report_->Note(kind, line.Number, section, line.Text);
    }

    void NoteOutcome(KeyOutcome outcome, const FileLine& line, std::string_view section) {
        if (outcome == KeyOutcome::UnknownKey) Note(FindingKind::UnknownKey, line, section);
        if (outcome == KeyOutcome::BadValue) Note(FindingKind::BadValue, line, section);
    }

    // A line's key and value as written; a line without a key is skipped
    // (and noted unless blank).
    std::optional<KeyValue> KeyLine(const FileLine& line, std::string_view section) {
        const KeyValue kv = SplitKeyValue(line.Text);
        if (!kv.Key.empty()) return kv;
        if (!TrimValue(line.Text).empty()) Note(FindingKind::UnknownKey, line, section);
        return std::nullopt;
    }

    // Calls handle(line, key, value) for each line of the section that has a key.
    template <class Handle> void ForEachKey(int id, std::string_view section, Handle handle) {
        ForEachLine(id, [&](const FileLine& line) {
            if (const auto kv = KeyLine(line, section)) handle(line, kv->Key, kv->Value);
        });
    }

    template <class Handle> void ForEachLine(int id, Handle handle) {
        const SectionStart* start = index_.Find(id);
        if (!start) return;
        LineCursor cursor(text_, start->BodyOffset, start->BodyLine);
        FileLine line;
        while (NextSectionLine(cursor, line)) handle(line);
    }

    void ReadHeader(int id, PowerFileHeader& header) {
        header.Title = NoTitle;
        ForEachKey(id, "Header", [&](const FileLine& line, std::string_view key, std::string_view value) {
            if (key == "Name")
                header.Title = value; // as written, blanks included
            else
                Note(FindingKind::UnknownKey, line, "Header");
        });
    }

    void ReadOptions(int id, PowerFileHeader& header) {
        ForEachKey(id, "Options", [&](const FileLine& line, std::string_view key, std::string_view value) {
            bool* flag = key == "ED"               ? &header.ED
                         : key == "ToHit Resist"   ? &header.ToHitResist
                         : key == "Scaled Defence" ? &header.ScaledDefence
                                                   : nullptr;
            if (!flag) return Note(FindingKind::UnknownKey, line, "Options");
            // Here anything but "1" means false.
            const std::string_view v = TrimValue(value);
            *flag = v == "1";
            if (v != "1" && v != "0") Note(FindingKind::BadValue, line, "Options");
        });
    }

    void ReadHealth(int id, const std::string& section, OneBased<double, MaxPlayerLevel>& table) {
        table.fill(0.0);
        ForEachKey(id, section, [&](const FileLine& line, std::string_view key, std::string_view value) {
            std::int32_t level = 0;
            // The key is the level as written: no blanks around it.
            if (TrimValue(key).size() != key.size() || !ConvertInteger(level, key) || level < 1 ||
                level > MaxPlayerLevel)
                return Note(FindingKind::UnknownKey, line, section);
            if (!ConvertNumber(table[level], TrimValue(value))) Note(FindingKind::BadValue, line, section);
        });
    }

    bool ReadAccuracy(int id, std::string& error) {
        // The later of two lines with the same key wins, even over a value
        // that is no number; so values are converted once the section is read.
        std::array<std::array<FileLine, LevelDiffCount>, AccuracyRowCount> lines{};
        ForEachKey(id, "Accuracy", [&](const FileLine& line, std::string_view key, std::string_view) {
            for (int row = 0; row < AccuracyRowCount; ++row) {
                const std::string_view prefix = AccuracyRowKeys[row];
                if (key.size() != prefix.size() + 1 || !StartsWith(key, prefix)) continue;
                const char digit = key.back();
                if (digit < '0' || digit >= '0' + LevelDiffCount) break;
                lines[row][digit - '0'] = line;
                return;
            }
            Note(FindingKind::UnknownKey, line, "Accuracy");
        });
        for (int row = 0; row < AccuracyRowCount; ++row) {
            for (int n = 0; n < LevelDiffCount; ++n) {
                const FileLine& line = lines[row][n];
                if (line.Number == 0) continue; // a missing key stays 0
                const auto number = ParseFloat(SplitKeyValue(line.Text).Value);
                if (!number) {
                    error = "Accuracy value is not a number at line " + std::to_string(line.Number) + ": " +
                            std::string(line.Text.substr(0, PowerFileReport::MaxTextLength));
                    return false;
                }
                ws_.AccuracyTable[LoadBuffer][row][n] = *number / 100;
            }
        }
        return true;
    }

    void ReadPowers(const OneBased<int, PowerCount>& ids) {
        const auto& names = PowerNames();
        auto& powers = ws_.Powers[LoadBuffer];
        std::unordered_map<std::string_view, int> firstIndex;
        for (int i = 1; i <= PowerCount; ++i) {
            if (names[i].empty()) continue;
            // The same power listed under several archetypes is read once.
            const auto [first, isNew] = firstIndex.try_emplace(names[i], i);
            if (!isNew) {
                powers[i] = powers[first->second];
                continue;
            }
            PowerRecord& base = powers[i][Base];
            base = BlankPower;
            if (!index_.Find(ids[i])) {
                if (report_) report_->MissingPowers.push_back(i);
                continue;
            }
            if (report_) ++report_->PowerSections;
            // -1 marks "no Regen Enhanceable line": then all of Regen is enhanceable.
            base.RegenEnhanceable = -1;
            ForEachKey(ids[i], names[i],
                       [&](const FileLine& line, std::string_view key, std::string_view value) {
                           NoteOutcome(ApplyPowerKey(base, key, TrimValue(value)), line, names[i]);
                       });
            if (base.RegenEnhanceable == -1) base.RegenEnhanceable = base.Regen;
            base.AcceptsNothing =
                std::none_of(base.Accepts.begin() + 1, base.Accepts.end(), [](bool b) { return b; });
        }
    }

    // One set section: option mode with option 1 and bonus 2 selected until a
    // "(Option N)" or "(Bonus N)" line says otherwise.
    EnhSetRecord ReadSet(int id, const std::string& section) {
        EnhSetRecord set = BlankSet;
        std::string group;
        FileLine groupLine;
        bool bonusMode = false;
        int option = 1;
        int bonus = 2;
        ForEachLine(id, [&](const FileLine& line) {
            const std::string_view text = line.Text;
            if (StartsWith(text, "(Option")) {
                const auto n = HeaderNumber(text, 8);
                if (!n || *n < 1 || *n > OptionCount) Note(FindingKind::BadValue, line, section);
                // Not a number selects option 1; numbers are held to 1..6.
                option = !n ? 1 : static_cast<int>(std::clamp<long long>(*n, 1, OptionCount));
                set.Options[option].Used = true;
                bonusMode = false;
                return;
            }
            if (StartsWith(text, "(Bonus")) {
                const auto n = HeaderNumber(text, 7);
                if (!n || *n < 2 || *n > OptionCount) Note(FindingKind::BadValue, line, section);
                bonus = !n ? 2 : static_cast<int>(std::clamp<long long>(*n, 2, OptionCount));
                bonusMode = true;
                return;
            }
            const auto kv = KeyLine(line, section);
            if (!kv) return;
            const std::string_view value = TrimValue(kv->Value);
            if (kv->Key == "Group") groupLine = line;
            KeyOutcome outcome = ApplySetKey(set, group, kv->Key, value);
            if (outcome == KeyOutcome::UnknownKey)
                outcome = bonusMode ? ApplyBonusKey(set.Bonuses[bonus], kv->Key, value)
                                    : ApplyOptionKey(set.Options[option], kv->Key, value);
            NoteOutcome(outcome, line, section);
        });
        set.Valid = !group.empty();
        for (int k = 1; k <= EnhClassCount; ++k)
            if (group == EnhClassCodes[k]) set.Class = k;
        if (set.Valid && set.Class == 0) Note(FindingKind::BadValue, groupLine, section);
        for (int o = OptionCount; o >= 1; --o)
            if (set.Options[o].Used) set.FirstOption = o;
        return set;
    }

    // Marks the first valid set of each class within one family (HO or IO).
    template <std::size_t N> static void MarkFirstOfClass(std::array<EnhSetRecord, N>& sets) {
        OneBased<bool, EnhClassCount> met{};
        for (std::size_t i = 1; i < N; ++i) {
            EnhSetRecord& set = sets[i];
            // A set whose Group is no class name has class 0: first of nothing.
            if (!set.Valid || set.Class < 1 || met[set.Class]) continue;
            set.FirstOfClass = true;
            met[set.Class] = true;
        }
    }

    void ReadSets(const OneBased<int, HOSetCount>& hoIds, const OneBased<int, IOSetCount>& ioIds) {
        auto& ho = ws_.HOSets[LoadBuffer];
        for (int i = 1; i <= HOSetCount; ++i) {
            if (!index_.Find(hoIds[i])) continue; // stays BlankSet
            ho[i] = ReadSet(hoIds[i], HOSectionName(i));
            ho[i].Family = HOFamily[i];
        }
        MarkFirstOfClass(ho);
        auto& io = ws_.IOSets[LoadBuffer];
        for (int i = 1; i <= IOSetCount; ++i) {
            if (!index_.Find(ioIds[i])) continue;
            io[i] = ReadSet(ioIds[i], IOSectionName(i));
            io[i].Family = i;
        }
        MarkFirstOfClass(io);
    }

    Workspace& ws_;
    std::string_view text_;
    PowerFileReport* report_;
    SectionIndex index_;
};

} // namespace

LoadResult ReadPowerFile(Workspace& ws, const std::filesystem::path& path, PowerFileHeader& header,
                         std::string& error, PowerFileReport* report) {
    header = {};
    error.clear();
    if (report) *report = {};
    std::string bytes;
    if (!ReadWholeFile(path, bytes, &error)) return lrFailed;
    // Texts in the model are UTF-8; a file that is not is taken as Latin-1.
    if (!IsValidUtf8(bytes)) bytes = Latin1ToUtf8(bytes);
    ws.ClearPowerData(LoadBuffer);
    const LoadResult result = PowerFileParser(ws, bytes, report).Read(header, error);
    if (report)
        std::stable_sort(
            report->Findings.begin(), report->Findings.end(),
            [](const PowerFileFinding& a, const PowerFileFinding& b) { return a.Line < b.Line; });
    return result;
}

void CommitPowerFile(Workspace& ws, int c, const std::string& path, const PowerFileHeader& header) {
    if (c < 1 || c >= LoadBuffer) return;
    ComparisonRecord& comparison = ws.Comparisons[c];
    comparison.PowerFile = path;
    comparison.PowerFileTitle = header.Title;
    comparison.ED = header.ED;
    comparison.ToHitResist = header.ToHitResist;
    comparison.ScaledDefence = header.ScaledDefence;
    ws.CommitPowerData(c);
}

} // namespace vt
