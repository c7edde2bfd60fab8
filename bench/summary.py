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
        name = b["run_name"].split("/iterations:")[0].split("/real_time")[0]
        out[name] = b
    return out


def per_s(runs, name):
    run = runs.get(name)
    return None if run is None or "per_s" not in run else run["per_s"]


def fmt(value):
    return "-" if value is None else f"{value:,.0f}"


def main():
    runs = figures(sys.argv[1] if len(sys.argv) > 1 else "bench/results.json")
    pg8 = "Posting/PostgreSQL/connections:8"
    program, baseline = per_s(runs, pg8 + "/program"), per_s(runs, pg8 + "/baseline")
    print()
    print("Posting, 8 connections, PostgreSQL (postings per second)")
    print(f"  program  {fmt(program):>10}")
    print(f"  pgbench  {fmt(baseline):>10}")
    if program and baseline:
        ratio = program / baseline
        print(f"  ratio    {ratio:>10.2f}   (target 0.80: {'met' if ratio >= 0.8 else 'not met'})")
    print()
    print(f"{'figure':<36}{'baseline/s':>14}{'program/s':>14}{'ratio':>8}   other variants (per s, ratio)")
    seen = []
    for name in sorted(runs):
        figure = name.rsplit("/", 1)[0]
        if figure in seen or not any(name.endswith(v) for v in ("/baseline", "/program")):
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
