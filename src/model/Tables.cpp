#include "model/Tables.h"

#include "model/BuildLayout.h"

#include <initializer_list>

namespace vt {

namespace {

using namespace layout;

// One row per archetype entry; the exported name lists and facts are columns
// of it. An entry plays on the side of its class and takes the buffs of that
// side's support entries; its resistance counts up to its class's cap.
struct ArchetypeRow {
    std::string_view text;
    std::string_view name;
    std::string_view longName;
    std::string_view resultName;
    int archetypeClass;
    int mainColumn;
    GameSide side;
    double resistanceCap;
    bool support;
};

constexpr double TankerBruteCap = 0.9;
constexpr double KheldianCap = 0.85;
constexpr double CommonCap = 0.75;
constexpr GameSide CoH = GameSide::CoH;
constexpr GameSide CoV = GameSide::CoV;

// "Firey Aura" is misspelt on purpose: comparison files already written use it.
constexpr OneBased<ArchetypeRow, ArchetypeCount> ArchetypeRows{{
    {},
    {"Blaster", "Blaster", "Blaster", "Blaster", BlasterClass, SecondaryColumn, CoH, CommonCap, false},
    {"Tanker - Stone Armor", "Stone Armor", "Stone Armor Tanker", "Tanker Stone Armor", TankerClass,
     PrimaryColumn, CoH, TankerBruteCap, false},
    {"Tanker - Ice Armor", "Ice Armor", "Ice Armor Tanker", "Tanker Ice Armor", TankerClass, PrimaryColumn,
     CoH, TankerBruteCap, false},
    {"Tanker - Fiery Aura", "Firey Aura", "Fiery Aura Tanker", "Tanker Firey Aura", TankerClass,
     PrimaryColumn, CoH, TankerBruteCap, false},
    {"Tanker - Invulnerability", "Invulnerability Tanker", "Invulnerability Tanker", "Tanker Invuln",
     TankerClass, PrimaryColumn, CoH, TankerBruteCap, false},
    {"Tanker - Willpower", "Willpower Tanker", "Willpower Tanker", "Tanker Willpower", TankerClass,
     PrimaryColumn, CoH, TankerBruteCap, false},
    {"Scrapper - Regeneration", "Regeneration", "Regeneration Scrapper", "Scrapper Regeneration",
     ScrapperClass, SecondaryColumn, CoH, CommonCap, false},
    {"Scrapper - Dark Armor", "Dark Armor", "Dark Armor Scrapper", "Scrapper Dark Armor", ScrapperClass,
     SecondaryColumn, CoH, CommonCap, false},
    {"Scrapper - Super Reflexes", "Super Reflexes", "Super Reflexes Scrapper", "Scrapper Super Reflex",
     ScrapperClass, SecondaryColumn, CoH, CommonCap, false},
    {"Scrapper - Invulnerability", "Invulnerability Scrapper", "Invulnerability Scrapper", "Scrapper Invuln",
     ScrapperClass, SecondaryColumn, CoH, CommonCap, false},
    {"Scrapper - Willpower", "Willpower Scrapper", "Willpower Scrapper", "Scrapper Willpower", ScrapperClass,
     SecondaryColumn, CoH, CommonCap, false},
    {"Peacebringer", "Peacebringer", "Peacebringer", "Peacebringer", KheldianClass, SecondaryColumn, CoH,
     KheldianCap, false},
    {"Warshade", "Warshade", "Warshade", "Warshade", KheldianClass, SecondaryColumn, CoH, KheldianCap, false},
    {"Brute - Stone Armor", "Stone Brute", "Stone Armor Brute", "Brute Stone Armor", BruteClass,
     SecondaryColumn, CoV, TankerBruteCap, false},
    {"Brute - Fiery Aura", "Fire Brute", "Fiery Aura Brute", "Brute Fiery Aura", BruteClass, SecondaryColumn,
     CoV, TankerBruteCap, false},
    {"Brute - Dark Armor", "Dark Armor Brute", "Dark Armor Brute", "Brute Dark Armor", BruteClass,
     SecondaryColumn, CoV, TankerBruteCap, false},
    {"Brute - Invulnerability", "Invulnerability Brute", "Invulnerability Brute", "Brute Invuln", BruteClass,
     SecondaryColumn, CoV, TankerBruteCap, false},
    {"Brute - Energy Aura", "Energy Brute", "Energy Aura Brute", "Brute Energy Aura", BruteClass,
     SecondaryColumn, CoV, TankerBruteCap, false},
    {"Brute - Electric Armor", "Electric Armor Brute", "Electric Armor Brute", "Brute Electric Armor",
     BruteClass, SecondaryColumn, CoV, TankerBruteCap, false},
    {"Brute - Willpower", "Willpower Brute", "Willpower Brute", "Brute Willpower", BruteClass,
     SecondaryColumn, CoV, TankerBruteCap, false},
    {"Stalker - Regeneration", "Regeneration Stalker", "Regeneration Stalker", "Stalker Regeneration",
     StalkerClass, SecondaryColumn, CoV, CommonCap, false},
    {"Stalker - Super Reflexes", "Super Reflexes Stalker", "Super Reflexes Stalker", "Stalker Super Reflex",
     StalkerClass, SecondaryColumn, CoV, CommonCap, false},
    {"Stalker - Energy Aura", "Energy Stalker", "Energy Aura Stalker", "Stalker Energy Aura", StalkerClass,
     SecondaryColumn, CoV, CommonCap, false},
    {"Stalker - Ninjitsu", "Ninjitsu Stalker", "Ninjitsu Stalker", "Stalker Ninjitsu", StalkerClass,
     SecondaryColumn, CoV, CommonCap, false},
    {"Stalker - Dark Armor", "Dark Armor Stalker", "Dark Armor Stalker", "Stalker Dark Armor", StalkerClass,
     SecondaryColumn, CoV, CommonCap, false},
    {"Stalker - Willpower", "Willpower Stalker", "Willpower Stalker", "Stalker Willpower", StalkerClass,
     SecondaryColumn, CoV, CommonCap, false},
    {"Defender", "Defender", "Defender", "", DefenderClass, PrimaryColumn, CoH, CommonCap, true},
    {"Controller", "Controller", "Controller", "", ControllerClass, PrimaryColumn, CoH, CommonCap, true},
    {"Corruptor", "Corruptor", "Corruptor", "", CorruptorClass, PrimaryColumn, CoV, CommonCap, true},
}};

template <std::size_t N, class Field> constexpr auto ArchetypeColumn(Field ArchetypeRow::*field) {
    OneBased<Field, N> column{};
    for (std::size_t a = 1; a <= N; ++a) column[a] = ArchetypeRows[a].*field;
    return column;
}

struct PowerKeyRow {
    int key;
    std::string_view name;
    int level;
};

constexpr PowerKeyRow PowerKeyRows[] = {
    {1, "RockArmor", 1},
    {2, "StoneSkin", 1},
    {3, "EarthsEmbrace", 2},
    {4, "Rooted", 8},
    {5, "BrimstoneArmor", 12},
    {6, "CrystalArmor", 18},
    {7, "MineralArmor", 26},
    {8, "GraniteArmor", 32},
    {10, "Rest", 2},
    {11, "FrozenArmor", 1},
    {12, "Hoarfrost", 1},
    {13, "ChillingEmbrace", 2},
    {14, "WetIce", 6},
    {15, "Permafrost", 8},
    {16, "GlacialArmor", 18},
    {17, "EnergyAbsorption", 26},
    {21, "FireShield", 1},
    {22, "HealingFlames", 2},
    {23, "TemperatureProtection", 6},
    {24, "PlasmaShield", 12},
    {31, "ResistPhysicalDamage", 1},
    {32, "TemporaryInvulnerability", 1},
    {33, "DullPain", 2},
    {34, "ResistElements", 6},
    {35, "Unyielding", 8},
    {36, "ResistEnergies", 12},
    {37, "Invincibility", 18},
    {38, "ToughHide", 26},
    {39, "Unstoppable", 32},
    {41, "HighPainTolerance", 1},
    {42, "MindOverBody", 1},
    {43, "FastHealing", 2},
    {44, "IndomitableWill", 6},
    {45, "RiseToTheChallenge", 8},
    {46, "HeightenedSenses", 18},
    {47, "StrengthOfWill", 32},
    {51, "FastHealing", 1},
    {52, "Reconstruction", 2},
    {53, "DullPain", 10},
    {54, "Integration", 16},
    {55, "Resilience", 20},
    {56, "InstantHealing", 28},
    {57, "MomentOfGlory", 38},
    {61, "DarkEmbrace", 1},
    {62, "ObsidianShield", 2},
    {63, "MurkyCloud", 4},
    {64, "DarkRegeneration", 16},
    {65, "CloakOfDarkness", 20},
    {66, "CloakOfFear", 28},
    {70, "CombatFlight", 10},
    {71, "FocusedFighting", 1},
    {72, "FocusedSenses", 2},
    {73, "Agile", 4},
    {74, "Dodge", 16},
    {75, "Quickness", 20},
    {76, "Lucky", 28},
    {77, "Evasion", 35},
    {78, "Elude", 38},
    {80, "EssenceDrain", 18},
    {81, "ResistPhysicalDamage", 1},
    {82, "TemporaryInvulnerability", 2},
    {83, "DullPain", 4},
    {84, "ResistElements", 10},
    {85, "Unyielding", 16},
    {86, "ResistEnergies", 20},
    {87, "Invincibility", 28},
    {88, "ToughHide", 35},
    {89, "Unstoppable", 38},
    {90, "CosmicBalance", 1},
    {91, "HighPainTolerance", 1},
    {92, "MindOverBody", 2},
    {93, "FastHealing", 4},
    {94, "IndomitableWill", 10},
    {95, "RiseToTheChallenge", 16},
    {96, "HeightenedSenses", 28},
    {97, "StrengthOfWill", 38},
    {101, "Incandesence", 1},
    {102, "ShiningShield", 2},
    {103, "EssenceBoost", 4},
    {104, "ThermalShield", 10},
    {105, "QuantumShield", 16},
    {106, "WhiteDwarf", 20},
    {107, "WhiteDwarfSublimation", 20},
    {108, "ReformEssence", 22},
    {109, "LightForm", 38},
    {110, "DarkSustenance", 1},
    {111, "Absorption", 1},
    {112, "GravityShield", 2},
    {113, "PenumbralShield", 10},
    {114, "ShadowCloak", 14},
    {115, "TwilightShield", 16},
    {116, "BlackDwarf", 20},
    {117, "BlackDwarfDrain", 20},
    {118, "StygianCircle", 22},
    {119, "Eclipse", 38},
    {121, "RockArmor", 1},
    {122, "StoneSkin", 2},
    {123, "EarthsEmbrace", 4},
    {124, "Rooted", 16},
    {125, "BrimstoneArmor", 20},
    {126, "CrystalArmor", 28},
    {127, "MineralArmor", 35},
    {128, "GraniteArmor", 38},
    {131, "FireShield", 1},
    {132, "HealingFlames", 4},
    {133, "TemperatureProtection", 10},
    {134, "PlasmaShield", 20},
    {141, "DarkEmbrace", 1},
    {142, "ObsidianShield", 2},
    {143, "MurkyCloud", 4},
    {144, "DarkRegeneration", 16},
    {145, "CloakOfDarkness", 20},
    {146, "CloakOfFear", 28},
    {151, "ResistPhysicalDamage", 1},
    {152, "TemporaryInvulnerability", 2},
    {153, "DullPain", 4},
    {154, "ResistElements", 10},
    {155, "Unyielding", 16},
    {156, "ResistEnergies", 20},
    {157, "Invincibility", 28},
    {158, "ToughHide", 35},
    {159, "Unstoppable", 38},
    {161, "KineticShield", 1},
    {162, "DampeningField", 2},
    {163, "PowerShield", 4},
    {164, "EnergyProtection", 16},
    {165, "EnergyCloak", 20},
    {166, "Overload", 38},
    {171, "ChargedArmor", 1},
    {172, "ConductiveShield", 4},
    {173, "StaticShield", 10},
    {174, "Grounded", 16},
    {175, "LightningReflexes", 20},
    {176, "PowerSurge", 38},
    {181, "HighPainTolerance", 1},
    {182, "MindOverBody", 2},
    {183, "FastHealing", 4},
    {184, "IndomitableWill", 10},
    {185, "RiseToTheChallenge", 16},
    {186, "HeightenedSenses", 28},
    {187, "StrengthOfWill", 38},
    {191, "Hide", 1},
    {192, "FastHealing", 2},
    {193, "Reconstruction", 4},
    {194, "DullPain", 10},
    {195, "Integration", 16},
    {196, "Resilience", 20},
    {197, "InstantHealing", 28},
    {198, "MomentOfGlory", 38},
    {201, "Hide", 1},
    {202, "FocusedFighting", 2},
    {203, "FocusedSenses", 4},
    {204, "Agile", 10},
    {205, "Dodge", 20},
    {206, "Quickness", 28},
    {207, "Evasion", 35},
    {208, "Elude", 38},
    {211, "Hide", 1},
    {212, "KineticShield", 2},
    {213, "PowerShield", 4},
    {214, "EnergyProtection", 16},
    {215, "Overload", 38},
    {221, "Hide", 1},
    {222, "NinjaReflexes", 2},
    {223, "DangerSense", 4},
    {224, "KujiInRin", 16},
    {225, "KujiInSha", 20},
    {226, "KujiInRetsu", 38},
    {231, "Hide", 1},
    {232, "DarkEmbrace", 2},
    {233, "MurkyCloud", 4},
    {234, "ShadowDweller", 10},
    {235, "ObsidianShield", 16},
    {236, "DarkRegeneration", 20},
    {237, "CloakOfFear", 28},
    {241, "Hide", 1},
    {242, "HighPainTolerance", 2},
    {243, "MindOverBody", 4},
    {244, "FastHealing", 10},
    {245, "IndomitableWill", 16},
    {246, "RiseToTheChallenge", 20},
    {247, "HeightenedSenses", 28},
    {248, "StrengthOfWill", 38},
    {260, "Hover", 6},
    {261, "Stealth", 6},
    {262, "Maneuvers", 6},
    {263, "CombatJumping", 6},
    {264, "Hasten", 6},
    {265, "Health", 14},
    {266, "Tough", 14},
    {267, "Weave", 20},
    {268, "AidSelf", 14},
    {270, "DivineAvalanche", 18},
    {271, "Parry", 8},
    {272, "DivineAvalanche", 8},
    {273, "SiphonLife", 8},
    {275, "FrozenArmor", 44},
    {276, "FireShield", 44},
    {277, "TemporaryInvulnerability", 44},
    {278, "ForceOfNature", 47},
    {279, "BodyArmor", 41},
    {280, "ChargedArmor", 44},
    {281, "Hover", 6},
    {282, "Stealth", 6},
    {283, "Maneuvers", 6},
    {284, "CombatJumping", 6},
    {285, "Hasten", 6},
    {286, "Health", 14},
    {287, "Tough", 14},
    {288, "Weave", 20},
    {289, "AidSelf", 14},
    {290, "SiphonLife", 8},
    {291, "HealingAura", 1},
    {292, "HealOther", 1},
    {293, "RegenerationAura", 26},
    {294, "DeflectionShield", 1},
    {295, "InsulationShield", 6},
    {296, "DispersionBubble", 12},
    {297, "SonicBarrier", 1},
    {298, "SonicHaven", 2},
    {299, "SonicDispersion", 12},
    {301, "HealingAura", 1},
    {302, "HealOther", 2},
    {303, "RegenerationAura", 35},
    {304, "DeflectionShield", 2},
    {305, "InsulationField", 10},
    {306, "DispersionBubble", 20},
    {307, "SonicBarrier", 2},
    {308, "SonicHaven", 4},
    {309, "SonicDispersion", 20},
    {311, "SonicBarrier", 2},
    {312, "SonicHaven", 4},
    {313, "SonicDispersion", 20},
    {321, "Warmth", 1},
    {322, "FireShield", 2},
    {323, "Cauterize", 4},
    {324, "PlasmaShield", 10},
    {325, "Thaw", 20},
    {326, "IceShield", 2},
    {327, "GlacialShield", 10},
    {328, "Frostwork", 16},
    {329, "ArticFog", 20},
    {331, "Maneuvers", 6},
    {332, "AidOther", 6},
    {333, "Maneuvers", 6},
    {334, "AidOther", 6},
};

template <class Field> constexpr auto PowerKeyColumn(Field PowerKeyRow::*field) {
    OneBased<Field, PowerKeyCount> column{};
    for (const auto& row : PowerKeyRows) column[row.key] = row.*field;
    return column;
}

using PowerNameTable = OneBased<std::string, PowerCount>;

void Put(PowerNameTable& names, int first, std::initializer_list<std::string_view> list) {
    for (auto name : list) names[first++] = name;
}

// Every main entry has its own block of ten pool powers; the Kheldians cannot
// take Hover, so their blocks start with an empty index.
void PutPoolBlock(PowerNameTable& names, int entry) {
    const std::string word(ClassNames[ArchetypeClass[entry]]);
    const std::string bracket = " (" + word + ")";
    const int first = 351 + 10 * entry;
    const std::string block[] = {"Hover" + bracket,
                                 "Stealth" + bracket,
                                 "Maneuvers" + bracket,
                                 "Combat Jumping" + bracket,
                                 "Hasten" + bracket,
                                 "Health",
                                 "Tough" + bracket,
                                 "Weave" + bracket,
                                 "Aid Self",
                                 "Rest"};
    for (int k = 0; k < 10; ++k) names[first + k] = block[k];
    if (ArchetypeClass[entry] == KheldianClass) names[first].clear();
}

PowerNameTable MakePowerNames() {
    PowerNameTable names{};
    Put(names, 1,
        {"Rock Armor (Tanker)", "Stone Skin (Tanker)", "Earth's Embrace (Tanker)", "Rooted (Tanker)",
         "Brimstone Armor (Tanker)", "Crystal Armor (Tanker)", "Mineral Armor (Tanker)",
         "Granite Armor (Tanker)"});
    Put(names, 11,
        {"Frozen Armor", "Hoarfrost", "Chilling Embrace", "Wet Ice", "Permafrost", "Glacial Armor",
         "Energy Absorption"});
    Put(names, 21,
        {"Fire Shield (Tanker)", "Healing Flames (Tanker)", "Temperature Protection (Tanker)",
         "Plasma Shield (Tanker)"});
    Put(names, 31,
        {"Resist Physical Damage (Tanker)", "Temporary Invulnerability (Tanker)", "Dull Pain (Tanker)",
         "Resist Elements (Tanker)", "Unyielding (Tanker)", "Resist Energies (Tanker)",
         "Invincibility (Tanker)", "Tough Hide (Tanker)", "Unstoppable (Tanker)"});
    Put(names, 41,
        {"High Pain Tolerance (Tanker)", "Mind Over Body (Tanker)", "Fast Healing (Tanker)",
         "Indomitable Will (Tanker)", "Rise To The Challenge (Tanker)", "Heightened Senses (Tanker)",
         "Strength Of Will (Tanker)"});
    Put(names, 51,
        {"Fast Healing (Scrapper)", "Reconstruction (Scrapper)", "Dull Pain (Regeneration)",
         "Integration (Scrapper)", "Resilience (Scrapper)", "Instant Healing (Scrapper)",
         "Moment Of Glory (Scrapper)"});
    Put(names, 61,
        {"Dark Embrace (Scrapper)", "Obsidian Shield (Scrapper)", "Murky Cloud (Scrapper)",
         "Dark Regeneration (Scrapper)", "Cloak Of Darkness (Scrapper)", "Cloak Of Fear (Scrapper)"});
    Put(names, 70,
        {"Combat Flight", "Focused Fighting (Scrapper)", "Focused Senses (Scrapper)", "Agile (Scrapper)",
         "Dodge (Scrapper)", "Quickness (Scrapper)", "Lucky (Scrapper)", "Evasion (Scrapper)",
         "Elude (Scrapper)"});
    Put(names, 80,
        {"Essence Drain", "Resist Physical Damage (Scrapper)", "Temporary Invulnerability (Scrapper)",
         "Dull Pain (Scrapper)", "Resist Elements (Scrapper)", "Unyielding (Scrapper)",
         "Resist Energies (Scrapper)", "Invincibility (Scrapper)", "Tough Hide (Scrapper)",
         "Unstoppable (Scrapper)", "Cosmic Balance", "High Pain Tolerance (Scrapper)",
         "Mind Over Body (Scrapper)", "Fast Healing (Willpower Scrapper)", "Indomitable Will (Scrapper)",
         "Rise To The Challenge (Scrapper)", "Heightened Senses (Scrapper)", "Strength Of Will (Scrapper)"});
    Put(names, 101,
        {"Incandesence", "Shining Shield", "Essence Boost", "Thermal Shield", "Quantum Shield", "White Dwarf",
         "White Dwarf Sublimation", "Reform Essence", "Light Form", "Dark Sustenance", "Absorption",
         "Gravity Shield", "Penumbral Shield", "Shadow Cloak", "Twilight Shield", "Black Dwarf",
         "Black Dwarf Drain", "Stygian Circle", "Eclipse"});
    Put(names, 121,
        {"Rock Armor (Brute)", "Stone Skin (Brute)", "Earth's Embrace (Brute)", "Rooted (Brute)",
         "Brimstone Armor (Brute)", "Crystal Armor (Brute)", "Mineral Armor (Brute)",
         "Granite Armor (Brute)"});
    Put(names, 131,
        {"Fire Shield (Brute)", "Healing Flames (Brute)", "Temperature Protection (Brute)",
         "Plasma Shield (Brute)"});
    Put(names, 141,
        {"Dark Embrace (Brute)", "Obsidian Shield (Brute)", "Murky Cloud (Brute)",
         "Dark Regeneration (Brute)", "Cloak Of Darkness (Brute)", "Cloak Of Fear (Brute)"});
    Put(names, 151,
        {"Resist Physical Damage (Brute)", "Temporary Invulnerability (Brute)", "Dull Pain (Brute)",
         "Resist Elements (Brute)", "Unyielding (Brute)", "Resist Energies (Brute)", "Invincibility (Brute)",
         "Tough Hide (Brute)", "Unstoppable (Brute)"});
    Put(names, 161,
        {"Kinetic Shield (Brute)", "Dampening Field (Brute)", "Power Shield (Brute)",
         "Energy Protection (Brute)", "Energy Cloak (Brute)", "Overload (Brute)"});
    Put(names, 171,
        {"Charged Armor (Brute)", "Conductive Shield (Brute)", "Static Shield (Brute)", "Grounded (Brute)",
         "Lightning Reflexes (Brute)", "Power Surge (Brute)"});
    Put(names, 181,
        {"High Pain Tolerance (Brute)", "Mind Over Body (Brute)", "Fast Healing (Brute)",
         "Indomitable Will (Brute)", "Rise To The Challenge (Brute)", "Heightened Senses (Brute)",
         "Strength Of Will (Brute)"});
    Put(names, 191,
        {"Hide (Regeneration)", "Fast Healing (Stalker)", "Reconstruction (Stalker)", "Dull Pain (Stalker)",
         "Integration (Stalker)", "Resilience (Stalker)", "Instant Healing (Stalker)",
         "Moment Of Glory (Stalker)"});
    Put(names, 201,
        {"Hide (Super Reflexes)", "Focused Fighting (Stalker)", "Focused Senses (Stalker)", "Agile (Stalker)",
         "Dodge (Stalker)", "Quickness (Stalker)", "Evasion (Stalker)", "Elude (Stalker)"});
    Put(names, 211,
        {"Hide (Energy Aura)", "Kinetic Shield (Stalker)", "Power Shield (Stalker)",
         "Energy Protection (Stalker)", "Overload (Stalker)"});
    Put(names, 221,
        {"Hide (Ninjitsu)", "Ninja Reflexes", "Danger Sense", "Kuji-In Rin", "Kuji-In Sha", "Kuji-In Retsu"});
    Put(names, 231,
        {"Hide (Dark Armor)", "Dark Embrace (Stalker)", "Murky Cloud (Stalker)", "Shadow Dweller (Stalker)",
         "Obsidian Shield (Stalker)", "Dark Regeneration (Stalker)", "Cloak Of Fear (Stalker)"});
    Put(names, 241,
        {"Hide (Willpower)", "High Pain Tolerance (Stalker)", "Mind Over Body (Stalker)",
         "Fast Healing (Willpower Stalker)", "Indomitable Will (Stalker)", "Rise To The Challenge (Stalker)",
         "Heightened Senses (Stalker)", "Strength Of Will (Stalker)"});
    Put(names, 261,
        {"Healing Aura (Defender)", "Heal Other (Defender)", "Regeneration Aura (Defender)",
         "Deflection Shield (Defender)", "Insulation Shield (Defender)", "Dispersion Bubble (Defender)",
         "Sonic Barrier (Defender)", "Sonic Haven (Defender)", "Sonic Dispersion (Defender)"});
    Put(names, 281, {"Sonic Barrier (Corruptor)", "Sonic Haven (Corruptor)", "Sonic Dispersion (Corruptor)"});
    Put(names, 291,
        {"Warmth", "Fire Shield (Corruptor)", "Cauterize", "Plasma Shield (Corruptor)", "Thaw",
         "Ice Shield (Corruptor)", "Glacial Shield", "Frostwork", "Artic Fog"});
    Put(names, 301,
        {"Maneuvers (Defender)", "Aid Other (Defender)", "Maneuvers (Controller)", "Aid Other (Controller)",
         "Maneuvers (Corruptor)", "Aid Other (Corruptor)"});
    Put(names, 355,
        {"Frozen Armor (Blaster)", "Fire Shield (Blaster)", "Temporary Invulnerability (Blaster)",
         "Force Of Nature", "Body Armor", "Charged Armor"});
    // The Controller's shields and heals are the Defender's nine under its own name.
    for (int i = 261; i <= 269; ++i) {
        const std::string& name = names[i];
        names[i + 10] = name.substr(0, name.size() - std::string_view("(Defender)").size()) + "(Controller)";
    }
    for (int i = 311; i <= 316; ++i) names[i] = "Divine Avalanche";
    for (int i = 321; i <= 327; ++i) names[i] = "Siphon Life";
    for (int i = 331; i <= 345; i += 3) Put(names, i, {"Parry", "Divine Avalanche", "Siphon Life"});
    for (int entry = 1; entry <= MainArchetypeCount; ++entry) PutPoolBlock(names, entry);
    return names;
}

// A run of consecutive positions of one column: position p gets key
// firstKey + (p - firstPosition) and power firstPower + (p - firstPosition).
struct LayoutRun {
    int entry;
    int column;
    int firstPosition;
    int lastPosition;
    int firstKey;
    int firstPower;
};

constexpr int Pri = 1, Sec = 2, Pool = 3;

constexpr LayoutRun DefaultLayout[] = {
    {1, Pri, 1, 1, 10, 370},    {1, Sec, 1, 6, 275, 355},   {1, Pool, 1, 9, 260, 361},
    {2, Pri, 1, 8, 1, 1},       {2, Sec, 1, 1, 10, 380},    {2, Pool, 1, 9, 260, 371},
    {3, Pri, 1, 7, 11, 11},     {3, Sec, 1, 1, 10, 390},    {3, Pool, 1, 9, 260, 381},
    {4, Pri, 1, 4, 21, 21},     {4, Sec, 1, 1, 10, 400},    {4, Pool, 1, 9, 260, 391},
    {5, Pri, 1, 9, 31, 31},     {5, Sec, 1, 1, 10, 410},    {5, Pool, 1, 9, 260, 401},
    {6, Pri, 1, 7, 41, 41},     {6, Sec, 1, 1, 10, 420},    {6, Pool, 1, 9, 260, 411},
    {7, Pri, 1, 3, 271, 331},   {7, Pri, 5, 5, 10, 430},    {7, Sec, 1, 7, 51, 51},
    {7, Pool, 1, 9, 260, 421},  {8, Pri, 1, 3, 271, 334},   {8, Pri, 5, 5, 10, 440},
    {8, Sec, 1, 6, 61, 61},     {8, Pool, 1, 9, 260, 431},  {9, Pri, 1, 3, 271, 337},
    {9, Pri, 5, 5, 10, 450},    {9, Sec, 1, 8, 71, 71},     {9, Pool, 1, 9, 260, 441},
    {10, Pri, 1, 3, 271, 340},  {10, Pri, 5, 5, 10, 460},   {10, Sec, 1, 9, 81, 81},
    {10, Pool, 1, 9, 260, 451}, {11, Pri, 1, 3, 271, 343},  {11, Pri, 5, 5, 10, 470},
    {11, Sec, 1, 7, 91, 91},    {11, Pool, 1, 9, 260, 461}, {12, Pri, 1, 1, 10, 480},
    {12, Pri, 2, 2, 90, 90},    {12, Pri, 3, 3, 70, 70},    {12, Sec, 1, 9, 101, 101},
    {12, Pool, 2, 9, 261, 472}, {13, Pri, 1, 1, 10, 490},   {13, Pri, 2, 2, 110, 110},
    {13, Pri, 4, 4, 80, 80},    {13, Sec, 1, 9, 111, 111},  {13, Pool, 2, 9, 261, 482},
    {14, Pri, 1, 1, 273, 321},  {14, Pri, 3, 3, 10, 500},   {14, Sec, 1, 8, 121, 121},
    {14, Pool, 1, 9, 260, 491}, {15, Pri, 1, 1, 273, 322},  {15, Pri, 3, 3, 10, 510},
    {15, Sec, 1, 4, 131, 131},  {15, Pool, 1, 9, 260, 501}, {16, Pri, 1, 1, 273, 323},
    {16, Pri, 3, 3, 10, 520},   {16, Sec, 1, 6, 141, 141},  {16, Pool, 1, 9, 260, 511},
    {17, Pri, 1, 1, 273, 324},  {17, Pri, 3, 3, 10, 530},   {17, Sec, 1, 9, 151, 151},
    {17, Pool, 1, 9, 260, 521}, {18, Pri, 1, 1, 273, 325},  {18, Pri, 3, 3, 10, 540},
    {18, Sec, 1, 6, 161, 161},  {18, Pool, 1, 9, 260, 531}, {19, Pri, 1, 1, 273, 326},
    {19, Pri, 3, 3, 10, 550},   {19, Sec, 1, 6, 171, 171},  {19, Pool, 1, 9, 260, 541},
    {20, Pri, 1, 1, 273, 327},  {20, Pri, 3, 3, 10, 560},   {20, Sec, 1, 7, 181, 181},
    {20, Pool, 1, 9, 260, 551}, {21, Pri, 1, 1, 270, 311},  {21, Pri, 3, 3, 10, 570},
    {21, Sec, 1, 8, 191, 191},  {21, Pool, 1, 9, 260, 561}, {22, Pri, 1, 1, 270, 312},
    {22, Pri, 3, 3, 10, 580},   {22, Sec, 1, 8, 201, 201},  {22, Pool, 1, 9, 260, 571},
    {23, Pri, 1, 1, 270, 313},  {23, Pri, 3, 3, 10, 590},   {23, Sec, 1, 5, 211, 211},
    {23, Pool, 1, 9, 260, 581}, {24, Pri, 1, 1, 270, 314},  {24, Pri, 3, 3, 10, 600},
    {24, Sec, 1, 6, 221, 221},  {24, Pool, 1, 9, 260, 591}, {25, Pri, 1, 1, 270, 315},
    {25, Pri, 3, 3, 10, 610},   {25, Sec, 1, 7, 231, 231},  {25, Pool, 1, 9, 260, 601},
    {26, Pri, 1, 1, 270, 316},  {26, Pri, 3, 3, 10, 620},   {26, Sec, 1, 8, 241, 241},
    {26, Pool, 1, 9, 260, 611}, {27, Pri, 1, 9, 291, 261},  {27, Pool, 1, 2, 331, 301},
    {28, Pri, 1, 9, 301, 271},  {28, Pool, 1, 2, 331, 303}, {29, Pri, 1, 9, 321, 291},
    {29, Sec, 1, 3, 311, 281},  {29, Pool, 1, 2, 331, 305},
};

} // namespace

constexpr NameList29 ArchetypeText = ArchetypeColumn<ArchetypeCount>(&ArchetypeRow::text);
constexpr NameList29 ArchetypeNames = ArchetypeColumn<ArchetypeCount>(&ArchetypeRow::name);
constexpr NameList29 ArchetypeLongNames = ArchetypeColumn<ArchetypeCount>(&ArchetypeRow::longName);
constexpr NameList26 ArchetypeResultNames = ArchetypeColumn<MainArchetypeCount>(&ArchetypeRow::resultName);
constexpr OneBased<int, ArchetypeCount> ArchetypeClass =
    ArchetypeColumn<ArchetypeCount>(&ArchetypeRow::archetypeClass);
constexpr OneBased<int, ArchetypeCount> MainColumn =
    ArchetypeColumn<ArchetypeCount>(&ArchetypeRow::mainColumn);
constexpr OneBased<GameSide, ArchetypeCount> ArchetypeSide =
    ArchetypeColumn<ArchetypeCount>(&ArchetypeRow::side);
constexpr OneBased<double, ArchetypeCount> ResistanceCap =
    ArchetypeColumn<ArchetypeCount>(&ArchetypeRow::resistanceCap);
constexpr OneBased<bool, ArchetypeCount> SupportEntry =
    ArchetypeColumn<ArchetypeCount>(&ArchetypeRow::support);

constexpr OneBased<std::string_view, ClassCount> ClassNames{"",           "Tanker",   "Scrapper", "Blaster",
                                                            "Kheldian",   "Brute",    "Stalker",  "Defender",
                                                            "Controller", "Corruptor"};

constexpr std::array<std::string_view, RankCount> RankNames{"Minion", "Lieutenant", "Boss", "AV / Hero"};
constexpr std::array<std::string_view, DamageTypeCount + 1> DamageTypeNames{
    "Average", "Smash", "Lethal", "Energy", "Negative Energy", "Fire", "Cold", "Toxic", "Psionic"};
constexpr OneBased<std::string_view, EnhClassCount> EnhClassNames{
    "", "Accuracy", "Heal", "Recharge", "Defence", "Resistance", "Fear", "ToHit Debuff"};
constexpr OneBased<std::string_view, EnhClassCount> EnhClassShortNames{
    "", "Acc", "Heal", "RecRed", "DefBuf", "DamRes", "Fear", "THDebuff"};
constexpr OneBased<std::string_view, EnhClassCount> EnhClassCodes{"",       "ACC",    "HEAL", "RECRED",
                                                                  "DEFBUF", "DAMRES", "FEAR", "TOHITDEBUFF"};
constexpr OneBased<std::string_view, 5> GradeNames{
    "", "Training Origin", "Dual Origin", "Single Origin", "Hamidon/Titan/Sewer Origin", "Invention Origin"};
constexpr OneBased<std::string_view, 5> GradeShortNames{"", "TO", "DO", "SO", "HO", "IO"};
constexpr OneBased<std::string_view, OriginCount> OriginNames{"",        "Science", "Magic",
                                                              "Natural", "Mutant",  "Technology"};
constexpr OneBased<std::string_view, ColumnCount> ColumnNames{"", "Primary", "Secondary", "Pool"};

const OneBased<std::string, PowerCount>& PowerNames() {
    static const PowerNameTable names = MakePowerNames();
    return names;
}

constexpr OneBased<std::string_view, PowerKeyCount> PowerKeyNames = PowerKeyColumn(&PowerKeyRow::name);
constexpr OneBased<int, PowerKeyCount> AvailableLevel = PowerKeyColumn(&PowerKeyRow::level);

// Three families of seven, one per enhancement class, ten indices apart.
constexpr OneBased<std::string_view, HOSetCount> HOSetNames{"",
                                                            "Hamidon (Acc)",
                                                            "Hamidon (Heal)",
                                                            "Hamidon (RecRed)",
                                                            "Hamidon (DefBuf)",
                                                            "Hamidon (DamRes)",
                                                            "Hamidon (Fear)",
                                                            "Hamidon (ToHitDebuff)",
                                                            "",
                                                            "",
                                                            "",
                                                            "Eden (Acc)",
                                                            "Eden (Heal)",
                                                            "Eden (RecRed)",
                                                            "Eden (DefBuf)",
                                                            "Eden (DamRes)",
                                                            "Eden (Fear)",
                                                            "Eden (ToHitDebuff)",
                                                            "",
                                                            "",
                                                            "",
                                                            "Sewer (Acc)",
                                                            "Sewer (Heal)",
                                                            "Sewer (RecRed)",
                                                            "Sewer (DefBuf)",
                                                            "Sewer (DamRes)",
                                                            "Sewer (Fear)",
                                                            "Sewer (ToHitDebuff)",
                                                            "",
                                                            "",
                                                            ""};
constexpr OneBased<int, HOSetCount> HOFamily{0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 2, 2, 2, 2, 2,
                                             2, 2, 0, 0, 0, 3, 3, 3, 3, 3, 3, 3, 0, 0, 0};

// 1..7 are the generic inventions of each class, 11..36 the named sets.
constexpr OneBased<std::string_view, IOSetCount> IOSetNames{"",
                                                            "Acc",
                                                            "Heal",
                                                            "RecRed",
                                                            "DefBuf",
                                                            "DamRes",
                                                            "Fear",
                                                            "ToHitDebuff",
                                                            "",
                                                            "",
                                                            "",
                                                            "Triage",
                                                            "Regen Tissue",
                                                            "Harmonized Heal",
                                                            "Miracle",
                                                            "Doc Wounds",
                                                            "Numina Conv",
                                                            "Karma",
                                                            "Kismet",
                                                            "Serendipity",
                                                            "Gift Ancient",
                                                            "Red Fortune",
                                                            "Luck Gambler",
                                                            "Steadfast",
                                                            "Impervious",
                                                            "Reactive Armor",
                                                            "Impervium Armor",
                                                            "Titanium Coat",
                                                            "Aegis",
                                                            "Horror",
                                                            "Terror",
                                                            "Nightmare",
                                                            "Abyss",
                                                            "Discouraged",
                                                            "Deflated",
                                                            "Dampened",
                                                            "Watchers Despair",
                                                            "",
                                                            "",
                                                            "",
                                                            ""};

void ApplyDefaultLayout(BuildTable& build) {
    for (int a = 1; a <= ArchetypeCount; ++a)
        for (int column = 1; column <= ColumnCount; ++column)
            for (int position = 1; position <= PositionCount; ++position) build[a][column][position] = {};
    for (const auto& run : DefaultLayout) {
        for (int p = run.firstPosition; p <= run.lastPosition; ++p) {
            auto& slot = build[run.entry][run.column][p];
            slot.PowerKey = run.firstKey + (p - run.firstPosition);
            slot.PowerIndex = run.firstPower + (p - run.firstPosition);
        }
    }
}

} // namespace vt
