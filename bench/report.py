"""Prints Google Benchmark JSON results as one table, with the budget of each
benchmark beside its figure. Budgets come from a TSV file: a benchmark name
prefix, the budget in milliseconds, and what the budget is about."""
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


def main():
    budgets = load_budgets(sys.argv[1])
    rows = []
    for path in sys.argv[2:]:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        for b in data.get("benchmarks", []):
            if b.get("run_type") == "aggregate":
                continue
            ms = to_ms(b["real_time"], b["time_unit"])
            extra = ""
            if "bytes_per_second" in b:
                extra = "%.0f MB/s" % (b["bytes_per_second"] / 1e6)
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


if __name__ == "__main__":
    main()
