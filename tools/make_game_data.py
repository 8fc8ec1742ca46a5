#!/usr/bin/env python3
"""Writes the shipped game data: the power data files of Issue 11 and Issue 10
(data/I11.cohpwr, data/I10.cohpwr), the two default comparisons
(data/I11 Default.cohset, data/I10 Default.cohset) and the help page that
says where their numbers come from (data/help/sources.html).

Usage:  python3 tools/make_game_data.py [OUTPUT_FOLDER]     (default: data/)

This script is the source of those five files: edit the tables below and run it
again rather than editing the generated files by hand. The numbers are the
game's published figures of that era as well as we know them; where a figure
was not published we chose a value that fits the powerset.

Conventions of the tables:
- Powersets are written once at the melee armour scale (Scrapper, Brute and
  Stalker); a Tanker copy scales every resistance and defence by 4/3.
- Percent keys hold percentages ("Resistance Smash=22.5"); times are seconds.
- The two releases differ only where the game changed between them; see
  RELEASES at the end.
- A number may carry the note of its source beside it (a Fact: era, later
  unchanged, later changed or estimate); a plain number takes its power's
  note. tools/rank_values.py says which numbers move the defaults most.
"""

import os
import re
import sys

SHORT = dict(S="Smash", L="Lethal", E="Energy", N="NEnergy", F="Fire", C="Cold", T="Toxic", P="Psionic")
POSITIONS = dict(M="Melee", R="Ranged", A="AoE")
ALL_BUT_PSI = "SLENFCT"
ALL_DEF = "SLENFCP"  # typed defence: toxic has none
ALL_BUT_PSI_DEF = "SLENFC"
EVERY_TYPE = "SLENFCTP"

TANKER = 4.0 / 3.0  # Tanker armour relative to the melee armour scale


def num(x):
    """Locale-free decimal text without exponent, trailing zeros dropped."""
    text = f"{x:.4f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


# ---------------------------------------------------------------------------
# Where a number comes from. A number of the tables may be written as a Fact:
# the value with a Note beside it that gives its standing, its sources and what
# they say. A note is one of
#   era               a source dated up to Issue 11;
#   later, unchanged  a later source, and the patch notes since Issue 11 (the
#                     trail, named) show no change to it;
#   later, changed    a later source and a known change since Issue 11: the
#                     value is worked back from the change (the note says how);
#   estimate          no source found (the note says what was searched).
# A number written plain takes the note of its power or table.

ERA, UNCHANGED, CHANGED, ESTIMATE = "era", "later, unchanged", "later, changed", "estimate"
STANDINGS = (ERA, UNCHANGED, CHANGED, ESTIMATE)


class Note:
    def __init__(self, standing, sources, text, trail=""):
        assert standing in STANDINGS, standing
        assert (standing == UNCHANGED) == bool(trail), "a later, unchanged value names its patch-note trail"
        self.standing, self.sources, self.text, self.trail = standing, list(sources), text, trail

    def __call__(self, value):
        """The value with this note beside it."""
        return Fact(value, self)


class Fact(float):
    """A number with the note that says where it comes from; scaling keeps it."""

    def __new__(cls, value, note):
        fact = super().__new__(cls, value)
        fact.note = note
        return fact

    def __mul__(self, factor):
        return Fact(float(self) * factor, self.note)

    __rmul__ = __mul__

    def __neg__(self):
        return Fact(-float(self), self.note)


def era(sources, text):
    return Note(ERA, sources, text)


def unchanged(sources, trail, text):
    return Note(UNCHANGED, sources, text, trail)


def changed(sources, text):
    return Note(CHANGED, sources, text)


def estimate(sources, searched):
    return Note(ESTIMATE, sources, searched)


def later_only(sources, text):
    """A later source without a patch-note trail back to Issue 11: an estimate."""
    return Note(ESTIMATE, sources, text + " Later data only: no patch-note trail back to Issue 11 was found.")


def note_of(value, default):
    return value.note if isinstance(value, Fact) else default


# ---------------------------------------------------------------------------
# Building blocks of a power section. Each returns a dict of key -> value.

def res(types, value):
    return {"Resistance " + SHORT[t]: value for t in types}


def dfn(types, value):
    return {"Defence " + SHORT[t]: value for t in types}


def pos(positions, value):
    return {"Defence " + POSITIONS[p]: value for p in positions}


def dall(value):
    """Defence to everything: every typed defence and melee, ranged and area."""
    return dfn(ALL_DEF, value) | pos("MRA", value)


def dpv(types, value):
    return {"DPV " + SHORT[t]: value for t in types}


def power(description, accepts, *parts, **keys):
    """A power: description, accepted classes ("ACC HEAL ..."), value blocks,
    and further keys given as Python names (Recharge=..., Always_On=1)."""
    record = {"Description": description}
    for part in parts:
        record.update(part)
    for name, value in keys.items():
        record[name.replace("_", " ")] = value
    record["accepts"] = accepts.split()
    return record


def scaled(record, factor):
    """The same power with every resistance and defence scaled, except the keys
    the power names as the same for every archetype (penalties)."""
    copy = dict(record)
    for key, value in record.items():
        if key in record.get("unscaled", ()):
            continue
        if key.startswith(("Resistance ", "Defence ", "DPV ")) and not key.endswith("Enhanceable"):
            copy[key] = value * factor
    return copy


def unscaled(record, *keys):
    """Marks keys of a power that no archetype scale changes."""
    record["unscaled"] = keys
    return record


def toggle(description, accepts, *parts, **keys):
    keys.setdefault("Recharge", 4)
    keys.setdefault("Activation", 1.17)
    record = power(description, accepts, *parts, **keys)
    record["toggle"] = True
    return record


def passive(description, accepts, *parts, **keys):
    keys.setdefault("Always_On", 1)
    return power(description, accepts, *parts, **keys)


# ---------------------------------------------------------------------------
# Powersets at the melee armour scale.

def stone_armor():
    return {
        "Rock Armor": toggle("Toggle: hardens your skin into rock, +Defence to Smashing and Lethal.",
                             "DEFBUF", dfn("SL", 7.5)),
        "Stone Skin": passive("Auto: your skin is as hard as stone, +Resistance to Smashing and Lethal.",
                              "DAMRES", res("SL", 7.5)),
        "Earth's Embrace": power("Click: heals you and raises your maximum Hit Points for two minutes.",
                                 "HEAL RECRED", Heal=40, Health=40, Health_Enhanceable=20, Duration=120,
                                 Recharge=360, Activation=1.17),
        "Rooted": toggle("Toggle: roots you to the ground; +Regeneration and protection from knockback "
                         "and most status effects, at the cost of speed.", "HEAL", Regen=100),
        "Brimstone Armor": toggle("Toggle: +Resistance to Fire and Cold.", "DAMRES", res("FC", 18.75)),
        "Crystal Armor": toggle("Toggle: +Defence to Energy and Negative Energy.", "DEFBUF", dfn("EN", 7.5)),
        "Mineral Armor": toggle("Toggle: +Defence to Psionic.", "DEFBUF", dfn("P", 7.5)),
        "Granite Armor": toggle("Toggle: become living granite; +Defence to all, strong +Resistance, but "
                                "slower movement and recharge and less damage.", "DEFBUF DAMRES",
                                dall(10.5), res("SL", 26.25), res("ENFCT", 15.75),
                                Recharge_Increase=-70),
    }


def ice_armor():  # Tanker only: written at the Tanker scale
    return {
        "Frozen Armor": toggle("Toggle: a sheath of ice, +Defence to Smashing and Lethal.", "DEFBUF",
                               dfn("SL", 12.5)),
        "Hoarfrost": power("Click: frost coats you, healing you and raising your maximum Hit Points.",
                           "HEAL RECRED", Heal=35, Health=35, Health_Enhanceable=35, Duration=120,
                           Recharge=360, Activation=1.17),
        "Chilling Embrace": toggle("Toggle: an aura of cold that slows the movement and attack rate of "
                                   "nearby foes.", "", Villain_Recharge=-25, Cap=10),
        "Wet Ice": toggle("Toggle: slippery ice keeps you on your feet; protection from knockback, "
                          "sleep and slows, small +Resistance to Cold.", "DAMRES", res("C", 10)),
        "Permafrost": passive("Auto: +Resistance to Cold and Fire.", "DAMRES", res("C", 30), res("F", 15)),
        "Glacial Armor": toggle("Toggle: +Defence to Energy and Negative Energy.", "DEFBUF", dfn("EN", 12.5)),
        "Energy Absorption": power("Click: drains nearby foes; +Defence for every foe hit, stacking on a "
                                   "small base.", "DEFBUF RECRED", dfn("SLENFC", 1.875), dpv("SLENFC", 1.875),
                                   DPV=1, Cap=10, Duration=30, Recharge=60, Activation=2.03),
    }


def fiery_aura():
    return {
        "Fire Shield": toggle("Toggle: a shield of flames, +Resistance to Smashing, Lethal, Fire and Cold.",
                              "DAMRES", res("SLF", 22.5), res("C", 7.5)),
        "Healing Flames": power("Click: heals you and protects you from Toxic damage for a while.",
                                "HEAL RECRED DAMRES", res("T", 22.5), Heal=25, Duration=30, Recharge=60,
                                Activation=2.03),
        "Temperature Protection": passive("Auto: +Resistance to Fire and Cold.", "DAMRES", res("F", 22.5),
                                          res("C", 7.5)),
        "Plasma Shield": toggle("Toggle: +Resistance to Fire, Energy and Negative Energy.", "DAMRES",
                                res("FEN", 22.5)),
    }


# Issue 13 revised Invulnerability; what it did not touch held from Issue 11 to
# the later data.
INV_TRAIL = ("Issue 13 (December 2008), the one revision of the set the 2011 guide INV13 names, changed "
             "Resist Physical Damage, Resist Elements, Resist Energies, Unyielding, Invincibility and Tough "
             "Hide's resistance to defence debuffs only; the later issues up to 2012 were not read one by one.")
INV_BEFORE_13 = changed(["INV13", "GD1"], "Tanker 7.5 %, Scrapper and Brute 5.625 %: the value before Issue 13 "
                                          "raised it to 10 % (Tanker; the later data give 10 %).")
INV_UNYIELDING = unchanged(["GD1", "INV13"], INV_TRAIL, "Resistance to all but Psionic 10 % Tanker, 7.5 % "
                                                        "Scrapper and Brute.")
INV_UNYIELDING_PENALTY = changed(["INV13"], "A -5 % defence penalty, the same for every archetype and not "
                                            "enhanceable, until Issue 13 removed it (the later data have none).")
INV_TEMPORARY = unchanged(["GD1", "INV13"], INV_TRAIL, "Smashing and Lethal 30 % Tanker, 22.5 % Scrapper and "
                                                       "Brute (three times the class's melee resistance table); "
                                                       "Psionic only in player-versus-player zones.")
DULL_PAIN_TIMES = era(["DP", "GD1"], "Duration 120 s, recharge 360 s: the forum guide, revised after the buff "
                                     "that followed enhancement diversification; it slots single-origin "
                                     "enhancements only, which points to a date before inventions (Issue 9, "
                                     "2007), but the post itself is undated. The later data agree.")
DULL_PAIN_HEAL = unchanged(["GD1", "DP"], INV_TRAIL, "Heals 40 % and raises maximum hit points by 40 % for the "
                                                     "duration, half of it enhanceable; activation 0.73 s.")
INV_TOUGH_HIDE = unchanged(["GD1", "INV13"], INV_TRAIL,
                           "Defence 5 % Tanker, 3.75 % Scrapper and Brute to Smashing, Lethal, Fire, Cold, Energy "
                           "and Negative Energy; none to Psionic and no positional defence.")
INV_UNSTOPPABLE = unchanged(["GD1", "INV13"], INV_TRAIL,
                            "Resistance to all but Psionic 70 % Tanker, 52.5 % Scrapper and Brute, none to "
                            "Psionic, for 180 s; recharge 1000 s, activation 3.1 s.")


def invulnerability():
    return {
        "Resist Physical Damage": passive("Auto: +Resistance to Smashing and Lethal.", "DAMRES",
                                          res("SL", INV_BEFORE_13(5.625))),
        "Temporary Invulnerability": toggle("Toggle: +Resistance to Smashing and Lethal.", "DAMRES",
                                            res("SL", INV_TEMPORARY(22.5))),
        "Dull Pain": power("Click: heals you and raises your maximum Hit Points for two minutes.",
                           "HEAL RECRED", Heal=DULL_PAIN_HEAL(40), Health=DULL_PAIN_HEAL(40),
                           Health_Enhanceable=DULL_PAIN_HEAL(20), Duration=DULL_PAIN_TIMES(120),
                           Recharge=DULL_PAIN_TIMES(360), Activation=DULL_PAIN_HEAL(0.73)),
        "Resist Elements": passive("Auto: +Resistance to Fire and Cold.", "DAMRES",
                                   res("FC", INV_BEFORE_13(5.625))),
        # The defence penalty is the same for every archetype.
        "Unyielding": unscaled(toggle("Toggle: +Resistance to all but Psionic damage and protection from "
                                      "most status effects, at the cost of some Defence.", "DAMRES",
                                      res(ALL_BUT_PSI, INV_UNYIELDING(7.5)), dall(INV_UNYIELDING_PENALTY(-5)),
                                      Defence_Enhanceable=0),
                               *dall(-5)),
        "Resist Energies": passive("Auto: +Resistance to Energy and Negative Energy.", "DAMRES",
                                   res("EN", INV_BEFORE_13(5.625))),
        # The first foe in range gives the larger share, each further foe less.
        # The file says this as a base defence (the first foe: a fight always
        # has one) plus a defence for every foe counted up to the cap.
        "Invincibility": toggle("Toggle: +Defence for the first foe in melee range and less for each "
                                "further foe, up to ten foes.", "DEFBUF", dfn(ALL_BUT_PSI_DEF, 3),
                                dpv(ALL_BUT_PSI_DEF, 0.75), DPV=1, Cap=10),
        "Tough Hide": passive("Auto: +Defence to every damage type but Psionic.", "DEFBUF",
                              dfn(ALL_BUT_PSI_DEF, INV_TOUGH_HIDE(3.75))),
        "Unstoppable": power("Click: massive +Resistance to all but Psionic damage for three minutes; "
                             "afterwards you are left without Endurance.", "DAMRES RECRED",
                             res(ALL_BUT_PSI, INV_UNSTOPPABLE(52.5)), Duration=INV_UNSTOPPABLE(180),
                             Recharge=INV_UNSTOPPABLE(1000), Activation=INV_UNSTOPPABLE(3.1)),
    }


