#!/usr/bin/env python3
"""Tests of check-include-order.py on a small repository written for each case."""
import importlib.util
import os
import shutil
import subprocess
import tempfile
import unittest

loader_spec = importlib.util.spec_from_file_location(
    'check_include_order', os.path.join(os.path.dirname(__file__), 'check-include-order.py'))
check_include_order = importlib.util.module_from_spec(loader_spec)
loader_spec.loader.exec_module(check_include_order)
STYLE = os.path.join(os.path.dirname(__file__), '..', '.clang-format')

IN_ORDER = ('#include "engine/ui/TextField.h"\n\n'
            '#include "Engine/Z.h"\n#include "engine/base/Log.h"\n\n'
            '#include <string>\n#include <vector>\n\nint x  =  1;\n')

CASES = [
    # (what, file name, text, faults expected)
    ('blocks in order, the rest of the file not formatted', 'engine/ui/TextField.cpp', IN_ORDER, False),
    ('a block out of order', 'engine/ui/TextField.cpp',
     '#include "engine/ui/TextField.h"\n\n#include <vector>\n#include <string>\n', True),
    ('the own header after another', 'src/app/roads/Roads.cpp',
     '#include "app/base/Texts.h"\n#include "app/roads/Roads.h"\n', True),
    ('sorted ignoring case', 'tests/a/ATest.cpp', '#include "engine/b.h"\n#include "Engine/c.h"\n', True),
    ('a block inside a condition out of order', 'bench/Run.cpp', '#if X\n#include "b.h"\n#include "a.h"\n#endif\n', True),
    ('a file outside the checked folders', 'scripts/Tool.cpp', '#include "b.h"\n#include "a.h"\n', False),
]


class IncludeOrder(unittest.TestCase):
    def repository(self, path, text):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        shutil.copy(STYLE, os.path.join(root, '.clang-format'))
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w') as source:
            source.write(text)
        subprocess.run(['git', 'init', '-q'], cwd=root, check=True)
        subprocess.run(['git', 'add', '-A'], cwd=root, check=True)
        return root, full

    def test_cases(self):
        for what, path, text, faulty in CASES:
            with self.subTest(what):
                root, _ = self.repository(path, text)
                self.assertEqual(check_include_order.main([root]), 1 if faulty else 0)

    def test_fix_moves_whole_lines_and_nothing_else(self):
        text = ('#include "engine/ui/TextField.h"\n\n#include <vector>  // the rows\n#include <string>\n\n'
                'int x  =  1;\n')
        root, full = self.repository('engine/ui/TextField.cpp', text)
        self.assertEqual(check_include_order.main(['--fix', root]), 0)
        with open(full) as source:
            self.assertEqual(source.read(), '#include "engine/ui/TextField.h"\n\n#include <string>\n'
                             '#include <vector>  // the rows\n\nint x  =  1;\n')
        self.assertEqual(check_include_order.main([root]), 0)

    def test_fix_keeps_a_header_repeated_in_its_block_once(self):
        root, full = self.repository('tools/devserver/Server.cpp', '#include "b.h"\n#include "a.h"\n#include "b.h"\n')
        self.assertEqual(check_include_order.main([root]), 1)
        self.assertEqual(check_include_order.main(['--fix', root]), 0)
        with open(full) as source:
            self.assertEqual(source.read(), '#include "a.h"\n#include "b.h"\n')

    def test_fails_without_clang_format(self):
        root, _ = self.repository('engine/ui/TextField.cpp', IN_ORDER)
        path = os.environ.get('PATH', '')
        os.environ['PATH'] = ''
        try:
            self.assertEqual(check_include_order.main([root]), 2)
        finally:
            os.environ['PATH'] = path


if __name__ == '__main__':
    unittest.main()
