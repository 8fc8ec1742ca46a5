#include "persistence/Preferences.h"

#include "common/AtomicFile.h"
#include "common/NumberText.h"
#include "model/Paths.h"
#include "model/Tables.h"
#include "persistence/ProfileValues.h"

#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

namespace vt {

namespace {

constexpr std::array<std::string_view, DamageTypeCount> RatioKeys{"Smash", "Lethal", "Energy", "NEnergy",
                                                                  "Fire",  "Cold",   "Toxic",  "Psionic"};
// The melee share of Psionic has no field in the ratio window and is not stored.
constexpr int StoredMeleeRatios = DamageTypeCount - 1;
constexpr OneBased<std::string_view, 2> ComparisonKeys{"", "1", "2"};
constexpr OneBased<std::string_view, RecentFileCount> PreviousKeys{"", "1", "2", "3", "4", "5"};
// Keys "0" to "4" hold the shares at +0 to +4. Older files have no "0"; the
// share at +0 then keeps its built-in value.
constexpr std::array<std::string_view, LevelDiffCount> LevelKeys{"0", "1", "2", "3", "4"};
constexpr OneBased<std::string_view, ExportOptionCount> ExportOptionKeys{"", "Selection 1", "Selection 2",
                                                                         "Enhancements", "Ratios"};
constexpr std::array<std::string_view, AdviceListCount> AdviceListKeys{"Damage Type", "Enemy Type",
                                                                       "Enemy Level"};
constexpr std::array<std::string_view, ChartListCount> ChartListKeys{
    "View Type 1", "View Type 2", "Damage Type", "Archetype", "Enemy Type", "Enemy Level", "Selection"};

// Files written before 3.2.0 knew the main list without its seventeenth entry,
// so their indexes from there on are one lower.
constexpr std::string_view InsertedEntryVersion = "3.2.0";
constexpr int InsertedEntryIndex = 15;

// One stored float of the ratio sections.
struct RatioEntry {
    std::string_view Section;
    std::string_view Key;
    double* Value;
};

// Every stored float, in reading and writing order.
std::vector<RatioEntry> RatioEntries(DamageRatioSettings& r) {
    std::vector<RatioEntry> entries;
    const auto typed = [&](std::string_view section, TypedValues& values, int count) {
        for (int t = 0; t < count; ++t) entries.push_back({section, RatioKeys[t], &values[t]});
    };
    typed("Ratio Melee", r.MeleeRatio, StoredMeleeRatios);
    typed("Ratio Ranged", r.RangedRatio, DamageTypeCount);
    typed("Ratio AoE", r.AoERatio, DamageTypeCount);
    typed("Ratio Damage", r.DamageSplit, DamageTypeCount);
    entries.push_back({"Ratio Distance", "Melee", &r.MeleeDistance});
    entries.push_back({"Ratio Distance", "Ranged", &r.RangedDistance});
    for (int level = 0; level < LevelDiffCount; ++level)
        entries.push_back({"Ratio Level", LevelKeys[level], &r.LevelRatio[level]});
    entries.push_back({"Power Activate", "Fight Remaining", &r.FightRemaining});
    entries.push_back({"Power Activate", "Power Usable", &r.PowerRemaining});
    return entries;
}

// The ratio sections and the power-use options; false at the first stored
// float that is not a number, which ends the reading there.
bool ReadRatios(const IniFile& ini, DamageRatioSettings& r) {
    for (const RatioEntry& entry : RatioEntries(r)) {
        if (!ini.ValueExists(entry.Section, entry.Key)) continue;
        const std::optional<double> number = ParseFloat(ini.ReadString(entry.Section, entry.Key, ""));
        if (!number) return false;
        *entry.Value = *number;
    }
    r.AlwaysUse = ini.ReadBool("Power Activate", "Use In Last Fight", r.AlwaysUse);
    return true;
}

void WriteRatios(IniFile& ini, DamageRatioSettings r) {
    for (const RatioEntry& entry : RatioEntries(r)) ini.WriteFloat(entry.Section, entry.Key, *entry.Value);
    ini.WriteBool("Power Activate", "Use In Last Fight", r.AlwaysUse);
}

} // namespace

std::filesystem::path PreferencesPath(const std::filesystem::path& programFolder,
                                      const std::filesystem::path& userConfigFolder) {
    std::string reason;
    const std::filesystem::path& folder =
        CanCreateFilesIn(programFolder, reason) ? programFolder : userConfigFolder;
    return folder / PreferencesFileName;
}

bool ReadPreferences(const IniFile& ini, Preferences& p) {
    for (int n = 1; n <= RecentFileCount; ++n)
        p.Recent.Append(ini.ReadString("Previous", PreviousKeys[n], ""));
    for (int i = 1; i <= 2; ++i)
        p.ComparisonFiles[i] = ini.ReadString("Comparison", ComparisonKeys[i], p.ComparisonFiles[i]);
    p.Version = ini.ReadString("Header", "Version", p.Version);
    p.SharedSupport = ini.ReadBool("Comparison", "Shared Support", p.SharedSupport);
    p.UpdateCheck = ini.ReadBool("Comparison", "Update Check", p.UpdateCheck);
    p.MainSelect = ReadInt32(ini, "Comparison", "Main Select", p.MainSelect);
    p.SupportSelect = ReadInt32(ini, "Comparison", "Support Select", p.SupportSelect);
    p.ViewMain = ini.ReadBool("Comparison", "View Main", p.ViewMain);
    // Plain text order, as the versions were always compared.
    if (p.Version < InsertedEntryVersion && p.MainSelect > InsertedEntryIndex) ++p.MainSelect;
    if (!ReadRatios(ini, p.Ratios)) return false;
    for (int a = 1; a <= MainArchetypeCount; ++a) {
        const std::string_view key = ArchetypeLongNames[a];
        p.ResultSelection[a] = ini.ReadBool("Result Selection", key, p.ResultSelection[a]);
        p.ChartSelection[a] = ini.ReadBool("Chart Selection", key, p.ChartSelection[a]);
        p.ExportSelection[a] = ini.ReadBool("Export Selection", key, p.ExportSelection[a]);
    }
    for (int box = 1; box <= ChartDamageTypeCount; ++box)
        p.ChartDamageTypes[box] =
            ini.ReadBool("Chart Selection", DamageTypeNames[box - 1], p.ChartDamageTypes[box]);
    for (int box = 1; box <= ExportOptionCount; ++box)
        p.ExportOptions[box] = ini.ReadBool("Export Selection", ExportOptionKeys[box], p.ExportOptions[box]);
    p.ForumTarget = ReadInt32(ini, "Export Selection", "Forum Target", p.ForumTarget);
    for (int list = 0; list < ChartListCount; ++list)
        p.ChartLists[list] = ReadInt32(ini, "Chart Selection", ChartListKeys[list], p.ChartLists[list]);
    for (int list = 0; list < AdviceListCount; ++list)
        p.AdviceLists[list] = ReadInt32(ini, "What Next", AdviceListKeys[list], p.AdviceLists[list]);
    return true;
}

bool LoadPreferences(const std::filesystem::path& file, Preferences& prefs) {
    IniFile ini;
    std::string error;
    if (!LoadProfile(file, ini, error)) return true;
    return ReadPreferences(ini, prefs);
}

void WritePreferences(IniFile& ini, const Preferences& p, const std::filesystem::path& programFolder) {
    ini.WriteString("Header", "Version", FileVersion);
    for (int i = 1; i <= 2; ++i)
        ini.WriteString("Comparison", ComparisonKeys[i], RelativePath(p.ComparisonFiles[i], programFolder));
    ini.WriteBool("Comparison", "Shared Support", p.SharedSupport);
    ini.WriteBool("Comparison", "Update Check", p.UpdateCheck);
    ini.WriteInteger("Comparison", "Main Select", p.MainSelect);
    ini.WriteInteger("Comparison", "Support Select", p.SupportSelect);
    ini.WriteBool("Comparison", "View Main", p.ViewMain);
    // Every key, so that an entry the list no longer holds cannot come back.
    for (int n = 1; n <= RecentFileCount; ++n)
        ini.WriteString("Previous", PreviousKeys[n], n <= p.Recent.Count() ? p.Recent.Entry(n) : "");
    WriteRatios(ini, p.Ratios);

    for (int box = 1; box <= ChartDamageTypeCount; ++box)
        ini.WriteBool("Chart Selection", DamageTypeNames[box - 1], p.ChartDamageTypes[box]);
    for (int a = 1; a <= MainArchetypeCount; ++a) {
        const std::string_view key = ArchetypeLongNames[a];
        ini.WriteBool("Result Selection", key, p.ResultSelection[a]);
        ini.WriteBool("Chart Selection", key, p.ChartSelection[a]);
        ini.WriteBool("Export Selection", key, p.ExportSelection[a]);
    }
    for (int box = 1; box <= ExportOptionCount; ++box)
        ini.WriteBool("Export Selection", ExportOptionKeys[box], p.ExportOptions[box]);
    ini.WriteInteger("Export Selection", "Forum Target", p.ForumTarget);
    for (int list = 0; list < ChartListCount; ++list)
        ini.WriteInteger("Chart Selection", ChartListKeys[list], p.ChartLists[list]);
    for (int list = 0; list < AdviceListCount; ++list)
        ini.WriteInteger("What Next", AdviceListKeys[list], p.AdviceLists[list]);
}

bool SavePreferences(const std::filesystem::path& file, const Preferences& prefs,
                     const std::filesystem::path& programFolder, std::string* error) {
    std::string reason;
    IniFile ini;
    std::error_code ec;
    // A file that exists but cannot be read is left alone rather than replaced
    // without the keys it holds.
    if (std::filesystem::exists(file, ec) && !LoadProfile(file, ini, reason)) {
        if (error) *error = reason;
        return false;
    }
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    WritePreferences(ini, prefs, programFolder);
    if (SaveProfile(ini, file, reason)) return true;
    if (error) *error = reason;
    return false;
}

} // namespace vt