def willpower():
    return {
        "High Pain Tolerance": passive("Auto: +maximum Hit Points and +Resistance to all damage.",
                                       "HEAL DAMRES", res(EVERY_TYPE, 5.625), Health=20, Health_Enhanceable=10),
        "Mind Over Body": toggle("Toggle: +Resistance to Smashing, Lethal and Psionic.", "DAMRES",
                                 res("SL", 16.875), res("P", 15)),
        "Fast Healing": passive("Auto: +Regeneration.", "HEAL", Regen=75),
        "Indomitable Will": toggle("Toggle: protection from mental status effects and +Defence to Psionic.",
                                   "DEFBUF", dfn("P", 11.25)),
        "Rise To The Challenge": toggle("Toggle: +Regeneration, more for every foe nearby, up to ten foes; "
                                        "slows those foes.", "HEAL", Regen=100, Regen_PV=25, Cap=10),
        "Heightened Senses": toggle("Toggle: +Defence to Fire, Cold, Energy and Negative Energy, a little to "
                                    "Smashing and Lethal, and +Perception.", "DEFBUF", dfn("SL", 2.475),
                                    dfn("FCEN", 9.75)),
        "Strength Of Will": power("Click: +Resistance to all damage for two minutes, most to Smashing and "
                                  "Lethal.", "DAMRES RECRED", res("SL", 18.75), res("ENFCTP", 9.375),
                                  Duration=120, Recharge=300, Activation=3.1),
    }


def regeneration():
    return {
        "Fast Healing": passive("Auto: +Regeneration.", "HEAL", Regen=75),
        "Reconstruction": power("Click: heals a large share of your Hit Points.", "HEAL RECRED", Heal=25,
                                Recharge=60, Activation=1.17),
        "Dull Pain": power("Click: heals you and raises your maximum Hit Points for two minutes.",
                           "HEAL RECRED", Heal=40, Health=40, Health_Enhanceable=20,
                           Duration=DULL_PAIN_TIMES(120), Recharge=DULL_PAIN_TIMES(360), Activation=1.17),
        "Integration": toggle("Toggle: +Regeneration and protection from status effects.", "HEAL", Regen=100),
        "Resilience": passive("Auto: +Resistance to all but Psionic damage; resist disorient.", "DAMRES",
                              res(ALL_BUT_PSI, 7.5)),
        "Instant Healing": power("Click: tremendous +Regeneration for 90 seconds.", "HEAL RECRED", Regen=500,
                                 Duration=90, Recharge=850, Activation=1.17),
        "Moment Of Glory": power("Click: gives up most of your Hit Points for a moment of near "
                                 "invulnerability: +Defence and +Resistance to all, no healing meanwhile.",
                                 "DEFBUF DAMRES RECRED", dall(45), res(EVERY_TYPE, 45),
                                 Health=-75, Health_Enhanceable=0, Duration=15, Recharge=240,
                                 Activation=1.17),
    }



def dark_armor():
    return {
        "Dark Embrace": toggle("Toggle: +Resistance to Smashing, Lethal, Toxic and Negative Energy.", "DAMRES",
                               res("SL", 22.5), res("TN", 15)),
        "Obsidian Shield": toggle("Toggle: +Resistance to Psionic and protection from mental status "
                                  "effects.", "DAMRES", res("P", 37.5)),
        "Murky Cloud": toggle("Toggle: +Resistance to Fire, Cold, Energy and Negative Energy.", "DAMRES",
                              res("FC", 22.5), res("EN", 15)),
        "Dark Regeneration": power("Click: drains the life of every foe nearby; heals you for each foe hit, "
                                   "up to ten.", "ACC HEAL RECRED", Heal=30, HPV=1, Cap=10, Accuracy=100,
                                   Recharge=30, Activation=1.17),
        "Cloak Of Darkness": toggle("Toggle: stealth and +Defence to all damage types.", "DEFBUF",
                                    dall(3.75)),
        "Cloak Of Fear": toggle("Toggle: terrifies nearby foes and lowers their chance to hit.",
                                "ACC FEAR TOHITDEBUFF", Duration=4.5, Base_Level=1, Level_Increase=1,
                                Accuracy=67, ToHit_Debuff=-5, Cap=10, Recharge=5),
        "Shadow Dweller": toggle("Toggle: the shadows hide you, +Defence to all damage types.", "DEFBUF",
                                 dall(3.75)),
    }


# The later data (Scrapper) for the values Super Reflexes' notes do not name.
SR_PASSIVE_DEFENCE = later_only(["GD1"], "Defence 5.625 % to one position (0.75 times the melee defence table), "
                                         "like Agile's ranged defence.")
SR_SCALING = estimate(["GD1"], "Later data: resistance to Smashing, Lethal, Fire, Cold, Energy and Negative "
                               "Energy (no Toxic) growing from nothing at 60 % health to 20 % at none. The "
                               "file holds one value per power and keeps 13.33 %, the resistance at 20 % "
                               "health; no source of this era was found for the growing resistance.")
SR_ELUDE = later_only(["GD1"], "Defence 45 % to melee, ranged and area attacks for 180 s, recharge 1000 s, "
                               "activation 2 s.")


def super_reflexes():
    return {
        "Focused Fighting": toggle("Toggle: +Defence to melee attacks.", "DEFBUF", pos("M", 13.875)),
        "Focused Senses": toggle("Toggle: +Defence to ranged attacks.", "DEFBUF", pos("R", 13.875)),
        "Agile": passive("Auto: +Defence to ranged attacks and +Resistance that grows as your health drops.",
                         "DEFBUF", pos("R", 5.625), res("SLENFC", SR_SCALING(13.33))),
        "Dodge": passive("Auto: +Defence to melee attacks and +Resistance that grows as your health drops.",
                         "DEFBUF", pos("M", SR_PASSIVE_DEFENCE(5.625)), res("SLENFC", SR_SCALING(13.33))),
        "Quickness": passive("Auto: +Recharge and +Run Speed, resistance to slows.", "",
                             Recharge_Increase=20),
        "Lucky": passive("Auto: +Defence to area attacks and +Resistance that grows as your health drops.",
                         "DEFBUF", pos("A", SR_PASSIVE_DEFENCE(5.625)), res("SLENFC", SR_SCALING(13.33))),
        "Evasion": toggle("Toggle: +Defence to area attacks.", "DEFBUF", pos("A", 13.875)),
        "Elude": power("Click: huge +Defence to all attacks for three minutes; afterwards you are left "
                       "without Endurance.", "DEFBUF RECRED", pos("MRA", SR_ELUDE(45)), Duration=SR_ELUDE(180),
                       Recharge=SR_ELUDE(1000), Activation=SR_ELUDE(2)),
    }


def energy_aura():
    return {
        "Kinetic Shield": toggle("Toggle: +Defence to Smashing and Lethal.", "DEFBUF", dfn("SL", 10)),
        "Dampening Field": toggle("Toggle: +Resistance to Toxic and protection from most status effects.",
                                  "DAMRES", res("T", 20)),
        "Power Shield": toggle("Toggle: +Defence to Fire, Cold, Energy and Negative Energy.", "DEFBUF",
                               dfn("FCEN", 10)),
        "Energy Protection": passive("Auto: +Resistance to Energy and Negative Energy.", "DAMRES",
                                     res("EN", 15)),
        "Energy Cloak": toggle("Toggle: stealth and +Defence to all damage types.", "DEFBUF",
                               dall(3.75)),
        "Overload": power("Click: +Defence, +Resistance and +maximum Hit Points for three minutes; "
                          "afterwards you are left without Endurance.", "DEFBUF DAMRES RECRED",
                          pos("MRA", 25), res(ALL_BUT_PSI, 20), Health=40, Health_Enhanceable=0,
                          Duration=180, Recharge=1000, Activation=1.17),
    }


def electric_armor():
    return {
        "Charged Armor": toggle("Toggle: +Resistance to Smashing, Lethal and Energy.", "DAMRES",
                                res("SLE", 22.5)),
        "Conductive Shield": toggle("Toggle: +Resistance to Fire and Cold.", "DAMRES", res("FC", 22.5)),
        "Static Shield": toggle("Toggle: +Resistance to Negative Energy and Psionic, protection from "
                                "mental status effects.", "DAMRES", res("N", 15), res("P", 22.5)),
        "Grounded": passive("Auto: +Resistance to Energy, immune to Endurance drain while on the ground.",
                            "DAMRES", res("E", 20)),
        "Lightning Reflexes": passive("Auto: +Recharge and +Run Speed.", "", Recharge_Increase=20),
        "Power Surge": power("Click: +Resistance to all damage for three minutes; afterwards you are left "
                             "without Endurance.", "DAMRES RECRED", res(ALL_BUT_PSI, 60), res("P", 30),
                             Duration=180, Recharge=1000, Activation=1.17),
    }


def ninjitsu():
    return {
        "Ninja Reflexes": toggle("Toggle: +Defence to melee attacks.", "DEFBUF", pos("M", 13.875)),
        "Danger Sense": toggle("Toggle: +Defence to ranged and area attacks and +Perception.", "DEFBUF",
                               pos("RA", 13.875)),
        "Kuji-In Rin": power("Click: protection from status effects for two minutes.", "RECRED",
                             Duration=120, Recharge=200, Activation=1.83),
        "Kuji-In Sha": power("Click: heals a large share of your Hit Points.", "HEAL RECRED", Heal=25,
                             Recharge=60, Activation=1),
        "Kuji-In Retsu": power("Click: huge +Defence to all attacks for twenty seconds.", "DEFBUF RECRED",
                               pos("MRA", 50), Duration=20, Recharge=240, Activation=1.5),
    }


HIDE = toggle("Toggle: hides you; +Defence to all attacks while hidden, halved while you fight.", "DEFBUF",
              dall(1.875), Unsuppressed_Multiplier=2)


def with_suffix(powers, suffix, factor=1.0, names=None):
    """Section name -> record for the named powers of a set."""
    out = {}
    for name in names or powers:
        out[f"{name} ({suffix})" if suffix else name] = scaled(powers[name], factor)
    return out


# ---------------------------------------------------------------------------
# Parry, Divine Avalanche, Siphon Life and the Kheldian and Blaster sets.

# Parry and Divine Avalanche (Katana's parry) are the same power in the game's
# later data: twice the melee defence buff table to melee and Lethal attacks
# for ten seconds, stacking (source GD1).
PARRY = power("Melee attack: a parrying strike; each hit grants +Defence to melee and Lethal attacks, "
              "stacking.", "ACC RECRED DEFBUF", dfn("L", 15), pos("M", 15), Accuracy=105, Stack=1, Duration=10,
              Recharge=3, Activation=1.33)
DIVINE_AVALANCHE = power("Melee attack: a sweeping block; each hit grants +Defence to melee and Lethal "
                         "attacks, stacking.", "ACC RECRED DEFBUF", dfn("L", 15), pos("M", 15), Accuracy=105,
                         Stack=1, Duration=10, Recharge=3, Activation=1.33)
SIPHON_LIFE = power("Melee attack: drains the life of a foe and heals you.", "ACC HEAL RECRED", Heal=10,
                    Accuracy=100, Recharge=10, Activation=1.93)

KHELDIAN = {
    "Cosmic Balance": passive("Inherent: every team mate that lends you their strength raises your "
                              "Resistance.", "", res(ALL_BUT_PSI, 5), Inherent=1, Resistance_Enhanceable=0),
    "Combat Flight": toggle("Toggle: slow but agile flight, +Defence to all damage types.", "DEFBUF",
                            dall(3)),
    "Incandesence": toggle("Toggle: a glow that protects you from status effects, +Resistance to all "
                           "but Psionic damage.", "DAMRES", res(ALL_BUT_PSI, 5)),
    "Shining Shield": toggle("Toggle: +Resistance to Smashing and Lethal.", "DAMRES", res("SL", 22.5),
                             Recharge=2, Activation=0.67),
    "Essence Boost": power("Click: heals you and raises your maximum Hit Points for two minutes.",
                           "HEAL RECRED", Heal=40, Health=40, Health_Enhanceable=20, Duration=120,
                           Recharge=360, Activation=0.73),
    "Thermal Shield": toggle("Toggle: +Resistance to Fire and Cold.", "DAMRES", res("FC", 22.5), Recharge=2,
                             Activation=0.67),
    "Quantum Shield": toggle("Toggle: +Resistance to Energy and Negative Energy.", "DAMRES", res("EN", 22.5),
                             Recharge=2, Activation=0.73),
    "White Dwarf": toggle("Form: become a White Dwarf, strong +Resistance to all but Psionic damage and "
                          "protection from status effects; shields are off meanwhile.", "DAMRES",
                          res(ALL_BUT_PSI, 37.5)),
    "White Dwarf Sublimation": power("Dwarf click: heals a large share of your Hit Points.", "HEAL RECRED",
                                     Heal=30, Recharge=20, Activation=1.5),
    "Reform Essence": power("Click: heals a share of your Hit Points.", "HEAL RECRED", Heal=25, Recharge=60,
                            Activation=0.73),
    "Light Form": power("Click: become pure light, +Resistance to all damage for three minutes; "
                        "afterwards you are left without Endurance.", "DAMRES RECRED", res(ALL_BUT_PSI, 85),
                        res("P", 40), Duration=180, Recharge=1000, Activation=1.17),
    "Dark Sustenance": passive("Inherent: team mates that lend you their strength raise your Resistance.",
                               "", res(ALL_BUT_PSI, 5), Inherent=1, Resistance_Enhanceable=0),
    "Absorption": toggle("Toggle: absorbs part of incoming damage, +Resistance to all but Psionic.",
                         "DAMRES", res(ALL_BUT_PSI, 5)),
    "Gravity Shield": toggle("Toggle: +Resistance to Smashing and Lethal.", "DAMRES", res("SL", 22.5),
                             Recharge=2, Activation=0.67),
    "Penumbral Shield": toggle("Toggle: +Resistance to Fire, Cold and Toxic.", "DAMRES", res("FC", 22.5),
                               res("T", 15), Recharge=2, Activation=0.67),
    "Shadow Cloak": toggle("Toggle: stealth and +Defence to all damage types.", "DEFBUF", dall(3.75)),
    "Twilight Shield": toggle("Toggle: +Resistance to Energy and Negative Energy.", "DAMRES", res("EN", 22.5),
                              Recharge=2, Activation=0.73),
    "Black Dwarf": toggle("Form: become a Black Dwarf, strong +Resistance to all but Psionic damage and "
                          "protection from status effects; shields are off meanwhile.", "DAMRES",
                          res(ALL_BUT_PSI, 37.5)),
    "Black Dwarf Drain": power("Dwarf click: drains every foe nearby; heals you for each foe hit, up to "
                               "ten.", "ACC HEAL RECRED", Heal=6, HPV=1, Cap=10, Accuracy=100, Recharge=20,
                               Activation=2.03),
    "Stygian Circle": power("Click: draws the essence of defeated foes nearby; heals you for each one.",
                            "HEAL RECRED", Heal=20, Cap=10, Recharge=30, Activation=1.17),
    "Eclipse": power("Click: drains every foe nearby; +Resistance to all damage for each foe hit.",
                     "ACC DAMRES RECRED", res(ALL_BUT_PSI, 10), res("P", 5), RPV=1, Cap=10, Accuracy=100,
                     Duration=30, Recharge=300, Activation=2.03),
    "Essence Drain": power("Ranged attack: drains the life of a foe and heals you.", "ACC HEAL RECRED",
                           Heal=15, Accuracy=100, Recharge=15, Activation=1.5),
}

