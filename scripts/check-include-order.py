#!/usr/bin/env python3
"""Checks that every include block is in the order clang-format writes with the repository's
.clang-format: the file's own header first, then each block (include lines between blank or other
lines) sorted case-sensitively. Only the include lines are compared, never the rest of the file,
which clang-format would also reformat.

Usage: check-include-order.py [--fix] [ROOT]
  ROOT   the repository (default: the one holding this script); its tracked C++ files of src,
         engine, tools, tests, bench and fuzz are read.
  --fix  writes the include lines in that order, each line kept as it was (a header repeated in
         its block once).
Exits 1 listing the files out of order (or 2 when clang-format is missing).
"""
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys

FOLDERS = ('src', 'engine', 'tools', 'tests', 'bench', 'fuzz')
SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.inl', '.ipp')
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"][^>"]*[>"])')


def includes(lines):
    """(index, spelled header) of each include line."""
    found = []
    for index, line in enumerate(lines):
        match = INCLUDE.match(line)
        if match:
            found.append((index, match.group(1)))
    return found


def without_repeats(lines, found):
    """The lines without an include that repeats one of its block (as clang-format drops it)."""
    drop, seen, previous = set(), set(), None
    for index, header in found:
        if previous is None or index != previous + 1:
            seen = set()
        if header in seen:
            drop.add(index)
        seen.add(header)
        previous = index
    return [line for index, line in enumerate(lines) if index not in drop]


def ordered(clang_format, root, path, text):
    """The headers in the order clang-format puts them, or None when it failed."""
    result = subprocess.run([clang_format, '--style=file', '--assume-filename=' + os.path.join(root, path)],
                            input=text, capture_output=True, text=True, cwd=root)
    if result.returncode != 0:
        return None
    return [header for _, header in includes(result.stdout.splitlines())]


def tracked_files(root):
    listed = subprocess.run(['git', 'ls-files', '--', *FOLDERS], capture_output=True, text=True, cwd=root,
                            check=True).stdout.split('\n')
    return [path for path in listed if path.endswith(SUFFIXES)]


def check_file(clang_format, root, path, fix):
    """None when in order (or mended with --fix), else what is wrong."""
    full = os.path.join(root, path)
    with open(full, encoding='utf-8') as source:
        text = source.read()
    lines = text.split('\n')
    found = includes(lines)
    if not found:
        return None
    headers = ordered(clang_format, root, path, text)
    if headers is None:
        return 'clang-format could not read it'
    if headers == [header for _, header in found]:
        return None
    if len(headers) != len(found):
        if not fix:
            return 'an include block holds the same header twice'
        lines = without_repeats(lines, found)
        found = includes(lines)
        if len(headers) != len(found):
            return 'clang-format drops includes it was not asked to'
    if not fix:
        first = next(i for i, (header, (_, had)) in enumerate(zip(headers, found)) if header != had)
        return 'line %d: %s where %s belongs' % (found[first][0] + 1, found[first][1], headers[first])
    # Each include line moves as it is (its comment with it) to the place of its header.
    by_header = {}
    for index, header in found:
        by_header.setdefault(header, []).append(lines[index])
    mended = list(lines)
    for (index, _), header in zip(found, headers):
        mended[index] = by_header[header].pop(0)
    with open(full, 'w', encoding='utf-8') as source:
        source.write('\n'.join(mended))
    return None


def main(argv):
    fix = '--fix' in argv
    args = [arg for arg in argv if arg != '--fix']
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), '..'))
    clang_format = shutil.which('clang-format')
    if clang_format is None:
        print('check-include-order: clang-format is missing (scripts/setup.sh installs it)', file=sys.stderr)
        return 2
    if not os.path.exists(os.path.join(root, '.clang-format')):
        print('check-include-order: %s has no .clang-format' % root, file=sys.stderr)
        return 2
    paths = tracked_files(root)
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(6, os.cpu_count() or 1)) as pool:
        faults = list(pool.map(lambda path: (path, check_file(clang_format, root, path, fix)), paths))
    faults = [(path, fault) for path, fault in faults if fault]
    for path, fault in faults:
        print('%s: %s' % (path, fault))
    if faults:
        print('check-include-order: %d of %d files have include blocks out of order%s' %
              (len(faults), len(paths), '' if fix else ' (scripts/check-include-order.py --fix orders them)'))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
