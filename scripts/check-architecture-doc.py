#!/usr/bin/env python3
"""Checks that every folder, file and name docs/ARCHITECTURE.md gives exists in the tree.

What the page gives: each `quoted` token, and in its indented blocks (the drawings and lists) each
word that names a path (it has a slash) or a code name (it starts with a capital letter, or has an
underscore or a star). A token with a slash or a file suffix is a path: it exists as given from the
repository root, or ends the path of a file or folder of the tree. A token with a star is a pattern
that some name or file of the tree matches. Any other token is a code name, or a dotted, scoped or
called chain of them (`Roads::shared().take(...)`), each of whose names occurs in the tree's files.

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
SKIPPED_FOLDERS = {'.git', 'build', 'out', '__pycache__'}


def tree(root):
    """The tree's paths (files and folders, relative) and the words of its text files."""
    paths, words = set(), set()
    for area in READ:
        top = os.path.join(root, area)
        if os.path.isfile(top):
            paths.add(area)
            with open(top, encoding='utf-8', errors='replace') as text:
                words.update(WORD.findall(text.read()))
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
                with open(os.path.join(folder, name), encoding='utf-8', errors='replace') as text:
                    words.update(WORD.findall(text.read()))
    return paths, words


def named(page):
    """The tokens the page gives: quoted ones, and path-like or code-like words of its indented blocks."""
    tokens = re.findall(r'`([^`\n]+)`', page)
    for line in page.splitlines():
        if not line.startswith('    '):
            continue
        for word in re.split(r'[\s,|()+]+', line):
            word = word.strip('.:;')
            if not word or set(word) <= set('-+|.'):
                continue
            if '/' in word or word[0].isupper() or '_' in word or '*' in word:
                tokens.append(word)
    return sorted(set(tokens))


def found(token, paths, words):
    if '*' in token:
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
        return all(part in words for part in token.split('-') if part)
    return all(name in words for name in WORD.findall(token))


def check(root):
    with open(os.path.join(root, PAGE), encoding='utf-8') as page:
        tokens = named(page.read())
    paths, words = tree(root)
    return ['%s gives `%s`, which the tree does not hold' % (PAGE, token)
            for token in tokens if not found(token, paths, words)]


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
