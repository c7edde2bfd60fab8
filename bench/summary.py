#!/usr/bin/env python3
"""Prints the short table of a vkd-bench results file (bench/results.json)."""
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


def actions(runs):
    """The heavy actions: goal 0.67 of the baseline, statements the same at both sizes."""
    names = sorted({n.rsplit("/", 1)[0] for n in runs if n.startswith("Action/")})
    if not names:
        return
    print()
    print("Actions (runs per second): goal 0.67 of the baseline and the same statements at both sizes")
    print(f"  {'figure':<46}{'baseline/s':>12}{'program/s':>12}{'ratio':>8}{'statements':>12}{'tenth':>7}")
    for fig in names:
        b, p = per_s(runs, fig + "/baseline"), per_s(runs, fig + "/program")
        run = runs.get(fig + "/program", {})
        ratio = p / b if p and b else None
        flat = run.get("statements") == run.get("statements_tenth")
        verdict = "-" if ratio is None else ("met" if ratio >= 0.67 and flat else "not met")
        print(f"  {fig:<46}{fmt(b):>12}{fmt(p):>12}{(f'{ratio:.2f}' if ratio else '-'):>8}"
              f"{run.get('statements', 0):>12,.0f}{run.get('statements_tenth', 0):>7,.0f}   {verdict}")


def main():
    runs = figures(sys.argv[1] if len(sys.argv) > 1 else "bench/results.json")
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
    actions(runs)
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


if __name__ == "__main__":
    main()
