#!/usr/bin/env python3
"""Ranks the numbers of a power data file by how much they move the figures of
comparisons that use it: which number is the next one worth checking.

Usage:  python3 tools/rank_values.py [--cli veltrane-cli] [--top N] [--step 10]
                                     [--sections REGEX] [COMPARISON.cohset ...]

Each comparison is opened with its own power data file (its PowerFileName, in
the comparison's folder). Every number of that file is moved up and down by the
step (10 % unless told), one at a time, and the comparison is computed again
with veltrane-cli; the number's score is the largest relative change of any
entry's average sustainable damage. Numbers of one power that share a value
and a kind (the Smashing and Lethal resistance of a toggle, a defence to every
type and position) are moved together, as they are one figure of the game.
A number used by several comparisons keeps its largest score. Without
comparisons the shipped defaults of data/ are ranked; --sections ranks only
the sections whose name the regular expression finds.

The list is printed best first: score, the entry it moved most, the section
and keys, the value, and the standing tools/make_game_data.py gives it.
"""

import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_game_data  # noqa: E402  (the standing of each shipped value)

# Keys that hold switches, counts of levels or text rather than amounts.
NOT_AMOUNTS = {
    "Description", "Apply", "Unavailable", "Inherent", "Always On", "Resistance Enhanceable",
    "Defence Enhanceable", "HPV", "Recharge Enhanceable", "ToHit Resist", "Base Level", "DPV", "RPV", "Stack",
    "Option", "Unique", "Bonus", "Group", "Name", "Min Level", "Max Level", "Increment", "Set",
}
# Whole sections of settings rather than game figures.
NOT_FIGURES = {"Header", "Options"}
# Kinds whose keys of one block move together when they share a value.
GROUPED_KINDS = ("Resistance ", "Defence ", "DPV ")
COUNTS = {"Cap"}  # whole numbers: moved to the nearest whole number


def parse_number(text):
    try:
        return float(text)
    except ValueError:
        return None


def read_lines(path):
    with open(path, encoding="latin-1", newline="") as f:
        return f.read().split("\r\n")


def figures(lines):
    """The movable figures of a power data file: a list of (section, block,
    keys, value, line numbers). A block is a set piece or bonus, "" elsewhere."""
    out, section, block, pending = [], None, "", {}

    def flush():
        for (kind, value), (keys, numbers) in pending.items():
            out.append((section, block, keys, value, numbers))
        pending.clear()

    for n, line in enumerate(lines):
        text = line.strip()
        if text.startswith("[") and text.endswith("]"):
            flush()
            section, block = text[1:-1], ""
            continue
        if text.startswith("(") and text.endswith(")"):
            flush()
            block = text[1:-1]
            continue
        if section is None or section in NOT_FIGURES or "=" not in text or text.startswith((";", "+")):
            continue
        key, _, raw = text.partition("=")
        key = key.strip()
        value = parse_number(raw.strip())
        if key in NOT_AMOUNTS or value is None or value == 0:
            continue
        kind = next((k for k in GROUPED_KINDS if key.startswith(k)), None)
        group = (kind or key, value)
        keys, numbers = pending.setdefault(group, ([], []))
        keys.append(key)
        numbers.append(n)
    flush()
    return out


def moved(lines, figure, factor):
    """The file's lines with one figure scaled, or None where scaling changes
    nothing (a count too small to move)."""
    _, _, keys, value, numbers = figure
    new = value * factor
    if keys[0] in COUNTS:
        new = round(new)
        if new == value:
            return None
    copy = list(lines)
    for n in numbers:
        key = copy[n].split("=", 1)[0]
        copy[n] = f"{key}={make_game_data.num(new)}"
    return copy


def averages(cli, folder, comparison):
    """Entry name -> average sustainable damage of every loaded comparison."""
    run = subprocess.run([cli, "results", "--json", "--program-folder", folder, comparison],
                         capture_output=True, text=True, check=True)
    out = {}
    for slot in json.loads(run.stdout)["comparisons"]:
        for entry in slot["entries"]:
            out[entry["name"]] = entry["sustainable"][-1]
    return out


