#!/usr/bin/env python3
"""Tests of check-includes.py on small trees written for each case."""
import importlib.util
import os
import tempfile
import unittest

loader_spec = importlib.util.spec_from_file_location('check_includes', os.path.join(os.path.dirname(__file__), 'check-includes.py'))
check_includes = importlib.util.module_from_spec(loader_spec)
loader_spec.loader.exec_module(check_includes)

# A tree that keeps every rule: each layer includes its own and lower layers, one feature's
# screen reaches the kit, the server includes records and its own headers, one by a plain name.
CLEAN = {
    'src/app/base/Texts.h': '',
    'src/app/base/events/Events.h': '#include "app/base/Texts.h"\n',
    'src/app/records/Tollgate/Stage.h': '#include "app/base/events/Events.h"\n',
    'src/app/records/Battle/Hand.h': '#include "app/records/Tollgate/Stage.h"\n',
    'src/app/controllers/StageCtrl.cpp': '#include "app/records/Tollgate/Stage.h"\n',
    'src/app/roads/BattleServices.h': '#include "app/records/Battle/Hand.h"\n',
    'src/app/screens/kit/Alert.h': '#include "app/roads/BattleServices.h"\n',
    'src/app/screens/Tollgate/Map.cpp': '#include "app/screens/kit/Alert.h"\n#include "app/controllers/StageCtrl.h"\n',
    'src/app/application/Main.cpp': '#include "app/screens/Tollgate/Map.h"\n',
    'tools/devserver/Service.h': '#include "app/records/Tollgate/Stage.h"\n',
    'tools/devserver/Service.cpp': '#include "Service.h"\n#include "app/base/Texts.h"\n#include "engine/base/Log.h"\n',
    'src/app/controllers/StageCtrl.h': '#include "app/records/Tollgate/Stage.h"\n#include "Stage.pb.h"\n',
    'src/app/screens/Tollgate/Map.h': '#include <vector>\n#include <engine/base/Log.h>\n',
    'src/packages/net/Frame.h': '#include "fight/Rules.h"\n',
    'src/fight/Rules.h': '',
    'engine/base/Log.h': '#include <string>\n',
}

