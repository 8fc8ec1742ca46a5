"""Prints Google Benchmark JSON results as one table, with the budget of each
benchmark beside its figure. Budgets come from a TSV file: a benchmark name
prefix, the budget in milliseconds, and what the budget is about.

With --startup BARE.json PROGRAM.json (startup_probe's figures for the bare
window and for the program) a second table gives the program's start-up time
and peak memory as multiples of the bare window's, against the StartupTime and
StartupPeakMemory budgets. With --startup-order ORDER.json (the figures of
bench/startup_order_window) a last column shows what the program's start-up
order alone takes, as a multiple of the bare window too."""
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


def print_startup(budgets, bare_path, program_path, order_path=None):
    bare, program = load_json(bare_path), load_json(program_path)
    order = load_json(order_path) if order_path else None
    print()
    print("%-18s %12s %12s %8s %s %s" % ("start-up", "bare window", "program", "ratio", "budget",
                                         "  start-up order alone" if order else ""))
    for name, key, unit, scale in (("StartupTime", "launch_to_mapped_ms", "ms", 1.0),
                                   ("StartupPeakMemory", "peak_rss_kib", "MiB", 1 / 1024)):
        ratio = program[key] / bare[key]
        budget = next((x for x in budgets if x[0] == name), None)
        verdict = ""
        if budget:
            verdict = "%5.2f  %s" % (budget[1], "ok  " if ratio <= budget[1] else "OVER")
        alone = ""
        if order:
            alone = "  %8.1f %-3s %5.2f" % (order[key] * scale, unit, order[key] / bare[key])
        print("%-18s %8.1f %-3s %8.1f %-3s %8.2f  %s%s" % (name, bare[key] * scale, unit,
                                                        program[key] * scale, unit, ratio, verdict, alone))


def main():
    args = sys.argv[1:]
    startup = None
    if "--startup" in args:
        at = args.index("--startup")
        startup = args[at + 1:at + 3]
        del args[at:at + 3]
    if "--startup-order" in args:
        at = args.index("--startup-order")
        if startup:
            startup.append(args[at + 1])
        del args[at:at + 2]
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
