#!/usr/bin/env python3
"""Compiles sources one at a time, as a plain (non-unity) build does, to find a missing include.

A unity batch compiles sixteen sources as one unit, and a precompiled header brings the standard
and library headers into every unit: either hides a source that uses a name without including its
header, until someone builds the default (non-unity) tree. This step runs the compiler with
-fsyntax-only on each chosen source with the flags of the `dev` tree (CMakePresets.json: no unity
batches, no precompiled headers), whose compile_commands.json lists every source. The tree is
configured when it has no build files, and only its generated headers (the protocol classes) are
built, not the tree.

The sources chosen:
  - by default the touched ones: those the working tree changes against the last commit (untracked
    files among them) and those the last commit changed, and every source that includes a touched
    header, directly or through other headers;
  - with --all, every source of the project (generated ones left out);
  - the SOURCE files named.

Usage: compile-alone.py [--all | --list] [--tree DIR] [--root DIR] [--jobs N] [--no-prepare] [SOURCE ...]
  --tree DIR     the tree whose compile_commands.json is read (default: ROOT/build/dev)
  --root DIR     the repository (default: the one holding this script)
  --jobs N       compilers at once (default: PET_BUILD_JOBS, else the processors)
  --no-prepare   neither configure the tree nor build its generated headers
  --list         print the chosen sources and compile nothing
Exits 1 when a source does not compile alone, 2 on a bad command line.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys

SOURCE_SUFFIXES = ('.cpp', '.cc', '.cxx', '.c')
HEADER_SUFFIXES = ('.h', '.hpp', '.hh', '.inc')
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
# Options of a build command that write files or load a precompiled header; a syntax check needs
# none of them. The number is how many arguments follow the option.
DROPPED = {'-o': 1, '-c': 0, '-MD': 0, '-MMD': 0, '-MT': 1, '-MF': 1, '-MQ': 1, '-Winvalid-pch': 0}


def git_lines(root, *args):
    result = subprocess.run(['git', '-C', root, *args], capture_output=True, text=True)
    if result.returncode != 0:
        return []
    return [line for line in result.stdout.splitlines() if line]


def touched_files(root):
    """Files (relative to root) the working tree and the last commit changed."""
    touched = set(git_lines(root, 'diff', '--name-only', 'HEAD'))
    touched |= set(git_lines(root, 'ls-files', '--others', '--exclude-standard'))
    if git_lines(root, 'rev-parse', '--verify', '--quiet', 'HEAD~1'):
        touched |= set(git_lines(root, 'diff', '--name-only', 'HEAD~1', 'HEAD'))
    return {path for path in touched if os.path.isfile(os.path.join(root, path))}


def includers(root):
    """{header: files that include it}, every path relative to root, from the quoted includes.

    An include is taken to name every file of the repository whose path ends with it (or the file
    beside the including one): a few more sources may be chosen than the compiler would open, none
    fewer."""
    files = set(git_lines(root, 'ls-files')) | set(git_lines(root, 'ls-files', '--others', '--exclude-standard'))
    files = {path for path in files if path.endswith(SOURCE_SUFFIXES + HEADER_SUFFIXES)}
    by_name = {}
    for path in files:
        by_name.setdefault(os.path.basename(path), []).append(path)
    found = {}
    for path in files:
        try:
            with open(os.path.join(root, path), encoding='utf-8', errors='replace') as text:
                included = INCLUDE.findall(text.read())
        except OSError:
            continue
        for name in included:
            beside = os.path.normpath(os.path.join(os.path.dirname(path), name))
            for candidate in by_name.get(os.path.basename(name), []):
                if candidate == beside or candidate == name or candidate.endswith('/' + name):
                    found.setdefault(candidate, set()).add(path)
    return found


def chosen_by_touch(root, touched):
    """The touched sources and every source that includes a touched header."""
    chosen = {path for path in touched if path.endswith(SOURCE_SUFFIXES)}
    headers = [path for path in touched if path.endswith(HEADER_SUFFIXES)]
    if headers:
        graph = includers(root)
        seen = set(headers)
        while headers:
            for includer in graph.get(headers.pop(), ()):
                if includer in seen:
                    continue
                seen.add(includer)
                if includer.endswith(SOURCE_SUFFIXES):
                    chosen.add(includer)
                else:
                    headers.append(includer)
    return chosen


def syntax_command(entry):
    """The entry's compile command with -fsyntax-only in place of its outputs."""
    arguments = entry.get('arguments') or shlex.split(entry['command'])
    command = []
    skip = 0
    for index, argument in enumerate(arguments):
        if skip:
            skip -= 1
            continue
        if argument in DROPPED:
            skip = DROPPED[argument]
            continue
        # A precompiled header given as a forced include (a tree built with them).
        if argument == '-include' and 'cmake_pch' in arguments[index + 1]:
            skip = 1
            continue
        command.append(argument)
    return command + ['-fsyntax-only']


