#!/usr/bin/env python3
"""Refreshes the measured case times the split test programs are dealt by.

  scripts/refresh-case-times.py [TREE]   (default build/release)

Each piece of a split program writes gtest's report to TREE/case-times/<program>-<k>of<n>.json
(scripts/test-piece.py); run the pieces first (ctest --test-dir TREE -R <program>, best on a
quiet machine or with taskset), then this. The times read replace those in
tests/case-times/<program>.txt; cases not run keep their old time, cases the program no longer
has drop out when the whole program was run.
"""
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent


def main(argv):
    tree = pathlib.Path(argv[1] if len(argv) > 1 else ROOT / 'build' / 'release')
    runs = {}
    for report in sorted((tree / 'case-times').glob('*.json')):
        match = re.fullmatch(r'(.+)-(\d+)of(\d+)', report.stem)
        if not match:
            continue
        program, piece, pieces = match.group(1), int(match.group(2)), int(match.group(3))
        times, seen = runs.setdefault(program, ({}, set()))
        seen.add((piece, pieces))
        for suite in json.loads(report.read_text())['testsuites']:
            for case in suite['testsuite']:
                if case.get('status') == 'RUN':
                    times[f"{suite['name']}.{case['name']}"] = float(case['time'].rstrip('s')) * 1000
    for program, (times, seen) in sorted(runs.items()):
        out = ROOT / 'tests' / 'case-times' / f'{program}.txt'
        pieces = {n for _, n in seen}
        whole = len(pieces) == 1 and len(seen) == next(iter(pieces))
        kept = {}
        if out.exists() and not whole:
            for line in out.read_text().splitlines():
                if line and not line.startswith('#'):
                    ms, name = line.split(None, 1)
                    kept[name] = float(ms)
        kept.update(times)
        out.parent.mkdir(exist_ok=True)
        lines = [f'# Measured case times of {program} in milliseconds (scripts/refresh-case-times.py).']
        lines += [f'{ms:.0f} {name}' for name, ms in sorted(kept.items())]
        out.write_text('\n'.join(lines) + '\n')
        print(f'{out.relative_to(ROOT)}: {len(kept)} cases, {sum(kept.values()) / 1000:.1f} s')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
