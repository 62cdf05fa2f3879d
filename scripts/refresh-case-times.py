#!/usr/bin/env python3
"""Refreshes the measured case times the split test programs are dealt by.

  scripts/refresh-case-times.py [TREE | REPORTS...]   (default build/release)

Each piece of a split program writes gtest's report to TREE/case-times/<program>-<k>of<n>.json
(scripts/test-piece.py); run the pieces first (ctest --test-dir TREE -R <program>, best on a
quiet machine or with taskset), then this. The times read replace those in
tests/case-times/<program>.txt; cases not run keep their old time, cases the program no longer
has drop out when the whole program was run. Several folders of reports (copies of
TREE/case-times from runs one after another) give each case the median of its times: on a
machine shared with other work a case's time moves by a second or two from run to run.
"""
import json
import pathlib
import re
import statistics
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent


def report_folders(arguments):
    """The folders of reports named: a tree stands for its case-times folder."""
    named = [pathlib.Path(argument) for argument in arguments] or [ROOT / 'build' / 'release']
    return [path / 'case-times' if (path / 'case-times').is_dir() else path for path in named]


def main(argv):
    runs = {}
    for folder in report_folders(argv[1:]):
        for report in sorted(folder.glob('*.json')):
            match = re.fullmatch(r'(.+)-(\d+)of(\d+)', report.stem)
            if not match:
                continue
            program, piece, pieces = match.group(1), int(match.group(2)), int(match.group(3))
            measured, seen = runs.setdefault(program, ({}, set()))
            seen.add((piece, pieces))
            for suite in json.loads(report.read_text())['testsuites']:
                for case in suite['testsuite']:
                    if case.get('status') == 'RUN':
                        name = f"{suite['name']}.{case['name']}"
                        measured.setdefault(name, []).append(float(case['time'].rstrip('s')) * 1000)
    for program, (measured, seen) in sorted(runs.items()):
        times = {name: statistics.median(each) for name, each in measured.items()}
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