BLASTER_EPIC = {
    "Frozen Armor (Blaster)": toggle("Toggle: +Defence to Smashing and Lethal, +Resistance to Cold.",
                                     "DEFBUF DAMRES", dfn("SL", 7.5), res("C", 10)),
    "Fire Shield (Blaster)": toggle("Toggle: +Resistance to Smashing, Lethal and Fire.", "DAMRES",
                                    res("SL", 15), res("F", 10)),
    "Temporary Invulnerability (Blaster)": toggle("Toggle: +Resistance to Smashing and Lethal.", "DAMRES",
                                                  res("SL", 15)),
    "Force Of Nature": power("Click: +Resistance to all but Psionic damage for two minutes; afterwards you are "
                             "left without Endurance.", "DAMRES RECRED", res(ALL_BUT_PSI, 35), Duration=120,
                             Recharge=1000, Activation=3.1),
    "Body Armor": toggle("Toggle: +Resistance to Smashing and Lethal.", "DAMRES", res("SL", 15)),
    "Charged Armor": toggle("Toggle: +Resistance to Smashing, Lethal and Energy.", "DAMRES",
                                      res("SLE", 12)),
}

# ---------------------------------------------------------------------------
# Support powers: Defender scale; Controllers and Corruptors get three quarters.

SUPPORT = {
    "Healing Aura": power("Click: heals you and nearby team mates.", "HEAL RECRED", Heal=12, Recharge=12,
                          Activation=2.03),
    "Heal Other": power("Click: heals one team mate.", "HEAL RECRED", Heal=20, Recharge=4, Activation=2.27),
    "Regeneration Aura": power("Click: +Regeneration for you and nearby team mates for thirty seconds.",
                               "HEAL RECRED", Regen=100, Duration=30, Recharge=300, Activation=2.03),
    "Deflection Shield": power("Click: shields a team mate, +Defence to melee, Smashing and Lethal attacks.",
                               "DEFBUF RECRED", dfn("SL", 15), pos("M", 15), Duration=240, Recharge=4,
                               Activation=1.17),
    "Insulation Shield": power("Click: shields a team mate, +Defence to ranged, Fire, Cold, Energy and "
                               "Negative Energy attacks.", "DEFBUF RECRED", dfn("FCEN", 15), pos("R", 15),
                               Duration=240, Recharge=4, Activation=1.17),
    "Dispersion Bubble": toggle("Toggle: a bubble around you and nearby team mates, +Defence to all "
                                "attacks and protection from status effects.", "DEFBUF",
                                dall(5)),
    "Sonic Barrier": power("Click: a wall of sound around a team mate, +Resistance to Smashing and Lethal.",
                           "DAMRES RECRED", res("SL", 20), Duration=240, Recharge=4, Activation=1.17),
    "Sonic Haven": power("Click: a shell of sound around a team mate, +Resistance to Fire, Cold, Energy "
                         "and Negative Energy.", "DAMRES RECRED", res("FCEN", 20), Duration=240, Recharge=4,
                         Activation=1.17),
    "Sonic Dispersion": toggle("Toggle: +Resistance to all but Psionic damage for team mates nearby and "
                               "protection from status effects.", "DAMRES", res(ALL_BUT_PSI, 10)),
    "Maneuvers": toggle("Toggle: +Defence to all damage types for you and nearby team mates.", "DEFBUF",
                        dall(4.375)),
    "Aid Other": power("Click: heals one team mate; interrupted by damage.", "HEAL RECRED", Heal=20,
                       Recharge=15, Activation=4.5),
}

CORRUPTOR_THERMAL_COLD = {
    "Warmth": power("Click: heals you and nearby team mates.", "HEAL RECRED", Heal=9, Recharge=12,
                    Activation=2.03),
    "Fire Shield (Corruptor)": power("Click: shields a team mate, +Resistance to Smashing, Lethal and Cold.",
                                     "DAMRES RECRED", res("SL", 15), res("C", 10), Duration=240, Recharge=4,
                                     Activation=1.17),
    "Cauterize": power("Click: heals one team mate.", "HEAL RECRED", Heal=15, Recharge=4, Activation=1.17),
    "Plasma Shield (Corruptor)": power("Click: shields a team mate, +Resistance to Fire, Energy and "
                                       "Negative Energy.", "DAMRES RECRED", res("F", 15), res("EN", 10),
                                       Duration=240, Recharge=4, Activation=1.17),
    "Thaw": power("Click: frees a team mate from status effects and grants +Resistance to Toxic.",
                  "DAMRES RECRED", res("T", 15), Duration=90, Recharge=8, Activation=1.17),
    "Ice Shield (Corruptor)": power("Click: shields a team mate, +Defence to Smashing and Lethal, "
                                    "+Resistance to Cold.", "DEFBUF RECRED", dfn("SL", 11.25), res("C", 10),
                                    Duration=240, Recharge=4, Activation=1.17),
    "Glacial Shield": power("Click: shields a team mate, +Defence to Fire, Cold, Energy and Negative "
                            "Energy.", "DEFBUF RECRED", dfn("FCEN", 11.25), Duration=240, Recharge=4,
                            Activation=1.17),
    "Frostwork": power("Click: raises a team mate's maximum Hit Points and heals them.", "HEAL RECRED",
                       Heal=20, Health=20, Health_Enhanceable=20, Duration=240, Recharge=4,
                       Activation=1.17),
    "Artic Fog": toggle("Toggle: a freezing fog hides you and nearby team mates, +Defence to all damage "
                        "types and +Resistance to Fire and Cold.", "DEFBUF DAMRES", dall(5),
                        res("FC", 7.5)),
}

# ---------------------------------------------------------------------------
# Pool powers, one block per main archetype entry. Values by class word.

# The class's melee resistance and defence buff tables at level 50 (source
# GD1): Tanker 0.1, Blaster 0.07, the others 0.075. Tough is 1.5 times the
# resistance table, Weave half the defence table.
POOL_BUFF_TABLE = dict(Blaster=0.07, Tanker=0.1, Scrapper=0.075, Kheldian=0.075, Brute=0.075, Stalker=0.075)
POOL_TOUGH = {word: 150 * table for word, table in POOL_BUFF_TABLE.items()}
POOL_WEAVE = {word: 50 * table for word, table in POOL_BUFF_TABLE.items()}
POOL_HOVER = {word: 25 * table for word, table in POOL_BUFF_TABLE.items()}
# Maneuvers uses the class's ranged defence buff table: 0.065, Kheldians 0.075.
POOL_MANEUVERS = {word: 35 * (0.075 if word == "Kheldian" else 0.065) for word in POOL_BUFF_TABLE}


def pool_powers(word):
    """The pool block of one class word; Kheldians fly in their own way and have no Hover."""
    hover = {} if word == "Kheldian" else {
        f"Hover ({word})": toggle("Toggle: slow flight, +Defence to all damage types.", "DEFBUF",
                                  dall(POOL_HOVER[word]))}
    return hover | {
        f"Stealth ({word})": toggle("Toggle: stealth; +Defence to all damage types while hidden, halved "
                                    "while you fight.", "DEFBUF", dall(1.25), Unsuppressed_Multiplier=2),
        f"Maneuvers ({word})": toggle("Toggle: +Defence to all damage types for you and nearby team mates.",
                                      "DEFBUF", dall(POOL_MANEUVERS[word])),
        f"Combat Jumping ({word})": toggle("Toggle: agile leaping, +Defence to all damage types.", "DEFBUF",
                                           dall(2.5)),
        f"Hasten ({word})": power("Click: +Recharge for all your powers for two minutes.", "RECRED",
                                  Recharge_Increase=70, Duration=120, Recharge=450, Activation=1.17),
        f"Tough ({word})": toggle("Toggle: +Resistance to Smashing and Lethal.", "DAMRES",
                                  res("SL", POOL_TOUGH[word])),
        f"Weave ({word})": toggle("Toggle: +Defence to all damage types.", "DEFBUF", dall(POOL_WEAVE[word])),
    }


COMMON_POOL = {
    "Health": passive("Auto: +Regeneration and resistance to sleep.", "HEAL", Regen=40),
    "Aid Self": power("Click: heals you; interrupted by damage.", "HEAL RECRED", Heal=19.6, Recharge=20,
                      Activation=4.33),
    "Rest": power("Click: rest out of combat; huge +Regeneration until you act or are attacked.",
                  "HEAL RECRED", Regen=1000, Recharge=240, Activation=1),
}

POOL_WORDS = ["Blaster", "Tanker", "Scrapper", "Kheldian", "Brute", "Stalker"]


def all_powers():
    """Every power section, in a sensible reading order, keyed by section name."""
    out = {}
    groups = dict(power_groups())
    stone, inv, wp, fa = (groups[g] for g in ("Stone Armor", "Invulnerability", "Willpower", "Fiery Aura"))
    out.update(with_suffix(stone, "Tanker", TANKER))
    out.update(groups["Ice Armor"])
    out.update(with_suffix(fa, "Tanker", TANKER))
    out.update(with_suffix(inv, "Tanker", TANKER))
    out.update(with_suffix(wp, "Tanker", TANKER))
    regen = groups["Regeneration"]
    out.update(with_suffix(regen, "Scrapper", 1.0, [n for n in regen if n != "Dull Pain"]))
    out["Dull Pain (Regeneration)"] = regen["Dull Pain"]
    da = groups["Dark Armor"]
    out.update(with_suffix(da, "Scrapper", 1.0, [n for n in da if n != "Shadow Dweller"]))
    sr = groups["Super Reflexes"]
    out.update(with_suffix(sr, "Scrapper"))
    out.update(with_suffix(inv, "Scrapper"))
    out.update(with_suffix(wp, "Scrapper", 1.0, [n for n in wp if n != "Fast Healing"]))
    out["Fast Healing (Willpower Scrapper)"] = wp["Fast Healing"]
    out.update(KHELDIAN)
    out.update(with_suffix(stone, "Brute"))
    out.update(with_suffix(fa, "Brute"))
    out.update(with_suffix(da, "Brute", 1.0, [n for n in da if n != "Shadow Dweller"]))
    out.update(with_suffix(inv, "Brute"))
    out.update(with_suffix(groups["Energy Aura"], "Brute"))
    out.update(with_suffix(groups["Electric Armor"], "Brute"))
    out.update(with_suffix(wp, "Brute"))
    out["Hide (Regeneration)"] = HIDE
    out.update(with_suffix(regen, "Stalker"))
    out["Hide (Super Reflexes)"] = HIDE
    out.update(with_suffix(sr, "Stalker", 1.0, [n for n in sr if n != "Lucky"]))
    out["Hide (Energy Aura)"] = HIDE
    out.update(with_suffix(groups["Energy Aura"], "Stalker", 1.0,
                           ["Kinetic Shield", "Power Shield", "Energy Protection", "Overload"]))
    out["Hide (Ninjitsu)"] = HIDE
    out.update(groups["Ninjitsu"])
    out["Hide (Dark Armor)"] = HIDE
    out.update(with_suffix(da, "Stalker", 1.0, [n for n in da if n != "Cloak Of Darkness"]))
    out["Hide (Willpower)"] = HIDE
    out.update(with_suffix(wp, "Stalker", 1.0, [n for n in wp if n != "Fast Healing"]))
    out["Fast Healing (Willpower Stalker)"] = wp["Fast Healing"]
    for suffix, factor in (("Defender", 1.0), ("Controller", 0.75)):
        out.update(with_suffix(SUPPORT, suffix, factor, [n for n in SUPPORT if n not in ("Maneuvers", "Aid Other")]))
    out.update(with_suffix(SUPPORT, "Corruptor", 0.75, ["Sonic Barrier", "Sonic Haven", "Sonic Dispersion"]))
    out.update(CORRUPTOR_THERMAL_COLD)
    for suffix, factor in (("Defender", 1.0), ("Controller", 0.8), ("Corruptor", 0.8)):
        out.update(with_suffix(SUPPORT, suffix, factor, ["Maneuvers", "Aid Other"]))
    out["Divine Avalanche"] = DIVINE_AVALANCHE
    out["Siphon Life"] = SIPHON_LIFE
    out["Parry"] = PARRY
    out.update(BLASTER_EPIC)
    for word in POOL_WORDS:
        out.update(noted("Pools", pool_powers(word)))
    out.update(COMMON_POOL)
    return out


# Powers of the Willpower sets, which the game gained with Issue 11.
WILLPOWER_SECTIONS = [f"{n} ({a})" for a in ("Tanker", "Scrapper", "Brute", "Stalker")
                      for n in ("High Pain Tolerance", "Mind Over Body", "Indomitable Will",
                                "Rise To The Challenge", "Heightened Senses", "Strength Of Will")] + [
    "Fast Healing (Tanker)", "Fast Healing (Willpower Scrapper)", "Fast Healing (Brute)",
    "Fast Healing (Willpower Stalker)", "Hide (Willpower)"]


# ---------------------------------------------------------------------------
# Hit points by class and level, and the accuracy table.

# The game's hit points: a level table that every class shares, times a class
# factor that fades in over the first twenty levels (source HP1):
#   base = ((factor - 1) x LevelMod + 1) x LevelHP
#   cap  = ((cap factor - 1) x LevelMod + 1) x 1.5 x LevelHP
# The game shows one decimal; the file keeps the unrounded figure (four
# decimals, as the game's own class tables hold it). LevelHP of levels 1-46 and
# LevelMod are the wiki's table; levels 47-50 are the game's own class table
# divided by the Tanker factor (source GD1), which reproduces the wiki's
# level-50 figures.
LEVEL_HP = [
    100.0000, 110.5000, 121.7997, 133.9275, 146.9091, 160.7676, 175.5225, 191.1898, 207.7812, 225.3041,
    243.7607, 263.1478, 283.4566, 304.6722, 326.7734, 349.7323, 373.5140, 398.0770, 423.3724, 449.3441,
    475.9290, 503.0570, 530.6509, 558.6270, 586.8953, 615.3598, 643.9188, 672.4658, 700.8901, 729.0768,
    756.9086, 784.2654, 811.0261, 837.0691, 862.2729, 886.5175, 909.6852, 931.6613, 952.3353, 971.6017,
    989.3612, 1005.5210, 1019.9950, 1032.7080, 1043.5910, 1052.5850, 1059.6440, 1064.7286, 1067.8127,
    1070.8967,
]
LEVEL_MOD = [0.2, 0.21, 0.23, 0.25, 0.27, 0.3, 0.35, 0.4, 0.45, 0.5,
             0.55, 0.6, 0.65, 0.7, 0.75, 0.8, 0.85, 0.9, 0.95] + [1.0] * 31

