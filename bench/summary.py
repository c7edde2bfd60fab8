#!/usr/bin/env python3
"""Prints the short table of vkd-bench results files: summary.py [--check]
[year.json [history.json [busy.json]]] (bench/results.json alone by default;
"-" leaves a size out). --check exits 1 when a heavy action misses its goal
at any size given."""
import json
import sys


def figures(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    out = {}
    for b in data["benchmarks"]:
        # One value per run: the median of the repetitions where there are some.
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        # The figure's name without Google Benchmark's run options.
        name = "/".join(part for part in b["run_name"].split("/")
                        if not part.startswith(("iterations:", "real_time", "manual_time", "min_time:", "repeats:")))
        out[name] = b
    return out


def per_s(runs, name):
    run = runs.get(name)
    return None if run is None or "per_s" not in run else run["per_s"]


def fmt(value):
    return "-" if value is None else f"{value:,.0f}"


SIZES = (("year", "one year"), ("history", "ten years of history"), ("busy", "a year ten times as busy"))


def num(value, fmt):
    return "-" if value is None else format(value, fmt)


def ms(run, counter="per_s"):
    return None if not run or not run.get(counter) else 1000.0 / run[counter]


def actions(sizes):
    """The heavy actions at each size measured: goal 0.67 of the baseline,
    the same statements at every size (and on each size's tenth)."""
    names = sorted({n.rsplit("/", 1)[0] for runs in sizes.values() for n in runs if n.startswith("Action/")})
    if not names:
        return True
    print()
    print("Actions (ms per run from the form's press, the form's own before it, peak heap in KiB):"
          " goal 0.67 of the baseline, the same statements at every size")
    header = f"  {'figure':<40}"
    for key, _ in SIZES:
        if key in sizes:
            header += f"{key + ': base':>16}{'program':>9}{'ratio':>6}{'form':>6}{'KiB':>8}{'stmts':>6}"
    print(header)
    met_all = True
    for fig in names:
        row = f"  {fig:<40}"
        counts = set()
        met = True
        for key, _ in SIZES:
            runs = sizes.get(key)
            if runs is None:
                continue
            b, p = runs.get(fig + "/baseline"), runs.get(fig + "/program")
            # Paired, the program's run holds the baseline's time beside its
            # own, and the ratio of the two taken side by side.
            if p and "baseline_per_s" in p:
                tb, tp = ms(p, "baseline_per_s"), ms(p)
                ratio = p.get("ratio")
            else:
                tb, tp = ms(b), ms(p)
                ratio = tb / tp if tb and tp else None
            peak = (p or {}).get("peak_kib")
            for counter in ("statements", "statements_tenth"):
                if p and counter in p:
                    counts.add(p[counter])
            statements = (p or {}).get("statements")
            met = met and ratio is not None and ratio >= 0.67
            form = (p or {}).get("form_ms")
            row += (f"{num(tb, '.2f'):>16}{num(tp, '.2f'):>9}{num(ratio, '.2f'):>6}{num(form, '.2f'):>6}"
                    f"{num(peak, ',.0f'):>8}{num(statements, '.0f'):>6}")
        met = met and len(counts) <= 1
        met_all = met_all and met
        print(row + ("   met" if met else "   not met"))
    return met_all


def main():
    args = [a for a in sys.argv[1:] if a != "--check"]
    paths = args or ["bench/results.json"]
    # The first file is the year's (every figure); the others, when given,
    # the actions on ten years of history and on a year ten times as busy.
    sizes = {}
    for (key, _), path in zip(SIZES, paths):
        if path != "-":
            sizes[key] = figures(path)
    runs = sizes.get("year", next(iter(sizes.values())))
    print()
    print("Posting (postings per second): goal 1.0 of pgbench on PostgreSQL, 0.7 of SQLite's library")
    for server, goal in (("PostgreSQL", 1.0), ("SQLite", 0.7)):
        for n in (1, 8):
            fig = f"Posting/{server}/connections:{n}"
            program, baseline = per_s(runs, fig + "/program"), per_s(runs, fig + "/baseline")
            if program and baseline:
                ratio = program / baseline
                print(f"  {fig:<36} {fmt(program):>10} / {fmt(baseline):>10} = {ratio:.2f}"
                      f"   ({'met' if ratio >= goal else 'not met'})")
    met = actions(sizes)
    print()
    print(f"{'figure':<36}{'baseline/s':>14}{'program/s':>14}{'ratio':>8}   other variants (per s, ratio)")
    seen = []
    for name in sorted(runs):
        figure = name.rsplit("/", 1)[0]
        if figure in seen or name.startswith("Action/") or not any(name.endswith(v) for v in ("/baseline", "/program")):
            continue
        seen.append(figure)
        b, p = per_s(runs, figure + "/baseline"), per_s(runs, figure + "/program")
        ratio = f"{p / b:.2f}" if p and b else "-"
        others = []
        for other in sorted(runs):
            variant = other[len(figure) + 1:]
            if other.startswith(figure + "/") and "/" not in variant and variant not in ("baseline", "program"):
                v = per_s(runs, other)
                others.append(f"{variant} {fmt(v)}" + (f" {v / b:.2f}" if v and b else ""))
        print(f"{figure:<36}{fmt(b):>14}{fmt(p):>14}{ratio:>8}   {', '.join(others)}")
    for name, run in sorted(runs.items()):
        if name.startswith("Generator/"):
            print(f"{name:<36} {run.get('seconds', 0):.1f} s for {run.get('movements', 0):,.0f} movements"
                  f" and {run.get('documents', 0):,.0f} documents")


    # --check: the heavy actions' goal as an exit status.
    return 0 if met or "--check" not in sys.argv else 1


if __name__ == "__main__":
    sys.exit(main())
