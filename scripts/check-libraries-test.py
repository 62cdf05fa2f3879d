#!/usr/bin/env python3
"""Tests of check-libraries.py on small made-up target graphs, one per rule."""
import importlib.util
import os
import unittest

loader_spec = importlib.util.spec_from_file_location('check_libraries', os.path.join(os.path.dirname(__file__), 'check-libraries.py'))
check_libraries = importlib.util.module_from_spec(loader_spec)
loader_spec.loader.exec_module(check_libraries)


def library(folder, sources, links=()):
    return {'type': 'STATIC_LIBRARY', 'folder': folder, 'sources': sources, 'links': list(links)}


# A graph that keeps every rule: one library per layer and feature, each linking only below it, and
# a local server over base and records.
CLEAN = {
    'app_base': library('src/app/base', ['src/app/base/Texts.cpp', 'src/app/base/Texts.h']),
    'app_tollgate': library('src/app/records/Tollgate', ['src/app/records/Tollgate/Stage.cpp'], ['app_base']),
    'app_battle_records': library('src/app/records/Battle', ['src/app/records/Battle/Hand.cpp'], ['app_tollgate', 'app_base']),
    'app_models': library('src/app/controllers', ['src/app/controllers/StageCtrl.cpp'], ['app_tollgate']),
    'app_roads': library('src/app/roads', ['src/app/roads/Roads.cpp'], ['app_models']),
    'app_kit': library('src/app/screens/kit', ['src/app/screens/kit/Alert.cpp'], ['app_roads']),
    'app_tollgate_ui': library('src/app/screens/Tollgate', ['src/app/screens/Tollgate/Map.cpp'], ['app_kit', 'app_battle_records']),
    'app_battle_ui': library('src/app/screens/Battle', ['src/app/screens/Battle/Scene.cpp'], ['app_kit']),
    'app_startup': library('src/app/application/Startup', ['src/app/application/Startup/Main.cpp'],
                           ['app_tollgate_ui', 'app_battle_ui']),
    'engine': library('engine', ['engine/base/Log.cpp']),
    'devserver_lib': library('tools/devserver', ['tools/devserver/Service.cpp'], ['app_tollgate', 'app_base', 'engine']),
    'client': {'type': 'EXECUTABLE', 'folder': 'src', 'sources': ['src/main.cpp'], 'links': ['app_startup']},
}

# Each case changes or adds targets and names the fault it must bring (None: none).
CASES = [
    ('a library of two layers', {
        'app_base': library('src/app/base', ['src/app/base/Texts.cpp', 'src/app/roads/Roads2.cpp'])}, 'mixed:'),
    ('records and screens of one feature in one library', {
        'app_tollgate_ui': library('src/app/screens/Tollgate', ['src/app/screens/Tollgate/Map.cpp', 'src/app/records/Tollgate/Chest.cpp'],
                                   ['app_kit'])}, 'mixed:'),
    ('records of two features in one library', {
        'app_tollgate': library('src/app/records/Tollgate', ['src/app/records/Tollgate/Stage.cpp', 'src/app/records/Arena/Rank.cpp'],
                                ['app_base'])}, 'mixed:'),
    ('a kit source in a feature library', {
        'app_battle_ui': library('src/app/screens/Battle', ['src/app/screens/Battle/Scene.cpp', 'src/app/screens/kit/Cells.cpp'],
                                 ['app_kit'])}, 'mixed:'),
    ('a records library links a controller', {
        'app_battle_records': library('src/app/records/Battle', ['src/app/records/Battle/Hand.cpp'], ['app_models'])}, 'upward:'),
    ('a kit library links a feature', {
        'app_kit': library('src/app/screens/kit', ['src/app/screens/kit/Alert.cpp'], ['app_roads', 'app_battle_ui'])}, 'upward:'),
    ('roads link the kit', {
        'app_roads': library('src/app/roads', ['src/app/roads/Roads.cpp'], ['app_kit'])}, 'upward:'),
    ('a feature links another feature\'s screens', {
        'app_tollgate_ui': library('src/app/screens/Tollgate', ['src/app/screens/Tollgate/Map.cpp'], ['app_kit', 'app_battle_ui'])},
     'screen to screen:'),
    ('the local server links a controller', {
        'devserver_lib': library('tools/devserver', ['tools/devserver/Service.cpp'], ['app_tollgate', 'app_models'])}, 'server:'),
    ('the local server links the kit', {
        'devserver_lib': library('tools/devserver', ['tools/devserver/Service.cpp'], ['app_kit'])}, 'server:'),
    ('a screen library links records of another feature', {
        'app_battle_ui': library('src/app/screens/Battle', ['src/app/screens/Battle/Scene.cpp'], ['app_kit', 'app_tollgate'])}, None),
]


class LibraryCheckTest(unittest.TestCase):
    def test_clean_graph_passes(self):
        self.assertEqual(check_libraries.check(CLEAN), [])

    def test_each_rule(self):
        for name, change, rule in CASES:
            with self.subTest(name):
                faults = check_libraries.check({**CLEAN, **change})
                if rule is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertTrue(any(fault.startswith(rule) for fault in faults), faults)

    def test_no_client_library_fails(self):
        graph = {name: target for name, target in CLEAN.items() if not target['folder'].startswith('src/app')}
        self.assertEqual(len(check_libraries.check(graph)), 1)
        self.assertTrue(check_libraries.check(graph)[0].startswith('empty:'))

    def test_a_fault_names_both_libraries_and_their_places(self):
        faults = check_libraries.check({**CLEAN, 'app_kit': library('src/app/screens/kit', ['src/app/screens/kit/Alert.cpp'],
                                                                   ['app_battle_ui'])})
        self.assertIn('upward: app_kit (kit) links app_battle_ui (screens)', faults)


if __name__ == '__main__':
    unittest.main()
