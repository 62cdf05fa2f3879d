#!/usr/bin/env python3
"""Checks that the client's includes point one way.

The client (src/app) is built in layers, each a folder directly under src/app; a file includes
headers of its own layer and of the layers below it, never above:

    application > screens > roads > controllers > records > base

The local server (tools/devserver) includes only the client's base and records, and the code below
the client (src/packages, src/fight, engine) includes nothing of the client or of tools.

Each include is resolved as the compiler resolves it: a quoted name first beside the including file,
then through the build's include folders (the repository root, src, tools/devserver); a name in angle
brackets through the include folders only, and it is checked like a quoted one when it names a file
of the project (otherwise it is a system header). Every file of the areas below is read, whatever its
suffix, except CMakeLists.txt, *.cmake and *.md.

The faults, each of its own kind:
  - pair: two folders (at any depth) whose files include each other's headers;
  - upward: a file that includes a header of a higher layer (or, in the local server, one of a
    layer other than base and records);
  - below the client: a file of src/packages, src/fight or engine that includes src/app or tools;
  - screen to screen: a feature folder of the screens layer that includes another feature's
    folder there (features reach each other's screens through roads); the UI kit is shared;
  - unlayered: a file of src/app that lies in no layer folder, or directly in screens/ (which
    holds the kit and the feature folders, no files of its own);
  - unresolved: a quoted include that names no file (the generated protocol headers aside);
  - macro include: an include whose name comes from a macro, which no reader can follow.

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
BELOW_CLIENT = ('src/packages', 'src/fight', 'engine')
AREAS = (CLIENT, SERVER) + BELOW_CLIENT
# The include folders the compile commands of these areas carry, in the compiler's order.
INCLUDE_FOLDERS = ('', 'src', SERVER)
UNREAD_NAMES = ('CMakeLists.txt',)
UNREAD_SUFFIXES = ('.cmake', '.md')
# Headers the build writes (protobuf's), which no checkout holds.
GENERATED_SUFFIXES = ('.pb.h',)
DIRECTIVE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*(.*?)[ \t]*(?://.*|/\*.*)?$', re.M)


def sources(root, area):
    top = os.path.join(root, area)
    for folder, folders, names in os.walk(top):
        folders.sort()
        for name in sorted(names):
            if name in UNREAD_NAMES or name.endswith(UNREAD_SUFFIXES):
                continue
            yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, '/')


def project_file(root, path):
    """The normalised repository path when it names a file of the checkout, else None."""
    normal = os.path.normpath(path).replace(os.sep, '/')
    if normal == '..' or normal.startswith('../'):
        return None
    return normal if os.path.isfile(os.path.join(root, normal)) else None


def resolve(root, including, name, quoted):
    """Where the compiler finds an include: beside the file (quoted only), then the include folders."""
    candidates = [os.path.join(os.path.dirname(including), name)] if quoted else []
    candidates += [os.path.join(folder, name) for folder in INCLUDE_FOLDERS]
    for candidate in candidates:
        found = project_file(root, candidate)
        if found:
            return found
    return None


def includes(root, path):
    """Each include of a file: (line, resolved repository path or None, the fault it makes or None).
    A system header (angle brackets, no project file of that name) yields nothing."""
    with open(os.path.join(root, path), encoding='utf-8', errors='replace') as source:
        text = source.read()
    for match in DIRECTIVE.finditer(text):
        line = text.count('\n', 0, match.start()) + 1
        spelled = match.group(1)
        quoted = re.fullmatch(r'"([^"]+)"', spelled)
        angled = re.fullmatch(r'<([^>]+)>', spelled)
        if not quoted and not angled:
            yield line, None, 'macro include: %s:%d includes %s (name the header itself)' % (path, line, spelled)
            continue
        name = (quoted or angled).group(1)
        header = resolve(root, path, name, bool(quoted))
        if header is not None:
            yield line, header, None
        elif quoted and not name.endswith(GENERATED_SUFFIXES):
            yield line, None, 'unresolved: %s:%d includes "%s", which names no file' % (path, line, name)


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


def directly_in_screens(path):
    return client_layer(path) == 'screens' and path.count('/') == CLIENT.count('/') + 2


def ancestors(folder):
    """The folder and every folder above it."""
    parts = folder.split('/')
    return ['/'.join(parts[:depth]) for depth in range(len(parts), 0, -1)]


def nested(first, second):
    return first == second or first.startswith(second + '/') or second.startswith(first + '/')


def folder_edges(folder, header_folder):
    """The folder pairs one include joins: its own two folders (even when one holds the other), and
    every pair of their enclosing folders that lie apart, so that a subfolder including another
    folder meets that folder's include of the subfolder's parent."""
    if folder == header_folder:
        return
    yield folder, header_folder
    for outer in ancestors(folder):
        for header_outer in ancestors(header_folder):
            if (outer, header_outer) != (folder, header_folder) and not nested(outer, header_outer):
                yield outer, header_outer


def check(root):
    faults = []
    edges = collections.defaultdict(list)  # (folder, folder) -> ['file:line includes header']
    unlayered = []
    for area in AREAS:
        for path in sources(root, area):
            layer = client_layer(path)
            if area == CLIENT and (layer is None or directly_in_screens(path)):
                unlayered.append(path)
            for line, header, fault in includes(root, path):
                if fault:
                    faults.append(fault)
                    continue
                where = '%s:%d includes %s' % (path, line, header)
                for edge in folder_edges(os.path.dirname(path), os.path.dirname(header)):
                    edges[edge].append(where)
                header_layer = client_layer(header)
                if area in BELOW_CLIENT:
                    if header.startswith((CLIENT + '/', 'tools/')):
                        faults.append('below the client: %s (%s includes neither the client nor tools)' % (where, area))
                    continue
                if area == SERVER:
                    if header.startswith(CLIENT + '/') and header_layer not in SERVER_MAY_INCLUDE:
                        faults.append('upward: %s (the local server includes only base and records)' % where)
                    continue
                if layer is None or header_layer is None:
                    continue
                if RANK[header_layer] > RANK[layer]:
                    faults.append('upward: %s (%s above %s)' % (where, header_layer, layer))
                feature, header_feature = screen_feature(path), screen_feature(header)
                if feature and header_feature and feature != header_feature:
                    faults.append('screen to screen: %s (open it through a road)' % where)
    for (first, second), joined in sorted(edges.items()):
        if first < second and (second, first) in edges:
            faults.append('pair: %s <-> %s: %s; %s' % (first, second, joined[0], edges[(second, first)][0]))
    if unlayered:
        shown = ', '.join(unlayered[:5]) + (', ...' if len(unlayered) > 5 else '')
        faults.append('unlayered: %d files of %s lie in no layer folder (%s) or directly in screens/: %s'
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