# Class word, hit-point factor and cap factor, in class order 1..9. Kheldians
# are the plain table (factor 1) with a Scrapper's cap; Tankers' cap factor was
# 2.0 until a later issue raised it, Stalkers' 1.0 (source HP1, 2007-2008
# revisions).
HIT_POINTS = [
    ("Tanker", 1.75, 2.0),
    ("Scrapper", 1.25, 1.5),
    ("Blaster", 1.125, 1.0),
    ("Kheldian", 1.0, 1.5),
    ("Brute", 1.4, 2.0),
    ("Stalker", 1.125, 1.0),
    ("Defender", 0.95, 1.0),
    ("Controller", 0.95, 1.0),
    ("Corruptor", 1.0, 1.0),
]


def hit_points(factor, level):
    return ((factor - 1) * LEVEL_MOD[level - 1] + 1) * LEVEL_HP[level - 1]


def hit_point_cap(cap_factor, level):
    return ((cap_factor - 1) * LEVEL_MOD[level - 1] + 1) * 1.5 * LEVEL_HP[level - 1]


# Rows by the level difference +0..+4: the enemy ranks' chance to hit a player
# before defence, the player's chance to hit, and how strongly the player's
# debuffs land.
ACC_MINION = era(["AM", "SC", "GD1"], "50 % base, times 1.1 to 1.4 above the player's level; the game's own "
                 "combat modifiers of critters (data/defs/combat_mods_villain.def) give exactly that accuracy.")
ACC_RANKS = estimate(["AM", "SC", "GD1"],
                     "Every rank has a 50 % base to-hit against players (era and later sources). The game's later "
                     "class definitions give Lieutenants and Bosses the same base to-hit and accuracy as Minions, "
                     "and Archvillains an accuracy of 1.1; the forum thread gives Archvillains 1.5, and the 2007 "
                     "wiki revision names rank bonuses whose values were not found (three searches of the page "
                     "corpus for its rank table failed). Until the era's figures are found the rows keep an "
                     "estimated 5-point step per rank.")
ACC_PLAYER = era(["PP", "AM"], "75, 65, 56, 48, 39 % against +0 to +4 foes.")
ACC_DEBUFF = era(["PP"], "100, 90, 80, 65, 48 % against +0 to +4 foes.")
ACCURACY = {
    "Minion +": [ACC_MINION(v) for v in (50, 55, 60, 65, 70)],
    "Lieutenant +": [ACC_RANKS(v) for v in (55, 60, 65, 70, 75)],
    "Boss +": [ACC_RANKS(v) for v in (60, 65, 70, 75, 80)],
    "AV +": [ACC_RANKS(v) for v in (65, 70, 75, 80, 85)],
    "Player ToHit +": [ACC_PLAYER(v) for v in (75, 65, 56, 48, 39)],
    "Chilling Embrace +": [ACC_DEBUFF(v) for v in (100, 90, 80, 65, 48)],
}
ACCURACY_TITLES = {"Minion +": "Accuracy: Minion", "Lieutenant +": "Accuracy: Lieutenant",
                   "Boss +": "Accuracy: Boss", "AV +": "Accuracy: AV", "Player ToHit +": "Accuracy: Player ToHit",
                   "Chilling Embrace +": "Accuracy: Chilling Embrace (debuff effectiveness)"}

# ---------------------------------------------------------------------------
# Hamidon-origin enhancements: (set name suffix, group, piece name, the
# schedule of each aspect: A, or B for defence, resistance and to-hit debuff).

HO_PIECES = [
    ("Acc", "ACC", "Accuracy/Damage", {"Accuracy": "A", "Damage": "A"}),
    ("Heal", "HEAL", "Healing/Endurance", {"Heal": "A", "Endurance": "A"}),
    ("RecRed", "RECRED", "Recharge/Accuracy", {"Recharge": "A", "Accuracy": "A"}),
    ("DefBuf", "DEFBUF", "Defence/Endurance", {"Defence": "B", "Endurance": "A"}),
    ("DamRes", "DAMRES", "Resistance/Endurance", {"Resistance": "B", "Endurance": "A"}),
    ("Fear", "FEAR", "Fear/Accuracy", {"Fear": "A", "Accuracy": "A"}),
    ("ToHitDebuff", "TOHITDEBUFF", "ToHit Debuff/Accuracy", {"ToHit Debuff": "B", "Accuracy": "A"}),
]
# (family, maker, lowest level, highest level, strength of an aspect by
# schedule). Each aspect of a Hamidon piece is worth a single-origin
# enhancement; the Titan (Eden) and Hydra (Sewer) trial pieces are worth less
# and are of levels 40-43 (sources WBM, SPE).
HO_FAMILIES = [("Hamidon", "Nucleolus", 50, 53, {"A": 33.3, "B": 20}),
               ("Eden", "Titan", 40, 43, {"A": 25, "B": 15}),
               ("Sewer", "Sewer", 40, 43, {"A": 25, "B": 15})]

# ---------------------------------------------------------------------------
# Invention sets. Shares of the full invention strength: one aspect 100 %,
# two 62.5 %, three 50 %, four 43.75 %.

SHARE = {1: 100, 2: 62.5, 3: 50, 4: 43.75}

GENERIC_IOS = [("Acc", "ACC", "Accuracy", "Accuracy"), ("Heal", "HEAL", "Healing", "Heal"),
               ("RecRed", "RECRED", "Recharge Reduction", "Recharge"),
               ("DefBuf", "DEFBUF", "Defense Buff", "Defence"),
               ("DamRes", "DAMRES", "Damage Resistance", "Resistance"), ("Fear", "FEAR", "Fear", "Fear"),
               ("ToHitDebuff", "TOHITDEBUFF", "ToHit Debuff", "ToHit Debuff")]


def piece(name, *aspects, **extra):
    """A set piece with the given aspect keys at the share of its aspect count;
    extra keys (Unique, Bonus, Regen, ...) as written."""
    keys = {a: SHARE[len(aspects)] for a in aspects}
    for k, v in extra.items():
        keys[k.replace("_", " ")] = v
    return (name, keys)


def bonus(text, **keys):
    return (text, {k.replace("_", " "): v for k, v in keys.items()})


def tb(text, kind, types, value):
    """A typed or positional bonus: kind "Resistance", "Defence" or "Position".
    A typed defence bonus covers one damage type: pairs and the positional
    share came with a later issue."""
    if kind == "Position":
        return (text, {"Defence " + POSITIONS[p]: value for p in types})
    return (text, {kind + " " + SHORT[t]: value for t in types})


def standard_pieces(label, aspect):
    """The five pieces most sets have: the aspect alone, with Endurance, with
    Recharge, Endurance/Recharge, and all three."""
    return [piece(label, aspect), piece(f"{label}/Endurance", aspect, "Endurance"),
            piece(f"{label}/Recharge", aspect, "Recharge"), piece("Endurance/Recharge", "Endurance", "Recharge"),
            piece(f"{label}/Endurance/Recharge", aspect, "Endurance", "Recharge")]


def debuff_pieces(label, aspect, last=None):
    """The pieces of fear and to-hit debuff sets: the aspect alone, with
    Recharge, with Accuracy, Accuracy/Recharge, then the set's own last piece."""
    pieces = [piece(label, aspect), piece(f"{label}/Recharge", aspect, "Recharge"),
              piece(f"Accuracy/{label}", "Accuracy", aspect), piece("Accuracy/Recharge", "Accuracy", "Recharge")]
    return pieces + ([last] if last else [])


HEAL, DEFENSE, RESIST = ("Heal", "Heal"), ("Defense", "Defence"), ("Resistance", "Resistance")
FEAR, TOHIT = ("Fear", "Fear"), ("ToHit Debuff", "ToHit Debuff")

# Set index name -> (group, display name, lowest level, highest level, pieces, bonuses 2..6).
IO_SETS = {
    "Triage": ("HEAL", "Triage", 10, 40, standard_pieces(*HEAL), [
        bonus("+10% Regeneration", Regen=10), bonus("+2% Healing", Heal=2),
        tb("+2.5% Smashing/Lethal Resistance", "Resistance", "SL", 2.5),
        bonus("+5% Recharge", Recharge_Increase=5)]),
    "Regen Tissue": ("HEAL", "Regenerative Tissue", 25, 50, standard_pieces(*HEAL)[:3] + [
        piece("Heal/Endurance/Recharge", "Heal", "Endurance", "Recharge"),
        piece("+Regeneration", Unique=1, Regen=25)], [
        bonus("+12% Regeneration", Regen=12), tb("+2.5% Fire/Cold Resistance", "Resistance", "FC", 2.5),
        bonus("+1.5% Maximum Health", Health=1.5), bonus("+3% Healing", Heal=3)]),
    "Harmonized Heal": ("HEAL", "Harmonized Healing", 30, 50, standard_pieces(*HEAL), [
        bonus("+12% Regeneration", Regen=12), bonus("+2% Healing", Heal=2),
        tb("+3% Energy/Negative Resistance", "Resistance", "EN", 3),
        bonus("+6.25% Recharge", Recharge_Increase=6.25)]),
    "Miracle": ("HEAL", "Miracle", 25, 50, standard_pieces(*HEAL)[:3] + [
        piece("Heal/Endurance/Recharge", "Heal", "Endurance", "Recharge"),
        piece("+Recovery", Unique=1, Recovery=15)], [
        bonus("+12% Regeneration", Regen=12), bonus("+1.5% Maximum Health", Health=1.5),
        tb("+1.88% Psionic Defense", "Defence", "P", 1.88), bonus("+2.5% Healing", Heal=2.5)]),
    "Doc Wounds": ("HEAL", "Doctored Wounds", 10, 50, standard_pieces(*HEAL), [
        bonus("+10% Regeneration", Regen=10), bonus("+2% Healing", Heal=2),
        tb("+1.25% Energy Defense", "Defence", "E", 1.25),
        bonus("+5% Recharge", Recharge_Increase=5)]),
    "Numina Conv": ("HEAL", "Numina's Convalescence", 20, 50, standard_pieces(*HEAL) + [
        piece("+Regeneration/+Recovery", Unique=1, Regen=20, Recovery=10)], [
        bonus("+12% Regeneration", Regen=12), tb("+2.5% Fire/Cold Resistance", "Resistance", "FC", 2.5),
        bonus("+2% Maximum Health", Health=2), bonus("+3% Healing", Heal=3),
        bonus("+6.25% Recharge", Recharge_Increase=6.25)]),
    "Karma": ("DEFBUF", "Karma", 10, 30, standard_pieces(*DEFENSE)[:2] + [
        piece("Endurance", "Endurance"), piece("Knockback Protection", Unique=1, Knockback=4)], [
        bonus("+10% Regeneration", Regen=10), tb("+1.25% Melee Defense", "Position", "M", 1.25),
        bonus("+5% Recharge", Recharge_Increase=5)]),
    "Kismet": ("DEFBUF", "Kismet", 10, 30, standard_pieces(*DEFENSE)[:2] + [
        piece("Defense/Endurance/Recharge", "Defence", "Endurance", "Recharge"),
        piece("Accuracy +6%", Unique=1, Bonus=1, ToHit_Increase=6)], [
        bonus("+10% Regeneration", Regen=10), tb("+1.25% Smashing Defense", "Defence", "S", 1.25),
        bonus("+1.5% Maximum Health", Health=1.5)]),
    "Serendipity": ("DEFBUF", "Serendipity", 20, 50, standard_pieces(*DEFENSE), [
        bonus("+12% Regeneration", Regen=12), tb("+1.88% Fire Defense", "Defence", "F", 1.88),
        bonus("+1.5% Maximum Health", Health=1.5), tb("+2.5% Ranged Defense", "Position", "R", 2.5)]),
    "Gift Ancient": ("DEFBUF", "Gift of the Ancients", 20, 50, standard_pieces(*DEFENSE) + [
        piece("Run Speed +7.5%", Unique=1, Run_Speed=7.5)], [
        bonus("+12% Regeneration", Regen=12), tb("+1.88% Energy Defense", "Defence", "E", 1.88),
        bonus("+2% Maximum Health", Health=2), tb("+2.5% AoE Defense", "Position", "A", 2.5),
        bonus("+6.25% Recharge", Recharge_Increase=6.25)]),
    "Red Fortune": ("DEFBUF", "Red Fortune", 25, 50, standard_pieces(*DEFENSE), [
        bonus("+12% Regeneration", Regen=12), tb("+2.5% Melee Defense", "Position", "M", 2.5),
        bonus("+2% Maximum Health", Health=2), tb("+2.5% Smashing Defense", "Defence", "S", 2.5)]),
    "Luck Gambler": ("DEFBUF", "Luck of the Gambler", 25, 50, standard_pieces(*DEFENSE) + [
        piece("Recharge Speed +7.5%", Unique=1, Bonus=1, Recharge_Increase=7.5)], [
        bonus("+12% Regeneration", Regen=12), tb("+2.5% Ranged Defense", "Position", "R", 2.5),
        bonus("+2% Maximum Health", Health=2), tb("+2.5% Melee Defense", "Position", "M", 2.5),
        bonus("+7.5% Recharge", Recharge_Increase=7.5)]),
    "Steadfast": ("DAMRES", "Steadfast Protection", 10, 30, standard_pieces(*RESIST)[:2] + [
        piece("Knockback Protection", Unique=1, Knockback=4),
        piece("Resistance/+Defense", "Resistance", Unique=1, Defence_Increase=3)], [
        bonus("+10% Regeneration", Regen=10), tb("+1.5% Smashing/Lethal Resistance", "Resistance", "SL", 1.5),
        bonus("+1.5% Maximum Health", Health=1.5)]),
    "Impervious": ("DAMRES", "Impervious Skin", 25, 50, standard_pieces(*RESIST) + [
        piece("Status Resistance", Unique=1, Duration=20)], [
        bonus("+12% Regeneration", Regen=12), tb("+3% Fire/Cold Resistance", "Resistance", "FC", 3),
        bonus("+1.5% Maximum Health", Health=1.5), tb("+1.88% Melee Defense", "Position", "M", 1.88),
        bonus("+5% Recharge", Recharge_Increase=5)]),
    "Reactive Armor": ("DAMRES", "Reactive Armor", 25, 50, standard_pieces(*RESIST), [
        bonus("+1.5% Maximum Health", Health=1.5), tb("+3% Energy/Negative Resistance", "Resistance", "EN", 3),
        bonus("+12% Regeneration", Regen=12), tb("+1.88% Ranged Defense", "Position", "R", 1.88)]),
    "Impervium Armor": ("DAMRES", "Impervium Armor", 30, 50, standard_pieces(*RESIST) + [
        piece("Psionic Resistance", Unique=1, Psionic_Increase=3)], [
        bonus("+12% Regeneration", Regen=12), tb("+3% Toxic Resistance", "Resistance", "T", 3),
        bonus("+2% Maximum Health", Health=2), tb("+2.5% Smashing Defense", "Defence", "S", 2.5),
        bonus("+5% Recharge", Recharge_Increase=5)]),
    "Titanium Coat": ("DAMRES", "Titanium Coating", 20, 50, standard_pieces(*RESIST), [
        bonus("+10% Regeneration", Regen=10), tb("+2.5% Smashing/Lethal Resistance", "Resistance", "SL", 2.5),
        bonus("+1.5% Maximum Health", Health=1.5), tb("+1.88% AoE Defense", "Position", "A", 1.88)]),
    "Aegis": ("DAMRES", "Aegis", 35, 50, standard_pieces(*RESIST) + [
        piece("Psionic/Status Resistance", Unique=1, Bonus=1, Psionic_Increase=3)], [
        bonus("+12% Regeneration", Regen=12), tb("+3% Psionic Resistance", "Resistance", "P", 3),
        bonus("+2% Maximum Health", Health=2), tb("+2.5% Energy Defense", "Defence", "E", 2.5),
        bonus("+6.25% Recharge", Recharge_Increase=6.25)]),
    "Horror": ("FEAR", "Horror", 10, 40, debuff_pieces(*FEAR, piece("Chance for -Recharge", Villain_Recharge=-20,
                                                                     Chance=15)), [
        bonus("+10% Regeneration", Regen=10), bonus("+2.2% Fear Duration", Fear=2.2),
        bonus("+5% Recharge", Recharge_Increase=5), tb("+1.25% Fire Defense", "Defence", "F", 1.25)]),
    "Terror": ("FEAR", "Terror", 20, 50, debuff_pieces(*FEAR, piece("Fear/Range", "Fear", "Range")), [
        bonus("+12% Regeneration", Regen=12), bonus("+2.75% Fear Duration", Fear=2.75),
        tb("+2.5% Negative Energy Resistance", "Resistance", "N", 2.5), bonus("+9% Accuracy", Accuracy_Increase=9)]),
    "Nightmare": ("FEAR", "Nightmare", 25, 50, debuff_pieces(*FEAR, piece("Fear/Range", "Fear", "Range")) + [
        piece("Accuracy/Fear/Recharge", "Accuracy", "Fear", "Recharge")], [
        bonus("+1.5% Maximum Health", Health=1.5), bonus("+3.3% Fear Duration", Fear=3.3),
        tb("+3% Psionic Resistance", "Resistance", "P", 3), bonus("+9% Accuracy", Accuracy_Increase=9),
        bonus("+6.25% Recharge", Recharge_Increase=6.25)]),
    "Abyss": ("FEAR", "Glimpse of the Abyss", 25, 50, debuff_pieces(*FEAR, piece("Fear/Range", "Fear", "Range")), [
        bonus("+12% Regeneration", Regen=12), bonus("+2.75% Fear Duration", Fear=2.75),
        tb("+2.5% Toxic Resistance", "Resistance", "T", 2.5), bonus("+6.25% Recharge", Recharge_Increase=6.25)]),
    "Discouraged": ("TOHITDEBUFF", "Discouraged", 10, 40, debuff_pieces(*TOHIT), [
        bonus("+10% Regeneration", Regen=10), bonus("+7% Accuracy", Accuracy_Increase=7),
        tb("+1.25% Ranged Defense", "Position", "R", 1.25)]),
    "Deflated": ("TOHITDEBUFF", "Deflated", 20, 50, debuff_pieces(
        *TOHIT, piece("Accuracy/ToHit Debuff/Recharge", "Accuracy", "ToHit Debuff", "Recharge")), [
        bonus("+12% Regeneration", Regen=12), tb("+2.5% Smashing/Lethal Resistance", "Resistance", "SL", 2.5),
        bonus("+9% Accuracy", Accuracy_Increase=9), bonus("+5% Recharge", Recharge_Increase=5)]),
    "Dampened": ("TOHITDEBUFF", "Dampened Spirits", 25, 50, debuff_pieces(
        *TOHIT, piece("Accuracy/ToHit Debuff/Recharge", "Accuracy", "ToHit Debuff", "Recharge")), [
        bonus("+1.5% Maximum Health", Health=1.5), tb("+3% Fire/Cold Resistance", "Resistance", "FC", 3),
        bonus("+9% Accuracy", Accuracy_Increase=9), tb("+1.88% AoE Defense", "Position", "A", 1.88),
        bonus("+6.25% Recharge", Recharge_Increase=6.25)]),
    "Watchers Despair": ("TOHITDEBUFF", "Watcher's Despair", 25, 50, debuff_pieces(
        *TOHIT, piece("Accuracy/ToHit Debuff/Recharge", "Accuracy", "ToHit Debuff", "Recharge")), [
        bonus("+12% Regeneration", Regen=12), tb("+2.5% Energy/Negative Resistance", "Resistance", "EN", 2.5),
        bonus("+2% Maximum Health", Health=2), bonus("+6.25% Recharge", Recharge_Increase=6.25)]),
}

