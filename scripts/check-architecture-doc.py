#!/usr/bin/env python3
"""Checks that every folder, file and name docs/ARCHITECTURE.md gives exists in the tree.

What the page gives: each `quoted` token, and in its indented blocks (the drawings and lists) each
word that names a path (it has a slash) or a code name (it starts with a capital letter, or has an
underscore or a star). A token with a slash or a file suffix is a path: it exists as given from the
repository root, or ends the path of a file or folder of the tree. A token with a star is a pattern
that some name or file of the tree matches. A token with a dash is a name the tree's text holds
whole (a test name such as `include-check`, an option such as `--fix`). A token `app_*` is a
library of the client, which an `add_library` of a CMake file declares. Any other token is a code
name, or a dotted, scoped or called chain of them (`Roads::shared().take(...)`), each of whose names
occurs in the tree's files.

A row of an indented block that starts with a folder (`src/app/records/Tollgate/   DyTollgate, ...`,
or `| records/  DataCenter/ ...` in a drawing's box, whose further rows keep the box's first folder)
gives its other names as that folder's own: each folder (`Home/`), file (`BattleStarts.h`), class
(`DyTollgate`, a file `DyTollgate.h` or `.cpp`) or pattern (`*Ctrl`) is a direct child of the
folder. The folder is taken from the repository root, else from src/app, else as the end of a
folder's path.

Usage: check-architecture-doc.py [REPOSITORY_ROOT]; exits 1 and lists what it did not find.
"""
import os
import re
import sys

PAGE = 'docs/ARCHITECTURE.md'
# The folders whose files the page speaks of, and whose text holds the names it uses.
READ = ('src', 'engine', 'tools', 'tests', 'scripts', 'bench', 'fuzz', 'cmake', 'proto', 'res/settings.json',
        'CMakeLists.txt')
FILE_SUFFIX = re.compile(r'\.(h|cpp|py|sh|md|txt|cmake|json|proto)$')
WORD = re.compile(r'[A-Za-z_][A-Za-z0-9_]*')
DASHED = re.compile(r'[A-Za-z0-9_]+(?:-[A-Za-z0-9_]+)+')
CLASS_NAME = re.compile(r'^[A-Z][A-Za-z0-9_]*[a-z][A-Za-z0-9_]*$')
# A pattern is one name or file name with a star (`Dy*`, `*.cmake`); a star inside a code chain
# (`f(const T* reply)`) is C++'s pointer, and the chain's names are checked as names.
PATTERN = re.compile(r'^[A-Za-z0-9_.*-]*\*[A-Za-z0-9_.*-]*$')
CELL_BREAK = re.compile(r'[\s,|()+]+')
CLIENT = 'src/app'
LIBRARY = re.compile(r'^app_[A-Za-z0-9_]+$')
DECLARED_LIBRARY = re.compile(r'add_library\(\s*([A-Za-z0-9_]+)')
SKIPPED_FOLDERS = {'.git', 'build', 'out', '__pycache__'}


def tree(root):
    """The tree's paths (files and folders, relative), the words of its text files (plain words,
    and dashed ones such as test names, kept whole) and the libraries its CMake files declare."""
    paths, words, libraries = set(), set(), set()

    def read(path):
        with open(path, encoding='utf-8', errors='replace') as text:
            content = text.read()
        words.update(WORD.findall(content))
        words.update(DASHED.findall(content))
        if path.endswith(('CMakeLists.txt', '.cmake')):
            libraries.update(DECLARED_LIBRARY.findall(content))

    for area in READ:
        top = os.path.join(root, area)
        if os.path.isfile(top):
            paths.add(area)
            read(top)
            continue
        for folder, folders, names in os.walk(top):
            folders[:] = [name for name in folders if name not in SKIPPED_FOLDERS]
            relative = os.path.relpath(folder, root).replace(os.sep, '/')
            paths.add(relative)
            for name in names:
                paths.add(relative + '/' + name)
                words.update(WORD.findall(name))
                if name.endswith(('.png', '.ttf', '.zip', '.bin')):
                    continue
                read(os.path.join(folder, name))
    return paths, words, libraries


