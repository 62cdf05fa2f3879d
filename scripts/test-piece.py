#!/usr/bin/env python3
"""Runs one piece of a split test program, or checks that its pieces run every case once.

  test-piece.py run PROGRAM TIMES PIECES INDEX [JSON] -- ARGS...
  test-piece.py check PROGRAM TIMES PIECES

The program's cases (from --gtest_list_tests) are dealt into PIECES pieces by the times measured
for them (TIMES: one "<milliseconds> <Suite.Case>" a line, written by refresh-case-times.py),
longest first, each to the piece with the least time so far, so that the pieces take about as
long as each other. A case the list does not name yet counts the median of the listed ones.
Within a piece the cases keep the program's order (its unit cases run before its road cases).
Every piece deals the same way from the same list and program, so together they run each case
once; "check" asks the program which cases each piece's filter selects and fails unless every
case is selected by exactly one piece. With JSON the piece writes gtest's report there, from
which refresh-case-times.py takes the times.
"""
import os
import statistics
import subprocess
import sys


def list_cases(program, extra=()):
    """The program's cases in its own order, as Suite.Case."""
    out = subprocess.run([program, '--gtest_list_tests', *extra], check=True, capture_output=True, text=True).stdout
    cases = []
    suite = None
    for line in out.splitlines():
        name = line.split('  #', 1)[0].rstrip()
        if not name:
            continue
        if line.startswith('  '):
            cases.append(suite + name.strip())
        else:
            suite = name
    return cases


def read_times(path):
    times = {}
    if os.path.exists(path):
        with open(path, encoding='utf-8') as lines:
            for line in lines:
                line = line.strip()
                if line and not line.startswith('#'):
                    ms, name = line.split(None, 1)
                    times[name] = float(ms)
    return times


def deal(cases, times, pieces):
    """The cases of each piece, each list in the program's order."""
    known = [times[case] for case in cases if case in times]
    fallback = statistics.median(known) if known else 1.0
    cost = {case: times.get(case, fallback) for case in cases}
    order = {case: i for i, case in enumerate(cases)}
    totals = [0.0] * pieces
    dealt = [[] for _ in range(pieces)]
    for case in sorted(cases, key=lambda case: (-cost[case], order[case])):
        piece = min(range(pieces), key=lambda i: (totals[i], i))
        totals[piece] += cost[case]
        dealt[piece].append(case)
    return [sorted(piece, key=order.get) for piece in dealt]


def gtest_filter(cases):
    # An empty positive filter would select every case.
    return '--gtest_filter=' + (':'.join(cases) if cases else '-*')


def main(argv):
    mode, program, times_path, pieces = argv[1], argv[2], argv[3], int(argv[4])
    cases = list_cases(program)
    dealt = deal(cases, read_times(times_path), pieces)
    if mode == 'check':
        selected = [case for piece in dealt for case in list_cases(program, [gtest_filter(piece)])]
        missing = sorted(set(cases) - set(selected))
        twice = sorted({case for case in selected if selected.count(case) > 1})
        for what, names in (('run by no piece', missing), ('run by more than one piece', twice)):
            for name in names:
                print(f'{os.path.basename(program)}: {name} is {what}', file=sys.stderr)
        print(f'{os.path.basename(program)}: {len(cases)} cases, pieces of ' + ', '.join(str(len(p)) for p in dealt))
        return 1 if missing or twice or len(selected) != len(cases) else 0
    index = int(argv[5])
    rest = argv[argv.index('--') + 1:]
    report = argv[6:argv.index('--')]
    args = [program, gtest_filter(dealt[index]), *rest]
    if report:
        os.makedirs(os.path.dirname(report[0]), exist_ok=True)
        args.append('--gtest_output=json:' + report[0])
    sys.stdout.flush()
    os.execv(program, args)


if __name__ == '__main__':
    sys.exit(main(sys.argv))
