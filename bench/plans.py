#!/usr/bin/env python3
"""The plans of `vkd-bench --plans` as the tables of docs/benchmarks.md:
plans.py < plans.txt. One table per action, a line per statement that reads
a table: the statement (its FROM and WHERE), how SQLite reads each table
(EXPLAIN QUERY PLAN's SEARCH and SCAN) and how PostgreSQL does (each scan
with its index; "whole" a full scan, "key" the table's key), the two
servers' statements paired by their verb and the first table they name."""
import re
import sys


def read(stream):
    """{action: {server: [(statement, [steps])]}}, in the order given."""
    out, server, action, statement = {}, None, None, None
    for raw in stream:
        line = raw.rstrip("\n")
        m = re.match(r"^### (SQLite|PostgreSQL) (\S+)$", line)
        if m:
            server, action, statement = m.group(1), m.group(2), None
            out.setdefault(action, {}).setdefault(server, [])
            continue
        if action is None or not line.strip():
            statement = None
            continue
        if line.startswith("    "):
            if statement is not None:
                statement[1].append(line[4:])
            continue
        if statement is None:
            statement = [line, []]
            out[action][server].append(statement)
        else:
            statement[0] += " " + line
    return out


def key(statement):
    s = statement.upper()
    verb = s.split()[0]
    m = re.search(r"\b(?:FROM|INTO|UPDATE)\s+(\w+)", s)
    return verb, m.group(1) if m else ""


def outer_from(s):
    """Where the statement's own FROM starts, not a subquery's."""
    depth = 0
    for i, c in enumerate(s):
        depth += c == "("
        depth -= c == ")"
        if depth == 0 and re.match(r"\bFROM\b", s[i:], re.I) and (i == 0 or not s[i - 1].isalnum()):
            return i
    return -1


def shown(statement):
    """The statement from its FROM (or its table) to before ORDER or GROUP BY."""
    s = " ".join(statement.split())
    start = outer_from(s)
    if s.upper().startswith(("UPDATE", "DELETE")) or start < 0:
        body = s
    else:
        body = s.split()[0] + " … " + s[start:]
    body = re.split(r"\s+(?:ORDER|GROUP)\s+BY\b", body, maxsplit=1, flags=re.I)[0]
    body = re.sub(r"CAST\((\$\d+) AS \w+(?:\(\d+(?:,\d+)?\))?\)", r"\1", body)
    return body if len(body) <= 170 else body[:167] + "…"


def sqlite_steps(steps):
    out = []
    # Subqueries the plan made tables of: reading them reads no table.
    made = {m.group(1) for step in steps for m in [re.match(r"\s*(?:MATERIALIZE|CO-ROUTINE) (\S+)", step)] if m}
    for step in steps:
        m = re.match(r"\s*(SEARCH|SCAN) (\S+)(?: USING (COVERING |AUTOMATIC COVERING |AUTOMATIC )?INDEX (\S+)?"
                     r"\s*(?:\((.*?)\))?)?", step)
        if not m or m.group(2) in made or "CONSTANT ROWS" in step or m.group(2).startswith("(subquery"):
            continue
        kind, table, automatic, index, cond = m.groups()
        if automatic and "AUTOMATIC" in automatic:
            out.append(f"{table}: a temporary index ({cond})")
        elif index is None:
            out.append(f"{table}: whole")
        else:
            out.append(f"{table}: {index}" + (f" ({cond})" if cond else ""))
    return out


def pg_steps(steps):
    out = []
    heap = ""
    for step in steps:
        s = step.strip()
        m = re.match(r"(Seq Scan|Index Only Scan|Index Scan|Bitmap Heap Scan|Bitmap Index Scan)(?: using (\S+))? on (\S+)",
                     s)
        if not m:
            continue
        kind, index, relation = m.groups()
        if kind == "Seq Scan":
            out.append(f"{relation}: whole")
        elif kind == "Bitmap Heap Scan":
            heap = relation
        elif kind == "Bitmap Index Scan":
            out.append(f"{heap} ({relation}): bitmap")
        else:
            out.append(f"{relation} ({index}): {kind.lower()}")
    return out


def keyed(text):
    """A table's key by that word, whatever the server calls its index."""
    return re.sub(r"\b(?:sqlite_autoindex_\w+?_1|\w+_pkey)\b", "key", text)


def table(action, servers):
    lite = [s for s in servers.get("SQLite", []) if sqlite_steps(s[1])]
    pg = [s for s in servers.get("PostgreSQL", []) if pg_steps(s[1])]
    rows, used = [], set()
    for s in lite:
        match = next((i for i, p in enumerate(pg) if i not in used and key(p[0]) == key(s[0])), None)
        if match is not None:
            used.add(match)
        rows.append((s, pg[match] if match is not None else None))
    rows += [(None, p) for i, p in enumerate(pg) if i not in used]
    print(f"`{action}`:")
    print()
    print("| statement | SQLite | PostgreSQL |")
    print("|---|---|---|")
    for s, p in rows:
        text = shown((p or s)[0]).replace("|", "\\|")
        cells = [keyed("; ".join(sqlite_steps(s[1]))) if s else "-", keyed("; ".join(pg_steps(p[1]))) if p else "-"]
        print(f"| `{text}` | " + " | ".join(c.replace("|", "\\|") for c in cells) + " |")
    print()


def main():
    for action, servers in read(sys.stdin).items():
        table(action, servers)


if __name__ == "__main__":
    main()