# Each case adds or replaces files of the clean tree and names the rule it must break (None: the
# change keeps every rule).
CASES = [
    ('two features of one layer include each other', {
        'src/app/records/Tollgate/Stage.h': '#include "app/records/Battle/Hand.h"\n'}, 'pair:'),
    ('a folder and its subfolder include each other', {
        'src/app/base/Texts.h': '#include "app/base/events/Events.h"\n'}, 'pair:'),
    ('the same feature at two layers, each way', {
        'src/app/records/Tollgate/Stage.h': '#include "app/screens/Tollgate/Map.h"\n',
        'src/app/screens/Tollgate/Map.cpp': '#include "app/records/Tollgate/Stage.h"\n'}, 'pair:'),
    ('two server folders include each other by plain names', {
        'tools/devserver/data/Rows.h': '#include "../Service.h"\n',
        'tools/devserver/Service.h': '#include "data/Rows.h"\n'}, 'pair:'),
    ('a record includes a controller', {
        'src/app/records/Battle/Hand.h': '#include "app/controllers/StageCtrl.h"\n'}, 'upward:'),
    ('a road includes a screen', {
        'src/app/roads/Roads.h': '#include "app/screens/kit/Alert.h"\n'}, 'upward:'),
    ('base includes a record', {
        'src/app/base/Ids.h': '#include "app/records/Tollgate/Stage.h"\n'}, 'upward:'),
    ('the server includes a controller', {
        'tools/devserver/Login.cpp': '#include "app/controllers/StageCtrl.h"\n'}, 'upward:'),
    ('the server includes a screen', {
        'tools/devserver/Login.cpp': '#include "app/screens/kit/Alert.h"\n'}, 'upward:'),
    ('a screen includes another feature\'s screen', {
        'src/app/screens/Home/HomeScene.cpp': '#include "app/screens/Tollgate/Map.h"\n'}, 'screen to screen:'),
    ('a screen includes its own feature\'s record and another feature\'s record', {
        'src/app/screens/Home/HomeScene.cpp': '#include "app/records/Tollgate/Stage.h"\n#include "app/records/Home/Home.h"\n',
        'src/app/records/Home/Home.h': ''},
     None),
    ('a file outside the layer folders', {
        'src/app/Tollgate/Old.h': ''}, 'unlayered:'),
    ('a file directly under src/app', {
        'src/app/Stray.cpp': ''}, 'unlayered:'),
    ('a bridge header directly in screens/', {
        'src/app/screens/Bridge.h': '#include "app/screens/Tollgate/Map.h"\n'}, 'unlayered:'),
    ('a climb hidden by a parent folder in the name', {
        'src/app/records/Battle/Hand.h': '#include "app/records/../screens/kit/Alert.h"\n'}, 'upward:'),
    ('a climb through the repository root folder', {
        'src/app/records/Battle/Hand.h': '#include "src/app/screens/kit/Alert.h"\n'}, 'upward:'),
    ('the server reaches a screen through the repository root folder', {
        'tools/devserver/Login.cpp': '#include "src/app/screens/kit/Alert.h"\n'}, 'upward:'),
    ('a climb in angle brackets', {
        'src/app/records/Battle/Hand.h': '#include <app/screens/kit/Alert.h>\n'}, 'upward:'),
    ('a climb from a file of another suffix', {
        'src/app/records/Battle/Hand.ipp': '#include "app/screens/kit/Alert.h"\n'}, 'upward:'),
    ('a climb re-exported by a header below the client', {
        'src/packages/net/Frame.h': '#include "app/screens/kit/Alert.h"\n'}, 'below the client:'),
    ('the engine includes the local server', {
        'engine/base/Log.h': '#include "tools/devserver/Service.h"\n'}, 'below the client:'),
    ('a macro include', {
        'src/app/records/Battle/Hand.h': '#define HEADER "app/base/Texts.h"\n#include HEADER\n'}, 'macro include:'),
    ('a quoted include that names no file', {
        'src/app/records/Battle/Hand.h': '#include "app/records/Battle/Gone.h"\n'}, 'unresolved:'),
    ('a subfolder includes a folder that includes its parent', {
        'src/app/records/Tollgate/map/Path.h': '#include "app/records/Battle/Hand.h"\n',
        'src/app/records/Battle/Hand.h': '#include "app/records/Tollgate/Stage.h"\n'}, 'pair:'),
    ('an include with a comment after it and a generated header', {
        'src/app/records/Battle/Hand.h': '#include "app/records/Tollgate/Stage.h"  // the stage\n#include "Hand.pb.h"\n'},
     None),
]


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w') as out:
            out.write(text)


class IncludeCheckTest(unittest.TestCase):
    def faults(self, files):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, files)
            return check_includes.check(root)

    def test_clean_tree_passes(self):
        self.assertEqual(self.faults(CLEAN), [])

    def test_each_rule(self):
        for name, change, rule in CASES:
            with self.subTest(name):
                faults = self.faults({**CLEAN, **change})
                if rule is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertTrue(faults, 'no fault found')
                    self.assertTrue(any(fault.startswith(rule) for fault in faults), faults)

    def test_pair_names_both_folders_and_an_include_each_way(self):
        faults = self.faults({**CLEAN, 'src/app/records/Tollgate/Stage.h': '#include "app/records/Battle/Hand.h"\n'})
        self.assertEqual(faults, ['pair: src/app/records/Battle <-> src/app/records/Tollgate: '
                                  'src/app/records/Battle/Hand.h:1 includes src/app/records/Tollgate/Stage.h; '
                                  'src/app/records/Tollgate/Stage.h:1 includes src/app/records/Battle/Hand.h'])

    def test_upward_fault_gives_the_line(self):
        faults = self.faults({**CLEAN, 'src/app/records/Battle/Hand.h': '#pragma once\n\n#include "app/roads/BattleServices.h"\n'})
        self.assertIn('upward: src/app/records/Battle/Hand.h:3 includes src/app/roads/BattleServices.h (roads above records)',
                      faults)

    def test_exit_status(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, CLEAN)
            self.assertEqual(check_includes.main(['check', root]), 0)
            write_tree(root, {'src/app/base/Ids.h': '#include "app/roads/BattleServices.h"\n'})
            self.assertEqual(check_includes.main(['check', root]), 1)


if __name__ == '__main__':
    unittest.main()
