// The built-in shape of the game: archetype entries and their spellings, power
// names and keys, availability levels, set names and the default build layout.
// The power data file supplies numbers only; every name and position is here.
#pragma once

#include "model/Records.h"

#include <string>
#include <string_view>

namespace vt {

using NameList26 = OneBased<std::string_view, MainArchetypeCount>;
using NameList29 = OneBased<std::string_view, ArchetypeCount>;

// The side of the game an archetype entry plays on.
enum class GameSide { CoH, CoV };

// Archetype entries 1..29 (named in model/BuildLayout.h).
extern const NameList29 ArchetypeText;                     // the main window's archetype and support lists
extern const NameList29 ArchetypeNames;                    // comparison-file section names ("Firey Aura")
extern const NameList29 ArchetypeLongNames;                // details, results, charts, export
extern const NameList26 ArchetypeResultNames;              // the export's results table
extern const OneBased<int, ArchetypeCount> ArchetypeClass; // class 1..9
extern const OneBased<int, ArchetypeCount> MainColumn;     // the column of the defence set
// A main entry takes the buffs of the support entries of its side.
extern const OneBased<GameSide, ArchetypeCount> ArchetypeSide;
// The most resistance that counts.
extern const OneBased<double, ArchetypeCount> ResistanceCap;
// The Defender, the Controller and the Corruptor: computed first, they lend
// their buffs to the main entries.
extern const OneBased<bool, ArchetypeCount> SupportEntry;

// Class words 1..9; they start the power file's hit-point sections.
extern const OneBased<std::string_view, ClassCount> ClassNames;

extern const std::array<std::string_view, RankCount> RankNames;
extern const std::array<std::string_view, DamageTypeCount + 1> DamageTypeNames; // "Average" first
extern const OneBased<std::string_view, EnhClassCount> EnhClassNames;
extern const OneBased<std::string_view, EnhClassCount> EnhClassShortNames;
extern const OneBased<std::string_view, EnhClassCount> EnhClassCodes; // "ACC" .. "TOHITDEBUFF"
extern const OneBased<std::string_view, 5> GradeNames;                // by EnhGrade
extern const OneBased<std::string_view, 5> GradeShortNames;           // "TO" .. "IO"
extern const OneBased<std::string_view, OriginCount> OriginNames;
extern const OneBased<std::string_view, ColumnCount> ColumnNames; // "Primary", "Secondary", "Pool"

// Power names 0..620 (0 and unlisted indices empty); section names of the
// power data file and power titles.
const OneBased<std::string, PowerCount>& PowerNames();

// Picture/file-key names and availability levels by power key 1..340.
extern const OneBased<std::string_view, PowerKeyCount> PowerKeyNames;
extern const OneBased<int, PowerKeyCount> AvailableLevel;

extern const OneBased<std::string_view, HOSetCount> HOSetNames;
extern const OneBased<int, HOSetCount> HOFamily; // 1 Hamidon, 2 Eden, 3 Sewer, 0 none
extern const OneBased<std::string_view, IOSetCount> IOSetNames;

// Fills a build with the default layout: keys and power indices of every
// entry, all flags false, all slots empty.
void ApplyDefaultLayout(BuildTable& build);

} // namespace vt