# ---------------------------------------------------------------------------
# Writing the power data file.

ACCEPT_ORDER = ["ACC", "HEAL", "RECRED", "DEFBUF", "DAMRES", "FEAR", "TOHITDEBUFF"]


def power_lines(name, record, unavailable):
    lines = [f"[{name}]"]
    for key, value in record.items():
        if key in RECORD_ONLY:
            continue
        lines.append(f"{key}={value if isinstance(value, str) else num(value)}")
    if unavailable:
        lines.append("Unavailable=1")
    for code in ACCEPT_ORDER:
        if code in record["accepts"]:
            lines.append(f"+{code}=1")
    return lines


def set_lines(header, group, name, min_level, max_level, increment, is_set, pieces, bonuses):
    lines = [f"[{header}]", f"Group={group}", f"Name={name}", f"Min Level={min_level}",
             f"Max Level={max_level}", f"Increment={increment}", f"Set={1 if is_set else 0}"]
    for n, (piece_name, keys) in enumerate(pieces, start=1):
        lines.append(f"(Option {n})")
        lines.append(f"Option={piece_name}")
        lines.extend(f"{k}={num(v)}" for k, v in keys.items())
    for n, (text, keys) in enumerate(bonuses, start=2):
        lines.append(f"(Bonus {n})")
        lines.append(f"Bonus={text}")
        lines.extend(f"{k}={num(v)}" for k, v in keys.items())
    return lines


def power_file(release):
    out = [f"; {release['title']} power data. Generated by tools/make_game_data.py; edit that script.",
           "[Header]", f"Name={release['title']}", "", "[Options]",
           f"ED={release['ed']}", f"ToHit Resist={release['tohit_resist']}",
           f"Scaled Defence={release['scaled_defence']}", ""]
    for word, factor, cap_factor in HIT_POINTS:
        out.append(f"[{word} Health]")
        out.extend(f"{lv}={num(hit_points(factor, lv))}" for lv in range(1, 51))
        out.append(f"[{word} Health (Max)]")
        out.extend(f"{lv}={num(hit_point_cap(cap_factor, lv))}" for lv in range(1, 51))
        out.append("")
    out.append("[Accuracy]")
    for prefix, values in ACCURACY.items():
        out.extend(f"{prefix}{n}={num(v)}" for n, v in enumerate(values))
    out.append("")
    unavailable = set(release["unavailable"])
    for name, record in all_powers().items():
        out.extend(power_lines(name, record, name in unavailable))
        out.append("")
    for family, maker, lo, hi, strength in HO_FAMILIES:
        for suffix, group, piece_name, schedules in HO_PIECES:
            aspects = {aspect: strength[schedule] for aspect, schedule in schedules.items()}
            out.extend(set_lines(f"HO SET: {family} ({suffix})", group, f"{maker} {piece_name}", lo, hi, 1,
                                 False, [(piece_name, aspects)], []))
            out.append("")
    for name, group, piece_name, aspect in GENERIC_IOS:
        out.extend(set_lines(f"IO SET: {name}", group, f"Invention: {piece_name}", 10, 50, 5, False,
                             [(piece_name, {aspect: 100})], []))
        out.append("")
    for name, (group, title, lo, hi, pieces, bonuses) in IO_SETS.items():
        out.extend(set_lines(f"IO SET: {name}", group, title, lo, hi, 1, True, pieces, bonuses))
        out.append("")
    return "\r\n".join(out) + "\r\n"


# ---------------------------------------------------------------------------
# Where the numbers come from: the sources, and the notes of the numbers not
# written as a Fact, by power and by table (see Note and Fact at the top). A
# power not named here is an estimate. The help page "Where the numbers come
# from" is written from these notes, a row for each note of a power or table.

SOURCES = {
    "HP1": ("Hit Points (wiki): level table, class factors and formula",
            "archive.paragonwiki.com/wiki/Hit_Points", "revisions of 30 June 2007 and 18 September 2008"),
    "LIM": ("Limits (wiki)", "paragonwiki.com, page Limits, oldid 48639", "revision of 20 May 2007"),
    "PP": ("Purple Patch (wiki): the level tables of the Issue 7 standardisation",
           "homecoming.wiki, page Purple_Patch, history", "figures of Issue 7, 2006"),
    "AM": ("Attack Mechanics (wiki)", "paragonwiki.com, page Attack_Mechanics, oldid 11827",
           "revision of 17 September 2007"),
    "SC": ("Defense softcap forum thread", "forums.homecomingservers.com, topic 13871", "later era"),
    "GD1": ("The game's own data definitions (class and power definitions)",
            "public repository Thunderspies/CityOfHeroes, data/defs/classes and data/defs/powers",
            "last release, 2012: holds where nothing changed"),
    "INV13": ("Invulnerability Tanker guide listing the Issue 13 changes",
              "guidescroll.com, 2011/07, city-of-heroes-invulnerability-tankers-and-defense-soft-cap-guide",
              "2011, names the values before Issue 13"),
    "DP": ("Dull Pain forum guide", "forum archive forumarchive.cityofheroes.dev", "after enhancement diversification"),
    "RCH": ("Recharge (wiki)", "wiki.cohtitan.com/wiki/Recharge", "later era"),
    "WP11": ("Willpower (wiki), revision written for the Issue 11 launch",
             "archive.paragonwiki.com, page Willpower, oldid 70405", "2007"),
    "PN05": ("Patch notes on Invincibility and Energy Absorption, quoted in the forum archive",
             "forumarchive.cityofheroes.dev", "16 November 2005"),
    "RGW": ("Regeneration (wiki): power table", "cityofheroes.fandom.com/wiki/Regeneration",
            "undated; its Resilience line describes an older power than the later data"),
    "IOS": ("Invention Origin Enhancement Scaling (wiki): strength by level and schedule, share by aspect count",
            "paragonwiki.com, page Invention_Origin_Enhancement_Scaling, diff=133527&oldid=48160",
            "revision 48160 of May 2007; the later revision keeps its numbers"),
    "ED06": ("Enhancement Diversification (wiki): training, dual and single origin strengths by schedule",
             "archive.paragonwiki.com, page Enhancement_Diversification, the revision after oldid 20871",
             "revision of 14 December 2006"),
    "WBM": ("City Of Heroes/Enhancements/Math (wikibooks): strengths of trial and Hamidon enhancements",
            "en.wikibooks.org, page City_Of_Heroes/Enhancements/Math",
            "undated; knows no invention enhancements, so written before Issue 9 (2007)"),
    "SPE": ("Special Enhancements (wiki): Hamidon, Titan and Hydra enhancements",
            "archive.paragonwiki.com/wiki/Special_Enhancements", "later era"),
    "ESB": ("Enhancement Set Bonuses (wiki): bonus levels and base values",
            "archive.paragonwiki.com, page Enhancement_Set_Bonuses, oldid 48165, 48173 and 48181",
            "revisions of 10 April 2007, 16 July 2007 and 17 January 2008"),
}

# What every Kheldian note from the game's later data shares.
KHELDIAN_LATER = ("The last release's Kheldian sets carry late changes (Incandescence and Absorption became auto "
                  "powers, new powers were added); the page corpus searched for Luminous Aura, Umbral Aura and "
                  "Kheldian guides of 2005-2008 gave no numbers. ")

# What was searched for the armour sets' era values and patch-note trails.
ARMOUR_SEARCHED = ("Searched: the page corpus for the set's guides and wiki revisions of 2006-2008 and for the "
                   "patch notes of Issues 12 to 23 naming it (homecoming.wiki patch notes, the wiki's Issue pages, "
                   "the Issue 12 and 13 announcements); only page openings without the power's figures came back.")
ARMOUR_UNREAD = estimate([], "No source found: a value chosen to fit the set; the later data for this power were "
                             "not read. " + ARMOUR_SEARCHED)