def largest_change(base, now):
    """(relative change, entry) of the entry whose average moved most."""
    best = (0.0, "")
    for name, before in base.items():
        if before > 0 and name in now:
            change = abs(now[name] - before) / before
            if change > best[0]:
                best = (change, name)
    return best


def power_file_of(comparison):
    with open(comparison, encoding="latin-1") as f:
        match = re.search(r"^PowerFileName=(.+?)\s*$", f.read(), re.M)
    if not match:
        sys.exit(f"{comparison}: names no power data file")
    return os.path.join(os.path.dirname(os.path.abspath(comparison)), match.group(1))


def rank_comparison(cli, comparison, step, jobs, sections):
    """figure key -> (score, entry, value) for one comparison."""
    power_path = power_file_of(comparison)
    lines = read_lines(power_path)
    scratch = tempfile.mkdtemp(prefix="rank-values-")
    try:
        base_folder = os.path.join(scratch, "base")
        os.makedirs(base_folder)
        shutil.copy(power_path, base_folder)
        base = averages(cli, base_folder, comparison)

        def score(args):
            index, figure = args
            best = (0.0, "")
            for sign, factor in (("up", 1 + step), ("down", 1 - step)):
                copy = moved(lines, figure, factor)
                if copy is None:
                    continue
                folder = os.path.join(scratch, f"{index}-{sign}")
                os.makedirs(folder)
                with open(os.path.join(folder, os.path.basename(power_path)), "w", encoding="latin-1",
                          newline="") as f:
                    f.write("\r\n".join(copy))
                best = max(best, largest_change(base, averages(cli, folder, comparison)))
                shutil.rmtree(folder)
            return figure, best

        out = {}
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            chosen = [f for f in figures(lines) if sections is None or re.search(sections, f[0])]
            for figure, (change, entry) in pool.map(score, enumerate(chosen)):
                section, block, keys, value, _ = figure
                key = (section, block, tuple(keys))
                if key not in out or change > out[key][0]:
                    out[key] = (change, entry, value)
        return out
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def rank(cli, comparisons, step=0.1, jobs=None, sections=None):
    """Every figure of the comparisons' power files, best first: a list of
    (score, entry, section, block, keys, value)."""
    scores = {}
    for comparison in comparisons:
        for key, result in rank_comparison(cli, comparison, step, jobs or os.cpu_count(),
                                                 sections).items():
            if key not in scores or result[0] > scores[key][0]:
                scores[key] = result
    rows = [(change, entry, section, block, list(keys), value)
            for (section, block, keys), (change, entry, value) in scores.items()]
    rows.sort(key=lambda row: (-row[0], row[2], row[3], row[4]))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("comparisons", nargs="*", metavar="COMPARISON.cohset")
    parser.add_argument("--cli", default=os.path.join(HERE, "..", "build", "bin", "veltrane-cli"),
                        help="the veltrane-cli to compute with (default: build/bin/veltrane-cli)")
    parser.add_argument("--top", type=int, default=0, help="print only the first N figures")
    parser.add_argument("--step", type=float, default=10, help="how far to move each figure, in percent")
    parser.add_argument("--sections", help="rank only the sections whose name this regular expression finds")
    parser.add_argument("--jobs", type=int, default=0, help="computations at a time (default: one per CPU)")
    args = parser.parse_args()
    data = os.path.join(HERE, "..", "data")
    comparisons = args.comparisons or [os.path.join(data, name)
                                       for name in ("I11 Default.cohset", "I10 Default.cohset")]
    rows = rank(args.cli, comparisons, args.step / 100, args.jobs or None, args.sections)
    if args.top:
        rows = rows[:args.top]
    print(f"{'rank':>4}  {'change':>8}  {'standing':<16}  {'value':>9}  figure  (entry moved most)")
    for n, (change, entry, section, block, keys, value) in enumerate(rows, start=1):
        where = f"[{section}]" + (f" ({block})" if block else "") + " " + ", ".join(keys)
        standing = make_game_data.standing_of(section, block, keys[0])
        print(f"{n:>4}  {100 * change:>7.3f}%  {standing:<16}  {make_game_data.num(value):>9}  {where}  ({entry})")


if __name__ == "__main__":
    main()