def cells(line):
    """The words of one row of an indented block, without the drawing's frame and punctuation."""
    words = (word.strip('.:;') for word in CELL_BREAK.split(line))
    return [word for word in words if word and not set(word) <= set('-+|.')]


def given_in_folder(word):
    return word.endswith('/') or '*' in word or FILE_SUFFIX.search(word) or CLASS_NAME.match(word)


def named(page):
    """The tokens the page gives: (None, token) for quoted ones and for path-like or code-like words
    of its indented blocks, (folder, token) for the names a row gives as a folder's own."""
    tokens = {(None, token) for token in re.findall(r'`([^`\n]+)`', page)}
    folder = None  # the folder of the drawing's box the row is in
    for line in page.splitlines():
        if not line.startswith('    '):
            folder = None
            continue
        row = line.strip()
        if row.startswith('+'):
            folder = None
            continue
        words = cells(row)
        in_box = row.startswith('|')
        if words and words[0].endswith('/') and not (in_box and folder):
            folder = words[0]
            tokens.add((None, folder))
            words = words[1:]
        elif not in_box:
            folder = None
        for word in words:
            if folder and given_in_folder(word):
                tokens.add((folder, word))
            elif '/' in word or word[0].isupper() or '_' in word or '*' in word:
                tokens.add((None, word))
    return sorted(tokens, key=lambda entry: (entry[0] or '', entry[1]))


def found(token, paths, words, libraries):
    if LIBRARY.match(token):
        return token in libraries
    if PATTERN.match(token):
        pattern = re.compile('^' + '.*'.join(re.escape(part) for part in token.split('*')) + '$')
        return any(pattern.match(word) for word in words) or \
            any(pattern.match(path.rsplit('/', 1)[-1]) for path in paths)
    if token.startswith('.'):
        return any(word.endswith(token.lstrip('.').split('.')[0]) for word in words) or \
            any(path.endswith(token) for path in paths)
    if '/' in token or FILE_SUFFIX.search(token):
        path = token.strip('/')
        return path in paths or any(known.endswith('/' + path) for known in paths)
    if '-' in token:
        return token.lstrip('-') in words
    return all(name in words for name in WORD.findall(token))


def folder_of(folder, paths):
    """The tree's folder a row names, or None."""
    folder = folder.strip('/')
    for path in (folder, CLIENT + '/' + folder):
        if path in paths:
            return path
    ends = sorted(path for path in paths if path.endswith('/' + folder))
    return ends[0] if ends else None


def found_in(folder, token, paths):
    """Whether the token is a direct child of the folder: a folder, a file, a file's stem or a
    pattern over them; a token with a slash is a path below the folder."""
    token = token.rstrip('/')
    if '/' in token:
        return folder + '/' + token in paths
    children = [path[len(folder) + 1:] for path in paths
                if path.startswith(folder + '/') and '/' not in path[len(folder) + 1:]]
    names = set(children) | {os.path.splitext(child)[0] for child in children}
    if '*' in token:
        pattern = re.compile('^' + '.*'.join(re.escape(part) for part in token.split('*')) + '$')
        return any(pattern.match(name) for name in names)
    return token in names


def check(root):
    with open(os.path.join(root, PAGE), encoding='utf-8') as page:
        tokens = named(page.read())
    paths, words, libraries = tree(root)
    faults = []
    for folder, token in tokens:
        if folder is None:
            if not found(token, paths, words, libraries):
                faults.append('%s gives `%s`, which the tree does not hold' % (PAGE, token))
            continue
        place = folder_of(folder, paths)
        if place is not None and not found_in(place, token, paths):
            faults.append('%s gives `%s` in `%s`, which the tree does not hold there' % (PAGE, token, folder))
    return faults


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print('architecture page check: %d names not found' % len(faults))
        return 1
    print('architecture page check: every folder, file and name the page gives exists')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
