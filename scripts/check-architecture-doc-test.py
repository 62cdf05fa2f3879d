#!/usr/bin/env python3
"""Tests of check-architecture-doc.py on a small tree and page written for each case."""
import importlib.util
import os
import tempfile
import unittest

loader_spec = importlib.util.spec_from_file_location(
    'check_architecture_doc', os.path.join(os.path.dirname(__file__), 'check-architecture-doc.py'))
check_doc = importlib.util.module_from_spec(loader_spec)
loader_spec.loader.exec_module(check_doc)

TREE = {
    'src/app/screens/Home/HomeViews.cpp': 'void registerHomeViews() { Roads::shared().take("x"); }\n',
    'src/app/records/DataCenter/DyHero.h': 'struct DyHero {};\n',
    'tests/structure/CMakeLists.txt': 'add_test(NAME include-check COMMAND x)\n',
    'src/app/screens/Home/CMakeLists.txt': 'add_library(app_home HomeViews.cpp)  # once beside app_home_old\n',
}
PAGE = """# Architecture

Records live in `DataCenter/` (`DyHero`, every `Dy*`); screens register in their `*Views.cpp`
through `register*Views` and `Roads::shared().take(...)`; ctest runs `include-check`; the home
screens build in `app_home`.

    src/app/screens/Home/     HomeViews, ...
"""
# A drawing of two layers whose boxes give their folders' children.
DRAWING = """
    +--------------------------------------+
    | screens/Home/  *Views                |
    +--------------------------------------+
    | records/                             |
    |            DataCenter/               |
    +--------------------------------------+
"""

# Each case replaces the page and names what the check must report: a token, a (folder, token) the
# page gives as that folder's own, or None when everything is found.
CASES = [
    ('every name is in the tree', PAGE, None),
    ('a file that is gone', PAGE + 'See `HomeScene.cpp`.\n', 'HomeScene.cpp'),
    ('a folder that is gone', PAGE + 'See `records/Home/`.\n', 'records/Home/'),
    ('a path in a drawing that is gone', PAGE + '    src/app/screens/Tollgate/   HomeViews\n', 'src/app/screens/Tollgate/'),
    ('a class that is gone', PAGE + 'The `DyPay` record.\n', 'DyPay'),
    ('a name in a drawing that is gone', PAGE + '    src/app/records/DataCenter/   DyPay\n',
     ('src/app/records/DataCenter/', 'DyPay')),
    ('a pattern nothing matches', PAGE + 'Each `*Roads.h`.\n', '*Roads.h'),
    ('a call chain with a name that is gone', PAGE + 'Call `Roads::shared().drop(...)`.\n', 'Roads::shared().drop(...)'),
    ('a call whose star is a pointer', PAGE + 'As `take(DyHero* x)`.\n', None),
    ('a call with a pointer to a class that is gone', PAGE + 'As `take(DyPay* x)`.\n', 'take(DyPay* x)'),
    ('a test name that is gone', PAGE + 'And `include-check-rules`.\n', 'include-check-rules'),
    ('a test name whose words the tree holds apart', PAGE + 'And `check-include`.\n', 'check-include'),
    ('a library the tree names but no longer declares', PAGE + 'And `app_home_old`.\n', 'app_home_old'),
    ('a class beside a folder it is not in', PAGE + '    src/app/screens/Home/     HomeViews, DyHero\n',
     ('src/app/screens/Home/', 'DyHero')),
    ('a drawing whose boxes hold their folders\' children', PAGE + DRAWING, None),
    ('a folder drawn in a layer that lacks it', PAGE + DRAWING.replace('DataCenter/', 'DataCenter/  Home/'),
     ('records/', 'Home/')),
    ('a further row of a box keeps its folder', PAGE + DRAWING.replace('|            DataCenter/', '|            Home/'),
     ('records/', 'Home/')),
    ('a pattern nothing in the folder matches', PAGE + DRAWING.replace('*Views', '*Scene'), ('screens/Home/', '*Scene')),
]


class ArchitectureDocCheckTest(unittest.TestCase):
    def faults(self, page):
        with tempfile.TemporaryDirectory() as root:
            for path, text in {**TREE, check_doc.PAGE: page}.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), 'w') as out:
                    out.write(text)
            return check_doc.check(root)

    def test_each_case(self):
        for name, page, missing in CASES:
            with self.subTest(name):
                faults = self.faults(page)
                if missing is None:
                    self.assertEqual(faults, [])
                elif isinstance(missing, tuple):
                    self.assertEqual(faults, ['%s gives `%s` in `%s`, which the tree does not hold there'
                                              % (check_doc.PAGE, missing[1], missing[0])])
                else:
                    self.assertEqual(faults, ['%s gives `%s`, which the tree does not hold' % (check_doc.PAGE, missing)])


if __name__ == '__main__':
    unittest.main()
