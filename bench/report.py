"""Prints Google Benchmark JSON results as one table, with the budget of each
benchmark beside its figure. Budgets come from a TSV file: a benchmark name
prefix, the budget in milliseconds, and what the budget is about.

With --startup BARE.json ORDER.json PROGRAM.json (startup_probe's figures for
the bare window, for bench/startup_order_window and for the program) a second
table gives the program's start-up time and peak memory as multiples of the
start-up order's (the application, the program's fonts and the loading strip
shown before a bare window), against the StartupTime and StartupPeakMemory
budgets; the bare window's figures and the program's multiple of them stand
beside, for information."""
import json
import sys


def load_budgets(path):
    budgets = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            prefix, ms, what = line.split("\t")
            budgets.append((prefix, float(ms), what))
    return budgets


def to_ms(value, unit):
    return value * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[unit]


def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def print_startup(budgets, bare_path, order_path, program_path):
    bare, order, program = load_json(bare_path), load_json(order_path), load_json(program_path)
    print()
    print("%-18s %12s %12s %8s %-12s   %s" % ("start-up", "order alone", "program", "ratio", "budget",
                                            "bare window, program's ratio to it"))
    for name, key, unit, scale in (("StartupTime", "launch_to_mapped_ms", "ms", 1.0),
                                   ("StartupPeakMemory", "peak_rss_kib", "MiB", 1 / 1024)):
        ratio = program[key] / order[key]
        budget = next((x for x in budgets if x[0] == name), None)
        verdict = "%5.2f  %s" % (budget[1], "ok  " if ratio <= budget[1] else "OVER") if budget else ""
        print("%-18s %8.1f %-3s %8.1f %-3s %8.2f  %-12s   %8.1f %-3s %5.2f" % (
            name, order[key] * scale, unit, program[key] * scale, unit, ratio, verdict,
            bare[key] * scale, unit, program[key] / bare[key]))


def main():
    args = sys.argv[1:]
    startup = None
    if "--startup" in args:
        at = args.index("--startup")
        startup = args[at + 1:at + 4]
        del args[at:at + 4]
    budgets = load_budgets(args[0])
    rows = []
    for path in args[1:]:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        for b in data.get("benchmarks", []):
            if b.get("run_type") == "aggregate":
                continue
            ms = to_ms(b["real_time"], b["time_unit"])
            extra = ""
            if "bytes_per_second" in b:
                extra = "%.0f MB/s" % (b["bytes_per_second"] / 1e6)
            if "items_per_second" in b:
                extra += "%.0f /s" % b["items_per_second"]
            if "peak_mib_above" in b:
                extra += " +%.1f MiB peak" % b["peak_mib_above"]
            for key in ("ratio", "Ratio"):
                if key in b:
                    extra += " ratio %.3f" % b[key]
            budget = next((x for x in budgets if b["name"].startswith(x[0])), None)
            verdict = ""
            if budget:
                verdict = "%8.3f ms  %s  %s" % (budget[1], "ok  " if ms <= budget[1] else "OVER", budget[2])
            rows.append((b["name"], ms, extra, verdict))
    width = max([len(r[0]) for r in rows] + [9])
    print("%-*s %12s  %-24s %s" % (width, "benchmark", "time (ms)", "throughput", "budget"))
    for name, ms, extra, verdict in rows:
        print("%-*s %12.4f  %-24s %s" % (width, name, ms, extra, verdict))
    if startup:
        print_startup(budgets, *startup)


if __name__ == "__main__":
    main()
