#!/usr/bin/env python3
"""Tests of compile-alone.py on a small repository it compiles with the system's compiler."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'compile-alone.py')
FILES = {
    # Uses std::string without including <string>: compiles only after a header that brings it.
    'lib/Missing.cpp': '#include <vector>\nstd::string name() { return "x"; }\n',
    'lib/Whole.cpp': '#include <string>\nstd::string whole() { return "x"; }\n',
    'lib/Deep.h': '#pragma once\ninline int deep() { return 1; }\n',
    'lib/Middle.h': '#pragma once\n#include "lib/Deep.h"\ninline int middle() { return deep(); }\n',
    'app/UsesMiddle.cpp': '#include "lib/Middle.h"\nint usesMiddle() { return middle(); }\n',
    'app/Other.cpp': 'int other() { return 2; }\n',
}


class CompileAloneTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        for path, text in FILES.items():
            os.makedirs(os.path.join(self.root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(self.root, path), 'w') as out:
                out.write(text)
        self.tree = os.path.join(self.root, 'build')
        os.makedirs(self.tree)
        entries = [{'directory': self.tree, 'file': os.path.join(self.root, path),
                    'command': 'c++ -std=c++20 -I%s -MD -MT %s.o -MF %s.d -o %s.o -c %s'
                               % (self.root, path, path, path, os.path.join(self.root, path))}
                   for path in FILES if path.endswith('.cpp')]
        with open(os.path.join(self.tree, 'compile_commands.json'), 'w') as out:
            json.dump(entries, out)
        self.git('init', '-q')
        self.git('add', '.')
        self.commit('first')

    def tearDown(self):
        self.folder.cleanup()

    def git(self, *args):
        subprocess.run(['git', '-C', self.root, *args], check=True, capture_output=True)

    def commit(self, message):
        self.git('-c', 'user.name=t', '-c', 'user.email=t@t', 'commit', '-q', '-m', message)

    def run_script(self, *args):
        return subprocess.run([sys.executable, SCRIPT, '--root', self.root, '--tree', self.tree, '--no-prepare', *args],
                              capture_output=True, text=True, cwd=self.root)

    def touch(self, path, text='// changed\n'):
        with open(os.path.join(self.root, path), 'a') as out:
            out.write(text)

    def chosen(self):
        result = self.run_script('--list')
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout.split()

    def test_a_source_missing_an_include_fails_and_is_named(self):
        result = self.run_script('lib/Missing.cpp', 'lib/Whole.cpp')
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertIn('lib/Missing.cpp does not compile alone', result.stdout)
        self.assertNotIn('lib/Whole.cpp does not', result.stdout)
        self.assertIn('1 of 2 sources compile alone', result.stdout)
        # No object or dependency file is written.
        self.assertEqual(os.listdir(self.tree), ['compile_commands.json'])

    def test_every_source_with_all(self):
        result = self.run_script('--all')
        self.assertEqual(result.returncode, 1)
        self.assertIn('3 of 4 sources compile alone', result.stdout)

    def test_the_touched_sources_are_chosen(self):
        cases = [
            # what is touched, and how -> the sources chosen
            ('a source in the working tree', lambda: self.touch('app/Other.cpp'), ['app/Other.cpp']),
            ('a header two includes deep', lambda: self.touch('lib/Deep.h'), ['app/UsesMiddle.cpp']),
            ('a header in the last commit', lambda: (self.touch('lib/Middle.h'), self.git('add', '.'),
                                                      self.commit('middle')), ['app/UsesMiddle.cpp']),
            # A source no target compiles is left out.
            ('a new file not yet added', lambda: self.touch('lib/New.cpp'), []),
        ]
        for name, change, expected in cases:
            with self.subTest(name):
                self.git('checkout', '-q', '.')
                self.git('clean', '-qfd', '--exclude=build')
                # A commit that touches nothing compiled, so only the case's change counts.
                self.touch('notes.txt')
                self.git('add', '.')
                self.commit('notes')
                change()
                self.assertEqual(self.chosen(), expected)

    def test_nothing_touched_compiles_nothing(self):
        self.touch('notes.txt')
        self.git('add', '.')
        self.commit('notes')
        result = self.run_script()
        self.assertEqual(result.returncode, 0)
        self.assertIn('no touched source', result.stdout)


if __name__ == '__main__':
    unittest.main()
