#!/usr/bin/env python3
"""Prints the rows scripts/bench.sh gathered as one table. Input lines,
tab-separated: holder pass ("on", "off", or "-" where the holder cannot
act and each bench ran once), holder in force, load average, then the
bench's row (work, unit, ours, like peer, peer defaults, ratio, goal).
Where the holder could act, each work's rows with it on and off stand side
by side; where it could not, the holder column is left out. A ratio meets
its goal when it is at most the goal."""
import sys

rows = [line.rstrip('\n').split('\t') for line in sys.stdin if line.strip()]
order = []
for row in rows:
    if row[3] not in order:
        order.append(row[3])
held = any(row[0] != '-' for row in rows)
print('| work |' + (' holder (in force) |' if held else '') + ' load | ours | like peer | peer defaults | ratio | goal | met |')
print('|---|' + ('---|' if held else '') + '---|---|---|---|---|---|---|')
for work in order:
    for passed, in_force, load, _, unit, ours, like, defaults, ratio, goal in (r for r in rows if r[3] == work):
        met = '-'
        if goal != '-' and ratio != '-':
            met = 'yes' if float(ratio) <= float(goal) else '**no**'
        figure = lambda v: v if v == '-' else f'{v} {unit}'
        holder = f' {passed} ({in_force}) |' if held else ''
        print(f'| {work} |{holder} {load} | {figure(ours)} | {figure(like)} | '
              f'{figure(defaults)} | {ratio} | {goal} | {met} |')