def prepare(root, tree):
    """Configures the tree (once) and builds its generated headers, nothing else."""
    if not os.path.exists(os.path.join(tree, 'build.ninja')):
        if os.path.abspath(tree) != os.path.abspath(os.path.join(root, 'build', 'dev')):
            raise SystemExit('compile-alone: %s is not configured' % tree)
        subprocess.run(['cmake', '--preset', 'dev'], cwd=root, check=True, stdout=subprocess.DEVNULL)
    targets = subprocess.run(['ninja', '-C', tree, '-t', 'targets', 'all'], check=True,
                             capture_output=True, text=True).stdout
    headers = sorted({line.split(':')[0] for line in targets.splitlines()
                      if line.endswith(': CUSTOM_COMMAND') and line.split(':')[0].endswith(HEADER_SUFFIXES)
                      and not os.path.isabs(line.split(':')[0])})
    if headers:
        jobs = os.environ.get('PET_BUILD_JOBS', str(os.cpu_count() or 1))
        subprocess.run(['cmake', '--build', tree, '--parallel', jobs, '--target', *headers], check=True,
                       stdout=subprocess.DEVNULL)


def main(argv):
    parser = argparse.ArgumentParser(prog='compile-alone.py', add_help=True,
                                     description='Compiles sources one at a time (-fsyntax-only) to find a missing include.')
    parser.add_argument('--all', action='store_true', help='every source of the project')
    parser.add_argument('--list', action='store_true', help='print the chosen sources, compile nothing')
    parser.add_argument('--tree', help='the tree whose compile_commands.json is read (default: ROOT/build/dev)')
    parser.add_argument('--root', default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help='the repository (default: the one holding this script)')
    parser.add_argument('--jobs', type=int, default=int(os.environ.get('PET_BUILD_JOBS', os.cpu_count() or 1)),
                        help='compilers at once (default: PET_BUILD_JOBS, else the processors)')
    parser.add_argument('--no-prepare', action='store_true',
                        help='neither configure the tree nor build its generated headers')
    parser.add_argument('sources', nargs='*', metavar='SOURCE', help='a source to compile (relative to the current folder)')
    args = parser.parse_args(argv[1:])
    root = os.path.abspath(args.root)
    tree = os.path.abspath(args.tree or os.path.join(root, 'build', 'dev'))
    if args.jobs < 1:
        parser.error('--jobs needs a number of at least 1')

    if not args.no_prepare and not args.list:
        prepare(root, tree)
    database = os.path.join(tree, 'compile_commands.json')
    try:
        with open(database) as text:
            entries = json.load(text)
    except OSError as error:
        print('compile-alone: cannot read %s: %s' % (database, error.strerror), file=sys.stderr)
        return 1
    by_file = {}
    for entry in entries:
        path = os.path.normpath(os.path.join(entry['directory'], entry['file']))
        by_file.setdefault(path, []).append(entry)

    if args.all:
        chosen = {path for path in by_file if not path.startswith(tree + os.sep)}
    else:
        chosen = {os.path.join(root, path) for path in chosen_by_touch(root, touched_files(root))} if not args.sources else set()
        chosen |= {os.path.abspath(path) for path in args.sources}
        missing = sorted(path for path in chosen if path not in by_file)
        for path in missing:
            if args.sources and path in {os.path.abspath(source) for source in args.sources}:
                print('compile-alone: %s is not a source of %s' % (path, tree), file=sys.stderr)
                return 2
        # Touched sources no target compiles (scripts' fixtures, removed targets) are left out.
        chosen -= set(missing)
    if args.list:
        for path in sorted(chosen):
            print(os.path.relpath(path, root))
        return 0
    if not chosen:
        print('compile-alone: no touched source to compile')
        return 0

    jobs = []
    for path in sorted(chosen):
        commands = []
        for entry in by_file[path]:
            command = syntax_command(entry)
            if command not in commands:
                commands.append(command)
                jobs.append((path, entry['directory'], command))

    def compile_one(job):
        path, directory, command = job
        result = subprocess.run(command, cwd=directory, capture_output=True, text=True)
        return path, result.returncode, result.stdout + result.stderr

    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for path, status, output in pool.map(compile_one, jobs):
            if status != 0:
                failed.append(path)
                print('compile-alone: %s does not compile alone:\n%s' % (os.path.relpath(path, root), output), flush=True)
    print('compile-alone: %d of %d sources compile alone' % (len(chosen) - len(set(failed)), len(chosen)))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
