#include "persistence/Preferences.h"

#include "common/NumberText.h"
#include "model/Paths.h"
#include "model/Tables.h"
#include "persistence/ProfileValues.h"

#include <cstdlib>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace vt {

namespace {

constexpr std::array<std::string_view, DamageTypeCount> RatioKeys{"Smash", "Lethal", "Energy", "NEnergy",
                                                                  "Fire",  "Cold",   "Toxic",  "Psionic"};
// The melee share of Psionic has no field in the ratio window and is not stored.
constexpr int StoredMeleeRatios = DamageTypeCount - 1;
constexpr OneBased<std::string_view, 2> ComparisonKeys{"", "1", "2"};
constexpr OneBased<std::string_view, RecentFileCount> PreviousKeys{"", "1", "2", "3", "4", "5"};
// The share at +0 is not stored: it is whatever the other four leave.
constexpr std::array<std::string_view, LevelDiffCount> LevelKeys{"", "1", "2", "3", "4"};
constexpr OneBased<std::string_view, ExportOptionCount> ExportOptionKeys{"", "Selection 1", "Selection 2",
                                                                         "Enhancements", "Ratios"};
constexpr std::array<std::string_view, ChartListCount> ChartListKeys{
    "View Type 1", "View Type 2", "Damage Type", "Archetype", "Enemy Type", "Enemy Level", "Selection"};

// Files written before the list gained its seventeenth entry count the entries
// from there on one lower.
constexpr std::string_view InsertedEntryVersion = "3.2.0";
constexpr int InsertedEntryIndex = 15;

// Reads a float in order; once one is not a number, every later read is
// refused and leaves its value alone.
class FloatReader {
  public:
    explicit FloatReader(const IniFile& ini) : ini_(ini) {}

    bool Ok() const { return ok_; }

    void Read(std::string_view section, std::string_view key, double& value) {
        if (!ok_ || !ini_.ValueExists(section, key)) return;
        const std::optional<double> number = ParseFloat(ini_.ReadString(section, key, ""));
        if (number)
            value = *number;
        else
            ok_ = false;
    }

  private:
    const IniFile& ini_;
    bool ok_ = true;
};

void ReadTyped(FloatReader& reader, std::string_view section, TypedValues& values, int count) {
    for (int t = 0; t < count; ++t) reader.Read(section, RatioKeys[t], values[t]);
}

void WriteTyped(IniFile& ini, std::string_view section, const TypedValues& values, int count) {
    for (int t = 0; t < count; ++t) ini.WriteFloat(section, RatioKeys[t], values[t]);
}

// The ratio sections and the power-use options; false at the first stored
// float that is not a number.
bool ReadRatios(const IniFile& ini, DamageRatioSettings& r) {
    FloatReader reader(ini);
    ReadTyped(reader, "Ratio Melee", r.MeleeRatio, StoredMeleeRatios);
    ReadTyped(reader, "Ratio Ranged", r.RangedRatio, DamageTypeCount);
    ReadTyped(reader, "Ratio AoE", r.AoERatio, DamageTypeCount);
    ReadTyped(reader, "Ratio Damage", r.DamageSplit, DamageTypeCount);
    reader.Read("Ratio Distance", "Melee", r.MeleeDistance);
    reader.Read("Ratio Distance", "Ranged", r.RangedDistance);
    for (int level = 1; level < LevelDiffCount; ++level)
        reader.Read("Ratio Level", LevelKeys[level], r.LevelRatio[level]);
    reader.Read("Power Activate", "Fight Remaining", r.FightRemaining);
    reader.Read("Power Activate", "Power Usable", r.PowerRemaining);
    if (!reader.Ok()) return false;
    r.AlwaysUse = ini.ReadBool("Power Activate", "Use In Last Fight", r.AlwaysUse);
    return true;
}

void WriteRatios(IniFile& ini, const DamageRatioSettings& r) {
    WriteTyped(ini, "Ratio Melee", r.MeleeRatio, StoredMeleeRatios);
    WriteTyped(ini, "Ratio Ranged", r.RangedRatio, DamageTypeCount);
    WriteTyped(ini, "Ratio AoE", r.AoERatio, DamageTypeCount);
    WriteTyped(ini, "Ratio Damage", r.DamageSplit, DamageTypeCount);
    ini.WriteFloat("Ratio Distance", "Melee", r.MeleeDistance);
    ini.WriteFloat("Ratio Distance", "Ranged", r.RangedDistance);
    for (int level = 1; level < LevelDiffCount; ++level)
        ini.WriteFloat("Ratio Level", LevelKeys[level], r.LevelRatio[level]);
    ini.WriteFloat("Power Activate", "Fight Remaining", r.FightRemaining);
    ini.WriteFloat("Power Activate", "Power Usable", r.PowerRemaining);
    ini.WriteBool("Power Activate", "Use In Last Fight", r.AlwaysUse);
}

bool CanCreateFileIn(const std::filesystem::path& folder) {
    std::string probe = (folder / ".veltrane-probe-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

} // namespace

std::filesystem::path PreferencesPath(const std::filesystem::path& programFolder,
                                      const std::filesystem::path& userConfigFolder) {
    const std::filesystem::path& folder = CanCreateFileIn(programFolder) ? programFolder : userConfigFolder;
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
    // Read ahead of the ratios so that a bad ratio cannot cost them.
    p.UpdateUrl = ini.ReadString("Update", "URL", p.UpdateUrl);
    p.UpdatePublicKey = ini.ReadString("Update", "Public Key", p.UpdatePublicKey);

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

    if (p.UpdateUrl != kDefaultUpdateUrl) ini.WriteString("Update", "URL", p.UpdateUrl);
    if (p.UpdatePublicKey != kDefaultUpdatePublicKey)
        ini.WriteString("Update", "Public Key", p.UpdatePublicKey);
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
    return ini.Save(file, error);
}

} // namespace vt