# (group, power) -> the note of every number of the power not written as a Fact.
POWER_NOTES = {
    ("Invulnerability", "Invincibility"): estimate(["PN05", "GD1", "INV13"],
                                           "Shape sourced: the first foe in range gives the larger share, each further "
                                           "foe less, up to ten; typed defence without Psionic. The file writes the "
                                           "first foe's share as a base defence and the rest per foe. The era's values "
                                           "(higher than after Issue 13) are estimated."),
    ("Regeneration", "Dull Pain"): later_only(["GD1", "DP"], "Heal 40 %, +40 % maximum hit points, half of it "
                                                             "enhanceable, as Invulnerability's Dull Pain."),
    ("Regeneration", "Integration"): estimate(["GD1", "RGW"],
                                          "Later data (Scrapper): +150 % regeneration, 100 of it enhanceable. "
                                          "The set was revised after this era (see Resilience), so the file "
                                          "keeps an estimated +100 %."),
    ("Regeneration", "Resilience"): estimate(["GD1", "RGW"],
                                         "Later data (Scrapper): 9.375 % resistance to every type, Psionic "
                                         "included, where the wiki's power table still describes the older power "
                                         "as resisting Smashing, Lethal and Toxic only: a later revision, so the "
                                         "file keeps its estimate of 7.5 % to all but Psionic."),
    ("Regeneration", "Instant Healing"): estimate(["GD1", "RGW"],
                                              "Later data (Scrapper): +800 % regeneration (200 of it enhanceable) "
                                              "for 90 s, recharge 650 s. The set was revised after this era (see "
                                              "Resilience), so the file keeps +500 % and 850 s."),
    ("Regeneration", "Fast Healing"): later_only(["GD1"], "+75 % regeneration."),
    ("Regeneration", "Reconstruction"): later_only(["GD1"], "Heals 25 %, recharge 60 s."),
    ("Willpower", "High Pain Tolerance"): later_only(["WP11", "GD1"],
                                           "Resists every damage type (Issue 11 revision); 5.625 % and +20 % hit "
                                           "points, half of it enhanceable (later data)."),
    ("Willpower", "Mind Over Body"): later_only(["WP11", "GD1"], "Smashing, Lethal 16.875 %, Psionic 15 %."),
    ("Willpower", "Fast Healing"): later_only(["GD1"], "+75 % regeneration."),
    ("Willpower", "Indomitable Will"): estimate(["WP11"], "Psionic defence named in the Issue 11 revision; value "
                                                          "estimated (the later data were not read). "
                                                          + ARMOUR_SEARCHED),
    ("Willpower", "Heightened Senses"): later_only(["WP11", "GD1"],
                                         "Defence to Fire, Cold, Energy and Negative Energy, as the Issue 11 "
                                         "revision names it: 9.75 %, and 2.475 % to Smashing and Lethal (Scrapper, "
                                         "Brute, Stalker; Tanker 13 % and 3.3 %), none to Psionic or positions "
                                         "(later data)."),
    ("Willpower", "Rise To The Challenge"): later_only(["GD1"], "+100 % regeneration and +25 % for each foe "
                                                                "nearby, up to ten (the Tanker's data, used for every "
                                                                "copy)."),
    ("Willpower", "Strength Of Will"): later_only(["GD1"], "Smashing and Lethal 18.75 %, every other type, Psionic "
                                                           "included, 9.375 % (Scrapper, Brute, Stalker; Tanker 25 % "
                                                           "and 12.5 %) for 120 s, recharge 300 s, activation 3.1 s."),
    ("Fiery Aura", "Fire Shield"): later_only(["GD1"], "Smashing, Lethal, Fire 30 %, Cold 10 % (Tanker)."),
    ("Fiery Aura", "Temperature Protection"): later_only(["GD1"], "Fire 30 %, Cold 10 % (Tanker)."),
    ("Fiery Aura", "Healing Flames"): estimate(["GD1"],
                                       "Later data give Toxic 20 % (Tanker) for 60 s and a recharge of 40 s; "
                                       "that was not confirmed for this era, so the file keeps 30 % for 30 s and "
                                       "a recharge of 60 s."),
    ("Fiery Aura", "Plasma Shield"): later_only(["GD1"], "Fire, Energy and Negative Energy 30 % each (Tanker)."),
    ("Regeneration", "Moment Of Glory"): ARMOUR_UNREAD,
    ("Super Reflexes", "Quickness"): later_only(["GD1"], "+20 % recharge (and run speed), Scrapper."),
    ("Energy Aura", "Energy Protection"): ARMOUR_UNREAD,
    ("Energy Aura", "Energy Cloak"): ARMOUR_UNREAD,
    ("Energy Aura", "Overload"): ARMOUR_UNREAD,
    ("Ninjitsu", "Kuji-In Retsu"): estimate(["GD1"], "Later data (Stalker): 45 % defence to melee, ranged and area "
                                                     "attacks for 180 s, recharge 1000 s, activation 1.83 s, then "
                                                     "the loss of all Endurance: a different power from the file's "
                                                     "20 s one, so the file keeps its estimate. " + ARMOUR_SEARCHED),
    ("Dark Armor", "Cloak Of Darkness"): later_only(["GD1"], "Defence 3.75 % to every type and position "
                                                             "(Scrapper; half the melee defence table)."),
    ("Dark Armor", "Dark Regeneration"): later_only(["GD1"],
                                              "Heals 30 % of base hit points for each foe hit, up to ten, recharge "
                                              "30 s, activation 1.17 s (Scrapper)."),
    ("Dark Armor", "Dark Embrace"): later_only(["GD1"], "Smashing, Lethal 22.5 %, Toxic and Negative Energy 15 %."),
    ("Dark Armor", "Murky Cloud"): later_only(["GD1"], "Fire, Cold 22.5 %, Energy and Negative Energy 15 %."),
    ("Dark Armor", "Obsidian Shield"): later_only(["GD1"], "Psionic resistance 37.5 % (Scrapper: five times the "
                                                           "melee resistance table)."),
    ("Dark Armor", "Cloak Of Fear"): later_only(["GD1"], "Accuracy 0.67 and -5 % to-hit on every foe nearby, up to "
                                                         "ten, pulsing every 5 s (the Scrapper's data, used for every "
                                                         "copy). The fear's length depends on the class's fear table, "
                                                         "which was not read: the file keeps 4.5 s growing with "
                                                         "level."),
    ("Dark Armor", "Shadow Dweller"): ARMOUR_UNREAD,
    ("Super Reflexes", "Focused Fighting"): later_only(["GD1"], "Melee defence 13.875 %."),
    ("Super Reflexes", "Focused Senses"): later_only(["GD1"], "Ranged defence 13.875 %."),
    ("Super Reflexes", "Agile"): later_only(["GD1"], "Ranged defence 5.625 %."),
    ("Super Reflexes", "Evasion"): later_only(["GD1"], "Area defence 13.875 % (1.85 times the melee defence "
                                                       "table)."),
    ("Stone Armor", "Stone Skin"): later_only(["GD1"], "Smashing and Lethal resistance 10 % (Tanker)."),
    ("Stone Armor", "Rooted"): later_only(["GD1"], "+100 % regeneration (the Tanker's data, used for every copy)."),
    ("Stone Armor", "Earth's Embrace"): later_only(["GD1"],
                                         "Heal 40 %, +40 % maximum hit points for 120 s of which half takes "
                                         "enhancement, recharge 360 s (Tanker). Later data add Toxic resistance "
                                         "20 % for the duration, not confirmed for this era and left out. "
                                         + ARMOUR_SEARCHED),
    ("Stone Armor", "Brimstone Armor"): later_only(["GD1"],
                                         "A resistance toggle, not a defence one: Fire and Cold resistance 25 % "
                                         "(Tanker)."),
    ("Stone Armor", "Crystal Armor"): estimate(["GD1"],
                                       "Later data give Energy and Negative Energy defence 16 % (Tanker); not "
                                       "confirmed for this era, the file keeps 10 %."),
    ("Stone Armor", "Mineral Armor"): estimate(["GD1"],
                                       "Later data give Psionic defence 25 % (Tanker); not confirmed for this era, "
                                       "the file keeps 10 %."),
    ("Stone Armor", "Granite Armor"): estimate(["GD1"],
                                        "Later data give the Tanker resistance 50 % to every type but Psionic "
                                        "and defence 20 % to every type but Psionic (no positional defence), "
                                        "-65 % recharge and -30 % damage, recharge 10 s; that is far above the "
                                        "file's values and suggests a later buff, so the file keeps its estimate "
                                        "(-70 % recharge). A Stone/Stone forum guide of 2006 came back without its "
                                        "figures. " + ARMOUR_SEARCHED),
    ("Ice Armor", "Hoarfrost"): estimate(["GD1", "DP"],
                                         "Later data (Tanker): heals 40 %, +40 % maximum hit points of which half "
                                         "takes enhancement, +20 % Toxic resistance, 120 s, recharge 360 s, "
                                         "activation 0.73 s. The later Ice Armor differs from the file elsewhere "
                                         "(Frozen Armor gains Cold and Fire resistance there), so a later revision "
                                         "is likely and the file keeps its estimate; the forum guide DP counts "
                                         "Hoarfrost among the powers of Dull Pain's kind without its figures. An Ice "
                                         "Tanker guide of 2006 and an Ice Tanker feedback thread came back without "
                                         "figures. " + ARMOUR_SEARCHED),
    ("Ice Armor", "Energy Absorption"): estimate(["GD1"],
                                                 "Later data (Tanker): 1 % defence to Smashing, Lethal, Fire, Cold, "
                                                 "Energy and Negative Energy plus 0.6 % for each foe hit, up to ten, "
                                                 "for 45 s; recharge 60 s, activation 1.33 s. That is far below the "
                                                 "file's 1.875 % and 1.875 % per foe for 30 s; the later Ice Armor "
                                                 "is laid out differently (see Hoarfrost), so the file keeps its "
                                                 "estimate. " + ARMOUR_SEARCHED),
    ("Ice Armor", "Glacial Armor"): estimate(["GD1"], "Later data (Tanker): Energy and Negative Energy defence 17 % "
                                                      "plus Cold resistance 30 %; from the later Ice Armor (see "
                                                      "Hoarfrost), the file keeps 12.5 % and no resistance."),
    ("Ice Armor", "Chilling Embrace"): ARMOUR_UNREAD,
    ("Ice Armor", "Wet Ice"): ARMOUR_UNREAD,
    ("Ice Armor", "Permafrost"): ARMOUR_UNREAD,
    ("Ice Armor", "Frozen Armor"): estimate(["GD1"],
                                            "Later data (Tanker): Smashing and Lethal defence 17 %, Cold resistance "
                                            "30 % and Fire 12.5 %; not confirmed for this era (see Hoarfrost), the "
                                            "file keeps 12.5 % defence and no resistance."),
    ("Stone Armor", "Rock Armor"): estimate(["GD1"],
                                    "Later data give Smashing and Lethal defence 16 % (Tanker); not confirmed for "
                                    "this era, the file keeps 10 %."),
    ("Electric Armor", "Lightning Reflexes"): later_only(["GD1"], "+20 % recharge (and run speed), Brute."),
    ("Electric Armor", "Static Shield"): estimate(["GD1"],
                                          "Later data (Brute): Psionic 26.25 % only. The later set has Negative "
                                          "Energy in Conductive Shield and a heal (Energize) in place of Conserve "
                                          "Power, a revised layout, so the file keeps its estimate. "
                                          + ARMOUR_SEARCHED),
    ("Electric Armor", "Grounded"): estimate(["GD1"], "Later data (Brute): Energy 9.375 % and Negative Energy "
                                                      "7.5 %; from the revised set (see Static Shield), the file "
                                                      "keeps its estimate."),
    ("Electric Armor", "Power Surge"): estimate(["GD1"], "Later data (Brute): Smashing, Lethal, Fire, Cold and "
                                                         "Toxic 52.5 %, Energy 60 %, Negative Energy 45 %, no "
                                                         "Psionic, for 180 s, recharge 1000 s, activation 1.96 s; "
                                                         "from the revised set (see Static Shield), the file keeps "
                                                         "its estimate."),
    ("Ninjitsu", "Kuji-In Rin"): later_only(["GD1"], "Protection from status effects for 120 s, recharge 200 s, "
                                                     "activation 1.83 s (Stalker). The later data add 22.5 % "
                                                     "Psionic resistance for the duration, not confirmed for this "
                                                     "era and left out."),
    ("Ninjitsu", "Kuji-In Sha"): later_only(["GD1"], "Heals 2.5 times the heal-self table (25 %), recharge 60 s, "
                                                     "activation 1 s (Stalker); the later power also takes "
                                                     "resistance enhancements, a share that was not read."),
    ("Ninjitsu", "Ninja Reflexes"): later_only(["GD1"], "Melee defence 13.875 % (Stalker)."),
    ("Ninjitsu", "Danger Sense"): later_only(["GD1"], "Ranged and area defence 13.875 % each (Stalker)."),
    ("Hide", "Hide"): later_only(["GD1"],
                       "1.875 % defence to every position and every type but Psionic (Stalker) that stays on in a "
                       "fight. Later data add 3.75 % more while hidden (and a large area bonus from a later "
                       "Stalker revision); the hidden share here is estimated."),
    ("Energy Aura", "Kinetic Shield"): estimate(["GD1"],
                                            "Later data (Brute): Smashing and Lethal defence 12.75 % and Energy "
                                            "1.875 %. The later Energy Aura is a revised set (Dampening Field is "
                                            "an auto power resisting Smashing, Lethal and Energy there), so the "
                                            "file keeps its estimates for the whole set."),
    ("Energy Aura", "Dampening Field"): estimate(["GD1"],
                                             "Later data (Brute): an auto power with 9.375 % Smashing and Lethal "
                                             "and 7.5 % Energy resistance, not the file's Toxic toggle: a revised "
                                             "power, the file keeps its estimate."),
    ("Energy Aura", "Power Shield"): estimate(["GD1"],
                                          "Later data (Brute): Fire, Cold and Energy defence 15 %; from the revised "
                                          "set (see Dampening Field), the file keeps its estimate."),
    ("Electric Armor", "Charged Armor"): estimate(["GD1"],
                                          "Later data give Smashing, Lethal and Energy 26.25 % (Brute); not confirmed "
                                          "for this era, the file keeps 22.5 %."),
    ("Electric Armor", "Conductive Shield"): estimate(["GD1"],
                                              "Later data give Fire, Cold and Energy 26.25 % and Negative Energy 15 % "
                                              "(Brute); not confirmed for this era, the file keeps Fire and Cold "
                                              "22.5 %."),
    ("Pools", "Hasten"): later_only(["RCH"], "+70 % recharge for 120 s, recharge 450 s; the page is of a later revision and names no date for the figures."),
    ("Pools", "Combat Jumping"): later_only(["GD1"], "2.5 % defence."),
    ("Pools", "Tough"): later_only(["GD1"],
                         "Smashing and Lethal resistance 1.5 times the class's melee resistance table: Tanker 15 %, "
                         "Scrapper, Brute, Stalker and Kheldian 11.25 %, Blaster 10.5 % (shown: Tanker)."),
    ("Pools", "Hover"): later_only(["GD1"],
                         "Defence to every type and position, a quarter of the class's melee defence buff table: "
                         "Tanker 2.5 %, Scrapper, Brute and Stalker 1.875 %, Blaster 1.75 % (shown: Tanker)."),
    ("Pools", "Maneuvers"): later_only(["GD1"],
                             "Defence to every type and position for the caster and team, 0.35 times the class's "
                             "ranged defence buff table: 2.275 % for every melee class and Blasters, 2.625 % for "
                             "Kheldians."),
    ("Pools", "Health"): later_only(["GD1"], "+40 % regeneration (and resistance to sleep)."),
    ("Pools", "Weave"): later_only(["GD1"],
                         "Defence to every type and position, half the class's melee defence buff table: Tanker 5 %, "
                         "Scrapper, Brute, Stalker and Kheldian 3.75 %, Blaster 3.5 % (shown: Tanker)."),
    ("Pools", "Aid Self"): later_only(["GD1"],
                            "Heals 1.96 times the heal-self table (19.6 % of base hit points), recharge 20 s, "
                            "activation 4.33 s. The Medicine pool was reworked late (Field Medic came later), so "
                            "a change since 2007 cannot be ruled out."),
    ("Melee attacks", "Parry"): later_only(["GD1"],
                                "Broadsword's Parry: twice the melee defence buff table (15 %) to melee and Lethal "
                                "attacks, not Smashing, for 10 s, stacking; recharge 3 s, activation 1.33 s, "
                                "accuracy 1.05. The page corpus searched for Broadsword and Parry gave no numbers."),
    ("Melee attacks", "Divine Avalanche"): later_only(["GD1"],
                                           "Katana's parry (its internal name is Parry): the same numbers as "
                                           "Broadsword's Parry. The page corpus searched for Katana and Divine "
                                           "Avalanche gave a guide's opening without numbers."),
    ("Melee attacks", "Siphon Life"): later_only(["GD1"],
                                      "Heals once the heal-self table (10 % of base hit points), recharge 10 s, "
                                      "activation 1.93 s; its -ToHit on the foe is not modelled."),
    ("Kheldians", "Shining Shield"): later_only(["GD1"], KHELDIAN_LATER + "Three times the melee resistance "
                                                "table: 22.5 % to Smashing and Lethal."),
    ("Kheldians", "Thermal Shield"): later_only(["GD1"], KHELDIAN_LATER + "22.5 % to Fire and Cold."),
    ("Kheldians", "Quantum Shield"): later_only(["GD1"], KHELDIAN_LATER + "22.5 % to Energy and Negative "
                                                "Energy; its Psionic share is for player-versus-player maps only."),
    ("Kheldians", "Essence Boost"): later_only(["GD1"], KHELDIAN_LATER + "Heal 40 %, +40 % maximum hit points "
                                               "for 120 s of which half takes enhancement, recharge 360 s. Later "
                                               "data add Toxic resistance 15 % for the duration, left out as for "
                                               "Earth's Embrace."),
    ("Kheldians", "Reform Essence"): later_only(["GD1"], KHELDIAN_LATER + "Heals 2.5 times the heal-self table "
                                                "(25 %), recharge 60 s."),
    ("Kheldians", "White Dwarf"): later_only(["GD1"], KHELDIAN_LATER + "Five times the melee resistance table: "
                                             "37.5 % to every type but Psionic."),
    ("Kheldians", "Gravity Shield"): later_only(["GD1"], KHELDIAN_LATER + "22.5 % to Smashing and Lethal."),
    ("Kheldians", "Penumbral Shield"): later_only(["GD1"], KHELDIAN_LATER + "The Fire and Cold shield (the "
                                                  "game's own definition of Penumbral Shield): 22.5 % to Fire and "
                                                  "Cold, 15 % to Toxic."),
    ("Kheldians", "Twilight Shield"): later_only(["GD1"], KHELDIAN_LATER + "The Energy shield: 22.5 % to "
                                                 "Energy and Negative Energy."),
    ("Kheldians", "Black Dwarf"): later_only(["GD1"], KHELDIAN_LATER + "37.5 % to every type but Psionic."),
    ("Kheldians", "Stygian Circle"): later_only(["GD1"], KHELDIAN_LATER + "Heals twice the heal-self table (20 %) "
                                                "for each defeated minion nearby (more for lieutenants and "
                                                "bosses), up to ten; recharge 30 s, activation 1.17 s."),
    ("Blaster epic armours", "Force Of Nature"): later_only(["GD1"],
                                                  "Five times the Blaster melee resistance table (0.07): 35 % to "
                                                  "every type but Psionic for 120 s, recharge 1000 s, activation "
                                                  "3.1 s, then the crash."),
}

