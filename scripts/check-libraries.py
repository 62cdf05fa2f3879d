#!/usr/bin/env python3
"""Checks that the client's libraries follow its layers, from the targets CMake configured.

It reads the CMake file API's code model of a configured build tree and looks at every library with sources in src/app. A source's layer is its folder
directly under src/app, with the UI kit (screens/kit) a layer of its own between roads and the
features' screens:

    application > screens (one feature each) > kit > roads > controllers > records > base

The faults:
  - mixed: a library that holds sources of two layers, or records or screens of two features;
  - upward: a library that links (directly or through others) one of a higher layer, a kit library
    linking a feature's screens among them;
  - screen to screen: a feature's screens library that links another feature's screens library;
  - server: the local server (the targets of tools/devserver) linking a client library of a layer
    other than base and records;
  - empty: no client library found (the tree or the query is wrong).

The model is written by a configure that finds the query `.cmake/api/v1/query/codemodel-v2` in the
tree. The project's CMakeLists.txt writes the query, so every configure after the first one writes
the model; for a tree configured only once (and no query written before, as scripts/build.sh does),
`--cmake CMAKE` lets the check configure the tree once more itself.

Usage: check-libraries.py BUILD_TREE [--cmake CMAKE]; exits 1 and lists the faults when there are any.
"""
import glob
import json
import os
import subprocess
import sys

CLIENT = 'src/app/'
SERVER = 'tools/devserver'
ORDER = ['base', 'records', 'controllers', 'roads', 'kit', 'screens', 'application']
RANK = {name: rank for rank, name in enumerate(ORDER)}
SERVER_MAY_LINK = {'base', 'records'}
FEATURE_LAYERS = {'records', 'screens'}
LIBRARY_TYPES = {'STATIC_LIBRARY', 'SHARED_LIBRARY', 'OBJECT_LIBRARY', 'MODULE_LIBRARY'}
COMPILED = ('.cpp', '.cc', '.c')


def source_place(path):
    """(layer, feature) of a compiled client source, or None for a source outside the client."""
    if not path.startswith(CLIENT) or not path.endswith(COMPILED):
        return None
    parts = path[len(CLIENT):].split('/')
    layer = parts[0]
    if layer == 'screens' and len(parts) > 2 and parts[1] == 'kit':
        return 'kit', None
    if layer in FEATURE_LAYERS and len(parts) > 2:
        return layer, parts[1]
    return layer, None


def read_model(tree, cmake=None):
    """{target name: {'type', 'folder', 'sources', 'links'}} from the tree's file API reply."""
    reply = os.path.join(tree, '.cmake', 'api', 'v1', 'reply')
    models = glob.glob(os.path.join(reply, 'codemodel-v2-*.json'))
    if not models and cmake:
        query = os.path.join(tree, '.cmake', 'api', 'v1', 'query')
        os.makedirs(query, exist_ok=True)
        open(os.path.join(query, 'codemodel-v2'), 'a').close()
        subprocess.run([cmake, tree], check=True, stdout=subprocess.DEVNULL)
        models = glob.glob(os.path.join(reply, 'codemodel-v2-*.json'))
    if not models:
        raise SystemExit('check-libraries: no code model in %s (was the tree configured after the query was written?)'
                         % reply)
    with open(models[0]) as model_file:
        configuration = json.load(model_file)['configurations'][0]
    by_id = {}
    for entry in configuration['targets']:
        with open(os.path.join(reply, entry['jsonFile'])) as target_file:
            by_id[entry['id']] = json.load(target_file)
    return {target['name']: {
        'type': target['type'],
        'folder': target['paths']['source'],
        'sources': [source['path'] for source in target.get('sources', [])],
        'links': [by_id[dependency['id']]['name'] for dependency in target.get('dependencies', [])
                  if dependency['id'] in by_id],
    } for target in by_id.values()}


def describe(place):
    layer, feature = place
    return layer + ('/' + feature if feature else '')


def check(targets):
    faults = []
    places = {}  # client library -> (layer, feature)
    for name, target in sorted(targets.items()):
        if target['type'] not in LIBRARY_TYPES:
            continue
        found = sorted({place for place in map(source_place, target['sources']) if place}, key=describe)
        if not found:
            continue
        if len(found) > 1:
            faults.append('mixed: %s holds sources of %s' % (name, ', '.join(map(describe, found))))
        places[name] = max(found, key=lambda place: RANK.get(place[0], -1))
    if not places:
        return ['empty: no library with sources in %s (is this the client\'s build tree?)' % CLIENT.rstrip('/')]
    for name, (layer, feature) in sorted(places.items()):
        for linked in targets[name]['links']:
            if linked not in places:
                continue
            linked_layer, linked_feature = places[linked]
            if RANK.get(linked_layer, -1) > RANK.get(layer, -1):
                faults.append('upward: %s (%s) links %s (%s)' % (name, layer, linked, linked_layer))
            elif layer == linked_layer == 'screens' and feature != linked_feature:
                faults.append('screen to screen: %s (%s) links %s (%s)' % (name, feature, linked, linked_feature))
    for name, target in sorted(targets.items()):
        if not target['folder'].startswith(SERVER):
            continue
        for linked in target['links']:
            if linked in places and places[linked][0] not in SERVER_MAY_LINK:
                faults.append('server: %s links %s (%s); the local server links only base and records'
                              % (name, linked, places[linked][0]))
    return faults


def main(argv):
    if len(argv) == 4 and argv[2] == '--cmake':
        cmake = argv[3]
    elif len(argv) == 2:
        cmake = None
    else:
        print('usage: check-libraries.py BUILD_TREE [--cmake CMAKE]', file=sys.stderr)
        return 2
    faults = check(read_model(argv[1], cmake))
    for fault in faults:
        print(fault)
    if faults:
        print('library check: %d faults' % len(faults))
        return 1
    print('library check: every client library holds one layer and links only below it')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
