#!/usr/bin/env python3
"""Checks that the client's includes point one way.

The client (src/app) is built in layers, each a folder directly under src/app; a file includes
headers of its own layer and of the layers below it, never above:

    application > screens > roads > controllers > records > base

The local server (tools/devserver) includes only the client's base and records.

Four rules, each a fault of its own:
  - pair: two folders (at any depth) whose files include each other's headers;
  - upward: a file that includes a header of a higher layer (or, in the local server, one of a
    layer other than base and records);
  - screen to screen: a feature folder of the screens layer that includes another feature's
    folder there (features reach each other's screens through roads); the UI kit is shared;
  - unlayered: a file of src/app that lies in no layer folder.

Usage: check-includes.py [REPOSITORY_ROOT]; exits 1 and lists the faults when there are any.
"""
import collections
import os
import re
import sys

LAYERS = ['base', 'records', 'controllers', 'roads', 'screens', 'application']
RANK = {name: rank for rank, name in enumerate(LAYERS)}
SERVER_MAY_INCLUDE = {'base', 'records'}
SHARED_SCREEN_FOLDER = 'kit'
CLIENT = 'src/app'
SERVER = 'tools/devserver'
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.inl')
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)


def sources(root, area):
    top = os.path.join(root, area)
    for folder, _, names in os.walk(top):
        for name in sorted(names):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, '/')


def included_paths(root, path):
    """The repository paths of the project headers a file includes, with the line of each."""
    with open(os.path.join(root, path), encoding='utf-8', errors='replace') as source:
        text = source.read()
    folder = os.path.dirname(path)
    for match in INCLUDE.finditer(text):
        name = match.group(1)
        line = text.count('\n', 0, match.start()) + 1
        if name.startswith('app/'):
            yield 'src/' + name, line
        elif os.path.isfile(os.path.join(root, folder, name)):
            yield os.path.normpath(os.path.join(folder, name)).replace(os.sep, '/'), line


def client_layer(path):
    """The layer of a path below src/app, or None when it lies in none."""
    if not path.startswith(CLIENT + '/'):
        return None
    parts = path[len(CLIENT) + 1:].split('/')
    return parts[0] if len(parts) > 1 and parts[0] in RANK else None


def screen_feature(path):
    """The feature folder of a path in the screens layer (None for the shared kit)."""
    parts = path[len(CLIENT) + 1:].split('/')
    if client_layer(path) != 'screens' or len(parts) < 3 or parts[1] == SHARED_SCREEN_FOLDER:
        return None
    return parts[1]


def check(root):
    faults = []
    edges = collections.defaultdict(list)  # (folder, folder) -> [(file, line, header)]
    unlayered = []
    for area in (CLIENT, SERVER):
        for path in sources(root, area):
            layer = client_layer(path)
            if area == CLIENT and layer is None:
                unlayered.append(path)
            for header, line in included_paths(root, path):
                where = '%s:%d includes %s' % (path, line, header)
                folder, header_folder = os.path.dirname(path), os.path.dirname(header)
                if folder != header_folder:
                    edges[(folder, header_folder)].append(where)
                header_layer = client_layer(header)
                if area == SERVER:
                    if header_layer is not None and header_layer not in SERVER_MAY_INCLUDE:
                        faults.append('upward: %s (the local server includes only base and records)' % where)
                    continue
                if layer is None or header_layer is None:
                    continue
                if RANK[header_layer] > RANK[layer]:
                    faults.append('upward: %s (%s above %s)' % (where, header_layer, layer))
                feature, header_feature = screen_feature(path), screen_feature(header)
                if feature and header_feature and feature != header_feature:
                    faults.append('screen to screen: %s (open it through a road)' % where)
    for (first, second), includes in sorted(edges.items()):
        if first < second and (second, first) in edges:
            faults.append('pair: %s <-> %s: %s; %s' % (first, second, includes[0], edges[(second, first)][0]))
    if unlayered:
        shown = ', '.join(unlayered[:5]) + (', ...' if len(unlayered) > 5 else '')
        faults.append('unlayered: %d files of %s lie in no layer folder (%s): %s'
                      % (len(unlayered), CLIENT, ', '.join(LAYERS), shown))
    return faults


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    faults = check(root)
    for fault in faults:
        print(fault)
    pairs = sum(1 for fault in faults if fault.startswith('pair:'))
    if faults:
        print('include check: %d faults, %d of them folder pairs' % (len(faults), pairs))
        return 1
    print('include check: every include points down the layers')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