# Tables and sets: name -> note.
TABLE_NOTES = {
    "Hit points": era(["HP1", "GD1"],
                   "Every class and level from the game's level table and class factors; Tanker and Brute cap "
                   "factor 2.0, Kheldian 1.5, Stalker 1.0 in this era."),
    "Hamidon-origin enhancements": era(["WBM", "ED06", "SPE"],
                                       "Each aspect of a +0 Hamidon piece is worth a +0 single-origin enhancement: "
                                       "33.3 %, or 20 % for defence, resistance and to-hit debuff; Titan (Eden) and "
                                       "Hydra (Sewer) trial pieces 25 % or 15 %, of levels 40 to 43 (medium "
                                       "confidence: one undated source of before Issue 9 for the trial values)."),
    "Generic invention enhancements": era(["IOS"], "Invention strength by level and schedule, 11.7 % at level 10 to "
                                                   "42.4 % at 50 (schedule B 7 % to 25.5 %): the engine's tables "
                                                   "agree at every level."),
    "Invention set pieces": era(["IOS"], "Share of the invention strength by the number of aspects of a piece: one "
                                         "100 %, two 62.5 %, three 50 %, four 43.75 %."),
    "Invention set bonuses": estimate(["INV13", "ESB"],
                              "Sourced: in this era a typed defence bonus covers one damage type (pairs and the "
                              "positional half came with Issue 13); a bonus is 100, 150, 200, 250 or 300 % of its "
                              "kind's base value (Regeneration 4 %, Recharge 2.5 %, Maximum Health 0.75 %, Healing "
                              "2 %, Fear duration 1.1 %). The regeneration, recharge and fear bonuses fit those "
                              "steps; +2 % Maximum Health and +2.5 % Healing do not, and which type of a pair, the "
                              "defence and resistance base values and each set's own list were not found (each "
                              "set's page history was not searched)."),
    "Differences between Issue 10 and Issue 11": estimate(["WP11"],
                                                   "Willpower arrived with Issue 11 and is unavailable in Issue 10. "
                                                   "No other change to these powers was found: the page corpus "
                                                   "was searched for the Issue 11 release notes (patch notes of "
                                                   "November 2007, the Issue 11 announcements and interviews), "
                                                   "which came back without their power changes; the two files "
                                                   "are otherwise the same."),
}


def noted(group, powers):
    """Gives every power of a group the note of its numbers not written as a
    Fact (POWER_NOTES, else an estimate), in place; returns the powers."""
    for name, record in powers.items():
        record["note"] = POWER_NOTES.get((group, name.split(" (")[0]), NO_SOURCE)
    return powers


NO_SOURCE = estimate([], "No source found: a value chosen to fit the set.")


def power_groups():
    """The powers by the set they belong to, each with its notes: group title ->
    power name -> record at the melee armour scale."""
    pools = {name.split(" (")[0]: record for name, record in pool_powers("Tanker").items()}
    groups = [
        ("Stone Armor", stone_armor()), ("Ice Armor", ice_armor()), ("Fiery Aura", fiery_aura()),
        ("Invulnerability", invulnerability()), ("Willpower", willpower()), ("Regeneration", regeneration()),
        ("Dark Armor", dark_armor()), ("Super Reflexes", super_reflexes()), ("Energy Aura", energy_aura()),
        ("Electric Armor", electric_armor()), ("Ninjitsu", ninjitsu()), ("Hide", {"Hide": HIDE}),
        ("Melee attacks", {"Parry": PARRY, "Divine Avalanche": DIVINE_AVALANCHE, "Siphon Life": SIPHON_LIFE}),
        ("Kheldians", KHELDIAN), ("Blaster epic armours", BLASTER_EPIC),
        ("Support powers", SUPPORT | CORRUPTOR_THERMAL_COLD), ("Pools", pools | COMMON_POOL),
    ]
    return [(group, noted(group, powers)) for group, powers in groups]


# Keys of a power record that are not lines of the file.
RECORD_ONLY = ("accepts", "unscaled", "note", "toggle")


def html(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def text_of(value):
    return value if isinstance(value, str) else num(value)


def notes_of(values, default):
    """Key -> value pairs grouped by the note each value takes: a list of
    (note, "key value, ...") in the order the notes first appear."""
    grouped = {}
    for key, value in values:
        note = note_of(value, default)
        grouped.setdefault(id(note), (note, []))[1].append(f"{key} {text_of(value)}")
    return [(note, ", ".join(items)) for note, items in grouped.values()]


# Keys that switch a behaviour on rather than hold a figure of the game.
SWITCHES = ("Always On", "Inherent", "Stack", "DPV", "RPV", "HPV", "Resistance Enhanceable",
            "Defence Enhanceable", "Unavailable")


def is_switch(record, key):
    """A switch, or a toggle's recharge and activation, which no figure uses."""
    return key in SWITCHES or (record.get("toggle") and key in ("Recharge", "Activation"))


def power_rows(record):
    """The notes of a power's figures and the values each covers; switches are
    shown with the first row rather than as a row of their own."""
    keys = [k for k in record if k not in RECORD_ONLY + ("Description",)]
    rows = notes_of([(k, record[k]) for k in keys if not is_switch(record, k)], record["note"])
    switches = ", ".join(f"{k} {text_of(record[k])}" for k in keys if is_switch(record, k))
    if not rows:
        return [(record["note"], switches)] if switches else []
    note, values = rows[0]
    rows[0] = (note, ", ".join(filter(None, [values, switches])))
    return rows


def set_values(pieces, bonuses):
    """(label, value) of every number of a set's pieces and bonuses."""
    return [(f"{name}: {key}", value) for name, keys in pieces + bonuses for key, value in keys.items()]


def table_rows():
    """(what, values, note) of the tables: accuracy rows, then the table notes,
    then every set whose numbers carry notes of their own."""
    rows = [(ACCURACY_TITLES[prefix], values, note) for prefix, row in ACCURACY.items()
            for note, values in notes_of([(f"+{n}", v) for n, v in enumerate(row)], NO_SOURCE)]
    rows += [(name, "", note) for name, note in TABLE_NOTES.items()]
    for _, (_, title, _, _, pieces, bonuses) in IO_SETS.items():
        rows += [(title, values, note) for note, values in notes_of(set_values(pieces, bonuses), None) if note]
    return rows


_SECTIONS = {}


def note_at(section, block, key):
    """The note of one number of the power data file: its section, its block
    within the section ("Option 2", "Bonus 3" or ""), and its key."""
    if not _SECTIONS:
        _SECTIONS.update(all_powers())
    if section in _SECTIONS:
        record = _SECTIONS[section]
        return note_of(record.get(key), record["note"])
    if section == "Accuracy":
        prefix, _, column = key.rpartition("+")
        return note_of(ACCURACY[prefix + "+"][int(column)], NO_SOURCE)
    if section.endswith(("Health", "Health (Max)")):
        return TABLE_NOTES["Hit points"]
    if section.startswith("HO SET: "):
        return TABLE_NOTES["Hamidon-origin enhancements"]
    name = section.removeprefix("IO SET: ")
    if name not in IO_SETS:
        return TABLE_NOTES["Generic invention enhancements"]
    pieces, bonuses = IO_SETS[name][4:6]
    kind, _, number = block.partition(" ")
    if kind == "Option":
        return note_of(pieces[int(number) - 1][1].get(key), TABLE_NOTES["Invention set pieces"])
    return note_of(bonuses[int(number) - 2][1].get(key), TABLE_NOTES["Invention set bonuses"])


def standing_of(section, block, key):
    return note_at(section, block, key).standing


def note_row(name, values, note):
    refs = ", ".join(f'<a href="#{s}">{s}</a>' for s in note.sources) or "-"
    text = note.text + (f" Patch-note trail: {note.trail}" if note.trail else "")
    style = note.standing.replace(", ", "-")
    return (f'<tr class="{style}"><td>{html(name)}</td><td>{html(values)}</td><td>{note.standing}</td>'
            f"<td>{refs}</td><td>{html(text)}</td></tr>")


def sources_page():
    """The help page "Where the numbers come from"."""
    out = ["<!DOCTYPE html>", '<html lang="en">', "<head>", '<meta charset="utf-8">',
           "<title>Where the numbers come from - Veltrane help</title>",
           '<link rel="stylesheet" href="style.css">', "</head>", "<body>", "<header>",
           "<h1>Where the numbers come from</h1>",
           "<p>The sources of every number in the shipped power data files, and how far to trust each.</p>",
           "</header>", "<nav>"]
    for href, title in (("index.html", "Getting started"), ("sustainable.html", "Reading the figures"),
                        ("main-window.html", "Main window"), ("windows.html", "Tool windows"),
                        ("files.html", "File formats"), ("cli.html", "Command line"),
                        ("sources.html", "Where the numbers come from")):
        out.append(f'<a href="{href}">{title}</a>')
    out += ["</nav>", "<main>",
            "<p>The shipped files <code>I11.cohpwr</code> and <code>I10.cohpwr</code> hold the game's "
            "numbers of Issue 11 and Issue 10 (2007) as well as public game sources tell them. Each line "
            "below says how a value stands:</p>",
            "<ul><li><b>era</b>: a source dated up to Issue 11 (2007) gives the value;</li>",
            "<li><b>later, unchanged</b>: a later source gives the value, and the patch notes since Issue 11, "
            "named in the notes, show no change to it;</li>",
            "<li><b>later, changed</b>: a later source and a known change since Issue 11; the value of 2007 is "
            "worked back from the change, as the notes say;</li>",
            "<li><b>estimate</b>: no source was found; the value was chosen to fit the set, and the notes say "
            "what was searched. Treat figures that rest on it as approximate.</li></ul>",
            '<p class="note">Powers are shown at the Scrapper, Brute and Stalker scale; a Tanker\'s copy '
            "has a third more resistance and defence, penalties excepted. Values are percent unless they "
            "are times (seconds).</p>",
            '<h2 id="tables">Tables and enhancements</h2>',
            "<table><tr><th>What</th><th>Values</th><th>Standing</th><th>Sources</th><th>Notes</th></tr>"]
    for name, values, note in table_rows():
        out.append(note_row(name, values, note))
    out.append("</table>")
    for group, powers in power_groups():
        anchor = group.lower().replace(" ", "-")
        out += [f'<h2 id="{anchor}">{html(group)}</h2>',
                "<table><tr><th>Power</th><th>Values</th><th>Standing</th><th>Sources</th><th>Notes</th></tr>"]
        for name, record in powers.items():
            for note, values in power_rows(record):
                out.append(note_row(name, values, note))
        out.append("</table>")
    out += ['<h2 id="sources">Sources</h2>', "<table><tr><th>Key</th><th>Source</th><th>Where</th><th>Date</th></tr>"]
    for key, (title, where, date) in SOURCES.items():
        out.append(f'<tr id="{key}"><td>{key}</td><td>{html(title)}</td><td>{html(where)}</td><td>{html(date)}</td></tr>')
    out += ["</table>",
            "<p>Only game-fact sources count here: wiki pages and their dated revisions, guides, forum posts "
            "and patch notes, and the game's own data definitions.</p>",
            "</main>", "</body>", "</html>"]
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------
# Default comparisons: what a typical level-50 player of each set runs, with
# +0 single-origin enhancements.

def so(*classes):
    """A slot list of +0 single-origin enhancements, e.g. so("DEF", "DEF")."""
    items = [f"{c}(S0)" for c in classes] + [""] * (6 - len(classes))
    return ",".join(items)


RES3, DEF3, HEAL3 = so("RES", "RES", "RES"), so("DEF", "DEF", "DEF"), so("HEAL", "HEAL", "HEAL")
HEAL_CLICK = so("HEAL", "HEAL", "HEAL", "RECRED", "RECRED")
RECH_CLICK = so("RECRED", "RECRED", "RECRED")
ONE_DEF, ONE_RES = so("DEF"), so("RES")
ATTACK_DEF = so("ACC", "RECRED", "RECRED", "DEF", "DEF")
ATTACK_HEAL = so("ACC", "HEAL", "HEAL", "RECRED", "RECRED")

# Fighting, Fitness, Speed and Leaping pools of a melee character.
MELEE_POOLS = [("CombatJumping", ONE_DEF), ("Hasten", so("RECRED", "RECRED")), ("Health", so("HEAL")),
               ("Tough", RES3), ("Weave", DEF3)]


def melee(armour):
    return armour + MELEE_POOLS


DEFAULT_BUILDS = {
    "Blaster": [("TemporaryInvulnerability", RES3), ("Hover", ONE_DEF), ("Maneuvers", ONE_DEF),
                ("Hasten", so("RECRED", "RECRED")), ("Health", so("HEAL")), ("AidSelf", HEAL_CLICK),
                ("Tough", RES3), ("Weave", DEF3)],
    "Stone Armor": [("StoneSkin", RES3), ("EarthsEmbrace", HEAL_CLICK), ("Rooted", HEAL3),
                    ("GraniteArmor", so("DEF", "DEF", "DEF", "RES", "RES", "RES")),
                    ("Hasten", so("RECRED", "RECRED")), ("Health", so("HEAL")), ("Tough", RES3),
                    ("Weave", DEF3)],
    "Ice Armor": melee([("FrozenArmor", DEF3), ("Hoarfrost", HEAL_CLICK), ("ChillingEmbrace", ""),
                        ("WetIce", ONE_RES), ("Permafrost", RES3), ("GlacialArmor", DEF3),
                        ("EnergyAbsorption", so("DEF", "DEF", "DEF", "RECRED", "RECRED"))]),
    "Firey Aura": melee([("FireShield", RES3), ("HealingFlames", HEAL_CLICK),
                         ("TemperatureProtection", RES3), ("PlasmaShield", RES3)]),
    "Invulnerability Tanker": melee([("ResistPhysicalDamage", RES3), ("TemporaryInvulnerability", RES3),
                                     ("DullPain", HEAL_CLICK), ("ResistElements", ONE_RES),
                                     ("Unyielding", RES3), ("ResistEnergies", ONE_RES),
                                     ("Invincibility", DEF3), ("ToughHide", DEF3)]),
    "Willpower Tanker": melee([("HighPainTolerance", so("HEAL", "HEAL", "RES")), ("MindOverBody", RES3),
                               ("FastHealing", HEAL3), ("IndomitableWill", ONE_DEF),
                               ("RiseToTheChallenge", HEAL3), ("HeightenedSenses", DEF3)]),
    "Regeneration": melee([("Parry", ATTACK_DEF), ("FastHealing", HEAL3),
                           ("Reconstruction", HEAL_CLICK), ("DullPain", HEAL_CLICK), ("Integration", HEAL3),
                           ("Resilience", RES3), ("InstantHealing", so("RECRED", "RECRED", "RECRED", "HEAL",
                                                                       "HEAL", "HEAL"))]),
    "Dark Armor": melee([("SiphonLife", ATTACK_HEAL), ("DarkEmbrace", RES3), ("ObsidianShield", ONE_RES),
                         ("MurkyCloud", RES3), ("DarkRegeneration", so("ACC", "HEAL", "HEAL", "HEAL", "RECRED",
                                                                        "RECRED")),
                         ("CloakOfFear", so("ACC", "ACC", "FEAR", "TOHITD", "TOHITD"))]),
    "Super Reflexes": melee([("DivineAvalanche", ATTACK_DEF), ("FocusedFighting", DEF3),
                             ("FocusedSenses", DEF3), ("Agile", DEF3), ("Dodge", DEF3), ("Quickness", ""),
                             ("Lucky", DEF3), ("Evasion", DEF3)]),
    "Invulnerability Scrapper": melee([("Parry", ATTACK_DEF), ("ResistPhysicalDamage", RES3),
                                       ("TemporaryInvulnerability", RES3), ("DullPain", HEAL_CLICK),
                                       ("ResistElements", ONE_RES), ("Unyielding", RES3),
                                       ("ResistEnergies", ONE_RES), ("Invincibility", DEF3),
                                       ("ToughHide", DEF3)]),
    "Willpower Scrapper": melee([("DivineAvalanche", ATTACK_DEF), ("HighPainTolerance", so("HEAL", "HEAL", "RES")),
                                 ("MindOverBody", RES3), ("FastHealing", HEAL3), ("IndomitableWill", ONE_DEF),
                                 ("RiseToTheChallenge", HEAL3), ("HeightenedSenses", DEF3)]),
    "Peacebringer": [("CosmicBalance", ""), ("CombatFlight", ONE_DEF), ("Incandesence", ONE_RES),
                     ("ShiningShield", RES3), ("EssenceBoost", HEAL_CLICK), ("ThermalShield", RES3),
                     ("QuantumShield", RES3), ("ReformEssence", HEAL_CLICK), ("Hasten", so("RECRED", "RECRED")),
                     ("Health", so("HEAL")), ("Tough", RES3), ("Weave", DEF3)],
    "Warshade": [("DarkSustenance", ""), ("EssenceDrain", ATTACK_HEAL), ("Absorption", ONE_RES),
                 ("GravityShield", RES3), ("PenumbralShield", RES3), ("TwilightShield", RES3),
                 ("StygianCircle", HEAL_CLICK), ("Hasten", so("RECRED", "RECRED")), ("Health", so("HEAL")),
                 ("Tough", RES3), ("Weave", DEF3)],
    "Stone Brute": [("SiphonLife", ATTACK_HEAL), ("RockArmor", DEF3), ("StoneSkin", RES3),
                    ("EarthsEmbrace", HEAL_CLICK), ("BrimstoneArmor", RES3), ("CrystalArmor", DEF3),
                    ("MineralArmor", ONE_DEF), ("Hasten", so("RECRED", "RECRED")), ("Health", so("HEAL")),
                    ("Tough", RES3), ("Weave", DEF3)],
    "Fire Brute": melee([("SiphonLife", ATTACK_HEAL), ("FireShield", RES3), ("HealingFlames", HEAL_CLICK),
                         ("TemperatureProtection", RES3), ("PlasmaShield", RES3)]),
    "Dark Armor Brute": melee([("SiphonLife", ATTACK_HEAL), ("DarkEmbrace", RES3), ("ObsidianShield", ONE_RES),
                               ("MurkyCloud", RES3), ("DarkRegeneration", so("ACC", "HEAL", "HEAL", "HEAL",
                                                                              "RECRED", "RECRED")),
                               ("CloakOfFear", so("ACC", "ACC", "FEAR", "TOHITD", "TOHITD"))]),
    "Invulnerability Brute": melee([("SiphonLife", ATTACK_HEAL), ("ResistPhysicalDamage", RES3),
                                    ("TemporaryInvulnerability", RES3), ("DullPain", HEAL_CLICK),
                                    ("ResistElements", ONE_RES), ("Unyielding", RES3),
                                    ("ResistEnergies", ONE_RES), ("Invincibility", DEF3), ("ToughHide", DEF3)]),
    "Energy Brute": melee([("SiphonLife", ATTACK_HEAL), ("KineticShield", DEF3), ("DampeningField", ONE_RES),
                           ("PowerShield", DEF3), ("EnergyProtection", RES3), ("EnergyCloak", ONE_DEF)]),
    "Electric Armor Brute": melee([("SiphonLife", ATTACK_HEAL), ("ChargedArmor", RES3),
                                   ("ConductiveShield", RES3), ("StaticShield", RES3), ("Grounded", RES3),
                                   ("LightningReflexes", "")]),
    "Willpower Brute": melee([("SiphonLife", ATTACK_HEAL), ("HighPainTolerance", so("HEAL", "HEAL", "RES")),
                              ("MindOverBody", RES3), ("FastHealing", HEAL3), ("IndomitableWill", ONE_DEF),
                              ("RiseToTheChallenge", HEAL3), ("HeightenedSenses", DEF3)]),
    "Regeneration Stalker": melee([("DivineAvalanche", ATTACK_DEF), ("Hide", ONE_DEF), ("FastHealing", HEAL3),
                                   ("Reconstruction", HEAL_CLICK), ("DullPain", HEAL_CLICK),
                                   ("Integration", HEAL3), ("Resilience", RES3),
                                   ("InstantHealing", so("RECRED", "RECRED", "RECRED", "HEAL", "HEAL", "HEAL"))]),
    "Super Reflexes Stalker": melee([("DivineAvalanche", ATTACK_DEF), ("Hide", ONE_DEF), ("FocusedFighting", DEF3),
                                     ("FocusedSenses", DEF3), ("Agile", DEF3), ("Dodge", DEF3),
                                     ("Quickness", ""), ("Evasion", DEF3)]),
    "Energy Stalker": melee([("DivineAvalanche", ATTACK_DEF), ("Hide", ONE_DEF), ("KineticShield", DEF3),
                             ("PowerShield", DEF3), ("EnergyProtection", RES3)]),
    "Ninjitsu Stalker": melee([("DivineAvalanche", ATTACK_DEF), ("Hide", ONE_DEF), ("NinjaReflexes", DEF3),
                               ("DangerSense", DEF3), ("KujiInRin", ""), ("KujiInSha", HEAL_CLICK)]),
    "Dark Armor Stalker": melee([("DivineAvalanche", ATTACK_DEF), ("Hide", ONE_DEF), ("DarkEmbrace", RES3),
                                 ("MurkyCloud", RES3), ("ShadowDweller", DEF3), ("ObsidianShield", ONE_RES),
                                 ("DarkRegeneration", so("ACC", "HEAL", "HEAL", "HEAL", "RECRED", "RECRED")),
                                 ("CloakOfFear", so("ACC", "ACC", "FEAR", "TOHITD", "TOHITD"))]),
    "Willpower Stalker": melee([("DivineAvalanche", ATTACK_DEF), ("Hide", ONE_DEF),
                                ("HighPainTolerance", so("HEAL", "HEAL", "RES")), ("MindOverBody", RES3),
                                ("FastHealing", HEAL3), ("IndomitableWill", ONE_DEF),
                                ("RiseToTheChallenge", HEAL3), ("HeightenedSenses", DEF3)]),
}

# Support builds are slotted but switched off: the shipped figures are those of
# a character playing alone; switching a support power on adds it to every
# main entry of its side.
SUPPORT_BUILDS = {
    "Defender": [("HealingAura", HEAL_CLICK), ("HealOther", HEAL_CLICK), ("RegenerationAura", HEAL_CLICK),
                 ("DeflectionShield", DEF3), ("InsulationShield", DEF3), ("DispersionBubble", DEF3),
                 ("SonicBarrier", RES3), ("SonicHaven", RES3), ("SonicDispersion", RES3),
                 ("Maneuvers", DEF3), ("AidOther", HEAL_CLICK)],
    "Controller": [("HealingAura", HEAL_CLICK), ("HealOther", HEAL_CLICK), ("RegenerationAura", HEAL_CLICK),
                   ("DeflectionShield", DEF3), ("InsulationField", DEF3), ("DispersionBubble", DEF3),
                   ("SonicBarrier", RES3), ("SonicHaven", RES3), ("SonicDispersion", RES3),
                   ("Maneuvers", DEF3), ("AidOther", HEAL_CLICK)],
    "Corruptor": [("Warmth", HEAL_CLICK), ("FireShield", RES3), ("Cauterize", HEAL_CLICK), ("PlasmaShield", RES3),
                  ("Thaw", RES3), ("IceShield", DEF3), ("GlacialShield", DEF3), ("Frostwork", HEAL_CLICK),
                  ("ArticFog", DEF3), ("SonicBarrier", RES3), ("SonicHaven", RES3), ("SonicDispersion", RES3),
                  ("Maneuvers", DEF3), ("AidOther", HEAL_CLICK)],
}

SECTION_ORDER = list(DEFAULT_BUILDS) + list(SUPPORT_BUILDS)

SETTINGS = [("PlayerLevel", 50), ("PlayerOrigin", 1), ("Hesitation", 0), ("MinimumHealth", 30),
            ("ResultType", 1), ("KheldianBuff", 0), ("Disturbed", 30), ("FightDuration", 40),
            ("RestDuration", 40), ("Defeated", 20)]
GROUP_SETTINGS = [("Cycle Group", 1), ("Streakbreaker", 1), ("GroupSize", 14), ("Groups", 10), ("Minion", 4),
                  ("Lt", 2), ("Boss", 1), ("AV", 0)]


def program_version():
    """The program's version as the top-level CMakeLists.txt declares it."""
    with open(os.path.join(os.path.dirname(__file__), "..", "CMakeLists.txt"), encoding="utf-8") as cmake:
        return re.search(r"project\(\s*\w+\s+VERSION\s+([0-9.]+)", cmake.read()).group(1)


def comparison_file(release, power_file_name):
    out = ["[Header]", f"Version={program_version()}", f"Title={release['comparison_title']}", "AT=1", "", "[Settings]"]
    out.extend(f"{k}={v}" for k, v in SETTINGS)
    out.append(f"PowerFileName={power_file_name}")
    out.extend(f"{k}={v}" for k, v in GROUP_SETTINGS)
    off = set(release["builds_off"])
    for section in SECTION_ORDER:
        out.extend(["", f"[{section}]"])
        builds = DEFAULT_BUILDS.get(section) or SUPPORT_BUILDS[section]
        active = section in DEFAULT_BUILDS and section not in off
        for stem, slots in builds:
            out.append(f"{stem} Active={1 if active else 0}")
            out.append(f"{stem} IO Set Include=0")
            out.append(f"{stem} Slots={slots if slots else ',,,,,'}")
    return "\r\n".join(out) + "\r\n"


# ---------------------------------------------------------------------------
# The two releases. Issue 10 predates the Willpower sets (added with Issue 11):
# their powers are marked unavailable there and the default builds leave them off.

WILLPOWER_ENTRIES = ["Willpower Tanker", "Willpower Scrapper", "Willpower Brute", "Willpower Stalker"]

RELEASES = [
    dict(file="I11", title="Issue 11", comparison_title="Issue 11", ed=1, tohit_resist=1, scaled_defence=0,
         unavailable=[], builds_off=[]),
    dict(file="I10", title="Issue 10", comparison_title="Issue 10", ed=1, tohit_resist=1, scaled_defence=0,
         unavailable=WILLPOWER_SECTIONS, builds_off=WILLPOWER_ENTRIES),
]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    # A new output folder is made, with the help folder inside it.
    os.makedirs(os.path.join(folder, "help"), exist_ok=True)
    for release in RELEASES:
        name = release["file"] + ".cohpwr"
        with open(os.path.join(folder, name), "w", encoding="latin-1", newline="") as f:
            f.write(power_file(release))
        with open(os.path.join(folder, release["file"] + " Default.cohset"), "w", encoding="latin-1",
                  newline="") as f:
            f.write(comparison_file(release, name))
    with open(os.path.join(folder, "help", "sources.html"), "w", encoding="utf-8", newline="") as f:
        f.write(sources_page())


if __name__ == "__main__":
    main()
